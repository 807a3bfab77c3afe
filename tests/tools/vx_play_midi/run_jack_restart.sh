#!/bin/bash
# The JACK server killed and restarted under vx_play, which holds A3: vx_play says once that the
# server went away, keeps running, and within two seconds of the new server accepting clients its
# ports are back, the held note sounds again and a note sent into iVelmorantix:iVELMORANTIX plays.
# Exit 77 (skip) only where jackd cannot start.
#
#   run_jack_restart.sh VX_PLAY E2E_CLIENT WORK_DIR
set -u
VX_PLAY=$1
CLIENT=$2
source "$(dirname "$0")/../jack_test_lib.sh"
jack_test_setup "$3"

if ! start_jackd 512; then
    echo "SKIP: jackd cannot start here (see $WORK/jackd.log)"
    exit 77
fi

"$VX_PLAY" --audio jack --notes "57:110:0.3-600" --seconds 600 >"$WORK/vx_play.log" 2>"$WORK/vx_play.err.log" &
VX_PID=$!
PIDS+=($VX_PID)
has_ports() { jack_lsp 2>/dev/null | grep -qx 'iVelmorantix:iVELMORANTIX'; }
wait_for 120 has_ports || fail "vx_play's ports never appeared"
sleep 1

LOSS="the JACK server went away"
BACK="the JACK server is back"
stop_jackd KILL
lost() { grep -q "$LOSS" "$WORK/vx_play.err.log"; }
wait_for 20 lost || fail "vx_play did not report the lost server"
sleep 2.5  # a few reconnection attempts while no server runs
kill -0 "$VX_PID" 2>/dev/null || fail "vx_play stopped when the server went away"

# The helper waits for a server and opens as soon as the new one accepts clients: its figures count
# from then. A#4 (466 Hz) lies between the held A3's harmonics: its level shows the new note played.
missed() { grep -c "not finished" "$WORK/jackd.log"; }
missed_before=$(missed)
"$CLIENT" play --note 70 --velocity 110 --at 0.5 --seconds 1.0 --wait 90 --level-hz 466.16 >"$WORK/play.log" 2>&1 &
HELPER_PID=$!
PIDS+=($HELPER_PID)
start_jackd 512 || fail "jackd did not start again"
wait "$HELPER_PID" || fail "the player client failed after the restart"
cat "$WORK/play.log"
ports_after=$(value_of "$WORK/play.log" ports_after)
sound_after=$(value_of "$WORK/play.log" first_sound_after)
before=$(value_of "$WORK/play.log" level_before)
after=$(value_of "$WORK/play.log" level_after)
awk -v t="$ports_after" 'BEGIN { exit !(t >= 0 && t < 2.0) }' ||
    fail "the ports came back $ports_after s after the restart"
awk -v t="$sound_after" 'BEGIN { exit !(t >= 0 && t < 2.0) }' ||
    fail "the sound came back $sound_after s after the restart (-1: never)"

# A period the player did not run in (a loaded machine: the server says "not finished", the helper
# counts xruns and gaps) loses the MIDI written in it. While attempts missed periods the new note is
# played and measured again, up to six times in all; the figures above count from the first.
played() { awk -v a="$after" -v b="$before" 'BEGIN { exit !(a - b > 15) }'; }
attempt=1
log="$WORK/play.log"
until played; do
    [ "$(missed)" != "$missed_before" ] || [ "$(value_of "$log" gaps)" != 0 ] ||
        [ "$(value_of "$log" xruns)" != 0 ] ||
        fail "the note sent after the restart did not play (466 Hz: $before dB before, $after dB after)"
    [ $attempt -lt 6 ] ||
        fail "the note sent after the restart did not play in $attempt attempts, each with periods missed"
    echo "attempt $attempt: periods missed and the note not heard ($before -> $after dB): playing it again"
    attempt=$((attempt + 1))
    missed_before=$(missed)
    log="$WORK/play-$attempt.log"
    "$CLIENT" play --note 70 --velocity 110 --at 0.5 --seconds 1.0 --wait 10 --level-hz 466.16 >"$log" 2>&1 ||
        fail "the player client failed (attempt $attempt)"
    cat "$log"
    before=$(value_of "$log" level_before)
    after=$(value_of "$log" level_after)
done

kill -0 "$VX_PID" 2>/dev/null || fail "vx_play stopped"
kill -TERM "$VX_PID"
wait "$VX_PID"
status=$?
[ "$status" = 0 ] || fail "vx_play exited with $status"
[ "$(grep -c "$LOSS" "$WORK/vx_play.err.log")" = 1 ] || fail "the loss was not reported exactly once"
[ "$(grep -c "$BACK" "$WORK/vx_play.err.log")" = 1 ] || fail "the return was not reported exactly once"
echo "PASS: back after $ports_after s, sound after $sound_after s, the new note $before -> $after dB (attempt $attempt)"
