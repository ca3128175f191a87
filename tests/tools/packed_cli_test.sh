#!/bin/bash
# mkutil packed: round trip, plain pass-through, and failures that leave no output.
# Usage: packed_cli_test.sh MKUTIL WORK_FOLDER
set -u
mkutil=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/cli_check.sh"

printf 'W210smtp.example\0pop.example\0\1\0\0\0' > config.bin
head -c 5000 /dev/urandom >> config.bin
expect 0 "$mkutil" packed compress config.bin packed.mkc
[ "$(head -c 4 packed.mkc | od -An -tx1 | tr -d ' ')" = "72701791" ] || fail "no signature"
expect 0 "$mkutil" packed expand packed.mkc back.bin
cmp -s config.bin back.bin || fail "round trip changed the bytes"

# A plain file expands to itself.
expect 0 "$mkutil" packed expand config.bin plain.bin
cmp -s config.bin plain.bin || fail "plain file changed"

# Empty input cannot be packed.
: > empty.bin
expect 1 "$mkutil" packed compress empty.bin out1.mkc
[ -e out1.mkc ] && fail "output left after empty input"

# A damaged image: cut short, so the bits end before the end symbol.
head -c 600 packed.mkc > cut.mkc
expect 1 "$mkutil" packed expand cut.mkc out2.bin
grep -q "end symbol" err.txt || fail "damaged image message: $(cat err.txt)"
[ -e out2.bin ] && fail "output left after a damaged image"

# A failure keeps an existing output as it was.
echo keep > out3.bin
expect 1 "$mkutil" packed expand cut.mkc out3.bin
[ "$(cat out3.bin)" = keep ] || fail "existing output overwritten"

expect 1 "$mkutil" packed expand missing.mkc out4.bin
[ -e out4.bin ] && fail "output left after a missing input"
expect 2 "$mkutil" packed squeeze config.bin out5.bin
expect 2 "$mkutil" packed compress config.bin

[ "$failures" -eq 0 ] && echo "packed CLI: all checks passed"
exit $((failures > 0))
