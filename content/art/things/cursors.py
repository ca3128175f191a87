"""The room's cursors, 32 x 32 with their hot spots: a paw that points at things one can
click (101), an open paw over a pet (102) and a paw holding on (103); and for each kind of
pet its face, calling it over (held Shift: two frames that take turns) or shooing it away
(Shift and Control). Kinds whose two frames share one number get a single picture."""

import os

from mkart.palette import BLUSH, INK, WHITE, cube, grey
from mkart.things_draw import ellipse, line, poly, px, rrect, shade

SIZE = 32
PAW = cube(5, 4, 3)

# cursor number -> (kind, "come" or "away", frame)
KIND_CURSORS = {
    131: ("CAT", "come", 0), 132: ("CAT", "come", 1), 153: ("CAT", "away", 0),
    155: ("CAT", "away", 1),
    140: ("DOGY", "come", 0), 141: ("DOGY", "away", 0),
    154: ("HAM", "come", 0), 149: ("HAM", "away", 0), 150: ("HAM", "away", 1),
    129: ("KAME", "come", 0), 130: ("KAME", "come", 1), 158: ("KAME", "away", 0),
    159: ("KAME", "away", 1),
    144: ("MECA", "come", 0), 145: ("MECA", "come", 1), 142: ("MECA", "away", 0),
    143: ("MECA", "away", 1),
    146: ("PENG", "come", 0), 147: ("PENG", "away", 0),
    133: ("RABI", "come", 0), 156: ("RABI", "away", 0), 157: ("RABI", "away", 1),
    134: ("BEAR", "come", 0), 135: ("BEAR", "come", 1), 151: ("BEAR", "away", 0),
    152: ("BEAR", "away", 1),
}


# ---- paws ------------------------------------------------------------------------------

def pointing_paw(ctx):
    shade(ctx, rrect(4, 0, 7, 16, 3), PAW, highlight=(6, 3, 1, 2))          # the pointing toe
    shade(ctx, rrect(3, 11, 20, 16, 6), PAW, highlight=(8, 15, 2, 2))
    for x in (11, 15, 19):
        px(ctx, x, 12, cube(4, 3, 2), 1, 4)
    shade(ctx, ellipse(13, 21, 4, 3), cube(5, 3, 3), shadow=False)          # the pad
    px(ctx, 7, 2, cube(5, 3, 3), 3, 2)


def open_paw(ctx):
    shade(ctx, ellipse(16, 19, 9, 8), PAW, highlight=(12, 15, 2, 2))
    for i, (x, y) in enumerate(((7, 9), (12, 5), (19, 5), (24, 9))):
        shade(ctx, ellipse(x + 0.5, y + 0.5, 3.5, 4), PAW)
        shade(ctx, ellipse(x + 0.5, y + 1, 1.5, 1.5), cube(5, 3, 3), shadow=False)
    shade(ctx, ellipse(16, 20, 5, 4), cube(5, 3, 3), shadow=False)
    for x, y in ((2, 20), (28, 20)):     # little stroking marks
        px(ctx, x, y, cube(5, 2, 3), 2, 1)
        px(ctx, x, y + 3, cube(5, 2, 3), 2, 1)


def holding_paw(ctx):
    """The paw closed round what it holds: toes curled over the top, no pads showing."""
    shade(ctx, ellipse(16, 18, 10, 9), PAW, highlight=(11, 15, 2, 2))
    for x in (9, 14, 19, 24):
        shade(ctx, ellipse(x - 0.5, 10, 3, 3.5), PAW, highlight=(x - 1.5, 9, 1, 1))
    for x in (11, 16, 21):
        px(ctx, x, 13, cube(4, 3, 2), 1, 4)
    for x, y in ((3, 8), (28, 8), (2, 14), (29, 14)):     # a little squeeze
        px(ctx, x, y, cube(5, 2, 3), 2, 1)


# ---- kind faces ------------------------------------------------------------------------

def face_features(ctx, cx, cy, mood, ink=INK, cheeks=True, spread=4):
    if mood == "come":
        for sx in (-spread - 1, spread):
            px(ctx, cx + sx, cy - 1, ink, 2, 2)
            px(ctx, cx + sx, cy - 1, WHITE)
        px(ctx, cx - 1, cy + 3, ink, 3, 1)
        px(ctx, cx - 2, cy + 2, ink)
        px(ctx, cx + 2, cy + 2, ink)
    else:
        for sx, d in ((-spread - 1, 0), (spread, 1)):   # tightly shut: > and <
            px(ctx, cx + sx + d, cy - 2, ink)
            px(ctx, cx + sx + 1 - d, cy - 1, ink)
            px(ctx, cx + sx + d, cy, ink)
        px(ctx, cx - 1, cy + 3, ink, 3, 1)
    if cheeks:
        px(ctx, cx - spread - 4, cy + 2, BLUSH, 2, 1)
        px(ctx, cx + spread + 3, cy + 2, BLUSH, 2, 1)


