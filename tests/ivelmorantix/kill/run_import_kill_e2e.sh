#!/bin/bash
# An import survives a kill: under a virtual X display, ivelmorantix (silent output) imports a SysEx dump
# named on its command line (Return answers its question), says it has imported the dump once what it
# brought is on disk, and is killed with SIGKILL at once. The library it left holds the imported sounds, and
# a new start on those files keeps them. Exit 77 (skip) only where Xvfb cannot start.
#
#   run_import_kill_e2e.sh IVELMORANTIX HELPER WORK_DIR
set -u
APP=$1
HELPER=$2
source "$(dirname "$0")/../../tools/jack_test_lib.sh"  # the work folder, wait_for, fail, clean-up
jack_test_setup "$3"
unset VX_TEST_HARNESS
export LANGUAGE=en

command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
wait_for 30 test -s "$WORK/display" || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$WORK/display")"

DUMP="$WORK/Banks.syx"
"$HELPER" dump "$DUMP" || fail "no dump written"

"$APP" --audio null "$DUMP" >"$WORK/run1.log" 2>"$WORK/run1.err.log" &
APP_PID=$!
PIDS+=($APP_PID)
wait_for 120 grep -q '^ivelmorantix: first frame after' "$WORK/run1.log" || fail "no first frame drawn"
# Return answers the question; asked again until the import is told (the question may still be coming in).
imported=0
for _ in $(seq 1 60); do
    grep -q '^ivelmorantix: import' "$WORK/run1.log" && { imported=1; break; }
    "$HELPER" press-return 2>>"$WORK/keys.log"
    for _ in $(seq 1 10); do
        grep -q '^ivelmorantix: import' "$WORK/run1.log" && { imported=1; break 2; }
        sleep 0.05
    done
done
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
[ $imported = 1 ] || fail "the import was never told"
grep -qx "ivelmorantix: imported \"$DUMP\"" "$WORK/run1.log" || fail "the import was told as: $(grep '^ivelmorantix: import' "$WORK/run1.log")"
echo "told: $(grep '^ivelmorantix: import' "$WORK/run1.log"); killed with SIGKILL at once"

LIBRARY=$(find "$WORK/data" -name library.cards)
[ -n "$LIBRARY" ] || fail "no library on disk after the kill: $(find "$WORK/data" -type f)"
"$HELPER" check "$LIBRARY" "$DUMP" >"$WORK/check1.log" 2>&1 || fail "after the kill: $(cat "$WORK/check1.log")"
echo "after the kill: $(cat "$WORK/check1.log")"

# Started again on those files (and quitting by itself): the library is taken, not kept aside, and keeps them.
"$APP" --audio null --seconds 2 >"$WORK/run2.log" 2>"$WORK/run2.err.log" || fail "the second start exited with $?"
grep -q '^ivelmorantix: first frame after' "$WORK/run2.log" || fail "the second start drew nothing"
! grep -q 'refused\|kept aside' "$WORK/run2.err.log" || fail "the second start refused the library: $(cat "$WORK/run2.err.log")"
"$HELPER" check "$LIBRARY" "$DUMP" >"$WORK/check2.log" 2>&1 || fail "after the second start: $(cat "$WORK/check2.log")"
echo "PASS: the import was on disk when told, and a new start keeps it"
