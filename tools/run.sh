#!/bin/sh
# Fresh Debian 12 machine to the running standalone program.
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
tools/build.sh
exec "${ORVANTA_BUILD_DIR:-build}/Orvanta_artefacts/Release/Standalone/Orvanta"
