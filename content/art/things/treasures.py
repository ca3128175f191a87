"""The built-in treasure package: treasures 128 to 176, each a little object drawn in its
32 x 32 cell. Commoner finds are worth less; the rarest are worth the most.

The treasure window copies a found treasure's image into its cell without the mask, so
each image is a whole white tile with the object on it (and its mask covers the whole
tile, so that a masked drawing shows the same): a transparent corner would show black.
"""

import math
import os

from mkart.palette import INK, WHITE, cube, grey
from mkart.things_draw import ellipse, ellipse_path, line, poly, px, rrect, shade, use

SIZE = 32
# The language packs name the treasure package (text 9300); the file takes that name.
FILE_NAME_TEXT = 9300


def ground(ctx, cx=16, y=27, rx=10):
    ctx.new_path()
    ellipse_path(ctx, cx, y, rx, 2)
    use(ctx, grey(17))
    ctx.fill()


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- families of objects -------------------------------------------------------------

def acorn(fill, cap):
    def paint(ctx):
        ground(ctx, rx=7)
        shade(ctx, ellipse(16, 18, 7, 8.5), fill, highlight=(13, 17, 1.5, 3))
        shade(ctx, rrect(8, 8, 16, 7, 3), cap)
        for x in range(10, 23, 3):
            px(ctx, x, 10, step_(cap, -1), 1, 1)
            px(ctx, x + 1, 12, step_(cap, -1), 1, 1)
        line(ctx, 16, 8, 18, 4, cube(2, 1, 0), 2)
    return paint


def step_(c, d):
    from mkart.palette import step
    return step(c, d)


def pine_cone(ctx):
    ground(ctx, rx=7)
    shade(ctx, poly([(16, 28), (9, 18), (9, 10), (13, 6), (19, 6), (23, 10), (23, 18)]),
          cube(3, 2, 1))
    for row, y in enumerate(range(8, 26, 3)):       # scales, row by row, narrowing downward
        half = max(1, 6 - max(0, row - 2) * 1.3)
        x = 16 - half + (row % 2)
        while x <= 16 + half:
            px(ctx, round(x), y, cube(4, 3, 1), 2, 2)
            px(ctx, round(x), y + 2, cube(2, 1, 0), 2, 1)
            x += 3
    px(ctx, 15, 3, cube(2, 4, 1), 2, 3)             # a needle still on it


def leaf(fill, lobes):
    def paint(ctx):
        ground(ctx, rx=8)
        pts = []
        for i in range(lobes * 2 + 1):
            a = math.pi * i / (lobes * 2)
            r = 11 if i % 2 == 1 else 6
            pts.append((16 + r * math.cos(a + math.pi), 17 - r * math.sin(a + math.pi) - 4))
        pts = [(16, 27)] + [(16 + 11 * math.cos(a) * (1 if i % 2 else 0.6),
                             15 - 11 * math.sin(a) * (1 if i % 2 else 0.6))
                            for i, a in enumerate([math.pi * k / (lobes * 2) for k in range(lobes * 2 + 1)])]
        shade(ctx, poly(pts), fill)
        line(ctx, 16, 26, 16, 7, step_(fill, -1))
        line(ctx, 16, 17, 10, 11, step_(fill, -1))
        line(ctx, 16, 17, 22, 11, step_(fill, -1))
        line(ctx, 16, 27, 16, 29, cube(2, 1, 0))
    return paint


def maple_leaf(ctx):
    ground(ctx, rx=8)
    fill = cube(5, 2, 1)
    shade(ctx, poly(star_points(16, 15, 12, 5.5)), fill, highlight=(12, 11, 1.5, 1.5))
    line(ctx, 16, 27, 16, 11, step_(fill, -1))
    line(ctx, 16, 18, 9, 13, step_(fill, -1))
    line(ctx, 16, 18, 23, 13, step_(fill, -1))
    line(ctx, 16, 20, 16, 28, cube(2, 1, 0))


