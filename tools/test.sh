#!/bin/sh
# Fresh Debian 12 machine to green tests: packages, Release build, whole suite
# (GUI and hosting tests under a virtual X display).
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
tools/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "${ORVANTA_BUILD_DIR:-build}" --output-on-failure --timeout 600 --parallel "$(nproc)"
