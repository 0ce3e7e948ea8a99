#!/bin/sh
# Installs the Debian 12 packages the Windows cross-build and its Wine tests need:
# the MinGW-w64 compilers and tools, zlib for MinGW, Wine, and dpkg-dev for
# fetching the libpng / libjpeg source packages (tools/build-windows.sh).
set -eu
packages="g++-mingw-w64-x86-64 mingw-w64 mingw-w64-tools libz-mingw-w64-dev
          wine64 wine dpkg-dev cmake ninja-build xvfb xauth ca-certificates patch"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get -o DPkg::Lock::Timeout=900 update
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends $packages
