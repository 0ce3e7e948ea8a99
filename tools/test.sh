#!/bin/sh
# Fresh Debian 12 machine to green tests: packages, Release build, whole suite
# (GUI and hosting tests under a virtual X display), then the unit tests once
# more under AddressSanitizer + UndefinedBehaviorSanitizer in a second tree,
# then the 64-bit Windows deliverables, cross-built and tested under Wine.
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
tools/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "${ORVANTA_BUILD_DIR:-build}" --output-on-failure --timeout 600 --parallel "$(nproc)"

# Only the unit tests and the test host are built here (with the VST3 module it
# loads, not the standalone program), unoptimised with debug information but
# without the framework's debug mode: on two cores this builds a third faster
# than -O1 and the tests run about as fast. Of the host tests, those that feed
# the framework's VST3 wrapper damaged states and unusual host buffers run here.
sanitize_dir="${ORVANTA_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g" \
      -DORVANTA_SANITIZE=ON -DORVANTA_BUILD_BENCH=OFF
cmake --build "$sanitize_dir" --parallel "$(nproc)" --target orvanta_unit_tests orvanta_host_tests
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$sanitize_dir" -L unit --output-on-failure --timeout 600 --parallel "$(nproc)"
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$sanitize_dir" -R '^(DamagedStates|HostBuffers)\.' --output-on-failure --timeout 600

# The Windows deliverables (ORVANTA_SKIP_WINDOWS=1 leaves them out).
[ "${ORVANTA_SKIP_WINDOWS:-0}" = 1 ] || tools/test-windows.sh
