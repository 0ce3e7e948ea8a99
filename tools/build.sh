#!/bin/sh
# Configures and builds the Release tree in ./build (or $ORVANTA_BUILD_DIR).
# Arguments go to the configure step. ORVANTA_TARGETS (blank-separated) builds
# only those targets and what they depend on; by default everything is built.
set -eu
cd "$(dirname "$0")/.."
build_dir="${ORVANTA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
# shellcheck disable=SC2086
cmake --build "$build_dir" --parallel "$(nproc)" ${ORVANTA_TARGETS:+--target $ORVANTA_TARGETS}
