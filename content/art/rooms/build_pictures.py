#!/usr/bin/python3
"""Draws the program's own pictures of the room and the windows into Pictures/<id>.bmp.

    build_pictures.py --mkutil MKUTIL --out OUTPUT_DIR --work WORK_DIR [--stamp FILE]
                      [--sheets SHEET_DIR]
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import picture_art as art  # noqa: E402
from mkart.rooms_layer import Layer, scaled  # noqa: E402

# Droppings by kind: (image, mask).
DROPPINGS = {"BEAR": (201, 206), "RABI": (202, 207), "KAME": (203, 208), "CAT": (204, 209),
             "OTHER": (205, 210), "MECA": (211, 215), "HAM": (212, 216), "PENG": (213, 217),
             "DOGY": (214, 218)}


def pictures():
    """(image id, mask id or None, layer) for every picture."""
    out = [(101, None, art.palette_picture()), (103, None, art.dirt_spot())]
    for kind, (image, mask) in DROPPINGS.items():
        out.append((image, mask, art.dropping(kind)))
    for image, mask in art.COMIC.items():
        out.append((image, mask, art.comic_symbol(image)))
    for k in range(35):
        out.append((701 + k, 741 + k, art.flower(k)))
    out.append((550, None, art.strip(300, 20)))
    out.append((551, None, art.strip(20, 320)))
    for i in range(7):
        out.append((552 + i, None, art.border_flower(i)))
    for style in range(15):
        out.append((560 + style, None, art.panel(style)))
    return out


def sheet(items, path, factor=3):
    """Every picture on a checkered ground, in rows, scaled up for review."""
    pad, width = 4, 360
    x = y = pad
    row_h = 0
    places = []
    for _, _, layer in items:
        if x + layer.w > width:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((x, y))
        x += layer.w + pad
        row_h = max(row_h, layer.h)
    S = Layer(width, y + row_h + pad)
    for cy in range(0, S.h, 4):
        for cx in range(0, S.w, 4):
            S.rect(cx, cy, 4, 4, (0.85, 0.85, 0.85) if (cx + cy) // 4 % 2 else (0.75, 0.75, 0.75))
    for (px, py), (_, _, layer) in zip(places, items):
        S.paste(layer, px, py)
    scaled(S, factor).save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mkutil", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--sheets")
    args = ap.parse_args()
    folder = os.path.join(args.out, "Pictures")
    os.makedirs(folder, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    items = pictures()
    for image, mask, layer in items:
        png = os.path.join(args.work, "%d.png" % image)
        layer.save(png)
        command = [args.mkutil, "picture", png, os.path.join(folder, "%d.bmp" % image)]
        if mask is not None:
            command.append(os.path.join(folder, "%d.bmp" % mask))
        subprocess.run(command, check=True)
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        small = [i for i in items if i[2].w <= 24 and i[2].h <= 24 and i[0] != 101]
        sheet(small, os.path.join(args.sheets, "pictures-small.png"), 4)
        big = [i for i in items if i[0] >= 550 and i[0] < 600]
        sheet([i for i in big if i[0] >= 560], os.path.join(args.sheets, "panels.png"), 2)
        sheet([i for i in big if i[0] < 560], os.path.join(args.sheets, "frame.png"), 2)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("pictures\n")


if __name__ == "__main__":
    main()
