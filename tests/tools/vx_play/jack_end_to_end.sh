#!/usr/bin/env bash
# End to end on JACK: a private JACK server with the dummy driver, vx_play on it playing A4, a real
# JACK client (jack_capture) recording its ports, sox measuring the pitch. Exits 77 (skipped) only
# when the JACK server cannot start here.
#   jack_end_to_end.sh VX_PLAY WORK_DIR
set -u
player=$1
source "$(dirname "$0")/../jack_test_lib.sh"
jack_test_setup "$2"

for tool in jackd jack_capture jack_lsp sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup-deps installs it)"
done
if ! start_jackd 512; then
    echo "SKIPPED: jackd cannot start here:"
    cat "$WORK/jackd.log"
    exit 77
fi

"$player" --audio jack --bank 0 --performance 0 --notes "69:110:0.3-60" --seconds 90 \
    >"$WORK/play.out" 2>"$WORK/play.err.log" &
player_pid=$!
PIDS+=($player_pid)
# The first line comes once the engine is built, just before the output starts.
wait_for 120 test -s "$WORK/play.out" || fail "vx_play wrote nothing"
first=$(head -n 1 "$WORK/play.out")
[ "$first" = "audio: jack, iVelmorantix, 44100 Hz, 512 frames" ] || fail "first line \"$first\""
has_outputs() { jack_lsp 2>/dev/null | grep -qx 'iVelmorantix:out_1' && jack_lsp 2>/dev/null | grep -qx 'iVelmorantix:out_2'; }
wait_for 60 has_outputs || fail "no ports iVelmorantix:out_1 and out_2 in: $(jack_lsp 2>&1)"

jack_capture -d 2 -dc -ns -as --port iVelmorantix:out_1 --port iVelmorantix:out_2 "$WORK/rec.wav" \
    >"$WORK/capture.log" 2>&1 || fail "jack_capture failed"

# SIGTERM ends the player with status 0.
kill -TERM "$player_pid"
wait "$player_pid"
status=$?
[ "$status" = 0 ] || fail "vx_play exited with $status"

# After the leading silence and the attack: sound on both channels, the fundamental at 440 Hz
# (low-passed at 600 Hz so that the fundamental dominates).
measure() {  # channel, then the stat field
    sox "$WORK/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 remix "$1" lowpass 600 lowpass 600 stat 2>&1 |
        awk -v f="$2" '$0 ~ f { print $NF }'
}
for ch in 1 2; do
    rms=$(measure "$ch" "RMS +amplitude")
    awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || fail "channel $ch is silent (RMS $rms)"
done
length=$(sox "$WORK/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 stat 2>&1 | awk '/Length/ { print $NF }')
awk -v l="$length" 'BEGIN { exit !(l > 0.5) }' || fail "only $length s of sound recorded"
# The pitch: the strongest spectral line between 100 and 2,000 Hz summed over sox's analysis windows
# (bins of 10.8 Hz; a dropped buffer under load moves it less than it moves zero crossings).
peak=$(sox "$WORK/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 remix 1 lowpass 600 lowpass 600 stat -freq 2>&1 |
    awk 'NF == 2 && $1 + 0 >= 100 && $1 + 0 <= 2000 { p[$1] += $2 }
         END { best = ""; for (f in p) if (best == "" || p[f] > p[best]) best = f; print best }')
crossings=$(measure 1 "Rough +frequency")
awk -v f="$peak" 'BEGIN { exit !(f > 440 * 0.97 && f < 440 * 1.03) }' ||
    fail "pitch $peak Hz (zero crossings: $crossings Hz), expected 440 Hz"
echo "OK: vx_play on JACK sounds at $peak Hz (zero crossings: $crossings Hz)"
