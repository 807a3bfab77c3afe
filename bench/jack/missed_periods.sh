#!/usr/bin/env bash
# Missed periods on JACK, with FluidSynth as the yardstick: one JACK server with the dummy driver at
# 44,100 Hz and 64-frame periods, vx_play holding 32 notes (the engine's 32 voices all sounding) and
# FluidSynth holding 16 piano notes (32 voices) on it at the same time for 20 s, then the server's
# "client ... was not finished" lines counted per client. Run by scripts/bench when fluidsynth is
# installed (with a General MIDI SoundFont); not part of the tests.
#   missed_periods.sh VX_PLAY [SECONDS]
set -u
player=$1
seconds=${2:-20}
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
[ -f "$soundfont" ] || soundfont=/usr/share/sounds/sf2/default-GM.sf2
if ! command -v fluidsynth >/dev/null || [ ! -f "$soundfont" ]; then
    echo "missed_periods: fluidsynth or a GM SoundFont is not installed; skipped"
    exit 0
fi
work=$(mktemp -d)
export JACK_DEFAULT_SERVER="vx-bench-$$" JACK_NO_START_SERVER=1
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 -p 64 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
pids+=($jackd_pid)
for _ in $(seq 1 300); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
jack_lsp >/dev/null 2>&1 || { echo "missed_periods: jackd did not start"; exit 1; }

# FluidSynth: 16 piano notes of two voices each, held for the whole run.
mkfifo "$work/fluid.in"
fluidsynth -a jack -m jack -o audio.jack.id=fluidsynth -o audio.jack.autoconnect=1 -o synth.polyphony=64 \
    "$soundfont" <"$work/fluid.in" >"$work/fluidsynth.log" 2>&1 &
pids+=($!)
exec 3>"$work/fluid.in"
for note in $(seq 48 63); do echo "noteon 0 $note 100" >&3; done

# vx_play: 32 notes held (the engine allocates one voice per sounding oscillator, at most 32).
notes=$(for n in $(seq 36 67); do printf '%d:100:0.2-%s,' "$n" "$((seconds + 5))"; done)
"$player" --audio jack --notes "${notes%,}" --seconds "$((seconds + 2))" >"$work/vx_play.log" 2>&1 &
vx_pid=$!
pids+=($vx_pid)
for _ in $(seq 1 300); do jack_lsp 2>/dev/null | grep -q '^iVelmorantix:out_1$' && break; sleep 0.1; done
echo "voice_count" >&3
sleep 2  # both clients settled and sounding
start=$(grep -c "not finished" "$work/jackd.log")
sleep "$seconds"
grep "not finished" "$work/jackd.log" | tail -n +"$((start + 1))" >"$work/missed.txt"
exec 3>&-
ours=$(grep -c "client = iVelmorantix was" "$work/missed.txt")
# FluidSynth runs one client for its audio and MIDI ("fluidsynth" or "fluidsynth-midi").
fluid=$(grep -c "client = fluidsynth[-a-z]* was" "$work/missed.txt")
total=$(wc -l <"$work/missed.txt")
voices=$(awk '/voice_count/ { print $NF }' "$work/fluidsynth.log" | tail -n 1)
clients=$(jack_lsp 2>/dev/null | sed 's/:.*//' | sort -u | tr '\n' ' ')
echo "== missed periods in ${seconds} s at 64-frame periods (44,100 Hz, dummy driver, $(nproc) cores)"
echo "clients: $clients"
echo "iVelmorantix (32 voices): $ours"
echo "fluidsynth (${voices:-?} voices): $fluid"
echo "all clients: $total"
