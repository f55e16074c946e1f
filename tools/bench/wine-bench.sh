# What the Windows benchmark scripts share: the tree and prefix they use, the private Wine session
# with the wininet double, and starting, holding and stopping programs in it.
# Sourced from a script in tools/bench, with the current folder at the repository's root.

tree=${SEKUNDAR_BENCH_TREE:-build/$(tools/windows-tree)}
# SEKUNDAR_WINE_PREFIX names another prefix (the suite's smoke runs keep theirs in their tree).
prefix=${SEKUNDAR_WINE_PREFIX:-$PWD/build/bench-prefix}

# Stops with a message when a program of the measured tree is missing.
require_programs() {
    local program
    for program in "$@"; do
        if [ ! -f "$tree/$program" ]; then
            echo "$tree/$program is missing: run ./test first" >&2
            exit 1
        fi
    done
}

source tools/private-session.sh
wine=$(private_session_wine)
started=()
stop_all() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started=()
}
work=$(mktemp -d "$PWD/build/bench-XXXXXX")
trap 'stop_all; session_stop; rm -rf "$work"' EXIT
trap "exit 130" INT TERM

# A display of its own and the bench prefix; the programs load the wininet double beside them
# instead of Wine's own.
bench_session_start() {
    echo "Starting a virtual display and the Wine prefix $prefix ..."
    private_session_start "$prefix"
    export WINEDLLOVERRIDES=wininet=n,b
    export WINEDEBUG=-all
}

# The keys of Sekundar and of the same-work yardstick go: the next start of each is its first.
forget_stored_counters() {
    local key
    for key in 'HKLM\Software\Sekundar' 'HKLM\Software\BenchSameWork'; do
        tools/wine-run reg delete "$key" /f >/dev/null 2>&1 || true
    done
}

windows_path() {
    local absolute
    absolute=$(realpath "$1")
    echo "Z:${absolute//\//\\}"
}

# Starts a program in the background; its Unix process is the Wine process of the program.
launch() {
    local log=$1
    shift
    "$wine" "$@" >"$log" 2>&1 &
    started+=($!)
    launched=$!
}

# BenchConnection's arguments; prints the probes made while it held the state.
connection() {
    # A Windows console program ends its lines with CR LF.
    "$wine" "$tree/BenchConnection.exe" "$@" | tr -d '\r' | sed -n 's/^probes //p'
}

# Offline until a started program's timer has ticked: the timer runs only after the whole
# start-up, whose work is not the ticks'. Tracing slows the start-up down.
await_ticks() {
    local try
    for ((try = 1; ; try++)); do
        [ "$(connection offline 2)" -gt 0 ] && return 0
        if [ $try -ge 30 ]; then
            echo "the program did not tick" >&2
            exit 1
        fi
    done
}
