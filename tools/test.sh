#!/bin/sh
# Fresh Debian 12 machine to green tests: packages, Release build, whole suite
# (GUI and hosting tests under a virtual X display), then the same for the
# Windows deliverables under Wine.
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
tools/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "${ORVANTA_BUILD_DIR:-build}" --output-on-failure --timeout 600 --parallel "$(nproc)"
# The 64-bit Windows deliverables, cross-built and tested under Wine
# (ORVANTA_SKIP_WINDOWS=1 leaves them out).
[ "${ORVANTA_SKIP_WINDOWS:-0}" = 1 ] || tools/test-windows.sh
