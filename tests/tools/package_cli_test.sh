#!/bin/bash
# mkutil pack/unpack: every kind's sample source packs, unpacks and packs again to the
# same bytes; hostile or broken input fails with a message and leaves no package.
# Usage: package_cli_test.sh MKUTIL SOURCES WORK_FOLDER
set -u
mkutil=$(realpath "$1")
sources=$(realpath "$2")
work=$3
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/cli_check.sh"

declare -A extension=([room]=pac [snack]=pac [treasure]=pac [pose]=pmo [toy]=pty [guest]=pxr)
for kind in room snack treasure pose toy guest; do
    file=$kind.${extension[$kind]}
    expect 0 "$mkutil" pack "$kind" "$sources/$kind" "$file"
    # The kind is told by the extension (and, for .pac, by the header).
    expect 0 "$mkutil" unpack "$file" "unpacked-$kind"
    [ -f "unpacked-$kind/manifest.json" ] || fail "$kind: no manifest"
    expect 0 "$mkutil" pack "$kind" "unpacked-$kind" "again-$file"
    cmp -s "$file" "again-$file" || fail "$kind: unpack then pack changed the bytes"
done

# Pictures on the shared palette come back as PNG; the room's bed, drawn on a palette of
# its own, stays a BMP pair so that its bytes survive.
ls unpacked-room/picture00.png unpacked-room/picture02.bmp unpacked-room/picture02-mask.bmp > /dev/null 2>&1 ||
    fail "room pictures: $(ls unpacked-room)"
# Texts are bytes: the snack's language tag is kept as written.
grep -q '"name": "\\u001bF00Lemon cake"' unpacked-snack/manifest.json || fail "snack name: $(grep name unpacked-snack/manifest.json)"

# A package cut short is not unpacked.
head -c 1000 room.pac > cut.pac
expect 1 "$mkutil" unpack cut.pac unpacked-cut
# A toy with one byte changed fails its checksum.
cp toy.pty bad.pty && printf 'X' | dd of=bad.pty bs=1 seek=40 conv=notrunc 2> /dev/null
expect 1 "$mkutil" unpack bad.pty unpacked-bad
grep -q checksum err.txt || fail "toy checksum message: $(cat err.txt)"
# Bytes after the last picture are read past, but a manifest cannot hold them: the folder
# is written and the author told that it packs differently.
cp snack.pac tail.pac && printf 'Z' >> tail.pac
expect 1 "$mkutil" unpack tail.pac unpacked-tail
grep -q "same bytes" err.txt || fail "trailing bytes message: $(cat err.txt)"
[ -f unpacked-tail/manifest.json ] || fail "no manifest for a package with trailing bytes"
# An unknown extension needs the kind named.
cp pose.pmo pose.dat
expect 2 "$mkutil" unpack pose.dat unpacked-dat
expect 0 "$mkutil" unpack pose.dat unpacked-dat pose

# Sources that must not pack: a picture outside the folder, a frame beyond the pictures,
# a text too long for its field, a manifest of another kind.
mkdir -p evil && cp "$sources/snack/cake.png" evil/ && cp "$sources/snack/cake.png" .
sed 's/"cake.png"/"..\/cake.png"/' "$sources/snack/manifest.json" > evil/manifest.json
expect 1 "$mkutil" pack snack evil evil.pac
[ -e evil.pac ] && fail "package left after a picture outside the source"
mkdir -p frames && cp "$sources/pose/"*.png frames/
sed 's/"last": 1/"last": 7/' "$sources/pose/manifest.json" > frames/manifest.json
expect 1 "$mkutil" pack pose frames frames.pmo
[ -e frames.pmo ] && fail "pose file left after a frame beyond its pictures"
mkdir -p long && cp "$sources/treasure/"*.png long/
sed 's/"name": "Shell"/"name": "A shell far too long for its thirty-one byte field"/' \
    "$sources/treasure/manifest.json" > long/manifest.json
expect 1 "$mkutil" pack treasure long long.pac
expect 1 "$mkutil" pack room "$sources/snack" wrong.pac
expect 2 "$mkutil" pack castle "$sources/room" castle.pac
expect 2 "$mkutil" pack room

[ "$failures" -eq 0 ] || exit 1
echo "package cli: all checks passed"