def head(ctx, kind, cx, cy, mood):
    if kind == "BEAR":
        fur = cube(4, 3, 2)
        for sx in (-8, 8):
            shade(ctx, ellipse(cx + sx, cy - 8, 3.5, 3.5), fur)
            px(ctx, cx + sx - 1, cy - 9, cube(5, 4, 3), 2, 2)
        shade(ctx, ellipse(cx, cy, 10, 9), fur, highlight=(cx - 5, cy - 5, 2, 1.5))
        shade(ctx, ellipse(cx, cy + 4, 4.5, 3.5), cube(5, 4, 3), shadow=False)
        px(ctx, cx - 1, cy + 2, INK, 3, 2)
        face_features(ctx, cx, cy - 1, mood, cheeks=True, spread=4)
    elif kind == "RABI":
        fur = cube(5, 5, 5)
        for sx in (-4, 4):
            shade(ctx, rrect(cx + sx - 2.5, cy - 17, 6, 13, 3), fur, outline=grey(13))
            px(ctx, cx + sx - 0.5, cy - 15, cube(5, 4, 4), 2, 8)
        shade(ctx, ellipse(cx, cy, 10, 8.5), fur, outline=grey(13))
        px(ctx, cx - 1, cy + 1, cube(5, 3, 3), 2, 1)
        face_features(ctx, cx, cy - 1, mood, spread=4)
    elif kind == "KAME":
        shade(ctx, ellipse(cx, cy + 9, 13, 6), cube(4, 3, 1))          # the shell behind
        for x in (-8, 0, 8):
            shade(ctx, ellipse(cx + x, cy + 9, 3, 2), cube(5, 4, 2), shadow=False)
        shade(ctx, ellipse(cx, cy - 1, 9, 8), cube(3, 4, 2), highlight=(cx - 4, cy - 5, 2, 1.5))
        face_features(ctx, cx, cy - 2, mood, spread=3)
    elif kind == "CAT":
        fur = cube(4, 4, 4)
        for sx in (-1, 1):
            shade(ctx, poly([(cx + sx * 9, cy - 12), (cx + sx * 10, cy - 2), (cx + sx * 3, cy - 6)]),
                  fur)
        shade(ctx, ellipse(cx, cy, 10, 8.5), fur, highlight=(cx - 5, cy - 4, 2, 1.5))
        px(ctx, cx - 3, cy - 8, cube(3, 3, 3), 2, 3)      # stripes
        px(ctx, cx + 1, cy - 8, cube(3, 3, 3), 2, 3)
        px(ctx, cx - 1, cy + 1, cube(5, 3, 3), 2, 1)
        for sx in (-1, 1):
            line(ctx, cx + sx * 7, cy + 3, cx + sx * 12, cy + 2, cube(2, 2, 2))
            line(ctx, cx + sx * 7, cy + 4, cx + sx * 12, cy + 5, cube(2, 2, 2))
        face_features(ctx, cx, cy - 1, mood, spread=4)
    elif kind == "MECA":
        line(ctx, cx, cy - 9, cx, cy - 14, grey(10))
        shade(ctx, ellipse(cx, cy - 14, 2, 2), cube(5, 2, 2), shadow=False)
        shade(ctx, rrect(cx - 10, cy - 9, 20, 17, 4), cube(3, 4, 5),
              highlight=(cx - 6, cy - 6, 2, 1))
        shade(ctx, rrect(cx - 7, cy - 5, 14, 7, 2), cube(1, 2, 3), shadow=False)
        if mood == "come":
            px(ctx, cx - 5, cy - 3, cube(2, 5, 5), 3, 3)
            px(ctx, cx + 2, cy - 3, cube(2, 5, 5), 3, 3)
        else:
            px(ctx, cx - 5, cy - 2, cube(5, 3, 1), 3, 1)
            px(ctx, cx + 2, cy - 2, cube(5, 3, 1), 3, 1)
        px(ctx, cx - 3, cy + 4, grey(9), 7, 1)
        px(ctx, cx - 12, cy - 3, cube(2, 3, 4), 2, 5)
        px(ctx, cx + 10, cy - 3, cube(2, 3, 4), 2, 5)
    elif kind == "HAM":
        fur = cube(5, 4, 2)
        for sx in (-7, 7):
            shade(ctx, ellipse(cx + sx, cy - 8, 3, 3), fur)
        shade(ctx, ellipse(cx, cy + 1, 13, 9), fur, highlight=(cx - 6, cy - 3, 2, 1.5))
        shade(ctx, ellipse(cx, cy + 4, 7, 4), cube(5, 5, 4), shadow=False)
        px(ctx, cx - 1, cy + 1, cube(5, 3, 3), 2, 1)
        face_features(ctx, cx, cy - 1, mood, spread=4)
        if mood == "come":
            px(ctx, cx - 2, cy + 4, cube(4, 1, 1), 5, 2)   # the big mouth
    elif kind == "PENG":
        shade(ctx, ellipse(cx, cy, 10, 9.5), cube(1, 2, 3))
        shade(ctx, ellipse(cx, cy + 2, 7, 6), cube(5, 5, 5), outline=cube(1, 2, 3), shadow=False)
        face_features(ctx, cx, cy + 1, mood, spread=3)
        shade(ctx, poly([(cx - 2, cy + 3), (cx + 2, cy + 3), (cx, cy + 6)]), cube(5, 4, 0),
              shadow=False)
    elif kind == "DOGY":
        fur = cube(5, 5, 4)
        shade(ctx, ellipse(cx, cy, 10, 9), fur, highlight=(cx - 5, cy - 5, 2, 1.5))
        for sx in (-1, 1):
            shade(ctx, ellipse(cx + sx * 10, cy, 3.5, 7), cube(4, 2, 1))
        shade(ctx, ellipse(cx, cy + 4, 4.5, 3), cube(5, 5, 4), shadow=False)
        px(ctx, cx - 1, cy + 2, INK, 3, 2)
        px(ctx, cx + 3, cy - 6, cube(4, 3, 2), 3, 3)      # a patch
        px(ctx, cx - 5, cy + 8, cube(5, 1, 1), 11, 1)     # collar
        face_features(ctx, cx, cy - 1, mood, spread=4)
        if mood == "come":
            px(ctx, cx, cy + 6, cube(5, 2, 3), 2, 2)       # tongue


