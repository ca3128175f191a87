#!/bin/bash
# mkutil pack/unpack of letter packages and diary tables, mkutil letter and mkutil report,
# over a data folder made here: a fresh pet, a language pack compiled from test sources
# and a letter package packed from a source folder.
# Usage: letters_cli_test.sh MKUTIL MK_LANGC DATA_FOLDER WORK_FOLDER
set -u
mkutil=$(realpath "$1")
langc=$(realpath "$2")
data=$(realpath "$3")
work=$4
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/cli_check.sh"

mkdir -p home/Plug-in src
expect 0 "$langc" --code-page 1252 --strings "$data/strings.txt" --phrases "$data/diary.txt" \
    --out home/MK_ENU.mklang
expect 0 "$mkutil" pet new BEAR home/MossKitConfig.mkc
cfg=home/MossKitConfig.mkc

# A special package of seven entries; entry 7 is the running-away letter.
for i in 1 2 3 4 5 6; do printf '&#Letter %s\r\nBody\r\nend' "$i" > "src/e$i.txt"; done
printf '&#Gone, <O>\r\nI am {smile}.\r\nLove, <P>\r\nunused' > src/e7.txt
cat > src/manifest.json <<'JSON'
{"kind": "letters",
 "entries": ["e1.txt", "e2.txt", "e3.txt", "e4.txt", "e5.txt", "e6.txt", "e7.txt"]}
JSON
expect 0 "$mkutil" pack letters src home/Plug-in/bear-m-s.sk

expect 0 "$mkutil" letter BEAR male 7 "$cfg" --seed 1 > letter.txt
printf 'From: <no name> <mail address>\r\nTo: mail address\r\nSubject: Gone, <unknown>\r\n\r\n' > want.txt
printf 'I am {smile}.\r\nLove, <no name>\r\n\r\n-----\r\n<no name>\r\n' >> want.txt
cmp -s letter.txt want.txt || fail "letter 7: $(od -c letter.txt | head -12)"

# Nothing to write: a fresh pet has delivered nothing, the package has no entry 8,
# there is no female package.
expect 1 "$mkutil" letter BEAR male 0 "$cfg"
expect 1 "$mkutil" letter BEAR male 8 "$cfg"
expect 1 "$mkutil" letter BEAR female 7 "$cfg"
grep -q "bear-f-s.sk" err.txt || fail "missing package not named: $(cat err.txt)"
for bad in "BEAR male" "WOLF male 7 $cfg" "BEAR boy 7 $cfg" "BEAR male x $cfg" \
    "BEAR male 7 $cfg --seed"; do
    # shellcheck disable=SC2086
    expect 2 "$mkutil" letter $bad
done
# A damaged package is reported, not read.
printf 'garbage' > home/Plug-in/bear-f-s.sk
expect 1 "$mkutil" letter BEAR female 7 "$cfg"

# unpack then pack gives the same bytes, plain and packed.
expect 0 "$mkutil" unpack home/Plug-in/bear-m-s.sk out1 letters
cmp -s out1/entry-007.txt src/e7.txt || fail "entry 7 unpacked differently"
expect 0 "$mkutil" pack letters out1 again.sk
cmp -s again.sk home/Plug-in/bear-m-s.sk || fail "letters: pack after unpack differs"
sed 's/"letters"/"letters", "packed": true/' src/manifest.json > src/m2 && mv src/m2 src/manifest.json
expect 0 "$mkutil" pack letters src packed.sk
cmp -s packed.sk again.sk && fail "packed package written plain"
expect 0 "$mkutil" unpack packed.sk out2 letters
expect 0 "$mkutil" pack letters out2 packed-again.sk
cmp -s packed.sk packed-again.sk || fail "packed letters: pack after unpack differs"
cp packed.sk home/Plug-in/bear-m-s.sk
expect 0 "$mkutil" letter BEAR male 7 "$cfg" --seed 1 > letter2.txt
cmp -s letter2.txt want.txt || fail "a packed package writes another letter"

