#!/bin/bash
# mkutil world check on the program's own folder: every entry of the world list is there,
# except those still listed as missing. A problem with an unlisted entry fails; listed
# entries that have arrived are named so that the list can shrink.
# Usage: world_check_builtin.sh MKUTIL PROGRAM_FOLDER WORLD_LIST MISSING_LIST
set -u
mkutil=$1 folder=$2 list=$3 missing=$4
out=$("$mkutil" world check "$folder" --list "$list")
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "FAIL: mkutil world check exited $status" >&2
    exit 1
fi
# The missing list: one entry a line, "#" comments, words compared as the tool prints
# them (single blanks). Problems are "ENTRY: reason".
printf '%s\n' "$out" | awk -v missing="$missing" '
    BEGIN {
        while ((getline line < missing) > 0) {
            sub(/#.*/, "", line)
            $0 = line
            if (NF == 0) continue
            $1 = $1
            expected[$0] = 1
        }
    }
    NF > 0 {
        entry = $0
        sub(/: .*/, "", entry)
        seen[entry] = 1
        if (!(entry in expected)) { print "FAIL: " $0 > "/dev/stderr"; failures++ }
    }
    END {
        for (e in expected)
            if (!(e in seen)) print "now present (remove from the missing list): " e | "sort"
        close("sort")
        if (failures) { print failures " problem(s) not on the missing list" > "/dev/stderr"; exit 1 }
    }'
