#!/usr/bin/env bash
# Starts the Windows standalone program under Wine on a virtual display, waits for its main window
# and keeps a screenshot of it.
#   standalone_window_test.sh TIDEWINDER_EXE OUTPUT_FOLDER
set -euo pipefail
exe=$1
out=$2
mkdir -p "$out"

# The tests before this one ran Wine without a display. Wine's desktop outlives the last program on
# it by a second or more, and a program that starts on it meanwhile gets no window: wait until no
# desktop of this prefix is left.
prefix="${WINEPREFIX:+WINEPREFIX=$WINEPREFIX}"
desktop_left() {
    local pid its_prefix
    for pid in $(pgrep -f 'explorer\.exe /desktop'); do
        its_prefix=$(tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep '^WINEPREFIX=' || true)
        [[ $its_prefix != "$prefix" ]] || return 0
    done
    return 1
}
waited=0
while desktop_left; do
    if (( waited++ == 120 )); then
        echo "Wine's desktop from the tests before this one was still open after a minute"
        exit 1
    fi
    sleep 0.5
done

# A display of its own, on a number no other server holds; Xvfb writes the number once it is ready.
: > "$out/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$out/display" > /dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 40); do
    [[ ! -s $out/display ]] || break
    sleep 0.25
done
display=$(< "$out/display")
if [[ -z $display ]]; then
    echo "Xvfb did not start within ten seconds"
    exit 1
fi
export DISPLAY=":$display"

# Without address-space randomisation, as the test emulator runs Wine.
setarch x86_64 -R wine "$exe" > "$out/standalone.log" 2>&1 &
app=$!

# The window counts once Wine has mapped it at a real size.
for _ in $(seq 1 120); do
    if xwininfo -root -tree | grep -E '"Tidewinder": \("tidewinder.exe"' | grep -qv ' 1x1+'; then
        sleep 3
        import -window root "$out/tidewinder-standalone.png"
        echo "Tidewinder.exe shows its window; screenshot: $out/tidewinder-standalone.png"
        exit 0
    fi
    sleep 1
done
echo "Tidewinder.exe showed no window within two minutes"
exit 1
