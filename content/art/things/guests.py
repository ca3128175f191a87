"""The built-in extra guests, seen through the room's window: a snail resting on the sill
(for owners not yet close to their pet), a butterfly fluttering past (a middling bond)
and a bluebird hopping along the sill (a close one).

The window is the hole in the left wall of every built-in room: from x 44 to 108, its
bottom edge falling from y 98 to y 66 as it runs to the right (the wall is seen at an
angle), 52 pixels high. A guest is drawn behind the room, so only what lies inside the
hole shows; the places below keep each guest inside it.
"""

import math
import os

from mkart.palette import INK, WHITE, cube, grey
from mkart.things_draw import ellipse, line, poly, px, shade

WIN_X0, WIN_X1 = 44, 108


def sill_y(x):
    """The bottom edge of the window hole at column x."""
    return 160 - x / 2 - 40


def snail(phase):
    def paint(ctx):
        stretch = (0, 1)[phase]
        body = cube(4, 4, 3)
        shade(ctx, poly([(1, 13), (4, 9), (14 + stretch, 9), (17 + stretch, 12), (17 + stretch, 14),
                         (1, 14)]), body)
        line(ctx, 14 + stretch, 9, 15 + stretch, 5, step(body, -1))
        line(ctx, 16 + stretch, 9, 18 + stretch, 5, step(body, -1))
        px(ctx, 15 + stretch, 4, INK)
        px(ctx, 18 + stretch, 4, INK)
        shade(ctx, ellipse(8, 7, 6, 6), cube(5, 4, 2), highlight=(6, 4, 1.5, 1))
        prev = None
        for a in range(0, 14):        # the spiral of the shell
            r = 4.2 - a * 0.28
            t = a * 0.75
            pt = (8 + r * math.cos(t), 7.5 + r * math.sin(t))
            if prev:
                line(ctx, prev[0], prev[1], pt[0], pt[1], cube(4, 2, 1))
            prev = pt
        px(ctx, 16 + stretch, 10, INK)
        px(ctx, 15 + stretch, 12, cube(5, 3, 3))
    return paint


def step(c, d):
    from mkart.palette import step as s
    return s(c, d)


def butterfly(phase):
    def paint(ctx):
        wing = cube(5, 3, 4)
        spread = (5, 2)[phase]
        shade(ctx, ellipse(6 - spread / 2, 4, spread, 3.5), wing, shadow=False)
        shade(ctx, ellipse(6 + spread / 2 + 1, 4, spread, 3.5), wing, shadow=False)
        shade(ctx, ellipse(6 - spread / 2 + 1, 8, spread * 0.7, 2.5), cube(5, 4, 2), shadow=False)
        shade(ctx, ellipse(6 + spread / 2, 8, spread * 0.7, 2.5), cube(5, 4, 2), shadow=False)
        px(ctx, 6, 2, cube(1, 1, 2), 1, 9)
        px(ctx, 5, 0, cube(1, 1, 2))
        px(ctx, 7, 0, cube(1, 1, 2))
    return paint


def bird(phase):
    def paint(ctx):
        lift = (0, 2, 0)[phase]
        body = cube(2, 3, 5)
        shade(ctx, ellipse(8, 10 - lift, 6, 4.5), body, highlight=(6, 8 - lift, 1.5, 1))
        shade(ctx, ellipse(11, 6 - lift, 3.5, 3.5), body)
        shade(ctx, ellipse(8, 11 - lift, 3.5, 2.5), cube(5, 4, 3), shadow=False)   # breast
        shade(ctx, poly([(2, 8 - lift), (0, 5 - lift), (4, 8 - lift)]), body, shadow=False)
        px(ctx, 14, 6 - lift, cube(5, 4, 1), 2, 1)      # beak
        px(ctx, 11, 5 - lift, INK)
        px(ctx, 12, 7 - lift, cube(5, 3, 3))
        wing_y = 8 - lift + (1 if phase == 1 else 0)
        shade(ctx, ellipse(6, wing_y, 3, 2), step(body, -1), shadow=False)
        if lift == 0:
            px(ctx, 7, 14, cube(4, 2, 1), 1, 2)
            px(ctx, 9, 14, cube(4, 2, 1), 1, 2)
        if phase == 2:     # singing
            px(ctx, 15, 1, WHITE)
            px(ctx, 14, 2, grey(20))
    return paint


