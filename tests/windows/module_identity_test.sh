#!/usr/bin/env bash
# Checks the Windows VST3 module's exports and its version block.
#   module_identity_test.sh MODULE
set -euo pipefail
module=$1
status=0

exports=$(x86_64-w64-mingw32-objdump -p "$module")
for symbol in GetPluginFactory InitDll ExitDll; do
    grep -qE "\] +$symbol\$" <<< "$exports" || { echo "missing export $symbol"; status=1; }
done

# Version strings are UTF-16 in the resource section: "key", padding, "value".
# iconv reports the binary parts as invalid; their text is not wanted anyway.
utf16() { iconv -c -f UTF-16LE -t UTF-8 < "$module" 2>/dev/null | tr -c '[:print:]' '\n'; }
strings16=$(utf16 || true)
for pair in "CompanyName=Velk Audio" "FileDescription=Tidewinder" "ProductName=Tidewinder" \
            "FileVersion=1.0.0" "ProductVersion=1.0.0"; do
    key=${pair%%=*}
    value=${pair#*=}
    grep -A2 -x "$key" <<< "$strings16" | grep -qx "$value" || { echo "version block lacks $key \"$value\""; status=1; }
done
[[ $status -eq 0 ]] && echo "exports and version block as expected"
exit $status
