# Shared by the JACK end-to-end scripts: a private JACK server (dummy driver) under a name of its own,
# readiness polled with generous deadlines (a loaded machine running every test at once may take
# seconds for each step), and clean-up of every process started, the server last.
#   source jack_test_lib.sh; jack_test_setup WORK_DIR; start_jackd 512 || skip ...

jack_test_setup() {
    WORK=$1
    rm -rf "$WORK"
    mkdir -p "$WORK/config" "$WORK/data"
    export JACK_DEFAULT_SERVER="vx-$(basename "$WORK")-$$-$RANDOM" JACK_NO_START_SERVER=1
    # The player's settings (the virtual destination's id) go to a home of the test's own.
    export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
    # The JACK client library keeps allocations until the process ends; leaks are not checked here.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    PIDS=()
    JACKD_PID=
    trap jack_test_cleanup EXIT
}

jack_test_cleanup() {  # the clients first, the server last
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill -TERM "${PIDS[i]}" 2>/dev/null
        for _ in $(seq 1 50); do kill -0 "${PIDS[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "${PIDS[i]}" 2>/dev/null
        wait "${PIDS[i]}" 2>/dev/null
    done
    stop_jackd
}

fail() {
    echo "FAIL: $*"
    local f
    for f in "$WORK"/*.log; do
        [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -n 20 "$f"; }
    done
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

# Starts the server with a period of $1 frames; false when it does not come up within 60 s. A server
# that exits at once is started again: the machine allows only a few servers at a time (JACK's
# registry has eight places), and other tests may hold them for a while.
start_jackd() {
    local end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        jackd --no-realtime -t 10000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 -p "$1" >>"$WORK/jackd.log" 2>&1 &
        JACKD_PID=$!
        until jack_lsp >/dev/null 2>&1; do
            kill -0 "$JACKD_PID" 2>/dev/null || break
            [ $SECONDS -ge $end ] && break
            sleep 0.1
        done
        jack_lsp >/dev/null 2>&1 && return 0
        stop_jackd
        sleep 0.5
    done
    return 1
}

stop_jackd() {  # $1: the signal (TERM by default)
    [ -n "$JACKD_PID" ] || return 0
    kill "-${1:-TERM}" "$JACKD_PID" 2>/dev/null
    wait "$JACKD_PID" 2>/dev/null
    JACKD_PID=
}

# "key value" lines of the helper's output: value_of FILE KEY
value_of() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }
