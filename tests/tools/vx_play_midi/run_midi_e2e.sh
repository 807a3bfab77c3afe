#!/bin/bash
# MIDI from another JACK client reaches the engine: a JACK dummy server of its own, vx_play on it,
# a second client that connects to "...:iVELMORANTIX" and plays A4 (note 69), jack_capture recording
# vx_play's outputs, and the recording's pitch measured. Exit 77 (skip) only where jackd cannot start.
#
#   run_midi_e2e.sh VX_PLAY E2E_CLIENT WORK_DIR
set -u
VX_PLAY=$1
CLIENT=$2
WORK=$3
NOTE=69
EXPECTED_HZ=440
SERVER="vx-midi-e2e-$$"

rm -rf "$WORK"
mkdir -p "$WORK/config" "$WORK/data"
export JACK_DEFAULT_SERVER="$SERVER" JACK_NO_START_SERVER=1
# The player's settings (the virtual destination's id) go to a home of the test's own.
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"

PIDS=()
cleanup() {  # the clients first, the server last
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null
        wait "${PIDS[i]}" 2>/dev/null
    done
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in vx_play.log jackd.log capture.log; do
        [ -s "$WORK/$f" ] && { echo "--- $f"; tail -n 20 "$WORK/$f"; }
    done
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

jackd --no-realtime -n "$SERVER" -d dummy -r 44100 -p 512 >"$WORK/jackd.log" 2>&1 &
PIDS+=($!)
if ! wait_for 5 jack_lsp; then
    echo "SKIP: jackd cannot start here (see $WORK/jackd.log)"
    exit 77
fi

"$VX_PLAY" --audio jack --seconds 30 >"$WORK/vx_play.log" 2>&1 &
VX_PID=$!
PIDS+=($VX_PID)

has_destination() { jack_lsp | grep -q ':iVELMORANTIX$'; }
has_outputs() { jack_lsp | grep -q '^iVelmorantix:out_1$'; }
wait_for 45 has_destination || fail "no JACK MIDI port ending in :iVELMORANTIX"
wait_for 10 has_outputs || fail "no audio ports iVelmorantix:out_1/out_2"
echo "jack_lsp: $(jack_lsp | grep ':iVELMORANTIX$')"

jack_capture -d 3 --daemon --port iVelmorantix:out_1 --port iVelmorantix:out_2 -fn "$WORK/capture.wav" \
    >"$WORK/capture.log" 2>&1 &
CAPTURE_PID=$!
PIDS+=($CAPTURE_PID)
sleep 0.5

"$CLIENT" send --note $NOTE --velocity 110 --seconds 2 --wait 10 >"$WORK/send.log" 2>&1 &
SEND_PID=$!
PIDS+=($SEND_PID)
# The sender's own output port is a source that appeared: vx_play connects an "Input" port to it.
sender_connected() { jack_lsp -c vx-midi-sender:out | grep -q ':Input$'; }
wait_for 10 sender_connected || fail "the sender's MIDI output was not connected by vx_play"
wait "$SEND_PID" || fail "sender failed: $(cat "$WORK/send.log")"
cat "$WORK/send.log"
wait "$CAPTURE_PID" || fail "jack_capture failed"

[ -s "$WORK/capture.wav" ] || fail "nothing recorded"
read -r HZ RMS < <("$CLIENT" pitch "$WORK/capture.wav") || fail "cannot measure the recording"
echo "measured: $HZ Hz, rms $RMS (note $NOTE, expected $EXPECTED_HZ Hz)"
awk -v hz="$HZ" -v rms="$RMS" -v want=$EXPECTED_HZ \
    'BEGIN { exit !(rms > 0.001 && hz > want * 0.97 && hz < want * 1.03) }' ||
    fail "recorded pitch $HZ Hz (rms $RMS) is not $EXPECTED_HZ Hz"
kill -0 "$VX_PID" 2>/dev/null || fail "vx_play stopped early"
# SIGTERM: the MIDI manager disconnects and vx_play ends with status 0.
kill -TERM "$VX_PID"
wait "$VX_PID"
status=$?
[ "$status" = 0 ] || fail "vx_play exited with $status"
grep -q '^midi: jack, destination iVELMORANTIX' "$WORK/vx_play.log" || fail "vx_play did not report its MIDI input"
echo "PASS"
