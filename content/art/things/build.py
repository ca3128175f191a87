"""Draws the world's little things and turns them into program files with mkutil:
snacks, the treasure package, toys, extra guests, cursors and the program's own
pictures (image buttons, the search ant, the title picture).

    build.py --mkutil MKUTIL --out OUTPUT_DIR --work WORK_DIR [--sheets SHEET_DIR]

Everything is deterministic: the same sources give the same files.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))   # content/art, for mkart
sys.path.insert(0, HERE)

import cursors  # noqa: E402
import guests  # noqa: E402
import pictures  # noqa: E402
import snacks  # noqa: E402
import toys  # noqa: E402
import treasures  # noqa: E402
from mkart.things_draw import new, scaled_sheet  # noqa: E402


class Builder:
    def __init__(self, mkutil, out, work):
        self.mkutil = mkutil
        self.out = out
        self.work = work
        self.sheets = {}   # sheet name -> (surfaces, columns, cell w, cell h)

    def text(self, number):
        """The English text with this number, as the language pack source gives it."""
        with open(os.path.join(HERE, "..", "..", "lang", "ENU.txt"), encoding="utf-8") as f:
            for row in f:
                head, _, rest = row.rstrip("\n").partition("\t")
                if head == str(number):
                    return rest
        raise KeyError("no English text %d" % number)

    def folder(self, *parts):
        path = os.path.join(*parts)
        os.makedirs(path, exist_ok=True)
        return path

    def run(self, *args):
        subprocess.run([self.mkutil, *args], check=True, stdout=subprocess.DEVNULL)

    def pack(self, kind, source, manifest, out_folder, file_name):
        with open(os.path.join(source, "manifest.json"), "w", encoding="latin-1") as f:
            json.dump(manifest, f, indent=1, ensure_ascii=True)
        target = os.path.join(self.folder(self.out, out_folder), file_name)
        self.run("pack", kind, source, target)

    def draw(self, w, h, paint, path):
        surface, ctx = new(w, h)
        paint(ctx)
        surface.write_to_png(path)
        return surface

    def blank(self, w, h):
        return new(w, h)[0]

    def add_sheet(self, name, surfaces, columns, cell_w, cell_h):
        self.sheets.setdefault(name, ([], columns, cell_w, cell_h))[0].extend(surfaces)

    def picture(self, number, w, h, paint, mask_number=None):
        """A program picture Pictures/<number>.bmp (and its mask when numbered)."""
        src = os.path.join(self.folder(self.work, "pictures"), "%d.png" % number)
        surface = self.draw(w, h, paint, src)
        pics = self.folder(self.out, "Pictures")
        args = ["picture", src, os.path.join(pics, "%d.bmp" % number)]
        if mask_number is not None:
            args.append(os.path.join(pics, "%d.bmp" % mask_number))
        self.run(*args)
        return surface


def build_snacks(b):
    drawn = []
    for i, (file_name, name, typ, portions, shelf, effect, own, paint) in enumerate(snacks.SNACKS):
        src = b.folder(b.work, "snacks", file_name)
        drawn.append(b.draw(snacks.SIZE, snacks.SIZE, paint, os.path.join(src, "snack.png")))
        manifest = snacks.manifest(name, typ, portions, shelf, effect, own, "snack.png", 2001 + i)
        b.pack("snack", src, manifest, "Snacks", file_name + ".pac")
    b.add_sheet("snacks", drawn, 8, snacks.SIZE, snacks.SIZE)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mkutil", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sheets")
    ap.add_argument("--stamp")
    args = ap.parse_args()
    b = Builder(args.mkutil, args.out, args.work)
    build_snacks(b)
    treasures.build(b)
    toys.build(b)
    guests.build(b)
    cursors.build(b)
    pictures.build(b)
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        for name, (surfaces, columns, cw, ch) in b.sheets.items():
            scale = 3 if cw <= 64 else 2
            sheet = scaled_sheet(surfaces, columns, cw, ch, scale)
            sheet.write_to_png(os.path.join(args.sheets, name + ".png"))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("built\n")


if __name__ == "__main__":
    main()
