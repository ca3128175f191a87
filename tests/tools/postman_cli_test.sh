#!/bin/bash
# mkutil postman: the walk through a small data folder (a room packed from the sample
# source, two postman poses) gives one event per 70 ms step with the hand-over at x 64,
# a picture for every redraw that changed the room, and clear failures for bad input.
# Usage: postman_cli_test.sh MKUTIL SOURCES WORK_FOLDER
set -u
mkutil=$(realpath "$1")
sources=$(realpath "$2")
work=$3
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/cli_check.sh"

mkdir -p data/Rooms data/Plug-in walking handing
expect 0 "$mkutil" pack room "$sources/room" data/Rooms/room.pac
cp "$sources/pose/"*.png walking/ && cp "$sources/pose/"*.png handing/
cat > walking/manifest.json <<'JSON'
{"kind": "pose", "header": {"name": "walk"},
 "pieces": [{"motion": 4, "frames": ["step0.png", "step1.png"]}]}
JSON
cat > handing/manifest.json <<'JSON'
{"kind": "pose", "header": {"name": "hand over"},
 "pieces": [{"motion": 1, "frames": ["step0.png", "step1.png", "step0.png"]}]}
JSON
expect 0 "$mkutil" pack pose walking data/Plug-in/fkd002.pmo
expect 0 "$mkutil" pack pose handing data/Plug-in/fkd024.pmo

expect 0 "$mkutil" postman data out
python3 - out <<'PY' || fail "events: $(head -c 400 out/events.json)"
import json, os, sys
out = sys.argv[1]
events = json.load(open(os.path.join(out, "events.json")))
assert list(events[0].keys()) == ["time", "x", "pose", "motion", "sound", "frame"], events[0]
assert [e["time"] for e in events] == [70 * (i + 1) for i in range(len(events))]
assert events[0]["x"] == -68 and events[0]["pose"] == 2 and events[0]["motion"] == 4
sounds = [(e["x"], e["pose"], e["motion"], e["sound"]) for e in events if e["sound"]]
assert sounds == [(64, 24, 1, 210)], sounds
# 13 steps to the hand-over, its three frames, 25 strides out past x 359.
assert len(events) == 41 and events[-1]["x"] == 364, (len(events), events[-1])
frames = [e["frame"] for e in events if e["frame"]]
assert frames and all(os.path.exists(os.path.join(out, f)) for f in frames)
assert os.path.exists(os.path.join(out, "frame-0000.png"))
PY

# Bad input: wrong arguments, no room package installed.
expect 2 "$mkutil" postman data
mkdir -p empty
expect 1 "$mkutil" postman empty out2

[ "$failures" -eq 0 ]
