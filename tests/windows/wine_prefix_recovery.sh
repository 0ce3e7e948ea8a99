#!/bin/sh
# The prefix step (wine_prefix.sh) recovers from a failed first boot, from one
# that hangs and from a prefix left half made, and says what failed. Wine itself
# is stood in for by small fakes: a wineboot that fails as the real first boot
# did (status 53 at once, registry files left behind), hangs or completes, and a
# wineserver that records what it was asked and whose wait may hang.
set -u
step="$(cd "$(dirname "$0")" && pwd)/wine_prefix.sh"
# Short limits, so that a hang costs about a second, yet several times what a
# fake takes on a busy machine (a wineboot up to a quarter of a second).
export ORVANTA_WINE_BOOT_LIMIT=1 ORVANTA_WINE_SERVER_LIMIT=0.5 ORVANTA_WINE_KILL_AFTER=0.1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fakes="$work/fakes"
mkdir -p "$fakes"

cat > "$fakes/wineboot" <<'EOF'
#!/bin/sh
# Takes the next outcome from FAKE_BOOTS ("fail", "incomplete", "ok", "hang" or
# "hang-past-term").
count=$(wc -l < "$FAKE_RECORD")
echo boot >> "$FAKE_RECORD"
outcome=$(echo "$FAKE_BOOTS" | cut -d' ' -f$((count + 1)))
mkdir -p "$WINEPREFIX/dosdevices"
touch "$WINEPREFIX/system.reg"
case "$outcome" in
    fail) echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53 ;;
    incomplete) exit 0 ;;
    ok) mkdir -p "$WINEPREFIX/drive_c/windows/system32"
        touch "$WINEPREFIX/drive_c/windows/system32/kernel32.dll"; exit 0 ;;
    hang) exec sleep 30 ;;
    # The ignored signal carries into sleep, which only SIGKILL then ends.
    hang-past-term) trap '' TERM; exec sleep 30 ;;
esac
exit 2
EOF
cat > "$fakes/wineserver" <<'EOF'
#!/bin/sh
[ "$1" = -k ] && echo "stop server" >> "$FAKE_RECORD.server"
if [ "$1" = --wait ] && [ "$FAKE_SERVER" = hangs ]; then
    trap '' TERM
    exec sleep 30
fi
exit 0
EOF
printf '#!/bin/sh\necho wine-fake\n' > "$fakes/wine"
chmod +x "$fakes/wineboot" "$fakes/wineserver" "$fakes/wine"

failures=0
# case: name | prefix before the step (none, half, made) | boot outcomes | its wineserver's wait (exits, hangs)
#       | step status | boots | words in the output
check() {
    name=$1 before=$2 boots=$3 server=$4 want_status=$5 want_boots=$6 want_words=$7
    dir="$work/$name"
    mkdir -p "$dir"
    record="$dir/record"
    : > "$record"
    prefix="$dir/prefix"
    case "$before" in
        # As an interrupted first boot leaves it: stamped, without registry or DLLs.
        half) mkdir -p "$prefix/dosdevices" "$prefix/drive_c"; touch "$prefix/.update-timestamp" ;;
        made) mkdir -p "$prefix"; touch "$prefix/.orvanta-prefix-made" ;;
    esac
    PATH="$fakes:$PATH" WINEPREFIX="$prefix" HOME="$dir/home" FAKE_BOOTS="$boots" FAKE_SERVER="$server" FAKE_RECORD="$record" \
        sh "$step" > "$dir/output" 2>&1
    status=$?
    problem=""
    [ "$status" -eq "$want_status" ] || problem="$problem status $status, not $want_status;"
    [ "$(wc -l < "$record")" -eq "$want_boots" ] || problem="$problem $(wc -l < "$record") boots, not $want_boots;"
    if [ "$want_status" -eq 0 ] && [ ! -f "$prefix/.orvanta-prefix-made" ]; then
        problem="$problem the prefix is not marked made;"
    fi
    if [ "$want_status" -ne 0 ] && [ -e "$prefix" ]; then
        problem="$problem the half-made prefix was kept;"
    fi
    echo "$want_words" | tr '|' '\n' | while read -r words; do
        [ -z "$words" ] || grep -qF -- "$words" "$dir/output" || echo "missing '$words'"
    done > "$dir/missing"
    [ -s "$dir/missing" ] && problem="$problem $(tr '\n' ' ' < "$dir/missing");"
    if [ -n "$problem" ]; then
        echo "FAIL $name:$problem"
        sed 's/^/    /' "$dir/output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check fresh                none "ok"                exits 0 1 "prefix made in"
check already_made         made ""                  exits 0 0 "prefix ready"
check first_boot_fails     none "fail ok"           exits 0 2 "boot 1 of 2 failed: wineboot --init exited with status 53 after|lacks  drive_c/windows/system32/kernel32.dll|could not load kernel32.dll|prefix made in"
check boot_leaves_it_short none "incomplete ok"     exits 0 2 "status 0 after|but the prefix is incomplete"
check both_boots_fail      none "fail fail"         exits 1 2 "boot 1 of 2 failed|boot 2 of 2 failed"
check left_half_made       half "ok"                exits 0 1 "no mark of a completed boot|has    .update-timestamp|prefix made in"
check first_boot_hangs     none "hang ok"           exits 0 2 "boot 1 of 2 failed: wineboot --init hung: stopped after 1 s|prefix made in"
check boot_ignores_term    none "hang-past-term ok" exits 0 2 "boot 1 of 2 failed: wineboot --init hung and ignored SIGTERM|killed 0.1 s later|prefix made in"
check server_stays         none "ok ok"             hangs 1 2 "boot 1 of 2 failed: wineboot --init exited with status 0|but its wineserver did not exit within 0.5 s|boot 2 of 2 failed"
check server_stays_made    made ""                  hangs 0 0 "warning: the wineserver of|did not exit within 0.5 s|prefix ready"

# A failed boot's wineserver is stopped before its prefix is removed.
grep -q "stop server" "$work/first_boot_fails/record.server" 2>/dev/null || {
    echo "FAIL first_boot_fails: the failed boot's wineserver was not stopped"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
