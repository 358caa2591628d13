#!/usr/bin/env bash
# Starts the Windows standalone program under Wine on a virtual display, waits for its main window
# and keeps a screenshot of it.
#   standalone_window_test.sh TIDEWINDER_EXE OUTPUT_FOLDER
set -euo pipefail
exe=$1
out=$2
mkdir -p "$out"

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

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
