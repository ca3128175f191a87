#!/bin/bash
# Every language pack source carries every text id the program asks for, and every phrase
# table every key a visit report may look up: a missing line would show up only as an
# empty caption or a report with a hole in it.
# Usage: lang_coverage_test.sh CONTENT_LANG_FOLDER
set -u
lang=$1
status=0
check() {  # check LIST SOURCE
    local missing
    missing=$(awk -F'\t' 'FNR == NR { if ($0 !~ /^#/ && $0 != "") want[$1] = 1; next }
                          $0 ~ /^[0-9]+\t/ { have[$1] = 1 }
                          END { for (id in want) if (!(id in have)) print id }' "$1" "$2" | sort -n | head -20)
    if [ -n "$missing" ]; then
        echo "FAIL: $(basename "$2") lacks $(echo $missing | tr '\n' ' ')"
        status=1
    fi
}
for pack in ENU JPN; do
    check "$lang/string-ids.txt" "$lang/$pack.txt"
    check "$lang/phrase-keys.txt" "$lang/$pack.diary.txt"
done
exit $status
