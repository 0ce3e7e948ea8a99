#!/bin/sh
# The Windows deliverables from a fresh Debian 12 machine to green tests under
# Wine: packages, the cross-build (tools/build-windows.sh), then the Windows
# test suite under a virtual X display. Its comparison with Linux uses the Linux
# build in ${ORVANTA_BUILD_DIR:-build}, built here first when it is missing.
set -eu
cd "$(dirname "$0")/.."
linux_build="${ORVANTA_BUILD_DIR:-build}"
windows_build="${ORVANTA_WINDOWS_BUILD_DIR:-build-windows}"

[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps-windows.sh

# The Linux side of the comparison: the plug-in and the platform check.
if [ -f "$linux_build/CMakeCache.txt" ]; then
    cmake --build "$linux_build" --parallel "$(nproc)" --target Orvanta_VST3 orvanta_platform_check
else
    tools/build.sh
fi

started=$(date +%s)
tools/build-windows.sh
echo "test-windows: cross-build took $(( $(date +%s) - started )) s"

xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$windows_build/orvanta" --output-on-failure --timeout 600 --parallel "$(nproc)"
