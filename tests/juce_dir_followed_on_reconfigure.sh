#!/bin/sh
# A JUCE_DIR given to a configured tree is followed: the patched copy of the
# framework is remade from the package it names, the copy itself named in
# another spelling leaves it as it is, and a folder that holds no package stops
# the configure with a message instead of being ignored.
set -u
# Paths are made absolute: one configure below runs from inside the tree.
source_dir=$(cd "$1" && pwd)
origin="$2"     # the JUCE package folder the calling build was made from
work="$3"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
tree="$work/tree"
configure() {
    cmake -S "$source_dir" -B "$tree" -G Ninja -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=OFF \
          -DORVANTA_BUILD_TOOLS=OFF -DORVANTA_USE_CCACHE=OFF "$@" > "$work/configure.log" 2>&1
}
fail() { echo "$1"; cat "$work/configure.log"; exit 1; }

configure -DJUCE_DIR="$origin" || fail "the first configure failed"

# The same package under another folder, marked so that its copy can be told apart.
cp -r "$origin" "$work/other-juce"
touch "$work/other-juce/marker-of-the-other-package"
configure -DJUCE_DIR="$work/other-juce" || fail "the configure with another JUCE_DIR failed"
[ -f "$tree/juce-patched/cmake/marker-of-the-other-package" ] ||
    fail "JUCE_DIR=$work/other-juce was ignored: the copy was not remade from it"

# The copy, named otherwise than the cache names it, is no new origin.
ln -s "$tree/juce-patched/cmake" "$work/link-to-copy"
for spelling in "$tree/juce-patched/cmake/" "juce-patched/cmake" "$work/link-to-copy"; do
    (cd "$tree" && configure -DJUCE_DIR="$spelling") || fail "the configure with JUCE_DIR=$spelling (the copy) failed"
    if grep -q "Copying JUCE from" "$work/configure.log" ||
       [ ! -f "$tree/juce-patched/cmake/marker-of-the-other-package" ] ||
       ! grep -qx "ORVANTA_JUCE_ORIGIN_DIR:PATH=$work/other-juce" "$tree/CMakeCache.txt"; then
        fail "JUCE_DIR=$spelling (the copy) was taken for a new origin"
    fi
done

if configure -DJUCE_DIR="$work/no-package-here"; then
    fail "a JUCE_DIR without a package was accepted"
fi
# CMake wraps its messages: the words are looked for with the line breaks taken out.
tr '\n' ' ' < "$work/configure.log" | tr -s ' ' | grep -q "no-package-here holds no JUCEConfig.cmake" ||
    fail "a JUCE_DIR without a package failed without saying why"

rm -rf "$work"
echo "JUCE_DIR followed on reconfigure, the copy in any spelling kept; a folder without a package is refused"
