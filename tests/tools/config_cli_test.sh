#!/bin/bash
# mkutil config rewrite: a load and save through the program's own path, which never
# touches its input and leaves no half-written output.
# Usage: config_cli_test.sh MKUTIL SEED_FOLDER WORK_FOLDER
# SEED_FOLDER holds current-plain, current-packed (a configuration) and older-plain
# (the same in the older layout).
set -u
mkutil=$(realpath "$1")
seeds=$(realpath "$2")
work=$3
rm -rf "$work" && mkdir -p "$work/in" "$work/out" && cd "$work" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/cli_check.sh"
signature() { head -c 4 "$1" | od -An -tx1 | tr -d ' \n'; }
# The input folder must hold exactly the given names afterwards, unchanged.
input_untouched() {
    local name
    for name in "$@"; do cmp -s "in/$name" "$seeds/$name" || fail "input $name changed or moved"; done
    [ "$(ls in | wc -l)" -eq "$#" ] || fail "files appeared beside the input: $(ls in | tr '\n' ' ')"
}

cp "$seeds/current-plain" "$seeds/current-packed" "$seeds/older-plain" in/

# A plain configuration comes out packed, holding the same stream.
expect 0 "$mkutil" config rewrite in/current-plain out/a.mkc
[ "$(signature out/a.mkc)" = 72701791 ] || fail "output not packed"
expect 0 "$mkutil" packed expand out/a.mkc a.stream
cmp -s a.stream "$seeds/current-plain" || fail "load and save changed the stream"
[ -e out/tmp.mkc ] && fail "temporary file left behind"

# A packed input reads the same.
expect 0 "$mkutil" config rewrite in/current-packed out/b.mkc
expect 0 "$mkutil" packed expand out/b.mkc b.stream
cmp -s b.stream a.stream || fail "packed input read differently"

# Writing over an existing output keeps the previous one as the backup.
expect 0 "$mkutil" config rewrite in/current-packed out/a.mkc
cmp -s out/MossKitConfig.bak out/b.mkc || fail "no backup of the previous output"

# The older layout is taken over; the foreign-language setting follows the system.
expect 0 "$mkutil" --system-lang 1041 config rewrite in/older-plain out/old-jpn.mkc
expect 0 "$mkutil" --system-lang 1033 config rewrite in/older-plain out/old-enu.mkc
expect 0 "$mkutil" packed expand out/old-jpn.mkc jpn.stream
expect 0 "$mkutil" packed expand out/old-enu.mkc enu.stream
[ "$(head -c 4 jpn.stream)" = W210 ] || fail "older file not saved in the current layout"
cmp -s jpn.stream enu.stream && fail "system language did not reach the converted file"
input_untouched current-plain current-packed older-plain

# Damaged inputs fail, stay where they are, and leave no output.
head -c 3000 "$seeds/current-plain" > in/cut
printf 'W210\0\0\0' > in/garbage
for name in cut garbage; do
    expect 1 "$mkutil" config rewrite "in/$name" "out/$name.mkc"
    [ -e "out/$name.mkc" ] && fail "output left after damaged input $name"
    [ -e "in/$name" ] || fail "damaged input $name moved away"
done
rm in/cut in/garbage
input_untouched current-plain current-packed older-plain

# The input is never the file written.
cp "$seeds/current-plain" out/same.mkc
expect 1 "$mkutil" config rewrite out/same.mkc out/same.mkc
cmp -s out/same.mkc "$seeds/current-plain" || fail "input overwritten by itself"

expect 1 "$mkutil" config rewrite in/missing out/c.mkc
expect 1 "$mkutil" config rewrite in/current-plain no-such-folder/c.mkc
expect 2 "$mkutil" config rewrite in/current-plain
expect 2 "$mkutil" config check in/current-plain out/d.mkc

[ "$failures" -eq 0 ] && echo "config CLI: all checks passed"
exit $((failures > 0))
