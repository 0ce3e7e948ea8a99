#!/bin/sh
# Starts the standalone program for a few seconds under the current display
# (Xvfb in CI) and fails if it exits or crashes before being stopped.
set -u
program="$1"
seconds="${SMOKE_SECONDS:-5}"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run"; exit 1; }
settings_home=$(mktemp -d)
HOME="$settings_home" XDG_CONFIG_HOME="$settings_home/.config" "$program" &
pid=$!
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    echo "standalone exited early with status $status"
    rm -rf "$settings_home"
    exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null
rm -rf "$settings_home"
echo "standalone stayed up for ${seconds}s"
exit 0
