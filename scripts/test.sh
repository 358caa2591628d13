#!/usr/bin/env bash
# Installs what is missing, builds everything (natively, for ARM64 and for Windows), runs every test
# and fuzzes the plug-in state and the readers of outside input.
set -euo pipefail
cd "$(dirname "$0")/.."

# A run killed outright (SIGKILL) runs no trap, and what it started would carry on without it: the
# build in the background, the tests it was waiting for. So every process of the run carries the
# run's mark in its environment, and a watch started first, the child of the run's shell until that
# shell has gone (however it went), then ends every marked process still there: it asks, and after
# five seconds forces them, and removes the run's logs. It ignores an interrupt, so as to clean up
# after one too.
export TIDEWINDER_TEST_RUN="$$ $EPOCHREALTIME"
run_shell=$$
logs=$(mktemp -d)
# Signals every process of the run but the watch (with 0, asks whether it is there); whether there
# was any. Builtins only, so that the watch starts no process of the run while it looks.
signal_the_run() {
    local process entry found=1
    for process in /proc/[0-9]*; do
        [[ ${process#/proc/} != "$BASHPID" ]] || continue
        while IFS= read -r -d '' entry; do
            if [[ $entry == "TIDEWINDER_TEST_RUN=$TIDEWINDER_TEST_RUN" ]]; then
                kill -s "$1" "${process#/proc/}" 2> /dev/null && found=0
                break
            fi
        done 2> /dev/null < "$process/environ"
    done
    return "$found"
}
watch_the_run() {
    trap '' INT HUP
    local stat fields
    while read -r stat < "/proc/$BASHPID/stat" && read -r -a fields <<< "${stat##*) }" && [[ ${fields[1]:-} == "$run_shell" ]]; do
        sleep 1
    done
    if signal_the_run TERM; then
        for _ in {1..10}; do
            sleep 0.5
            signal_the_run 0 || break
        done
        signal_the_run KILL || true
    fi
    rm -rf "$logs"
}
watch_the_run < /dev/null > /dev/null 2>&1 &

scripts/setup.sh --cross

jobs=$(nproc)

# Tests that open windows (dialogs, menus) share one virtual display when there is no real one;
# without_display=1 runs them without (the Wine run keeps the display it makes itself). The server
# never resets: by default it does whenever its last client leaves, and drops the connection of a
# test process that opens the display just then, which dies of SIGPIPE. Its key goes with the logs,
# which a killed run's watch removes.
with_display() {
    if [[ -z "${DISPLAY:-}" && -z "${without_display:-}" ]] && command -v xvfb-run >/dev/null; then
        xvfb-run --auto-servernum --auth-file="$logs/Xauthority" --server-args="-screen 0 1280x1024x24 -noreset" "$@"
    else
        "$@"
    fi
}

# Configures and builds one build folder; extra arguments go to cmake. It runs where errexit does not
# act (build_step takes its status), so a configure that fails must end it: a folder configured
# before would build on with its old settings.
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" &&
        cmake --build "$dir" --parallel "$jobs"
}

# Runs the tests of one build folder.
run_tests() {
    with_display ctest --test-dir "$1" --output-on-failure --parallel "$jobs" ${tests_regex:+--tests-regex "$tests_regex"} \
        ${tests_exclude:+--exclude-regex "$tests_exclude"}
}

# Under an emulator every host test starts JUCE and loads the module anew, which is slow. The
# table-driven host cases check the same tables as the processor tests, which run there in full; the
# hosted editor's typing cases run alone, each holding up the whole run, and check the same code of
# the editor and the framework as the native run. The emulated runs keep the host tests that load,
# identify and play the module, and the editor under the real pointer.
emulated_exclude='^(Values/HostedTexts|Texts/HostedTyping|Layouts/HostedBusLayouts|Gestures/KeysAfterAGesture|Fields/TypingIntoAField|Bars/BarUnderThePointer|Neighbours/ABarBesideAnother|Entries/AnEntry|Popups/APopup|Choices/AChoiceByKeys|Choices/AChoiceByThePointer|AFieldThatClosed|PresetDialogs|Repeats/ADialogOpenedAgain|ProgramFromThePresetBar|TypingBesideAClosedEditor|Hosts/AFieldAfterAPopupInTheOtherEditor)\.'

# The engine under two sanitizers, engine-only. RealtimeSanitizer runs every engine test: any
# allocation, lock or system call inside SpringEngine::process aborts. ThreadSanitizer runs the tests
# in which threads meet: the exchanges and the model worker.
sanitized=(-DTIDEWINDER_ENGINE_ONLY=ON -DTIDEWINDER_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22)

# The builds run one after another in the background at the lowest priority, while the tests of the
# folders built before them run: what the tests leave of the processors while they wait (on the X
# server, on Wine, on the one process of a fuzzer) goes to the builds, which give way to the tests
# whenever those want a processor. Each build's output goes to a log of its own, shown when the
# tests come to that folder.
build_step() {
    local name=$1 status=0
    shift
    "$@" < /dev/null > "$logs/$name" 2>&1 || status=$?
    echo "$name $status"
    return "$status"
}
builds() {
    # The Windows build waits until the libraries it needs are there (below), reading the fifo through
    # an end of its own, opened while the run's shell holds the fifo open for writing. The builder
    # lets go of the shell's end it was started with, so the wait ends when the shell has gone.
    exec {libraries_built}< "$logs/windows-libraries" {windows_libraries}>&-
    build_step native build build
    read -r _ <&"$libraries_built" || return 1
    build_step windows build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake -DTIDEWINDER_BUILD_BENCH=OFF
    build_step fuzz scripts/fuzz.sh --build
    build_step rtsan build build-rtsan "${sanitized[@]}" -DTIDEWINDER_SANITIZER=realtime
    build_step tsan build build-tsan "${sanitized[@]}" -DTIDEWINDER_SANITIZER=thread
    build_step arm64 build build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DTIDEWINDER_BUILD_BENCH=OFF
}
mkfifo "$logs/windows-libraries"
exec {windows_libraries}<> "$logs/windows-libraries"
exec {from_builder}< <(renice -n 19 -p "$BASHPID" > /dev/null; builds)
builder=$!

# Waits for the next build in the background, which must be the one named, and shows its output.
built() {
    local name status
    if ! read -r name status <&"$from_builder"; then
        echo "The builds in the background ended before building $1" >&2
        return 1
    fi
    cat "$logs/$name"
    if [[ $status != 0 ]]; then
        echo "The $name build failed (exit status $status): the run stops here" >&2
        return 1
    fi
    [[ $name == "$1" ]]
}

# Ends a process and all it started.
end_tree() {
    local child
    for child in $(pgrep -P "$1" || true); do
        end_tree "$child"
    done
    kill "$1" 2> /dev/null || true
}
wine_started=""
finish() {
    [[ -z $builder ]] || end_tree "$builder"
    [[ -z $wine_started ]] || wineserver --kill 2> /dev/null || true
    rm -rf "$logs"
}
trap finish EXIT

# Windows x86-64 with MinGW-w64 needs libraries that Debian does not ship for it; built here, not in
# the background, as they may have to ask for the password to add Debian's source packages.
scripts/build-windows-deps.sh build-windows/windows-deps
echo >&"$windows_libraries"

built native
run_tests build

# Windows, tested under Wine in a prefix of its own.
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all
# One Wine server for all the tests, started apart from them and stopped at the end. A server that a
# test starts keeps that test's output open for as long as it runs, so CTest would count the test as
# running all along and have one job fewer for the others. (One already running serves as well.)
mkdir -p "$WINEPREFIX"
wineserver --persistent > /dev/null 2>&1 || true
wine_started=1
wineboot --init > /dev/null 2>&1
built windows
without_display=1 tests_exclude=$emulated_exclude run_tests build-windows
wineserver --kill
wine_started=""

# The fuzz targets in a clang build of their own with the sanitizers: the plug-in state for a
# minute, then each reader of outside input for a short time.
built fuzz
scripts/fuzz.sh

built rtsan
run_tests build-rtsan
built tsan
tests_regex='ThreeSlotExchange|ModelWorker|WorkerThread' run_tests build-tsan

# ARM64 under qemu last: its emulated tests keep every processor busy by themselves, so nothing is
# left to build beside them.
built arm64
builder=""
tests_exclude=$emulated_exclude run_tests build-arm64
