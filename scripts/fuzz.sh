#!/usr/bin/env bash
# Fuzzes the plug-in state: builds the libFuzzer target with clang and the sanitizers in build-fuzz,
# lets the processor tests' seed test write the seed corpus there, and runs the target on it.
#   scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

seconds=${1:-60}
dir=build-fuzz

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIDEWINDER_BUILD_FUZZ=ON -DTIDEWINDER_BUILD_BENCH=OFF
cmake --build "$dir" --parallel "$(nproc)" --target state_fuzz state_fuzz_seeds

"$dir/tests/fuzz/state_fuzz_seeds" --gtest_brief=1

# New inputs go to a fresh folder, so every run starts from the same seeds.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$dir/tests/fuzz/state_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -dict=tests/fuzz/state.dict -artifact_prefix="$dir/" "$corpus" "$dir/fuzz-seeds"
