#!/bin/sh
# Creates (once) the private Wine prefix the Windows tests run in.
#
# A new prefix is filled by a bootstrap wineboot that its first process waits
# for. When that one fails or dies, the first process stops at once with
# "could not load kernel32.dll, status c0000135". When a boot is interrupted
# after its first half second, the prefix is left stamped as up to date (and,
# once its wineserver has exited, holding registry files) but without the
# system DLLs, and every later Wine process in it stops the same way. So a
# prefix counts as made only once a boot has completed here (the mark below):
# any other is removed first, and a failed boot is reported, its wineserver
# stopped, the prefix removed and the boot tried once more. Every Wine call
# here is bounded, so a hung boot or wineserver ends the step instead of
# holding up the tests until the test runner's own limit.
set -u
made_mark="$WINEPREFIX/.orvanta-prefix-made"
boot_log="$(dirname "$WINEPREFIX")/wineboot.log"
# Seconds; the environment may shorten them (the recovery test does).
boot_limit=${ORVANTA_WINE_BOOT_LIMIT:-240}     # a boot takes 10-20 s, one that hangs is retried
server_limit=${ORVANTA_WINE_SERVER_LIMIT:-60}  # a wineserver exits within seconds of its last process
kill_after=${ORVANTA_WINE_KILL_AFTER:-10}      # then SIGKILL, for what ignores SIGTERM

now() { date +%s.%N; }
seconds_since() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.2f", to - from }'; }

describe_prefix() {
    if [ ! -d "$WINEPREFIX" ]; then
        echo "  no prefix folder"
        return
    fi
    for entry in system.reg user.reg .update-timestamp dosdevices/c: drive_c/windows/system32/kernel32.dll; do
        if [ -e "$WINEPREFIX/$entry" ]; then echo "  has    $entry"; else echo "  lacks  $entry"; fi
    done
    echo "  files in system32: $(ls "$WINEPREFIX/drive_c/windows/system32" 2>/dev/null | wc -l)"
}

bounded() { timeout -k "$kill_after" "$@"; }

# Fails only when the prefix's wineserver is still running after server_limit.
server_exits() {
    bounded "$server_limit" wineserver --wait
    case $? in 124|137) return 1 ;; esac
}

discard_prefix() {
    bounded "$server_limit" wineserver -k 2>/dev/null
    server_exits 2>/dev/null
    rm -rf "$WINEPREFIX"
}

boot() {
    started=$(now)
    # Errors are kept (the tests themselves run with WINEDEBUG=-all) for the report.
    WINEDEBUG=-all,err+all bounded "$boot_limit" wineboot --init > "$boot_log" 2>&1
    status=$?
    # The registry is written out when the wineserver exits: until then the boot
    # has not completed.
    server_left=""
    [ "$status" -eq 0 ] && ! server_exits && server_left=yes
    took=$(seconds_since "$started")
    [ "$status" -eq 0 ] && [ -z "$server_left" ] && [ -f "$WINEPREFIX/system.reg" ] \
        && [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]
}

mkdir -p "$HOME" "$(dirname "$WINEPREFIX")"

if [ -f "$made_mark" ]; then
    # The prefix is complete: a wineserver that lingers does not undo that.
    server_exits || echo "wine prefix: warning: the wineserver of $WINEPREFIX did not exit within ${server_limit} s; going on"
    echo "Wine $(wine --version) prefix ready: $WINEPREFIX"
    exit 0
fi

if [ -e "$WINEPREFIX" ]; then
    echo "wine prefix: $WINEPREFIX has no mark of a completed boot (left by an interrupted or failed run, or made before the mark); making it afresh:"
    describe_prefix
    discard_prefix
fi

for attempt in 1 2; do
    if boot; then
        touch "$made_mark"
        echo "Wine $(wine --version) prefix made in ${took} s: $WINEPREFIX"
        exit 0
    fi
    case "$status" in
        0) outcome="exited with status 0 after ${took} s, but the prefix is incomplete" ;;
        124) outcome="hung: stopped after ${boot_limit} s" ;;
        137) outcome="hung and ignored SIGTERM after ${boot_limit} s: killed ${kill_after} s later" ;;
        *) outcome="exited with status $status after ${took} s" ;;
    esac
    [ -n "$server_left" ] && outcome="exited with status 0 after ${took} s, but its wineserver did not exit within ${server_limit} s (the registry may be unwritten)"
    echo "wine prefix: boot $attempt of 2 failed: wineboot --init $outcome"
    echo "prefix state:"
    describe_prefix
    echo "wineboot output (last 40 lines):"
    tail -n 40 "$boot_log" | sed 's/^/  /'
    discard_prefix
done
exit 1
