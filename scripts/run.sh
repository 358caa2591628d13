#!/usr/bin/env bash
# Installs what is missing, builds Tidewinder, installs the VST3 plug-in into ~/.vst3 and starts
# the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDEWINDER_BUILD_TESTS=OFF -DTIDEWINDER_BUILD_BENCH=OFF
cmake --build build --parallel "$(nproc)" --target Tidewinder_VST3 Tidewinder_Standalone

artefacts=build/Tidewinder_artefacts/Release
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tidewinder.vst3"
cp -R "$artefacts/VST3/Tidewinder.vst3" "$HOME/.vst3/"
echo "Installed Tidewinder.vst3 into $HOME/.vst3"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: the standalone program is at $artefacts/Standalone/Tidewinder; start it from a desktop session."
    exit 0
fi
exec "$artefacts/Standalone/Tidewinder"
