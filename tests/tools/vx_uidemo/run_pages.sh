#!/usr/bin/env bash
# Opens every demo page of vx_uidemo in both profiles under one virtual X display for a second each:
# each must draw and exit cleanly. Usage: run_pages.sh VX_UIDEMO
set -uo pipefail
demo=$1
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
pages=$("$demo" --list-pages) || { echo "FAIL: --list-pages"; exit 1; }
[ -n "$pages" ] || { echo "no pages registered yet"; exit 0; }
status=0
# One display for all pages: starting Xvfb once per page would cost more than the pages.
xvfb-run -a bash -c '
  demo=$1; shift; status=0
  for page in "$@"; do
    for profile in "" --phone; do
      if ! out=$("$demo" --page "$page" $profile --seconds 1 2>&1); then
        echo "FAIL: $page ${profile:-tablet}: $out"; status=1
      fi
    done
  done
  exit $status' run_pages "$demo" $pages || status=1
[ $status -eq 0 ] && echo "all pages opened: $(echo $pages | wc -w)"
exit $status
