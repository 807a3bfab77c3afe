#!/bin/bash
# The program end to end, under a virtual X display with a JACK dummy server of its own: under the test
# harness's mark it starts nothing; otherwise it draws its main screen, plays A4 sent to its MIDI input
# (recorded and pitch-measured by a second JACK client), keeps a program change across SIGTERM and a
# restart, and exits 0 each time. Exit 77 (skip) only where jackd or Xvfb cannot start.
#
#   run_program_e2e.sh IVELMORANTIX E2E_CLIENT WORK_DIR
set -u
APP=$1
CLIENT=$2
source "$(dirname "$0")/../tools/jack_test_lib.sh"
jack_test_setup "$3"

# Under the harness's mark: the empty delegate, no window, no files.
VX_TEST_HARNESS=1 DISPLAY= "$APP" >"$WORK/harness.log" 2>&1 || fail "under the harness mark it exited with $?"
[ -z "$(find "$WORK/config" "$WORK/data" -type f)" ] || fail "under the harness mark it wrote: $(find "$WORK" -type f)"

# Without a display: it says so (and names vx_play) and exits 1, having started nothing.
DISPLAY= WAYLAND_DISPLAY= "$APP" --audio null >"$WORK/nodisplay.log" 2>&1
[ $? = 1 ] || fail "without a display it did not exit with 1"
grep -q 'vx_play' "$WORK/nodisplay.log" || fail "without a display it did not say what to use: $(cat "$WORK/nodisplay.log")"

command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
wait_for 30 test -s "$WORK/display" || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$WORK/display")"
if ! start_jackd 1024; then
    echo "SKIP: jackd cannot start here (see $WORK/jackd.log)"
    exit 77
fi

has_ports() {
    local p
    p=$(jack_lsp 2>/dev/null)
    grep -qx 'iVelmorantix:out_1' <<<"$p" && grep -qx 'iVelmorantix:iVELMORANTIX' <<<"$p"
}
performance_lines() { grep '^ivelmorantix: performance ' "$1" | sed 's/^ivelmorantix: performance //'; }

# Starts the program with its output in $1; waits for its first frame and its JACK ports.
launch() {
    "$APP" >"$WORK/$1" 2>"$WORK/$1.err" &
    APP_PID=$!
    PIDS+=($APP_PID)
    wait_for 120 grep -q '^ivelmorantix: first frame after' "$WORK/$1" || fail "no first frame drawn ($1)"
    wait_for 60 has_ports || fail "no ports iVelmorantix:out_1 and iVELMORANTIX: $(jack_lsp 2>&1)"
}
# SIGTERM: the program saves and exits 0.
terminate() {
    kill -TERM "$APP_PID"
    wait "$APP_PID"
    local status=$?
    [ "$status" = 0 ] || fail "exit status $status after SIGTERM"
}

launch run1.log
grep -q '^ivelmorantix: first frame after' "$WORK/run1.log" && echo "main screen drawn: $(grep 'first frame' "$WORK/run1.log")"

# A4 into the MIDI input sounds at 440 Hz (a loaded machine may need a second try for a clean recording).
for attempt in 1 2 3; do
    "$CLIENT" play --note 69 --velocity 110 --at 0.5 --seconds 1.5 >"$WORK/play.log" 2>&1 || fail "the player client failed"
    hz=$(value_of "$WORK/play.log" pitch)
    rms=$(value_of "$WORK/play.log" rms)
    awk -v hz="$hz" -v rms="$rms" 'BEGIN { exit !(rms > 0.001 && hz > 440 * 0.97 && hz < 440 * 1.03) }' && break
    [ $attempt = 3 ] && fail "recorded pitch $hz Hz (rms $rms) is not 440 Hz"
done
echo "A4 played at $hz Hz (rms $rms)"

# A program change, then SIGTERM: the backup keeps the new performance for the next start.
before=$(performance_lines "$WORK/run1.log" | head -n1)
"$CLIENT" play --program 5 --note 60 --at 0.5 --seconds 0.2 >"$WORK/program.log" 2>&1 || fail "the program change was not sent"
terminate
after=$(performance_lines "$WORK/run1.log" | tail -n1)
[ "$after" != "$before" ] || fail "the program change did not change the performance ($before)"

# The load meter over the main screen, silent audio, a document of an unknown kind on the command line.
touch "$WORK/notes.txt"
"$APP" --load-meter --audio null --seconds 2 "$WORK/notes.txt" >"$WORK/meter.log" 2>&1 || fail "--load-meter run exited with $?"
grep -q '^ivelmorantix: first frame after' "$WORK/meter.log" || fail "--load-meter run drew nothing"

launch run2.log
restored=$(performance_lines "$WORK/run2.log" | head -n1)
[ "$restored" = "$after" ] || fail "after a restart the performance is $restored, not $after"
terminate
echo "PASS: drawn, 440 Hz, performance $after kept across SIGTERM and restart, exit 0"
