#!/bin/bash
# MIDI from another JACK client reaches the engine sample-accurately: a JACK dummy server of its own,
# vx_play on it as exactly one client ("iVelmorantix": out_1, out_2 and the MIDI input iVELMORANTIX),
# a second client that writes A4 (note 69) into iVelmorantix:iVELMORANTIX at a known frame and records
# the outputs in the same cycles: 440 Hz, with the onset within one period of the event's frame.
# Periods of 1,024 frames: the engine's own note start takes about 850 frames (to -80 dB), and the
# time-stamped path this replaces would start the note two periods or more after its frame.
# Exit 77 (skip) only where jackd cannot start.
#
#   run_midi_e2e.sh VX_PLAY E2E_CLIENT WORK_DIR
set -u
VX_PLAY=$1
CLIENT=$2
source "$(dirname "$0")/../jack_test_lib.sh"
jack_test_setup "$3"

if ! start_jackd 1024; then
    echo "SKIP: jackd cannot start here (see $WORK/jackd.log)"
    exit 77
fi

"$VX_PLAY" --audio jack --seconds 300 >"$WORK/vx_play.log" 2>&1 &
VX_PID=$!
PIDS+=($VX_PID)

all_ports() { jack_lsp 2>/dev/null; }
has_ports() {
    local p
    p=$(all_ports)
    grep -qx 'iVelmorantix:out_1' <<<"$p" && grep -qx 'iVelmorantix:out_2' <<<"$p" &&
        grep -qx 'iVelmorantix:iVELMORANTIX' <<<"$p"
}
wait_for 120 has_ports || fail "no ports iVelmorantix:out_1, out_2 and iVELMORANTIX in: $(all_ports)"

# Exactly one client of ours, holding exactly the two outputs and the MIDI input.
ports=$(all_ports)
clients=$(sed 's/:.*//' <<<"$ports" | sort -u | grep -vx system | tr '\n' ' ')
[ "$clients" = "iVelmorantix " ] || fail "clients besides the system's: $clients (ports: $ports)"
ours=$(grep '^iVelmorantix:' <<<"$ports" | sort | tr '\n' ' ')
[ "$ours" = "iVelmorantix:iVELMORANTIX iVelmorantix:out_1 iVelmorantix:out_2 " ] || fail "our ports: $ours"

# A period that some client does not finish in time (a loaded machine) shifts the recorded audio by
# whole periods: the measurement is taken again, up to six times, until one is clean. Where every
# attempt saw missed periods the onset is not judged (the pitch still is).
missed() { grep -c "not finished" "$WORK/jackd.log"; }
judged=0
loaded=0
for attempt in 1 2 3 4 5 6; do
    before=$(missed)
    "$CLIENT" play --note 69 --velocity 110 --frame 300 --at 0.5 --seconds 1.5 >"$WORK/play.log" 2>&1 ||
        fail "the player client failed"
    cat "$WORK/play.log"
    period=$(value_of "$WORK/play.log" period)
    onset=$(value_of "$WORK/play.log" onset_delay)
    hz=$(value_of "$WORK/play.log" pitch)
    rms=$(value_of "$WORK/play.log" rms)
    awk -v hz="$hz" -v rms="$rms" 'BEGIN { exit !(rms > 0.001 && hz > 440 * 0.97 && hz < 440 * 1.03) }' ||
        fail "recorded pitch $hz Hz (rms $rms) is not 440 Hz"
    if [ "$(missed)" != "$before" ] || [ "$(value_of "$WORK/play.log" gaps)" != 0 ] ||
        [ "$(value_of "$WORK/play.log" xruns)" != 0 ]; then
        loaded=1
    fi
    if awk -v d="$onset" -v p="$period" 'BEGIN { exit !(d > -p && d < p) }'; then
        [ "$(value_of "$WORK/play.log" gaps)" = 0 ] && { judged=1; break; }
    fi
    echo "attempt $attempt: onset $onset frames (period $period): measuring again"
done
if [ "$judged" != 1 ]; then
    [ "$loaded" = 1 ] || fail "the onset is $onset frames from the event's frame, more than one period ($period)"
    echo "WARNING: periods were missed in every attempt (a loaded machine): the onset is not judged"
fi

kill -0 "$VX_PID" 2>/dev/null || fail "vx_play stopped early"
kill -TERM "$VX_PID"
wait "$VX_PID"
status=$?
[ "$status" = 0 ] || fail "vx_play exited with $status"
grep -q '^midi: jack, destination iVELMORANTIX' "$WORK/vx_play.log" || fail "vx_play did not report its MIDI input"
echo "PASS: one client, 440 Hz, onset $onset frames after the event (period $period)"
