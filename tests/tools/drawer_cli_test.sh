#!/bin/bash
# mkutil drawer: filing written and received mail, listing with bytes kept as characters
# of the same code, showing, sorting, moving and deleting, and refusals that change
# nothing.
# Usage: drawer_cli_test.sh MKUTIL WORK_FOLDER
set -u
mkutil=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/cli_check.sh"
subjects() { "$mkutil" drawer list "$1" "$2" | grep '"subject"' | sed 's/.*"subject": "\(.*\)",/\1/' | tr '\n' ' '; }

expect 0 "$mkutil" drawer append-composed box Out \
    '{"to":"bob@example.org","from":"me@example.org","cc":"","subject":"b","priority":3,"body":"hi\n","attachments":["/tmp/a.txt"]}'
printf '{"to":"x","subject":"a","body":"yo"}' > a.json
expect 0 "$mkutil" drawer append-composed box Out a.json
expect 0 "$mkutil" drawer list box Out
"$mkutil" drawer list box Out > out.json
for key in start body_start body_length state pet attachment received from to cc subject date \
           priority id attachments; do
    [ "$(grep -c "\"$key\":" out.json)" -eq 2 ] || fail "key $key not in both entries"
done
grep -q '"/tmp/a.txt"' out.json || fail "attachment list missing"
[ "$(subjects box Out)" = "b a " ] || fail "written subjects: $(subjects box Out)"
# The block as filed: header lines with bare LF, CR LF added after a body ending in LF.
printf 'X-Priority: \nTo: bob@example.org\nFrom: me@example.org\nSubject: b\nCC: \n\nhi\n\r\n' > want1
head -c "$(wc -c < want1)" box/Out.mkm | cmp -s - want1 || fail "written block differs"

# Received mail: a code-page byte (0xE9) in the subject lists as U+00E9.
printf 'From: ann@example.org\r\nSubject: caf\xe9\r\nDate: Sun, 5 Mar 2000 09:05:03\r\n\r\nbody one\r\n' > m1.eml
printf 'From: cy@example.org\r\nSubject: zebra\r\nDate: Mon, 6 Mar 2000 09:05:03\r\n\r\nbody two\r\n' > m2.eml
expect 0 "$mkutil" drawer store-received box In m1.eml m2.eml
[ "$(subjects box In)" = "café zebra " ] || fail "received subjects: $(subjects box In)"
"$mkutil" drawer show box In 1 > shown.txt
grep -q 'body two' shown.txt || fail "show gave: $(cat shown.txt)"
# A message that cannot be read is reported; the others are still filed.
expect 1 "$mkutil" drawer store-received box In missing.eml m1.eml
[ "$(subjects box In)" = "café zebra café " ] || fail "after a missing message: $(subjects box In)"

expect 0 "$mkutil" drawer sort box In 1
[ "$(subjects box In)" = "zebra café café " ] || fail "sorted: $(subjects box In)"
expect 0 "$mkutil" drawer move box In box Out 0 2
[ "$(subjects box In)" = "café " ] || fail "left after the move: $(subjects box In)"
[ "$(subjects box Out)" = "b a zebra café " ] || fail "moved in: $(subjects box Out)"
"$mkutil" drawer show box Out 2 | grep -q 'body two' || fail "moved message unreadable"
expect 0 "$mkutil" drawer delete box Out 0 3
[ "$(subjects box Out)" = "a zebra " ] || fail "after delete: $(subjects box Out)"

# Refusals leave the drawers as they were.
cp box/Out.mkm before.mkm && cp box/Out.mkl before.mkl
expect 1 "$mkutil" drawer delete box Out 2
expect 1 "$mkutil" drawer move box Out box Out 0
expect 1 "$mkutil" drawer append-composed box Out '{"subject":"\u0100"}'
expect 1 "$mkutil" drawer append-composed box Out '{"subject":'
expect 1 "$mkutil" drawer append-composed box Out '{"priority":9}'
expect 1 "$mkutil" drawer show box Out 5
cmp -s box/Out.mkm before.mkm && cmp -s box/Out.mkl before.mkl || fail "a refusal changed the drawer"
expect 1 "$mkutil" drawer list box Nothing
[ -e box/Nothing.mkm ] && fail "listing a missing drawer created it"
expect 2 "$mkutil" drawer sort box Out 5
expect 2 "$mkutil" drawer delete box Out
expect 2 "$mkutil" drawer frobnicate

[ "$failures" -eq 0 ] && echo "drawer CLI: all checks passed"
exit $((failures > 0))
