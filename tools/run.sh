#!/bin/sh
# Fresh Debian 12 machine to the running standalone program: builds only the
# program and what it needs (tools/test.sh builds everything else).
set -eu
cd "$(dirname "$0")/.."
[ "${ORVANTA_SKIP_DEPS:-0}" = 1 ] || tools/install-deps.sh
ORVANTA_TARGETS=Orvanta_Standalone tools/build.sh
exec "${ORVANTA_BUILD_DIR:-build}/Orvanta_artefacts/Release/Standalone/Orvanta"
