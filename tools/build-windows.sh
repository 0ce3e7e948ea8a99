#!/bin/sh
# Cross-builds the 64-bit Windows deliverables, Orvanta.vst3 and Orvanta.exe, and
# the Windows test host, with MinGW-w64 from the same CMake project.
#
# Installs nothing: the Debian packages it needs are listed in
# tools/install-deps-windows.sh (g++-mingw-w64-x86-64, mingw-w64, mingw-w64-tools,
# libz-mingw-w64-dev, wine64, wine, dpkg-dev, cmake, ninja-build).
#
# Debian's JUCE always uses the system zlib, libpng and libjpeg. Debian ships zlib
# for MinGW but not the other two, so they are built here as static MinGW
# libraries from Debian's own source packages, fetched through a private apt
# source list inside the build folder (the system's apt sources stay untouched).
# They are built once and reused; the Orvanta tree itself builds incrementally.
#
# Everything lands in ${ORVANTA_WINDOWS_BUILD_DIR:-build-windows}:
#   deps/      libpng and libjpeg (sources, build trees, install prefix)
#   orvanta/   the CMake tree: Orvanta_artefacts/Release/VST3/Orvanta.vst3,
#              Orvanta_artefacts/Release/Standalone/Orvanta.exe
# Extra arguments are passed to the Orvanta configure step.
set -eu
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build_dir="${ORVANTA_WINDOWS_BUILD_DIR:-build-windows}"
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
jobs="${ORVANTA_JOBS:-$(nproc)}"
toolchain="$source_dir/cmake/toolchains/x86_64-w64-mingw32.cmake"
juce_dir="${ORVANTA_JUCE_DIR:-/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5}"

deps="$build_dir/deps"
prefix="$deps/prefix"

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres dpkg-source cmake ninja; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "build-windows: '$tool' is missing; run tools/install-deps-windows.sh" >&2
        exit 1
    }
done
[ -f /usr/x86_64-w64-mingw32/include/zlib.h ] || {
    echo "build-windows: MinGW zlib is missing; run tools/install-deps-windows.sh" >&2
    exit 1
}

# --- Debian source packages through a private apt configuration -------------------
apt_dir="$deps/apt"
apt_private() { # $1 = apt-get or apt-cache, then its arguments
    program=$1; shift
    "$program" -o Dir::Etc::sourcelist="$apt_dir/sources.list" \
               -o Dir::Etc::sourceparts=- \
               -o Dir::State::Lists="$apt_dir/lists" \
               -o Dir::Cache="$apt_dir/cache" \
               -o Dir::State::status="$apt_dir/status" \
               -o APT::Sandbox::User="$(id -un)" \
               "$@"
}

fetch_source() { # $1 = source package; the newest version the archive can serve
    for version in $(apt_private apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -u -V -r); do
        if (cd "$deps/src" && apt_private apt-get source -qq "$1=$version" 2>"$deps/fetch-$1.log"); then
            echo "build-windows: $1 $version"
            return 0
        fi
        echo "build-windows: $1 $version is listed but cannot be fetched; trying an older one"
    done
    cat "$deps/fetch-$1.log" >&2
    echo "build-windows: cannot fetch the source package $1" >&2
    exit 1
}

fetch_sources() {
    # The archives the machine already takes libpng and libjpeg from, as deb-src.
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : > "$apt_dir/status"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    signed_by=""
    [ -f "$keyring" ] && signed_by="[signed-by=$keyring] "
    apt-cache policy libpng-dev libjpeg62-turbo-dev \
        | awk -v opts="$signed_by" '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// {
              split($3, suite, "/"); print "deb-src " opts $2 " " suite[1] " " suite[2] }' \
        | sort -u > "$apt_dir/sources.list"
    [ -s "$apt_dir/sources.list" ] || {
        echo "build-windows: no Debian archive found for libpng-dev / libjpeg62-turbo-dev (apt-get update?)" >&2
        exit 1
    }
    apt_private apt-get update -qq
    mkdir -p "$deps/src"
    fetch_source libjpeg-turbo
    fetch_source libpng1.6
}

source_tree() { # $1 = directory prefix of the unpacked source, e.g. libpng1.6-
    find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1*" | sort | tail -n 1
}

deps_cmake() { # $1 = name, $2 = source tree, then extra cache entries
    name=$1; src=$2; shift 2
    rm -rf "$deps/build/$name"
    cmake -S "$src" -B "$deps/build/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DORVANTA_WINDOWS_DEPS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
        "$@" > "$deps/build-$name.log"
    cmake --build "$deps/build/$name" --parallel "$jobs" >> "$deps/build-$name.log"
    cmake --install "$deps/build/$name" >> "$deps/build-$name.log"
}

build_libjpeg() {
    src=$(source_tree libjpeg-turbo-)
    deps_cmake libjpeg "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
    # JUCE's system-libjpeg path defines JPEG_INTERNALS and so needs jpegint.h,
    # which the install step leaves out.
    cp "$src/jpegint.h" "$prefix/include/"
    # The Windows jconfig.h skips the 'boolean' typedef once <rpcndr.h> has been
    # seen, which leaves it undeclared inside JUCE's jpeg namespace; the type is
    # the same either way.
    sed -i 's/^#ifndef __RPCNDR_H__.*$/#if 1 \/* boolean is always declared here *\//' "$prefix/include/jconfig.h"
    grep -q 'typedef unsigned char boolean;' "$prefix/include/jconfig.h" || {
        echo "build-windows: unexpected jconfig.h layout" >&2; exit 1; }
}

build_libpng() {
    src=$(source_tree libpng1.6-)
    deps_cmake libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

stamp="$deps/stamp"
recipe=$(sed -n '/^# --- Debian source packages/,/^# --- Orvanta/p' "$script" | md5sum | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$recipe" ]; then
    echo "build-windows: building static MinGW libpng and libjpeg from Debian sources"
    started=$(date +%s)
    rm -rf "$deps"
    mkdir -p "$deps" "$apt_dir"
    fetch_sources
    build_libjpeg
    build_libpng
    echo "$recipe" > "$stamp"
    echo "build-windows: libraries ready in $(( $(date +%s) - started )) s"
else
    echo "build-windows: reusing libpng and libjpeg in $prefix"
fi

# --- Orvanta ----------------------------------------------------------------------
linux_build="${ORVANTA_BUILD_DIR:-build}"
linux_args=""
if [ -d "$linux_build" ]; then
    linux_args="-DORVANTA_LINUX_BUILD_DIR=$(cd "$linux_build" && pwd)"
fi

tree="$build_dir/orvanta"
# shellcheck disable=SC2086
cmake -S "$source_dir" -B "$tree" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DORVANTA_WINDOWS_DEPS_PREFIX="$prefix" \
    -DJUCE_DIR="$juce_dir" \
    -DCMAKE_BUILD_TYPE=Release \
    -DORVANTA_BUILD_TESTS=ON \
    -DORVANTA_BUILD_BENCH=OFF \
    -DORVANTA_BUILD_TOOLS=OFF \
    $linux_args "$@"
cmake --build "$tree" --parallel "$jobs"

echo "build-windows: Orvanta.vst3 -> $tree/Orvanta_artefacts/Release/VST3/Orvanta.vst3"
echo "build-windows: Orvanta.exe  -> $tree/Orvanta_artefacts/Release/Standalone/Orvanta.exe"