def clover(fill, leaves):
    def paint(ctx):
        ground(ctx, rx=7)
        line(ctx, 16, 17, 18, 28, cube(1, 3, 1), 2)
        for i in range(leaves):
            a = -math.pi / 2 + i * 2 * math.pi / leaves + (math.pi / 4 if leaves == 4 else 0)
            shade(ctx, ellipse(16 + 4.5 * math.cos(a), 14 + 4.5 * math.sin(a), 5, 5), fill,
                  highlight=(15 + 5 * math.cos(a), 13 + 5 * math.sin(a), 1, 1))
            line(ctx, 16, 14, 16 + 6 * math.cos(a), 14 + 6 * math.sin(a), step_(fill, -1))
        px(ctx, 15, 13, step_(fill, -2), 2, 2)
    return paint


def feather(fill, tip):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, poly([(8, 27), (12, 16), (20, 6), (26, 4), (24, 12), (16, 22)]), fill)
        shade(ctx, poly([(20, 6), (26, 4), (24, 12), (21, 10)]), tip, shadow=False)
        line(ctx, 7, 28, 24, 6, WHITE)
        for i in range(3):
            line(ctx, 12 + 3 * i, 20 - 4 * i, 15 + 3 * i, 21 - 4 * i, step_(fill, -1))
    return paint


def shell_scallop(fill):
    def paint(ctx):
        ground(ctx)
        pts = [(16, 26)] + [(16 + 12 * math.cos(a), 18 - 12 * math.sin(a))
                            for a in [math.pi * k / 10 for k in range(11)]]
        shade(ctx, poly(pts), fill, highlight=(12, 12, 2, 2))
        for k in range(1, 10, 2):
            a = math.pi * k / 10
            line(ctx, 16, 25, 16 + 10 * math.cos(a), 18 - 10 * math.sin(a), step_(fill, -1))
        shade(ctx, rrect(12, 23, 8, 5, 1), fill)
    return paint


def shell_spiral(fill):
    def paint(ctx):
        ground(ctx)
        shade(ctx, ellipse(15, 18, 10, 8), fill, highlight=(11, 14, 2, 2))
        shade(ctx, poly([(22, 14), (28, 22), (20, 25)]), fill)
        ang = 0.0
        r = 7.0
        prev = None
        while r > 1:
            pt = (15 + r * math.cos(ang), 18 + r * 0.8 * math.sin(ang))
            if prev:
                line(ctx, prev[0], prev[1], pt[0], pt[1], step_(fill, -2))
            prev = pt
            ang += 0.5
            r -= 0.35
    return paint


def snail_shell(ctx):
    spiral = shell_spiral(cube(4, 3, 5))
    spiral(ctx)


def pebble(fill, bands):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, ellipse(16, 18, 10, 7.5), fill, highlight=(12, 15, 3, 1.5))
        for y in bands:                  # light bands round the stone
            line(ctx, 8, y + 2, 24, y - 1, step_(fill, 1) if step_(fill, 1) != fill else WHITE)
    return paint


def heart_stone(ctx):
    ground(ctx)
    shade(ctx, poly([(16, 26), (6, 16), (6, 10), (10, 6), (16, 10), (22, 6), (26, 10),
                     (26, 16)]), cube(5, 3, 3), highlight=(10, 11, 2, 2))


def button(fill, holes=4, square=False):
    def paint(ctx):
        ground(ctx, rx=9)
        shape = rrect(6, 7, 20, 20, 5) if square else ellipse(16, 17, 10, 10)
        shade(ctx, shape, fill, highlight=(11, 12, 2, 2))
        ctx.new_path()
        ellipse_path(ctx, 16, 17, 6, 6)
        use(ctx, step_(fill, -1))
        ctx.set_line_width(1)
        ctx.stroke()
        offs = [(-2, -2), (1, -2), (-2, 1), (1, 1)] if holes == 4 else [(-3, -1), (1, -1)]
        for dx, dy in offs:
            px(ctx, 16 + dx, 17 + dy, step_(fill, -2), 2, 2)
    return paint


