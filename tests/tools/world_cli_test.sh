#!/bin/bash
# mkutil world check and sheet on a small data folder built from the package samples:
# every entry that is missing, unreadable or of the wrong size is reported, and nothing
# else; sheets come out as PNG files of the expected size.
# Usage: world_cli_test.sh MKUTIL PACKAGE_SOURCES WORLD_FIXTURES LANGUAGE_PACK WORK_FOLDER
set -u
mkutil=$(realpath "$1")
sources=$(realpath "$2")
fixtures=$(realpath "$3")
langpack=$(realpath "$4")
work=$5
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/cli_check.sh"

data=data
mkdir -p $data/Pictures $data/Cursors $data/Sounds $data/Plug-in $data/Rooms $data/Treasures \
    $data/Letters/ENU $data/Snacks $data/Toys "$data/Extra Guest"

# Pictures: 5 and its mask 6 (2x2); 8 is 2x2 where 4x4 is wanted; 7 is missing.
expect 0 "$mkutil" picture "$sources/pose/step0.png" $data/Pictures/5.bmp $data/Pictures/6.bmp
cp $data/Pictures/5.bmp $data/Pictures/8.bmp
# Cursors: 101 fine; 102 too small; 103 has no hot spot.
cp "$fixtures/cursor.png" $data/Cursors/101.png
cp "$sources/pose/step0.png" $data/Cursors/102.png
cp "$fixtures/cursor.png" $data/Cursors/103.png
printf '101 3 4\n102 0 0\n' > $data/Cursors/hotspots.txt
# Sounds: 201 fine, 202 not a recording.
cp "$fixtures/sound.wav" $data/Sounds/201.wav
echo "not a wave" > $data/Sounds/202.wav
# Pose files: the sample has motions 1 and 3, so asking for 2 fails.
expect 0 "$mkutil" pack pose "$sources/pose" $data/Plug-in/lpf001.pmo
cp $data/Plug-in/lpf001.pmo $data/Plug-in/lpf002.pmo
# Rooms: Home has its 20 pictures with walls of 320x240; the sample room has three.
mkdir home && cp "$sources/room/window.png" "$fixtures/walls.png" home/
{
    echo '{"kind": "room", "header": {"name": "Home"}, "pictures": ['
    for i in $(seq 0 19); do
        picture=window.png
        [ "$i" -eq 4 ] && picture=walls.png
        echo "{\"x\": $((65 + i)), \"y\": $i, \"picture\": \"$picture\"}"
    done | paste -sd, -
    echo ']}'
} > home/manifest.json
expect 0 "$mkutil" pack room home $data/Rooms/Home.pac
expect 0 "$mkutil" pack room "$sources/room" $data/Rooms/Tiny.pac
# Treasures: Good holds 128 to 130 at 32x32; the sample's pictures are 2x2.
mkdir good && cp "$fixtures/cursor.png" good/
{
    echo '{"kind": "treasure", "header": {"name": "Good"}, "treasures": ['
    for n in 128 129 130; do
        echo "{\"number\": $n, \"name\": \"T$n\", \"value\": 1, \"rarity\": [1, 2], \"picture\": \"cursor.png\"}"
    done | paste -sd, -
    echo ']}'
} > good/manifest.json
expect 0 "$mkutil" pack treasure good $data/Treasures/Good.pac
expect 0 "$mkutil" pack treasure "$sources/treasure" $data/Treasures/Beach.pac
# Letters: a story of three pieces, and special letters 1 to 10.
letters() {  # letters FOLDER COUNT
    mkdir -p "$1"
    local names=""
    for i in $(seq 1 "$2"); do
        printf '&#Letter %d\r\nHello %%OWNER%%.\r\n\r\n' "$i" > "$1/entry-$i.txt"
        names="$names${names:+, }\"entry-$i.txt\""
    done
    echo "{\"kind\": \"letters\", \"entries\": [$names]}" > "$1/manifest.json"
}
letters story 3 && expect 0 "$mkutil" pack letters story $data/Letters/ENU/Story.lt
letters special 10 && expect 0 "$mkutil" pack letters special $data/Letters/ENU/Special.lt
# Snacks, toys and guests are found by what they are; a package cut short is reported.
expect 0 "$mkutil" pack snack "$sources/snack" $data/Snacks/cake.pac
head -c 900 $data/Snacks/cake.pac > $data/Snacks/cut.pac
expect 0 "$mkutil" pack toy "$sources/toy" $data/Toys/ball.pty
expect 0 "$mkutil" pack guest "$sources/guest" "$data/Extra Guest/bird.pxr"
cp "$langpack" $data/MK_ENU.mklang