def heart(ctx, x, y, colour=cube(5, 2, 3)):
    px(ctx, x, y, colour, 2, 2)
    px(ctx, x + 3, y, colour, 2, 2)
    px(ctx, x, y + 1, colour, 5, 2)
    px(ctx, x + 1, y + 3, colour, 3, 1)
    px(ctx, x + 2, y + 4, colour)
    px(ctx, x + 1, y, WHITE)


def kind_cursor(kind, mood, frame):
    def paint(ctx):
        if mood == "come":
            bob = frame
            head(ctx, kind, 15, 18 - bob, mood)
            heart(ctx, 24 + frame, 3 - frame)
        else:
            shift = -1 if frame == 0 else 1
            head(ctx, kind, 15 + shift, 18, mood)
            # a sweat drop and puffs of "off you go"
            px(ctx, 26, 6, cube(3, 4, 5), 2, 3)
            px(ctx, 27, 5, cube(3, 4, 5))
            px(ctx, 26, 6, WHITE)
            for k in range(3):
                px(ctx, 26 + frame * 2 - k, 14 + 4 * k, grey(20), 4 - k, 1)
    return paint


# number -> (drawing, hot spot)
def all_cursors():
    cursors = {101: (pointing_paw, (7, 0)), 102: (open_paw, (16, 18)),
               103: (holding_paw, (16, 17))}
    for number, (kind, mood, frame) in KIND_CURSORS.items():
        cursors[number] = (kind_cursor(kind, mood, frame), (15, 17))
    return cursors


def build(b):
    out = b.folder(b.out, "Cursors")
    lines = []
    drawn = []
    for number, (paint, (hx, hy)) in sorted(all_cursors().items()):
        drawn.append(b.draw(SIZE, SIZE, paint, os.path.join(out, "%d.png" % number)))
        lines.append("%d %d %d\n" % (number, hx, hy))
    with open(os.path.join(out, "hotspots.txt"), "w") as f:
        f.writelines(lines)
    b.add_sheet("cursors", drawn, 8, SIZE, SIZE)