def marble(fill, swirl):
    def paint(ctx):
        ground(ctx, rx=8)
        shade(ctx, ellipse(16, 17, 9, 9), fill)
        ctx.save()
        ctx.new_path()
        ellipse_path(ctx, 16, 17, 7.5, 7.5)
        ctx.clip()
        ctx.new_path()                   # one curling ribbon of colour through the glass
        ctx.move_to(8, 21)
        ctx.curve_to(12, 12, 18, 24, 24, 13)
        use(ctx, swirl)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.restore()
        px(ctx, 11, 12, WHITE, 3, 2)
        px(ctx, 12, 11, WHITE, 1, 1)
    return paint


def sea_glass(fill, pts):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, poly(pts), fill, highlight=(12, 14, 2, 1.5))
    return paint


def gem(fill):
    def paint(ctx):
        ground(ctx, rx=8)
        shade(ctx, poly([(9, 12), (13, 7), (19, 7), (23, 12), (16, 26)]), fill)
        line(ctx, 9, 12, 23, 12, step_(fill, 1))
        line(ctx, 13, 8, 16, 12, WHITE)
        line(ctx, 16, 12, 16, 24, step_(fill, -1))
        px(ctx, 12, 9, WHITE, 2, 1)
    return paint


def pearl(ctx):
    ground(ctx, rx=11)
    shade(ctx, shell_half_path(), cube(4, 4, 5))
    shade(ctx, ellipse(16, 17, 5, 5), cube(5, 5, 5), outline=grey(15), highlight=(14, 15, 1.5, 1.5))


def shell_half_path():
    return ellipse(16, 20, 12, 6)


def coin(fill, mark):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, ellipse(16, 17, 10, 10), fill, highlight=(11, 12, 2, 2))
        ctx.new_path()
        ellipse_path(ctx, 16, 17, 7, 7)
        use(ctx, step_(fill, -1))
        ctx.set_line_width(1)
        ctx.stroke()
        if mark == "star":
            shade(ctx, poly(star_points(16, 17, 5, 2.2)), step_(fill, 1), shadow=False,
                  outline=step_(fill, -1))
        elif mark == "moss":            # a sprout of two leaves
            line(ctx, 16, 22, 16, 16, step_(fill, -2))
            shade(ctx, ellipse(13, 15, 3, 1.8), step_(fill, 1), outline=step_(fill, -2),
                  shadow=False)
            shade(ctx, ellipse(19, 14, 3, 1.8), step_(fill, 1), outline=step_(fill, -2),
                  shadow=False)
        else:
            px(ctx, 14, 13, step_(fill, -2), 4, 8)
            px(ctx, 15, 14, step_(fill, 1), 2, 6)
    return paint


def key(fill, fancy):
    def paint(ctx):
        ground(ctx, rx=11)
        shade(ctx, rrect(13, 16, 15, 4, 1), fill)
        px(ctx, 22, 20, step_(fill, -2), 2, 4)
        px(ctx, 26, 20, step_(fill, -2), 2, 3)
        px(ctx, 22, 20, fill, 1, 3)
        px(ctx, 26, 20, fill, 1, 2)
        shade(ctx, ellipse(10, 18, 6.5 if fancy else 5.5, 6.5 if fancy else 5.5), fill,
              highlight=(8, 15, 1.5, 1.5))
        ctx.new_path()
        ellipse_path(ctx, 10, 18, 2, 2)
        ctx.set_operator(0)   # punch the bow's hole
        ctx.fill()
        ctx.set_operator(2)
        if fancy:
            shade(ctx, ellipse(10, 11, 2, 2), cube(5, 2, 3), shadow=False)
    return paint


def stamp(paper, picture):
    def paint(ctx):
        ground(ctx, rx=11)
        px(ctx, 6, 5, grey(14), 21, 23)
        px(ctx, 5, 4, paper, 21, 23)
        for x in range(5, 26, 2):      # perforations
            px(ctx, x, 4, (0, 0, 0, 0) and WHITE, 1, 1)
            ctx.set_operator(0)
            ctx.rectangle(x, 4, 1, 1)
            ctx.rectangle(x, 26, 1, 1)
            ctx.fill()
            ctx.set_operator(2)
        for y in range(4, 27, 2):
            ctx.set_operator(0)
            ctx.rectangle(5, y, 1, 1)
            ctx.rectangle(25, y, 1, 1)
            ctx.fill()
            ctx.set_operator(2)
        px(ctx, 8, 7, step_(paper, -1), 15, 17)
        px(ctx, 9, 8, WHITE, 13, 15)
        picture(ctx)
    return paint


