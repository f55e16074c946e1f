# A Wine session apart from ./test's: its own virtual display and its own prefix, for tools that
# must not share a desktop, a registry or Sekundar's single-instance mutex with running tests.
# Sourced; session_stop then ends only what private_session_start started.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The Wine loader for the programs of this machine's Windows tree (see tools/wine-run).
private_session_wine() {
    if "$session_repo/tools/wine-can-run-32bit"; then
        echo wine
    else
        echo /usr/lib/wine/wine64
    fi
}

private_session_start() {
    local prefix=$1
    mkdir -p "$session_repo/build"
    # Never the caller's desktop: a display of our own, whatever DISPLAY says.
    unset DISPLAY
    session_start_display
    # One user of the prefix at a time: a second run would share its programs' mutex and server.
    # Taken after the display starts, so that the display server does not hold it too.
    exec {private_session_lock}>"$prefix.lock"
    if ! flock -n "$private_session_lock"; then
        echo "$prefix is in use by another run" >&2
        return 1
    fi
    export WINEPREFIX=$prefix
    export LANG=C.UTF-8
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        session_create_prefix
    fi
    local status=0
    # Nor the Wine server, which may outlive a run that was killed.
    wineserver -p {private_session_lock}>&- || status=$?
    case $status in
    0) session_own_wineserver=1 ;;
    2) ;; # a server of this prefix is already running; it is not ours to stop
    *) return $status ;;
    esac
    session_set_prefix_settings
}
