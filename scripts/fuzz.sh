#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: builds the targets with clang and the address
# and undefined-behaviour sanitizers in build-fuzz, writes their seed corpora there and runs them.
#   scripts/fuzz.sh                    every target for its time in CI, one after another
#   scripts/fuzz.sh TARGET [SECONDS]   one target, for 600 s unless given
#   scripts/fuzz.sh --build            only builds the targets (scripts/test.sh does so ahead of the runs)
# The targets: state (a blob restored into the processor, which renders), state_reader, xml,
# preset and update_answer (the readers alone).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-fuzz
targets=(state state_reader xml preset update_answer)

# One target's settings: its seconds in CI, its longest input, its time limit per input (which
# catches endless loops), its dictionary and its seeds.
settings() {
    case $1 in
        state)         ci_seconds=60 max_len=8192  timeout=10 dict=state         seeds=$dir/fuzz-seeds ;;
        state_reader)  ci_seconds=20 max_len=8192  timeout=2  dict=state         seeds=$dir/reader-seeds/$1 ;;
        xml)           ci_seconds=20 max_len=8192  timeout=2  dict=xml           seeds=$dir/reader-seeds/$1 ;;
        preset)        ci_seconds=20 max_len=16384 timeout=2  dict=preset        seeds=$dir/reader-seeds/$1 ;;
        update_answer) ci_seconds=20 max_len=4096  timeout=2  dict=update_answer seeds=$dir/reader-seeds/$1 ;;
        *) echo "unknown fuzz target '$1'; the targets: ${targets[*]}" >&2; exit 2 ;;
    esac
}

build_only=""
if [[ ${1:-} == --build ]]; then
    build_only=1
elif [[ $# -gt 0 ]]; then
    settings "$1"
fi

scripts/setup.sh

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIDEWINDER_BUILD_FUZZ=ON -DTIDEWINDER_BUILD_BENCH=OFF
cmake --build "$dir" --parallel "$(nproc)" --target tidewinder_fuzz
[[ -z $build_only ]] || exit 0

# The processor tests' seed test writes the saved states; the readers' seeds are written from the
# readers' test fixtures and those states.
"$dir/tests/fuzz/state_fuzz_seeds" --gtest_brief=1
"$dir/tests/fuzz/reader_fuzz_seeds" "$dir/fuzz-seeds" "$dir/reader-seeds"

# New inputs go to fresh folders, so that every run starts from the same seeds. A crash leaves its
# input in build-fuzz as <target>-crash-*.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz() {
    settings "$1"
    mkdir "$work/$1"
    "$dir/tests/fuzz/$1_fuzz" -max_total_time="$2" -timeout="$timeout" -max_len="$max_len" \
        -dict="tests/fuzz/$dict.dict" -artifact_prefix="$dir/$1-" -print_final_stats=1 "$work/$1" "$seeds"
}

if [[ $# -gt 0 ]]; then
    fuzz "$1" "${2:-600}"
else
    for target in "${targets[@]}"; do
        settings "$target"
        fuzz "$target" "$ci_seconds"
    done
fi