def stamp_flower(ctx):
    for a in range(5):
        t = a * 2 * math.pi / 5
        shade(ctx, ellipse(15 + 3 * math.cos(t), 14 + 3 * math.sin(t), 2, 2), cube(5, 3, 4),
              shadow=False)
    px(ctx, 14, 13, cube(5, 5, 1), 2, 2)
    line(ctx, 15, 17, 15, 21, cube(1, 3, 1))


def stamp_bird(ctx):
    shade(ctx, ellipse(15, 15, 4.5, 3.5), cube(2, 3, 5), shadow=False)
    px(ctx, 12, 13, INK)
    px(ctx, 9, 14, cube(5, 3, 0), 2, 1)
    px(ctx, 14, 11, cube(3, 4, 5), 4, 2)
    line(ctx, 11, 21, 20, 21, cube(1, 3, 1))


def stamp_mountain(ctx):
    shade(ctx, poly([(10, 21), (15, 11), (21, 21)]), cube(3, 4, 3), shadow=False)
    px(ctx, 14, 12, WHITE, 3, 2)
    shade(ctx, ellipse(19, 11, 1.5, 1.5), cube(5, 4, 1), shadow=False)


def thimble(ctx):
    ground(ctx, rx=8)
    shade(ctx, rrect(9, 8, 14, 19, 6), grey(17), outline=grey(9), highlight=(12, 12, 1.5, 3))
    for y in range(11, 22, 3):
        for x in range(12 + (y % 2), 21, 3):
            px(ctx, x, y, grey(11))
    px(ctx, 8, 24, grey(12), 16, 3)
    px(ctx, 9, 24, grey(19), 14, 1)


def spool(thread):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, rrect(10, 9, 12, 16, 2), thread, highlight=(13, 12, 1, 4))
        for y in range(11, 24, 2):
            px(ctx, 11, y, step_(thread, -1), 10, 1)
        shade(ctx, rrect(7, 6, 18, 4, 2), cube(4, 3, 1))
        shade(ctx, rrect(7, 24, 18, 4, 2), cube(4, 3, 1))
        line(ctx, 22, 18, 27, 25, thread)
    return paint


def bell(ctx):
    ground(ctx, rx=8)
    shade(ctx, poly([(16, 6), (22, 11), (23, 22), (26, 25), (6, 25), (9, 22), (10, 11)]),
          cube(5, 4, 1), highlight=(13, 12, 1.5, 3))
    shade(ctx, ellipse(16, 26, 3, 2.5), cube(4, 3, 0))
    shade(ctx, ellipse(16, 5, 2.5, 2.5), cube(5, 2, 2), shadow=False)


def ribbon(fill):
    def paint(ctx):
        ground(ctx, rx=10)
        shade(ctx, poly([(16, 16), (5, 9), (4, 22)]), fill)
        shade(ctx, poly([(16, 16), (27, 9), (28, 22)]), fill)
        shade(ctx, poly([(15, 17), (10, 28), (13, 28), (16, 22)]), step_(fill, -1))
        shade(ctx, poly([(17, 17), (22, 28), (19, 28), (16, 22)]), step_(fill, -1))
        shade(ctx, rrect(13, 13, 6, 7, 2), fill, highlight=(15, 15, 1, 1))
    return paint


def badge_star(ctx):
    ground(ctx, rx=9)
    shade(ctx, poly(star_points(16, 16, 12, 5.5)), cube(5, 5, 2), highlight=(13, 12, 2, 2))
    px(ctx, 12, 15, INK, 2, 2)
    px(ctx, 18, 15, INK, 2, 2)
    px(ctx, 15, 19, cube(4, 2, 1), 2, 1)


