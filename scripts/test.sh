#!/usr/bin/env bash
# Installs what is missing, builds everything (natively, for ARM64 and for Windows), runs every test
# and fuzzes the plug-in state and the readers of outside input.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --cross

jobs=$(nproc)

# Tests that open windows (dialogs, menus) share one virtual display when there is no real one;
# without_display=1 runs them without (the Wine run keeps the display it makes itself). The server
# never resets: by default it does whenever its last client leaves, and drops the connection of a
# test process that opens the display just then, which dies of SIGPIPE.
with_display() {
    if [[ -z "${DISPLAY:-}" && -z "${without_display:-}" ]] && command -v xvfb-run >/dev/null; then
        xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" "$@"
    else
        "$@"
    fi
}

# Configures, builds and tests one build folder; extra arguments go to cmake.
build_and_test() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" --parallel "$jobs"
    with_display ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" ${tests_regex:+--tests-regex "$tests_regex"} \
        ${tests_exclude:+--exclude-regex "$tests_exclude"}
}

# Under an emulator every host test starts JUCE and loads the module anew, which is slow. The
# table-driven host cases check the same tables as the processor tests, which run there in full; the
# hosted editor's typing cases run alone, each holding up the whole run, and check the same code of
# the editor and the framework as the native run. The emulated runs keep the host tests that load,
# identify and play the module, and the editor under the real pointer.
emulated_exclude='^(Values/HostedTexts|Texts/HostedTyping|Layouts/HostedBusLayouts|Gestures/KeysAfterAGesture|Fields/TypingIntoAField|Bars/BarUnderThePointer|Neighbours/ABarBesideAnother|Entries/AnEntry|PresetDialogs)\.'

# ARM64 under qemu: the engine's tests and the plug-in's tests and test host.
tests_exclude=$emulated_exclude build_and_test build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DTIDEWINDER_BUILD_BENCH=OFF

# The engine under two sanitizers, engine-only. RealtimeSanitizer runs every engine test: any
# allocation, lock or system call inside SpringEngine::process aborts. ThreadSanitizer runs the tests
# in which threads meet: the exchanges and the model worker.
sanitized=(-DTIDEWINDER_ENGINE_ONLY=ON -DTIDEWINDER_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22)
build_and_test build-rtsan "${sanitized[@]}" -DTIDEWINDER_SANITIZER=realtime
tests_regex='ThreeSlotExchange|ModelWorker|WorkerThread' build_and_test build-tsan "${sanitized[@]}" -DTIDEWINDER_SANITIZER=thread

# Windows x86-64 with MinGW-w64, tested under Wine in a prefix of its own.
scripts/build-windows-deps.sh build-windows/windows-deps
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all
# One Wine server for all the tests, started apart from them and stopped at the end. A server that a
# test starts keeps that test's output open for as long as it runs, so CTest would count the test as
# running all along and have one job fewer for the others. (One already running serves as well.)
mkdir -p "$WINEPREFIX"
wineserver --persistent > /dev/null 2>&1 || true
trap 'wineserver --kill 2> /dev/null || true' EXIT
wineboot --init > /dev/null 2>&1
without_display=1 tests_exclude=$emulated_exclude build_and_test build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake -DTIDEWINDER_BUILD_BENCH=OFF
wineserver --kill

# The fuzz targets in a clang build of their own with the sanitizers: the plug-in state for a
# minute, then each reader of outside input for a short time.
scripts/fuzz.sh

# The native build last, so that the run closes on its summary.
build_and_test build
