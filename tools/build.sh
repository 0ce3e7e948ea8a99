#!/bin/sh
# Configures and builds the Release tree in ./build (or $ORVANTA_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
build_dir="${ORVANTA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