def whistle(ctx):
    ground(ctx, rx=11)
    shade(ctx, rrect(4, 12, 16, 8, 3), cube(5, 3, 1))
    shade(ctx, ellipse(20, 19, 7, 7), cube(5, 3, 1), highlight=(18, 16, 1.5, 1.5))
    px(ctx, 9, 12, step_(cube(5, 3, 1), -2), 3, 3)
    line(ctx, 24, 13, 28, 8, grey(13))


def teacup(ctx):
    ground(ctx, rx=12)
    px(ctx, 4, 24, cube(5, 5, 5), 24, 3)
    px(ctx, 4, 26, grey(16), 24, 1)
    shade(ctx, poly([(6, 10), (24, 10), (21, 24), (9, 24)]), cube(5, 5, 5), outline=grey(14))
    ctx.new_path()
    ellipse_path(ctx, 25, 15, 3.5, 3.5)
    use(ctx, grey(14))
    ctx.set_line_width(2)
    ctx.stroke()
    px(ctx, 7, 11, cube(4, 2, 1), 16, 2)
    for x in (10, 14, 18):
        shade(ctx, ellipse(x, 18, 1.5, 1.5), cube(5, 3, 4), shadow=False)


def pencil(ctx):
    ground(ctx, rx=11)
    shade(ctx, poly([(6, 22), (20, 8), (25, 13), (11, 27)]), cube(5, 5, 2))
    shade(ctx, poly([(20, 8), (23, 5), (28, 10), (25, 13)]), cube(5, 3, 4))
    shade(ctx, poly([(6, 22), (11, 27), (4, 29)]), cube(5, 4, 3), shadow=False)
    px(ctx, 4, 28, INK, 2, 1)


def crayon(fill):
    def paint(ctx):
        ground(ctx, rx=11)
        shade(ctx, rrect(6, 13, 18, 8, 2), fill)
        shade(ctx, poly([(23, 13), (29, 17), (23, 21)]), fill)
        px(ctx, 10, 14, WHITE, 10, 6)
        px(ctx, 11, 15, fill, 8, 4)
    return paint


def eraser(ctx):
    ground(ctx)
    shade(ctx, poly([(16, 26), (6, 16), (6, 10), (10, 6), (16, 10), (22, 6), (26, 10),
                     (26, 16)]), cube(5, 4, 4), highlight=(10, 11, 2, 2))
    px(ctx, 12, 15, INK, 1, 2)
    px(ctx, 19, 15, INK, 1, 2)
    px(ctx, 15, 18, cube(5, 2, 2), 2, 1)


def yarn(fill):
    def paint(ctx):
        ground(ctx, rx=9)
        shade(ctx, ellipse(16, 17, 10, 10), fill, highlight=(12, 12, 2, 2))
        for k in range(-2, 3):
            line(ctx, 9, 17 + 3 * k, 23, 13 + 3 * k, step_(fill, -1))
        line(ctx, 24, 22, 29, 27, fill)
    return paint


def bottle_cap(fill):
    def paint(ctx):
        ground(ctx, rx=9)
        pts = []
        for i in range(24):
            r = 10 if i % 2 == 0 else 8.5
            a = i * math.pi / 12
            pts.append((16 + r * math.cos(a), 17 + r * math.sin(a)))
        shade(ctx, poly(pts), fill)
        shade(ctx, ellipse(16, 17, 6, 6), step_(fill, 1), shadow=False, highlight=(14, 15, 1, 1))
    return paint


def pocket_watch(ctx):
    ground(ctx, rx=10)
    ctx.new_path()
    ellipse_path(ctx, 16, 5, 3, 3)
    use(ctx, cube(4, 3, 1))
    ctx.set_line_width(1.5)
    ctx.stroke()
    shade(ctx, ellipse(16, 18, 10, 10), cube(5, 4, 1), highlight=(11, 13, 2, 2))
    shade(ctx, ellipse(16, 18, 7.5, 7.5), cube(5, 5, 4), outline=cube(3, 2, 0), shadow=False)
    line(ctx, 16, 18, 16, 13, INK)
    line(ctx, 16, 18, 20, 18, INK)
    for a in range(12):
        t = a * math.pi / 6
        px(ctx, round(16 + 6 * math.cos(t)), round(18 + 6 * math.sin(t)), grey(12))


