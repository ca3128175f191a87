#!/bin/bash
# mkutil mind step: runs decisions of the pet's mind in a configuration, prints one line
# per decision and saves the changed pet back; a file it cannot use is left alone.
# Usage: mind_cli_test.sh MKUTIL SEED_FOLDER WORK_FOLDER
# SEED_FOLDER holds current-plain (a configuration) and older-plain (an older layout).
set -u
mkutil=$(realpath "$1")
seeds=$(realpath "$2")
work=$3
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/cli_check.sh"

expect 0 "$mkutil" config rewrite "$seeds/current-plain" start.mkc
cp start.mkc a.mkc
cp start.mkc b.mkc

expect 0 "$mkutil" mind step a.mkc 300 --seed 5 > a.txt
[ "$(wc -l < a.txt)" -eq 300 ] || fail "wanted 300 decision lines, got $(wc -l < a.txt)"
# Each line: the cell (-1 when none fired), the behaviour and its strength.
awk 'NF != 3 || $1 < -1 || $1 > 29 || $2 < 0 || $2 > 58 || $3 < 0 || $3 > 100 { bad = 1 }
     END { exit bad }' a.txt || fail "a decision line out of range: $(head -3 a.txt)"
cmp -s a.mkc start.mkc && fail "the changed pet was not saved"
cmp -s a.mkc.bak start.mkc || fail "the previous file was not kept as the backup"
[ -e a.mkc.tmp ] && fail "temporary file left behind"
# The saved file loads again, and the run goes on from where it stopped.
expect 0 "$mkutil" config rewrite a.mkc again.mkc
expect 0 "$mkutil" mind step a.mkc 10 > more.txt
[ "$(wc -l < more.txt)" -eq 10 ] || fail "a saved file does not run on"

# The same file and seed give the same run.
expect 0 "$mkutil" mind step b.mkc 300 --seed 5 > b.txt
cmp -s a.txt b.txt || fail "the same run printed different decisions"
cmp -s b.mkc.bak start.mkc || fail "backup of the second run differs"

# No decisions: nothing printed, the file still loads.
cp start.mkc c.mkc
expect 0 "$mkutil" mind step c.mkc 0 > c.txt
[ -s c.txt ] && fail "decisions printed for N = 0"
expect 0 "$mkutil" config rewrite c.mkc c-again.mkc

# Files it cannot use stay as they are and get no company.
printf 'W210\0\0\0' > garbage.mkc
cp "$seeds/older-plain" older.mkc
for name in garbage older missing; do
    [ -e "$name.mkc" ] && cp "$name.mkc" "$name.orig"
    expect 1 "$mkutil" mind step "$name.mkc" 5
    if [ -e "$name.orig" ]; then
        cmp -s "$name.mkc" "$name.orig" || fail "$name changed"
    fi
    ls "$name".mkc.* >/dev/null 2>&1 && fail "files written beside $name"
done
[ "$(ls | grep -c -i -e damaged -e '\.old$')" -eq 0 ] || fail "an input was moved or copied aside"

for bad in "a.mkc" "a.mkc x" "a.mkc -1" "a.mkc 5 --seed" "a.mkc 5 --seed x" "a.mkc 5 6"; do
    # shellcheck disable=SC2086
    expect 2 "$mkutil" mind step $bad
done
expect 2 "$mkutil" mind walk a.mkc 5

[ "$failures" -eq 0 ] && echo "mind CLI: all checks passed"
exit $((failures > 0))
