#!/bin/sh
# Fresh Debian 12 machine to green tests: packages, Release build, whole suite
# (GUI and hosting tests under a virtual X display), then the unit tests once
# more under AddressSanitizer + UndefinedBehaviorSanitizer in a second tree.
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
tools/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "${ORVANTA_BUILD_DIR:-build}" --output-on-failure --timeout 600 --parallel "$(nproc)"

# Only the unit tests are built here (not the plug-ins), at -O1 with debug
# information: the sanitizers' usual trade between build time and run time.
sanitize_dir="${ORVANTA_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
      -DORVANTA_SANITIZE=ON -DORVANTA_BUILD_BENCH=OFF
cmake --build "$sanitize_dir" --parallel "$(nproc)" --target orvanta_unit_tests
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$sanitize_dir" -L unit --output-on-failure --timeout 600 --parallel "$(nproc)"
