# Starts and stops what one ./test or ./run needs around Wine: a virtual display, the prefix, the server.
# Sourced by ./test and ./run; session_stop ends only what session_start started.

session_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
session_xvfb_pid=
session_own_wineserver=

session_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local number=99
    while [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >"$session_repo/build/xvfb.log" 2>&1 &
    session_xvfb_pid=$!
    local tries=0
    until [ -S "/tmp/.X11-unix/X$number" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$session_xvfb_pid" 2>/dev/null; then
            echo "Xvfb :$number did not start; see build/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$number"
}

session_create_prefix() {
    # Mono and Gecko cannot be fetched here and are not needed; menu entries are clutter.
    local overrides="mscoree,mshtml=;winemenubuilder.exe=d"
    echo "Creating the Wine prefix $WINEPREFIX"
    # A 32-bit prefix has one registry view, so no WOW64 redirection of HKLM\Software.
    if "$session_repo/tools/wine-can-run-32bit" &&
        WINEARCH=win32 WINEDLLOVERRIDES=$overrides "$session_repo/tools/wine-run" wineboot -i \
            >"$session_repo/build/wineboot.log" 2>&1 && wineserver -w; then
        return 0
    fi
    # On a loaded machine wineboot now and then fails half-way; a second try from scratch works.
    local try
    for try in 1 2; do
        rm -rf "$WINEPREFIX"
        if WINEDLLOVERRIDES=$overrides "$session_repo/tools/wine-run" wineboot -i \
            >"$session_repo/build/wineboot.log" 2>&1 && wineserver -w; then
            return 0
        fi
        echo "wineboot failed (try $try); see build/wineboot.log" >&2
        wineserver -k 2>/dev/null || true
    done
    return 1
}

session_set_prefix_settings() {
    # The Russian long time format, short date format and decimal separator, so that every time,
    # date and number text is predictable; and a crash reports to the program's error output
    # and ends it, instead of waiting on Wine's crash dialog.
    local file="$session_repo/build/prefix-settings.reg"
    cat >"$file" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Control Panel\International]
"sTimeFormat"="H:mm:ss"
"iTLZero"="0"
"iTime"="1"
"sTime"=":"
"iTimePrefix"="0"
"s1159"=""
"s2359"=""
"sDecimal"=","
"sShortDate"="dd.MM.yyyy"
"sDate"="."
REG
    "$session_repo/tools/wine-run" regedit /S "Z:${file//\//\\}"
}

session_start_wine() {
    export WINEPREFIX="$session_repo/build/wineprefix"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        session_create_prefix
    fi
    # One server for the whole run: no start-up per test, and Wine's helper processes stay.
    local status=0
    wineserver -p || status=$?
    case $status in
    0) session_own_wineserver=1 ;;
    2) ;; # already running for this prefix; it belongs to someone else
    *) return $status ;;
    esac
    session_set_prefix_settings
}

session_start() {
    mkdir -p "$session_repo/build"
    session_start_display
    session_start_wine
}

session_stop() {
    if [ -n "$session_own_wineserver" ]; then
        wineserver -k 2>/dev/null || true
    fi
    if [ -n "$session_xvfb_pid" ]; then
        kill "$session_xvfb_pid" 2>/dev/null || true
        wait "$session_xvfb_pid" 2>/dev/null || true
    fi
}
