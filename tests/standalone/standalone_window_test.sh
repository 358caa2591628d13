#!/usr/bin/env bash
# Starts the standalone program on the tests' display with a home folder of its own, waits for its
# window and keeps a screenshot of it. The window must show the plug-in's editor: most of it in the
# panel colour of the skin it opens in (Nightwire), which no generic editor has.
#   standalone_window_test.sh TIDEWINDER OUTPUT_FOLDER
set -euo pipefail
exe=$1
out=$2

if [[ -z "${DISPLAY:-}" ]]; then
    echo "no display"
    exit 77
fi

mkdir -p "$out"
home=$(mktemp -d)
app=""
trap 'kill $app 2>/dev/null || true; rm -rf "$home"' EXIT

HOME=$home "$exe" > "$out/standalone.log" 2>&1 &
app=$!

shot="$out/tidewinder-standalone-linux.png"
nightwire_panel="#0b1622"

for _ in $(seq 1 60); do
    line=$(xwininfo -root -tree | grep -E '"Tidewinder": \("Tidewinder"' | grep -v ' 1x1+' | head -n 1 || true)
    if [[ -n "$line" ]]; then
        sleep 2 # the first paint
        window=$(awk '{ print $1 }' <<< "$line")
        import -window "$window" "$shot"
        share=$(convert "$shot" -fill white -opaque "$nightwire_panel" -fill black +opaque white -format "%[fx:mean]" info:)
        echo "Tidewinder shows its window, $share of it in the editor's panel colour; screenshot: $shot"
        awk -v share="$share" 'BEGIN { exit !(share > 0.3) }'
        exit $?
    fi
    sleep 0.5
done
echo "Tidewinder showed no window within half a minute"
exit 1
