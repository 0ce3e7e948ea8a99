#!/bin/sh
# Starts the Windows standalone program under Wine (and the current display) for
# a few seconds, then closes its window as a user would. It must stay up until
# then and, on closing, keep its state in the user application-data folder.
set -u
program="$1"
closer="$2" # orvanta_close_window
seconds="${SMOKE_SECONDS:-8}"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run"; exit 1; }

settings_glob="$WINEPREFIX/drive_c/users/*/AppData/Roaming/Orvanta/Orvanta.settings"
# shellcheck disable=SC2086
rm -f $settings_glob

wine "$program" &
pid=$!
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    echo "standalone exited early with status $status"
    exit 1
fi
echo "standalone stayed up for ${seconds}s"

# Its window is asked to close as its close button does (not with taskkill,
# which also closes the framework's hidden message window, see the closer).
# Closing takes several seconds under Wine without a sound card.
wine "$closer" Orvanta || { kill -KILL "$pid"; exit 1; }
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 60 ]; do
    sleep 1
    waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
    echo "standalone did not close within ${waited}s of being asked"
    kill -KILL "$pid"
    exit 1
fi
echo "standalone closed ${waited}s after being asked"

# shellcheck disable=SC2086
settings=$(ls $settings_glob 2>/dev/null | head -n 1)
if [ -z "$settings" ] || ! grep -q 'filterState' "$settings"; then
    echo "no saved state in the application-data folder ($settings_glob)"
    exit 1
fi
echo "state kept in ${settings#"$WINEPREFIX"/}"
exit 0