def locket(ctx):
    ground(ctx, rx=8)
    line(ctx, 8, 3, 16, 10, cube(5, 4, 1))
    line(ctx, 24, 3, 16, 10, cube(5, 4, 1))
    shade(ctx, poly([(16, 27), (7, 18), (7, 13), (11, 9), (16, 12), (21, 9), (25, 13), (25, 18)]),
          cube(5, 4, 1), highlight=(11, 13, 1.5, 1.5))
    shade(ctx, ellipse(16, 17, 3, 3), cube(5, 2, 3), shadow=False)


def crystal(fill):
    def paint(ctx):
        ground(ctx, rx=10)
        for dx, h, w in ((-6, 12, 5), (6, 10, 5), (0, 18, 7)):
            cx = 16 + dx
            shade(ctx, poly([(cx - w / 2, 26), (cx - w / 2, 26 - h), (cx, 26 - h - 4),
                             (cx + w / 2, 26 - h), (cx + w / 2, 26)]), fill)
            line(ctx, cx - 1, 25, cx - 1, 27 - h, step_(fill, 1))
    return paint


def meteor_stone(ctx):
    ground(ctx, rx=9)
    shade(ctx, ellipse(16, 19, 9, 7.5), cube(3, 3, 5), highlight=(12, 16, 2.5, 1.5))
    for x, y in ((13, 20), (19, 18), (16, 23), (20, 22)):
        px(ctx, x, y, WHITE)
    shade(ctx, poly(star_points(17, 19, 3.5, 1.5)), cube(5, 5, 3), shadow=False)
    for x, y in ((25, 6), (7, 9)):         # a twinkle beside it
        px(ctx, x - 1, y, cube(5, 5, 2), 3, 1)
        px(ctx, x, y - 1, cube(5, 5, 2), 1, 3)


def tiny_crown(ctx):
    ground(ctx, rx=11)
    shade(ctx, poly([(5, 24), (5, 10), (10, 16), (16, 7), (22, 16), (27, 10), (27, 24)]),
          cube(5, 4, 1), highlight=(9, 19, 1.5, 1.5))
    for x, c in ((10, cube(5, 1, 2)), (16, cube(2, 3, 5)), (22, cube(1, 4, 2))):
        px(ctx, x - 1, 19, c, 3, 3)
    px(ctx, 5, 22, cube(4, 3, 0), 23, 2)


