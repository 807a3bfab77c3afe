#!/usr/bin/env bash
# vx_play without a device: the first line names the null output in use, the notes play for the given
# time, a signal ends an open-ended run with status 0, a bad option is refused with the usage.
#   null_output.sh VX_PLAY
set -u
player=$1
# Settings the player writes stay in a folder of the test's own.
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
trap 'rm -rf "$home"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$player" --audio null --buffer 256 --notes "60:100:0.0-0.2" --seconds 0.4 2>/dev/null)
status=$?
[ "$status" = 0 ] || fail "status $status"
[ "$(head -n 1 <<<"$out")" = "audio: null, none, 44100 Hz, 256 frames" ] || fail "first line \"$out\""

# No notes and no --seconds: runs until SIGINT.
"$player" --audio null >"$home/open-ended.out" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; rm -rf "$home"' EXIT
# A script's background jobs start with SIGINT ignored until the player installs its handler, which it has
# done once its first line is out: wait for that line (a slow start on a loaded machine is no failure).
for _ in $(seq 1 1200); do
    grep -q '^audio:' "$home/open-ended.out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the open-ended run stopped by itself"
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "status $status after SIGINT"

err=$("$player" --audio bogus 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "a bad backend gave status $status"
grep -q "unknown audio backend bogus" <<<"$err" || fail "no reason in \"$err\""
grep -q "^usage: vx_play" <<<"$err" || fail "no usage in \"$err\""
echo "OK"
