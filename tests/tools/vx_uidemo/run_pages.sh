#!/usr/bin/env bash
# Opens every demo page of vx_uidemo in both profiles under one virtual X display, each until a quarter of
# a second after its first frame (however long a loaded machine takes to draw it): each must draw and exit
# cleanly. Usage: run_pages.sh VX_UIDEMO
set -uo pipefail
demo=$1
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
pages=$("$demo" --list-pages) || { echo "FAIL: --list-pages"; exit 1; }
[ -n "$pages" ] || { echo "no pages registered yet"; exit 0; }
status=0
# One display and one process per profile: starting the engine and the fonts once per page would cost
# more than the pages. Each page still opens, draws and closes before the next.
xvfb-run -a bash -c '
  demo=$1; status=0
  for profile in "" --phone; do
    if ! out=$("$demo" --all-pages $profile --settle 0.25 --seconds 30 2>&1); then
      echo "FAIL: ${profile:-tablet}: $out"; status=1
    fi
  done
  exit $status' run_pages "$demo" || status=1
[ $status -eq 0 ] && echo "all pages opened: $(echo $pages | wc -w)"
exit $status