# Source files must stay inside the source folder; unknown kinds are refused.
printf '{"entries": ["../e1.txt"]}' > out2/manifest.json
expect 1 "$mkutil" pack letters out2 x.sk
printf '{"kind": "diary"}' > out2/manifest.json
expect 1 "$mkutil" pack letters out2 x.sk
expect 1 "$mkutil" unpack home/MK_ENU.mklang out3 letters

# Diary: a table from a source folder, and the table of a language pack taken apart.
mkdir diary && cp "$data/diary.txt" diary/phrases.txt
printf '{"kind": "diary", "code_page": 1252, "phrases": "phrases.txt"}' > diary/manifest.json
expect 0 "$mkutil" pack diary diary table.bin
expect 0 "$mkutil" unpack table.bin diary2 diary
expect 0 "$mkutil" pack diary diary2 table2.bin
cmp -s table.bin table2.bin || fail "diary: pack after unpack differs"
expect 0 "$mkutil" unpack home/MK_ENU.mklang diary3 diary
grep -q "^348	lightly$" diary3/phrases.txt || fail "diary of the language pack not unpacked"
printf 'x' > short.bin
expect 1 "$mkutil" unpack short.bin diary4 diary

# The visit report of a guest: 5 strokes and 2 blows (both "lightly"), a remark drawn
# from 1016 to 1023, no treasure package.
# The guest's record as it arrives: the sent text with every CR-ended line in CR LF.
expect 0 "$mkutil" pet encode "$cfg" sent.txt
sed 's/\r/\r\n/g' sent.txt > guest.txt
expect 0 "$mkutil" report "$cfg" guest.txt --strokes 5 --blows 2 --snack Cake --seed 4 > report.txt
grep -q $'^Their pet <no name>\r$' report.txt || fail "host pet line: $(cat -A report.txt)"
grep -q $'^Cake was served.\r$' report.txt || fail "snack line"
grep -q $'^Blows: lightly\r$' report.txt || fail "blow line"
grep -q $'^Strokes: lightly\r$' report.txt || fail "stroke line"
grep -q $'^Remark 10(1[6-9]|2[0-3]).\r$' -E report.txt || fail "remark line"
grep -q "Found" report.txt && fail "treasure line without a treasure"
tail -c 11 report.txt | cmp -s - <(printf '<no name>\r\n') || fail "signature"
[ "$(grep -c $'\r$' report.txt)" -eq "$(wc -l < report.txt)" ] || fail "a line without CR LF"
grep -q "$(LC_ALL=C date +%B) $(date +%-d): Visit to <unknown>'s home." report.txt ||
    fail "date line: $(head -1 report.txt)"
# The treasure line names the treasure from the report's package, unless that package
# is read-only or lacks the number.
mkdir -p home/Treasures
expect 0 "$mkutil" pack treasure "$data/../packages/treasure" home/Treasures/treasures.pac
expect 0 "$mkutil" report "$cfg" guest.txt --treasure 129 > treasure.txt
grep -q $'^Found Green stone!\r$' treasure.txt || fail "treasure line: $(cat -A treasure.txt)"
expect 0 "$mkutil" report "$cfg" guest.txt --treasure 130 > treasure.txt
grep -q "Found" treasure.txt && fail "treasure line for a number not in the package"
chmod a-w home/Treasures/treasures.pac
expect 0 "$mkutil" report "$cfg" guest.txt --treasure 129 > treasure.txt
grep -q "Found" treasure.txt && fail "treasure line from a read-only package"
chmod u+w home/Treasures/treasures.pac
for bad in "$cfg" "$cfg guest.txt --strokes" "$cfg guest.txt --strokes x" "$cfg guest.txt --hugs 1"; do
    # shellcheck disable=SC2086
    expect 2 "$mkutil" report $bad
done
expect 1 "$mkutil" report "$cfg" missing.txt

[ "$failures" -eq 0 ]
