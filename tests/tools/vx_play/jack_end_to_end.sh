#!/usr/bin/env bash
# End to end on JACK: a private JACK server with the dummy driver, vx_play on it playing A4, a real
# JACK client (jack_capture) recording its ports, sox measuring the pitch. Exits 77 (skipped) only
# when the JACK server cannot start here.
#   jack_end_to_end.sh VX_PLAY WORK_DIR
set -u
player=$1
work=$2
mkdir -p "$work"
# Settings the player writes (the MIDI destination's id) stay in the test's own folders.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export JACK_DEFAULT_SERVER="vxtest_$$_$RANDOM"
export JACK_NO_START_SERVER=1
# The JACK client library keeps allocations until the process ends; leaks are not what this test checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

for tool in jackd jack_capture jack_lsp sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup-deps installs it)"
done

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)
up=0
for _ in $(seq 1 50); do
    if jack_lsp >/dev/null 2>&1; then up=1; break; fi
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.1
done
if [ "$up" != 1 ]; then
    echo "SKIPPED: jackd cannot start here:"
    cat "$work/jackd.log"
    exit 77
fi

rm -f "$work/rec.wav" "$work/play.out"
"$player" --audio jack --bank 0 --performance 0 --notes "69:110:0.3-20" --seconds 30 \
    >"$work/play.out" 2>"$work/play.err" &
player_pid=$!
pids+=($player_pid)
# The first line comes once the engine is built, just before the output starts.
for _ in $(seq 1 600); do [ -s "$work/play.out" ] && break; sleep 0.05; done
first=$(head -n 1 "$work/play.out")
[ "$first" = "audio: jack, iVelmorantix, 44100 Hz, 512 frames" ] || fail "first line \"$first\""
ports=$(jack_lsp)
echo "$ports" | grep -qx "iVelmorantix:out_1" || fail "no port iVelmorantix:out_1 in: $ports"
echo "$ports" | grep -qx "iVelmorantix:out_2" || fail "no port iVelmorantix:out_2 in: $ports"

jack_capture -d 2 -dc -ns -as --port iVelmorantix:out_1 --port iVelmorantix:out_2 "$work/rec.wav" \
    >"$work/capture.log" 2>&1 || fail "jack_capture failed: $(cat "$work/capture.log")"

# SIGTERM ends the player with status 0.
kill -TERM "$player_pid"
wait "$player_pid"
status=$?
[ "$status" = 0 ] || fail "vx_play exited with $status: $(cat "$work/play.err")"

# After the leading silence and the attack: sound on both channels, the fundamental at 440 Hz
# (low-passed at 600 Hz so that the fundamental dominates).
measure() {  # channel, then the stat field
    sox "$work/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 remix "$1" lowpass 600 lowpass 600 stat 2>&1 |
        awk -v f="$2" '$0 ~ f { print $NF }'
}
for ch in 1 2; do
    rms=$(measure "$ch" "RMS +amplitude")
    awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || fail "channel $ch is silent (RMS $rms)"
done
length=$(sox "$work/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 stat 2>&1 | awk '/Length/ { print $NF }')
awk -v l="$length" 'BEGIN { exit !(l > 0.5) }' || fail "only $length s of sound recorded"
# The pitch: the strongest spectral line between 100 and 2,000 Hz summed over sox's analysis windows
# (bins of 10.8 Hz; a dropped buffer under load moves it less than it moves zero crossings).
peak=$(sox "$work/rec.wav" -n silence 1 0.01 0.5% trim 0.3 1.0 remix 1 lowpass 600 lowpass 600 stat -freq 2>&1 |
    awk 'NF == 2 && $1 + 0 >= 100 && $1 + 0 <= 2000 { p[$1] += $2 }
         END { best = ""; for (f in p) if (best == "" || p[f] > p[best]) best = f; print best }')
crossings=$(measure 1 "Rough +frequency")
awk -v f="$peak" 'BEGIN { exit !(f > 440 * 0.97 && f < 440 * 1.03) }' ||
    fail "pitch $peak Hz (zero crossings: $crossings Hz), expected 440 Hz"
echo "OK: vx_play on JACK sounds at $peak Hz (zero crossings: $crossings Hz)"
