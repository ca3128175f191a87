"""Builds the pets' pose files, the postman's, the new-pet selector tiles and the status
pictures from the rig in mkart/pets_rig.py and the frame programs in mkart/pets_poses.py.

  build_pets.py --mkutil MKUTIL --out DATA --work WORK [--sheets DIR] [--only CODE]

Pose files go to DATA/Plug-in/<prefix><pose>.pmo, pictures to DATA/Pictures/<id>.bmp.
--sheets also writes one contact sheet per kind (every pose, every facing, every frame).
"""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

import cairo  # noqa: E402

from mkart.palette import canvas, cube, step, WHITE  # noqa: E402
from mkart.pets_draw import oval, rbox, sprite  # noqa: E402
from mkart.pets_poses import POSES, POSTMAN_POSES  # noqa: E402
from mkart.pets_rig import KINDS, draw_pet  # noqa: E402

# Kind code, pose file prefix, selector tile ids (the first is also the status picture).
PETS = [
    ('BEAR', 'lpf', 301), ('RABI', 'fls', 311), ('KAME', 'erw', 321), ('CAT ', 'row', 331),
    ('MECA', 'wos', 511), ('HAM ', 'sla', 521), ('PENG', 'ewq', 531), ('DOGY', 'gks', 541),
    ('KING', 'sfd', None), ('UMA ', 'erp', None),
]
POSTMAN = ('PMAN', 'fkd')
DOG_STATUS_PICTURE = 547
OTHER_STATUS_PICTURE = 341
FACINGS = (1, 2, 3, 4)


def render(kind, facing, frame):
    surface, ctx = canvas(64, 64)
    draw_pet(ctx, kind, facing, frame)
    return surface


def write_pose(work, mkutil, out_dir, prefix, kind, number, title, program, facings, sheet):
    name = '%s%03d' % (prefix, number)
    src = os.path.join(work, name)
    os.makedirs(src, exist_ok=True)
    pieces = []
    strips = []
    for facing in facings:
        frames = []
        strip = []
        for t, frame in enumerate(program(kind, facing)):
            surface = render(kind, facing, frame)
            png = 'm%d_%d.png' % (facing, t)
            surface.write_to_png(os.path.join(src, png))
            frames.append(png)
            strip.append(surface)
        pieces.append({'motion': facing, 'frames': frames})
        strips.append(strip)
    manifest = {
        'kind': 'pose',
        'header': {'number': number, 'name': '%s: %s' % (kind.name, title)},
        'pieces': pieces,
    }
    with open(os.path.join(src, 'manifest.json'), 'w') as f:
        json.dump(manifest, f, indent=1)
    target = os.path.join(out_dir, 'Plug-in', name + '.pmo')
    subprocess.run([mkutil, 'pack', 'pose', src, target], check=True,
                   stdout=subprocess.DEVNULL)
    if sheet is not None:
        sheet.append((name + ' ' + title, strips))


def write_sheet(path, rows):
    scale = 2
    label = 120
    cols = max(sum(len(s) for s in strips) + len(strips) - 1 for _, strips in rows)
    w = label + cols * 64
    h = len(rows) * 64
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * scale, h * scale)
    ctx = cairo.Context(out)
    ctx.scale(scale, scale)
    ctx.set_source_rgb(*cube(4, 5, 4))
    ctx.paint()
    for r, (title, strips) in enumerate(rows):
        ctx.set_source_rgb(*cube(1, 1, 1))
        ctx.move_to(4, r * 64 + 34)
        ctx.set_font_size(11)
        ctx.show_text(title)
        c = 0
        for strip in strips:
            for surface in strip:
                x, y = label + c * 64, r * 64
                if c % 2:
                    ctx.rectangle(x, y, 64, 64)
                    ctx.set_source_rgb(*cube(4, 5, 5))
                    ctx.fill()
                ctx.set_source_surface(surface, x, y)
                ctx.get_source().set_filter(cairo.FILTER_NEAREST)
                ctx.paint()
                c += 1
            c += 1
    out.write_to_png(path)


# ---------------------------------------------------------------------------------------
# Selector tiles and status pictures: the pet on a soft round backdrop, six frames that
# loop (a bounce, a wave and a blink).

