#!/bin/sh
# Creates (once) the private Wine prefix the Windows tests run in.
set -eu
mkdir -p "$HOME"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init
fi
wineserver --wait
echo "Wine $(wine --version) prefix ready: $WINEPREFIX"
