#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest and passes its output on once the program has
# ended. The Wine server holds the standard handles of a program it ran for a second after the
# program has gone, at times for a minute, and CTest waits for the output pipe to close: with the
# output in files of their own, a test ends when its program does.
# Without address-space randomisation: now and then a randomised layout already holds the address of
# Windows' shared user data, and Wine dies at start ("failed to map the shared user data"), failing a
# test that never ran.
set -uo pipefail
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
setarch x86_64 -R wine "$@" > "$output/out" 2> "$output/err"
status=$?
cat "$output/out"
cat "$output/err" >&2
exit "$status"