TILE_TINTS = {
    'BEAR': cube(5, 4, 3), 'RABI': cube(5, 4, 5), 'KAME': cube(4, 5, 3), 'CAT ': cube(4, 4, 5),
    'MECA': cube(4, 5, 5), 'HAM ': cube(5, 5, 3), 'PENG': cube(3, 4, 5), 'DOGY': cube(5, 4, 4),
}
TILE_FRAMES = [
    {},
    {'bob': -2, 'squash': -1, 'eyes': 'happy', 'mouth': 'open', 'al': 40, 'ar': 40},
    {'ar': 140, 'eyes': 'happy', 'mouth': 'open'},
    {'ar': 165, 'eyes': 'happy', 'mouth': 'smile'},
    {'ar': 140, 'eyes': 'open', 'mouth': 'smile'},
    {'eyes': 'closed', 'squash': 1},
]


def backdrop(ctx, tint):
    ctx.set_source_rgb(*cube(5, 5, 5))
    ctx.paint()
    rbox(ctx, 2, 2, 60, 60, 10, tint, shade=False)
    oval(ctx, 32, 56, 20, 4, step(tint, -1), outline=False, shade=False)


def tile(kind, tint, frame):
    surface, ctx = canvas(64, 64)
    backdrop(ctx, tint)
    ctx.save()
    ctx.translate(0, 2)
    draw_pet(ctx, kind, 1, frame)
    ctx.restore()
    return surface


def other_status():
    """Any kind without a picture of its own: a pawprint on a card."""
    surface, ctx = canvas(64, 64)
    backdrop(ctx, cube(5, 5, 4))
    paw = cube(4, 3, 2)
    oval(ctx, 32, 38, 10, 8, paw)
    for x, y in ((19, 24), (27, 17), (37, 17), (45, 24)):
        oval(ctx, x, y, 4, 5, paw)
    sprite(ctx, 30, 34, ['.##.', '#..#', '..#.', '.#..', '....', '.#..'],
           {'#': WHITE})
    return surface


def write_picture(mkutil, surface, work, out_dir, number):
    png = os.path.join(work, 'picture-%d.png' % number)
    surface.write_to_png(png)
    subprocess.run([mkutil, 'picture', png, os.path.join(out_dir, 'Pictures', '%d.bmp' % number)],
                   check=True, stdout=subprocess.DEVNULL)


def build_tiles(mkutil, work, out_dir, sheet_rows):
    for code, _, first in PETS:
        if first is None:
            continue
        kind = KINDS[code]
        strip = []
        for i, frame in enumerate(TILE_FRAMES):
            surface = tile(kind, TILE_TINTS[code], frame)
            write_picture(mkutil, surface, work, out_dir, first + i)
            strip.append(surface)
        if sheet_rows is not None:
            sheet_rows.append(('tiles %d' % first, [strip]))
    dog = tile(KINDS['DOGY'], TILE_TINTS['DOGY'],
               {'sit': True, 'eyes': 'happy', 'mouth': 'open', 'tail': 1, 'al': 30, 'ar': 30})
    write_picture(mkutil, dog, work, out_dir, DOG_STATUS_PICTURE)
    other = other_status()
    write_picture(mkutil, other, work, out_dir, OTHER_STATUS_PICTURE)
    if sheet_rows is not None:
        sheet_rows.append(('status 547, 341', [[dog, other]]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--mkutil', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--sheets')
    ap.add_argument('--only')
    ap.add_argument('--stamp')
    args = ap.parse_args()
    for folder in ('Plug-in', 'Pictures'):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)

    for code, prefix, _ in PETS + [(POSTMAN[0], POSTMAN[1], None)]:
        if args.only and code.strip() != args.only:
            continue
        kind = KINDS[code]
        sheet = [] if args.sheets else None
        if code == POSTMAN[0]:
            for number, (title, program, facings) in POSTMAN_POSES.items():
                write_pose(args.work, args.mkutil, args.out, prefix, kind, number, title,
                           program, facings, sheet)
        else:
            for number, (title, program) in POSES.items():
                write_pose(args.work, args.mkutil, args.out, prefix, kind, number, title,
                           program, FACINGS, sheet)
        if sheet is not None:
            write_sheet(os.path.join(args.sheets, 'pets-%s.png' % code.strip()), sheet)

    if not args.only or args.only == 'tiles':
        rows = [] if args.sheets else None
        build_tiles(args.mkutil, args.work, args.out, rows)
        if rows is not None:
            write_sheet(os.path.join(args.sheets, 'pets-tiles.png'), rows)
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('ok\n')


if __name__ == '__main__':
    main()
