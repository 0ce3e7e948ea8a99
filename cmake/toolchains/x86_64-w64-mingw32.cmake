# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads).
#
# ORVANTA_WINDOWS_DEPS_PREFIX (cache variable or environment variable) names the
# prefix of the static MinGW libpng / libjpeg that tools/build-windows.sh builds;
# it is searched after the MinGW sysroot.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ORVANTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${ORVANTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ORVANTA_MINGW_TRIPLE}-windres)
set(CMAKE_AR           ${ORVANTA_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB       ${ORVANTA_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

if(NOT ORVANTA_WINDOWS_DEPS_PREFIX AND DEFINED ENV{ORVANTA_WINDOWS_DEPS_PREFIX})
    set(ORVANTA_WINDOWS_DEPS_PREFIX "$ENV{ORVANTA_WINDOWS_DEPS_PREFIX}")
endif()
# try_compile projects re-read this file; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTA_WINDOWS_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANTA_MINGW_TRIPLE})
if(ORVANTA_WINDOWS_DEPS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${ORVANTA_WINDOWS_DEPS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run on this machine through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Everything the compiler brings (libgcc, libstdc++, winpthreads, zlib) is linked
# in, so the deliverables import nothing but Windows system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT    "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
