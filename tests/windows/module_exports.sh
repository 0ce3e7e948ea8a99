#!/bin/sh
# The VST3 module exports the three entry points a Windows host looks for.
set -u
objdump="$1"; module="$2"
exports=$("$objdump" -p "$module" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ { print $NF }')
status=0
for name in GetPluginFactory InitDll ExitDll; do
    echo "$exports" | grep -qx "$name" || { echo "missing export $name"; status=1; }
done
echo "exports: $(echo $exports)"
exit $status
