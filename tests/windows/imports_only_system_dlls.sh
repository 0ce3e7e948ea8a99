#!/bin/sh
# Every DLL a Windows binary imports must come with Windows itself: nothing of
# the compiler's run-time (libstdc++, libgcc, winpthread) nor zlib, libpng,
# libjpeg may be needed beside the deliverables.
set -u
objdump="$1"; shift
system_dlls="advapi32 comctl32 comdlg32 crypt32 d2d1 d3d11 dwmapi dwrite dxgi gdi32 gdiplus imm32
             kernel32 msvcrt ole32 oleaut32 opengl32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme
             version winhttp wininet winmm ws2_32 wsock32"
status=0
for binary in "$@"; do
    imports=$("$objdump" -p "$binary" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
    [ -n "$imports" ] || { echo "no imports read from $binary"; status=1; continue; }
    for dll in $imports; do
        case " $(echo $system_dlls) " in
            *" ${dll%.dll} "*) ;;
            *) echo "$(basename "$binary") imports $dll, which Windows does not provide"; status=1 ;;
        esac
    done
    echo "$(basename "$binary"): $(echo $imports)"
done
exit $status