expect 1 "$mkutil" world check $data --list "$fixtures/list.txt" > /dev/null
"$mkutil" world check $data --list "$fixtures/list.txt" > problems.txt 2> /dev/null
sed 's/: .*//' problems.txt > entries.txt
cat > wanted.txt << 'WANTED'
picture 7
picture 8 4x4
cursor 102
cursor 103
sound 202
pose lpf002.pmo 1 2
room Tiny.pac
treasures Good.pac 128 131
treasures Beach.pac 128 129
letters ENU Story.lt ordinary 2
letters ENU Story.lt special
letters JPN Story.lt ordinary 600
snack 0
toy 1
guest -1
language JPN
file Snacks/cut.pac
WANTED
diff wanted.txt entries.txt > /dev/null || fail "problems differ from the wanted ones: $(diff wanted.txt entries.txt)"
# The reasons say what is wrong.
for reason in "picture 7: missing" "picture 8 4x4: size 2x2, wanted 4x4" \
    "cursor 102: size 2x2, wanted 32x32" "cursor 103: no hot spot" \
    "pose lpf002.pmo 1 2: no piece for motion 2" "room Tiny.pac: 3 pictures, wanted 20" \
    "treasures Good.pac 128 131: no treasure 131" "treasures Beach.pac 128 129: treasure 128 is 2x2" \
    "letters ENU Story.lt ordinary 2: 3 pieces, wanted 1 to 2" \
    "letters ENU Story.lt special: 3 entries, wanted 10" "file Snacks/cut.pac: unreadable"; do
    grep -qF "$reason" problems.txt || fail "no \"$reason\" in: $(cat problems.txt)"
done

# Once the broken and missing parts are gone from the list, the check passes.
grep -vxF -f wanted.txt "$fixtures/list.txt" > good-list.txt
rm $data/Snacks/cut.pac
expect 0 "$mkutil" world check $data --list good-list.txt
[ -s err.txt ] && fail "a passing check printed: $(cat err.txt)"
# A list line that does not read names its line; a folder that is not there fails.
printf 'picture 5\npicture five\n' > bad-list.txt
expect 1 "$mkutil" world check $data --list bad-list.txt
grep -q "line 2" err.txt || fail "bad list line: $(cat err.txt)"
expect 1 "$mkutil" world check no-such-folder --list good-list.txt

# Sheets: PNG files whose size follows from what they show.
png_size() {  # the width and height of a PNG, from its header
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'
}
expect 0 "$mkutil" world sheet $data rooms.png --rooms
# Two rooms, each a row of day and night (320 wide, gaps of 4) under a label of 9.
[ "$(png_size rooms.png)" = "652x510" ] || fail "room sheet size $(png_size rooms.png)"
expect 0 "$mkutil" world sheet $data poses.png --poses BEAR --scale 2
# Two files of two pieces: four rows of 2x2 frames (9 + 2 + 4 high) under labels of 19
# letters (4 wide, with a gap of 4 each side); then doubled.
[ "$(png_size poses.png)" = "168x128" ] ||
    fail "pose sheet size $(png_size poses.png)"
expect 0 "$mkutil" world sheet $data things.png --things
expect 0 "$mkutil" world sheet $data all.png
expect 0 "$mkutil" picture things.png things.bmp
mkdir empty
expect 1 "$mkutil" world sheet empty nothing.png
[ -e nothing.png ] && fail "an empty sheet was written"
expect 2 "$mkutil" world sheet $data x.png --scale 0
expect 2 "$mkutil" world sheet $data x.png --sideways

[ "$failures" -eq 0 ] || exit 1
echo "world cli: all passed"