def snail_guest():
    x, y = 60, 68
    return {"file": "Snail.pxr", "name": "Snail", "kind_code": "SNAI", "class": -1, "motion": 0,
            "size": (18, 15), "x": x, "y": y, "frames": [snail(0), snail(0), snail(1), snail(1)]}


def butterfly_guest():
    points = []
    for i in range(10):
        x = 40 + i * 7
        y = sill_y(x) - 30 + round(6 * math.sin(i * 1.3))
        points.append([0, x, int(y), 12, 12])
    return {"file": "Butterfly.pxr", "name": "Butterfly", "kind_code": "BFLY", "class": 0,
            "motion": 4, "duration_ms": 10000, "path": points, "size": (12, 12),
            "x": points[0][1], "y": points[0][2], "frames": [butterfly(0), butterfly(1)]}


def bird_guest():
    points = []
    for i, x in enumerate((40, 50, 60, 60, 60, 72, 84, 96, 108)):
        points.append([0, x, int(sill_y(x + 12)) - 16, 16, 16])
    return {"file": "Bluebird.pxr", "name": "Bluebird", "kind_code": "BIRD", "class": 1,
            "motion": 4, "duration_ms": 9000, "path": points, "size": (16, 16),
            "x": points[0][1], "y": points[0][2], "frames": [bird(0), bird(1), bird(2)]}


GUESTS = [snail_guest, butterfly_guest, bird_guest]


def build(b):
    for make in GUESTS:
        g = make()
        w, h = g["size"]
        src = b.folder(b.work, "guests", g["name"].lower())
        names, drawn = [], []
        for i, paint in enumerate(g["frames"]):
            name = "f%d.png" % i
            drawn.append(b.draw(w, h, paint, os.path.join(src, name)))
            names.append(name)
        guest = {"name": g["name"], "kind_code": g["kind_code"], "class": g["class"],
                 "motion": g["motion"], "x": g["x"], "y": g["y"], "width": w, "height": h,
                 "frames": names}
        if g["motion"] == 4:
            guest["duration_ms"] = g["duration_ms"]
            guest["path"] = g["path"]
        b.pack("guest", src, {"kind": "guest", "guest": guest}, "Extra Guest", g["file"])
        b.add_sheet("guests", drawn + [b.blank(w, h)] * (4 - len(drawn)), 4, 18, 16)
        b.add_sheet("guests-window", [window_preview(g, drawn)], 3, 128, 112)


def window_preview(g, surfaces):
    """For the sheets: the guest's places seen through the window hole (wall around it)."""
    import cairo

    from mkart.things_draw import new

    surface, ctx = new(128, 112)
    ctx.translate(-20, 0)
    px(ctx, 0, 0, cube(4, 3, 2), 200, 200)
    hole = [(WIN_X0, sill_y(WIN_X0) - 52), (WIN_X1, sill_y(WIN_X1) - 52),
            (WIN_X1, sill_y(WIN_X1)), (WIN_X0, sill_y(WIN_X0))]
    ctx.new_path()
    for i, p in enumerate(hole):
        (ctx.move_to if i == 0 else ctx.line_to)(*p)
    ctx.close_path()
    ctx.clip()
    px(ctx, 0, 0, cube(4, 5, 5), 200, 200)
    places = g["path"] if g["motion"] == 4 else [[0, g["x"], g["y"], 0, 0]]
    for i, point in enumerate(places):
        frame = surfaces[i % len(surfaces)]
        ctx.set_source_surface(frame, point[1], point[2])
        ctx.get_source().set_filter(cairo.FILTER_NEAREST)
        ctx.paint()
    return surface
