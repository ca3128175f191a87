#!/bin/bash
# mkutil pet: a new pet in a fresh or existing configuration, its travel text, and
# received text read back; refused input fails with a reason and writes nothing.
# Usage: pet_cli_test.sh MKUTIL SEED_FOLDER WORK_FOLDER
# SEED_FOLDER holds current-plain, a configuration whose mail domain is example.org.
set -u
mkutil=$(realpath "$1")
seeds=$(realpath "$2")
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/cli_check.sh"
# The block bytes of a travel text, line ends removed.
block_of() { tr -d '\r\n' < "$1" | base64 -d; }
hex_at() { block_of "$1" | od -An -tx1 -j "$2" -N "$3" | tr -d ' \n'; }
# Received form: every CR-ended line arrives with CR LF.
wire() { sed 's/\r/\r\n/g' "$1"; }

# A fresh configuration with a new bear; its text rides in CR-ended lines of 76.
expect 0 "$mkutil" pet new BEAR fresh.mkc
[ "$(head -c 4 fresh.mkc | od -An -tx1 | tr -d ' ')" = 72701791 ] || fail "configuration not packed"
[ -e tmp.mkc ] && fail "temporary file left behind"
expect 0 "$mkutil" pet encode fresh.mkc bear.txt
[ "$(tr -dc '\n' < bear.txt | wc -c)" -eq 0 ] || fail "travel text holds a line feed"
[ "$(tail -c 1 bear.txt | od -An -tx1 | tr -d ' ')" = 0d ] || fail "last line not ended by CR"
lines=$(tr '\r' '\n' < bear.txt | awk '{print length($0)}' | sort -u | tr '\n' ' ')
case "$lines" in 76\ *|*\ 76\ ) ;; *) fail "line lengths: $lines" ;; esac
[ "$(hex_at bear.txt 0 4)" = 00000001 ] || fail "not a full record"
# Default texts "<no name>" and "<unknown>" put the kind at byte 50.
[ "$(block_of bear.txt | tail -c +51 | head -c 4)" = BEAR ] || fail "kind not BEAR"

# Every kind can be created; the letters may omit the trailing space.
for kind in BEAR RABI KAME CAT MECA HAM PENG DOGY; do
    expect 0 "$mkutil" pet new "$kind" kinds.mkc
    expect 0 "$mkutil" pet encode kinds.mkc kind.txt
    got=$(block_of kind.txt | tail -c +51 | head -c 4)
    [ "$got" = "$(printf '%-4s' "$kind")" ] || fail "pet new $kind made '$got'"
done

# An existing configuration keeps its settings; the owner address follows its account.
cp "$seeds/current-plain" existing.mkc
expect 0 "$mkutil" pet new PENG existing.mkc
expect 0 "$mkutil" packed expand existing.mkc existing.stream
grep -aq "POP account" existing.stream || fail "settings lost by pet new"
expect 0 "$mkutil" pet encode existing.mkc peng.txt
block_of peng.txt | grep -aq "@example.org" || fail "owner address not taken from the account"
cmp -s MossKitConfig.bak "$seeds/current-plain" || fail "previous configuration not kept as backup"

# Received text, with trailing junk, comes back as the same text.
{ wire peng.txt; printf '\r\n--=_end_--\r\n.\r\n'; } > received.txt
expect 0 "$mkutil" pet decode received.txt decoded.txt
cmp -s decoded.txt peng.txt || fail "decode and encode changed the text"

# A block one byte longer than its texts imply is refused; so is text without Base64.
{ block_of peng.txt; printf '\0'; } | base64 -w 76 | sed 's/$/\r/' > long.txt
expect 1 "$mkutil" pet decode long.txt out1.txt
grep -q "length" err.txt || fail "long block message: $(cat err.txt)"
[ "$(wc -l < err.txt)" -eq 1 ] || fail "reason not on one line"
[ -e out1.txt ] && fail "output left after a refused block"
printf ' \r\n.\r\n' > empty.txt
echo keep > out2.txt
expect 1 "$mkutil" pet decode empty.txt out2.txt
[ "$(cat out2.txt)" = keep ] || fail "existing output overwritten"
# Sent form (CR only) is not what arrives: its lines cannot be told apart.
expect 1 "$mkutil" pet decode peng.txt out3.txt
[ -e out3.txt ] && fail "output left after CR-only text"

# Damaged or missing configurations, unknown kinds and bad usage.
printf 'W210\0\0\0' > damaged.mkc
cp damaged.mkc damaged.orig
expect 1 "$mkutil" pet new CAT damaged.mkc
cmp -s damaged.mkc damaged.orig || fail "damaged configuration changed or moved"
expect 1 "$mkutil" pet encode damaged.mkc out4.txt
[ -e out4.txt ] && fail "output left after a damaged configuration"
expect 1 "$mkutil" pet encode missing.mkc out5.txt
expect 1 "$mkutil" pet new KING unknown.mkc
expect 1 "$mkutil" pet new cat unknown.mkc
[ -e unknown.mkc ] && fail "configuration created for an unknown kind"
expect 1 "$mkutil" pet new BEAR no-such-folder/c.mkc
expect 1 "$mkutil" pet decode missing.txt out6.txt
expect 2 "$mkutil" pet encode fresh.mkc
expect 2 "$mkutil" pet hatch BEAR fresh.mkc

[ "$failures" -eq 0 ] && echo "pet CLI: all checks passed"
exit $((failures > 0))