# number, name, value, rarity (numerator, denominator), drawing
TREASURES = [
    (128, "Acorn", 5, (1, 2), acorn(cube(4, 3, 1), cube(3, 2, 1))),
    (129, "Pine cone", 5, (1, 2), pine_cone),
    (130, "Maple leaf", 5, (1, 2), maple_leaf),
    (131, "Green leaf", 4, (1, 2), leaf(cube(2, 4, 1), 2)),
    (132, "Clover", 6, (1, 2), clover(cube(2, 4, 2), 3)),
    (133, "Blue feather", 10, (1, 3), feather(cube(3, 4, 5), cube(2, 3, 5))),
    (134, "White feather", 8, (1, 3), feather(cube(5, 5, 5), cube(4, 4, 4))),
    (135, "Round pebble", 3, (1, 2), pebble(grey(16), ())),
    (136, "Striped pebble", 8, (1, 3), pebble(cube(4, 3, 3), (16, 20))),
    (137, "Heart stone", 30, (1, 8), heart_stone),
    (138, "Scallop shell", 12, (1, 3), shell_scallop(cube(5, 4, 3))),
    (139, "Pink shell", 15, (1, 4), shell_scallop(cube(5, 3, 4))),
    (140, "Spiral shell", 14, (1, 4), shell_spiral(cube(5, 4, 2))),
    (141, "Snail shell", 10, (1, 3), snail_shell),
    (142, "Red button", 6, (1, 2), button(cube(5, 2, 2))),
    (143, "Blue button", 6, (1, 2), button(cube(2, 3, 5), holes=2)),
    (144, "Square button", 9, (1, 3), button(cube(3, 4, 2), square=True)),
    (145, "Brown button", 5, (1, 2), button(cube(3, 2, 1), holes=2)),
    (146, "Blue marble", 12, (1, 3), marble(cube(2, 3, 5), cube(4, 5, 5))),
    (147, "Green marble", 12, (1, 3), marble(cube(2, 4, 2), cube(4, 5, 3))),
    (148, "Cat's-eye marble", 25, (1, 6), marble(cube(4, 5, 5), cube(5, 3, 1))),
    (149, "Green sea glass", 18, (1, 5),
     sea_glass(cube(3, 5, 3), [(7, 16), (13, 10), (24, 12), (25, 21), (14, 25)])),
    (150, "Blue sea glass", 22, (1, 6),
     sea_glass(cube(3, 4, 5), [(8, 13), (20, 9), (26, 17), (18, 25), (9, 22)])),
    (151, "Bottle cap", 4, (1, 2), bottle_cap(cube(5, 2, 2))),
    (152, "Flower stamp", 20, (1, 5), stamp(cube(5, 4, 4), stamp_flower)),
    (153, "Bird stamp", 24, (1, 6), stamp(cube(4, 5, 5), stamp_bird)),
    (154, "Mountain stamp", 28, (1, 7), stamp(cube(5, 5, 4), stamp_mountain)),
    (155, "Thimble", 16, (1, 4), thimble),
    (156, "Spool of thread", 14, (1, 4), spool(cube(5, 3, 3))),
    (157, "Little bell", 22, (1, 5), bell),
    (158, "Ribbon bow", 15, (1, 4), ribbon(cube(5, 3, 4))),
    (159, "Star badge", 30, (1, 8), badge_star),
    (160, "Whistle", 18, (1, 5), whistle),
    (161, "Tiny teacup", 35, (1, 9), teacup),
    (162, "Pencil stub", 7, (1, 3), pencil),
    (163, "Blue crayon", 7, (1, 3), crayon(cube(2, 3, 5))),
    (164, "Heart eraser", 12, (1, 4), eraser),
    (165, "Ball of yarn", 10, (1, 3), yarn(cube(4, 3, 5))),
    (166, "Copper coin", 20, (1, 5), coin(cube(4, 2, 1), "moss")),
    (167, "Silver coin", 60, (1, 12), coin(grey(18), "star")),
    (168, "Brass key", 40, (1, 10), key(cube(5, 4, 1), False)),
    (169, "Silver key", 70, (1, 14), key(grey(18), True)),
    (170, "Pearl", 120, (1, 20), pearl),
    (171, "Ruby", 150, (1, 25), gem(cube(5, 1, 2))),
    (172, "Amethyst crystal", 100, (1, 18), crystal(cube(4, 3, 5))),
    (173, "Pocket watch", 180, (1, 30), pocket_watch),
    (174, "Golden locket", 200, (1, 32), locket),
    (175, "Star stone", 250, (1, 40), meteor_stone),
    (176, "Tiny crown", 300, (1, 50), tiny_crown),
]

def on_white_tile(paint):
    def tile(ctx):
        from mkart.things_draw import new

        thing, thing_ctx = new(SIZE, SIZE)
        paint(thing_ctx)
        use(ctx, WHITE)
        ctx.paint()
        ctx.set_source_surface(thing, 0, 0)
        ctx.paint()
    return tile


def build(b):
    src = b.folder(b.work, "treasures")
    entries = []
    drawn = []
    for number, name, value, rarity, paint in TREASURES:
        picture = "%d.png" % number
        drawn.append(b.draw(SIZE, SIZE, on_white_tile(paint), os.path.join(src, picture)))
        entries.append({"number": number, "name": name, "value": value,
                        "rarity": list(rarity), "found": False, "picture": picture})
    manifest = {"kind": "treasure", "header": {"number": 3001, "name": "Treasures"},
                "treasures": entries}
    b.pack("treasure", src, manifest, "Treasures", b.text(FILE_NAME_TEXT))
    b.add_sheet("treasures", drawn, 7, SIZE, SIZE)
