#!/usr/bin/env bash
# Every command-line tool answers --help and -h with its usage on the standard output, nothing on the
# standard error, and status 0.
#   check_help.sh TOOL...
set -u
fail=0
for tool in "$@"; do
    name=$(basename "$tool")
    for flag in --help -h; do
        err=$(mktemp)
        out=$("$tool" "$flag" 2>"$err")
        status=$?
        if [ "$status" != 0 ]; then
            echo "FAIL: $name $flag: status $status"; fail=1
        elif ! grep -q "^usage: $name" <<<"$out"; then
            echo "FAIL: $name $flag: no usage on stdout: \"$out\""; fail=1
        elif [ -s "$err" ]; then
            echo "FAIL: $name $flag: wrote to stderr: $(cat "$err")"; fail=1
        fi
        rm -f "$err"
    done
done
[ "$fail" = 0 ] && echo "OK"
exit "$fail"
