#!/usr/bin/python3
"""Draws the room of every pet kind and packs it into Rooms/<name>.pac.

    build_rooms.py --mkutil MKUTIL --out OUTPUT_DIR --work WORK_DIR --lang ENU.txt
                   [--stamp FILE] [--sheets SHEET_DIR]

The file names come from the English language pack, which names each kind's room.

With --sheets it also composes each room by day and by night, as the room shows it, into
PNG sheets for review.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

from mkart.rooms_layer import Layer, scaled  # noqa: E402
from layout import PLACES, WALK_POINTS  # noqa: E402
from themes import THEMES  # noqa: E402
from room_art import room_pictures  # noqa: E402

# Package positions store the main-window x plus one; the room sits 64 px to the right.
X_BIAS = 65


def language_texts(path):
    """id -> text of a language pack source (id TAB text; # starts a comment)."""
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or "\t" not in line:
                continue
            key, text = line.split("\t", 1)
            if key.isdigit():
                texts[int(key)] = text
    return texts


def write_source(theme, pics, folder):
    os.makedirs(folder, exist_ok=True)
    entries = []
    for i in range(20):
        name = "p%02d.png" % i
        pics[i].save(os.path.join(folder, name))
        x, y, _, _ = PLACES[i]
        entries.append({"x": x + X_BIAS, "y": y, "picture": name})
    manifest = {
        "kind": "room",
        "header": {"number": 0, "name": theme["name"], "info": theme["info"]},
        "pictures": entries,
    }
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)


def compose(pics, night, busy, walks=False):
    """The room as it is drawn: outside, view, room, sign, door, bed, box, then the
    furniture from back to front. With walks, the door stands half open and the pet's
    64 x 64 picture is outlined at each place it walks to."""
    L = Layer(320, 240)
    order = [19 if night else 3, 1 if night else 0, 4]
    if busy:
        order += [18, 7, 9, 11]
    else:
        order += [6 if walks else 5, 8, 10]
    order += [12, 13, 15]
    if busy:
        order += [17, 16, 14]
    for i in order:
        x, y, _, _ = PLACES[i]
        L.paste(pics[i], x, y)
    if walks:
        for x, y in WALK_POINTS.values():
            for dx, dy, w, h in ((0, 0, 64, 1), (0, 63, 64, 1), (0, 0, 1, 64), (63, 0, 1, 64)):
                L.rect(x + dx, y + dy, w, h, (1, 0, 0))
            L.rect(x + 8, y + 44, 16, 4, (0, 0, 1))
    return L


def sheet(all_pics, path, factor):
    cols = 4
    W, H = 320 + 8, 240 + 8
    S = Layer(cols * W, len(all_pics) * H)
    S.rect(0, 0, S.w, S.h, (0.2, 0.2, 0.2))
    for r, pics in enumerate(all_pics):
        for c, (night, busy, walks) in enumerate(((False, False, False), (True, True, False),
                                                  (False, True, False), (False, False, True))):
            S.paste(compose(pics, night, busy, walks), c * W + 4, r * H + 4)
    scaled(S, factor).save(path) if factor > 1 else S.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mkutil", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--lang", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--sheets")
    ap.add_argument("--only")
    args = ap.parse_args()
    os.makedirs(os.path.join(args.out, "Rooms"), exist_ok=True)
    texts = language_texts(args.lang)
    drawn = []
    for theme in THEMES:
        if args.only and theme["kind"] != args.only:
            continue
        pics = room_pictures(theme)
        drawn.append(pics)
        folder = os.path.join(args.work, theme["kind"])
        write_source(theme, pics, folder)
        subprocess.run([args.mkutil, "pack", "room", folder,
                        os.path.join(args.out, "Rooms", texts[theme["file_string"]])],
                       check=True)
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        for i in range(0, len(drawn), 4):
            sheet(drawn[i:i + 4], os.path.join(args.sheets, "rooms-%d.png" % (i // 4)), 1)
        for i, pics in enumerate(drawn):
            sheet([pics], os.path.join(args.sheets, "room-%d-x2.png" % i), 2)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("rooms\n")


if __name__ == "__main__":
    main()
