# Windows (MinGW-w64 cross-build, see cmake/toolchains/x86_64-w64-mingw32.cmake).
#
# Debian's JUCE always takes zlib, libpng and libjpeg from the system instead of
# its bundled copies. On Windows they come as static archives (zlib from the
# MinGW sysroot, libpng and libjpeg from tools/build-windows.sh) so that the
# deliverables need no DLL beside them.

if(NOT MINGW)
    message(FATAL_ERROR "Windows builds are made with MinGW-w64 (tools/build-windows.sh)")
endif()

# Static archives only: an import library found first would pull in a DLL.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

find_path(ORVANTA_PNG_INCLUDE_DIR png.h REQUIRED)
find_library(ORVANTA_PNG_LIBRARY NAMES png16 png REQUIRED)
find_path(ORVANTA_JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(ORVANTA_JPEG_LIBRARY NAMES jpeg REQUIRED)

# Every target that compiles the graphics module (the plug-in's shared code and
# the Windows test host) gets the image libraries; zlib comes after libpng.
target_include_directories(juce_graphics INTERFACE
    "${ORVANTA_PNG_INCLUDE_DIR}" "${ORVANTA_JPEG_INCLUDE_DIR}")
target_link_libraries(juce_graphics INTERFACE
    "${ORVANTA_PNG_LIBRARY}" "${ORVANTA_JPEG_LIBRARY}" z)
