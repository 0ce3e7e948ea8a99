// Asks the visible top-level windows with the given title to close, as their
// close button does (WM_CLOSE), and nothing else of their program. taskkill
// without /f posts WM_CLOSE to every top-level window of a process, the
// framework's hidden message window included; once that one is gone, the
// program's own quit message can no longer arrive and it never exits.
//
//   orvanta_close_window <title>    exit code 0 when a window was asked
#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace
{
    struct Search
    {
        const wchar_t* title;
        int asked = 0;
    };

    BOOL CALLBACK askToClose (HWND window, LPARAM searchAddress)
    {
        auto& search = *reinterpret_cast<Search*> (searchAddress);
        wchar_t title[256] = {};
        GetWindowTextW (window, title, 255);

        if (IsWindowVisible (window) && std::wcscmp (title, search.title) == 0
            && PostMessageW (window, WM_CLOSE, 0, 0))
            ++search.asked;

        return TRUE;
    }
}

int wmain (int argc, wchar_t** argv)
{
    if (argc != 2)
    {
        std::fputs ("usage: orvanta_close_window <title>\n", stderr);
        return 2;
    }

    Search search { argv[1] };
    EnumWindows (askToClose, reinterpret_cast<LPARAM> (&search));
    std::printf ("asked %d window(s) to close\n", search.asked);
    return search.asked > 0 ? 0 : 1;
}
