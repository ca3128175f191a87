"""The twenty pictures of a room, drawn for one theme."""

import math

from mkart.palette import cube, grey, step, INK, WHITE, BLUSH
from mkart.rooms_layer import Layer

from layout import (PLACES, floor_y, WINDOW_HOLE, DOOR_HOLE, DOOR_X0, DOOR_X1, DOOR_H,
                    VIEW_W, VIEW_H, WIN_X0, WIN_X1, win_top, win_bottom)

SKY = cube(3, 4, 5)
SKY_HIGH = cube(2, 4, 5)
CLOUD = cube(5, 5, 5)
SUN = cube(5, 5, 2)
NIGHT_SKY = cube(1, 2, 4)   # the day sky after night()
STAR = cube(5, 5, 3)


def local(index):
    x, y, w, h = PLACES[index]
    return Layer(w, h), x, y


# Scenes through the window and the doorway ---------------------------------------------
# A scene is drawn "straight" (horizon level) in a w x h layer; the window view then
# slants it to follow the wall.

def _hills(L, y0, colour, w, bumps):
    pts = [(0, L.h)]
    for i in range(w + 1):
        pts.append((i, y0 - bumps * math.sin(i / w * math.pi * 2 + 0.6)))
    pts.append((w, L.h))
    L.poly(pts, colour)


def _pine(L, x, y, h, colour):
    L.rect(x - 1, y - 2, 2, 3, cube(2, 1, 0))
    for i in range(3):
        top = y - h + i * h // 3
        half = 2 + i * 2
        L.poly([(x, top - 1), (x + half, top + h // 3 + 1), (x - half, top + h // 3 + 1)],
               colour)
        L.line(x - half + 1, top + h // 3, x, top, step(colour, 1))


def _cloud(L, x, y, colour=CLOUD):
    L.ellipse(x, y, 5, 3, colour)
    L.ellipse(x + 5, y - 1, 4, 3, colour)
    L.ellipse(x - 5, y + 1, 4, 2, colour)


def _house(L, x, y, w, h, roof, wall):
    L.rect(x, y, w, h, wall)
    L.poly([(x - 2, y), (x + w // 2, y - h // 2 - 2), (x + w + 2, y)], roof)
    L.rect(x + w // 2 - 1, y + 3, 3, 3, cube(5, 5, 3))


def scene(theme, w, h, horizon, dark=False):
    """The kind's landscape, w x h, the far ground starting at `horizon`; `dark` leaves
    the sun out (night() then darkens the rest)."""
    L = Layer(w, h)
    view = theme["view"]
    L.rect(0, 0, w, h, SKY)
    L.rect(0, 0, w, max(2, horizon // 3), SKY_HIGH)
    if view != "workshop" and not dark:
        L.ellipse(w - 12, 8, 4, 4, SUN)
    _cloud(L, 14, 10)
    _cloud(L, w - 26, horizon - 12)
    g = theme["ground"]
    if view == "forest":
        _hills(L, horizon, cube(2, 3, 2), w, 3)
        for i, x in enumerate(range(3, w, 9)):
            _pine(L, x, horizon + 6 + (i % 2) * 5, 14 + (i % 3) * 3, cube(1, 3, 1))
        L.rect(0, horizon + 14, w, h, g)
        for i, x in enumerate(range(6, w, 13)):
            _pine(L, x, horizon + 26 + (i % 2) * 4, 18, cube(1, 2, 1))
    elif view == "rooftops":
        roofs = [cube(4, 2, 1), cube(3, 2, 3), cube(4, 3, 2), cube(2, 3, 3)]
        for i, x in enumerate(range(-2, w, 14)):
            _house(L, x, horizon + 2 + (i % 2) * 4, 12, 30, roofs[i % 4], cube(4, 4, 4))
        L.rect(0, horizon + 22, w, h, cube(3, 3, 3))
        for i, x in enumerate(range(4, w, 18)):
            _house(L, x, horizon + 26, 14, 30, roofs[(i + 2) % 4], cube(5, 4, 3))
    elif view == "pond":
        _hills(L, horizon, cube(2, 4, 2), w, 2)
        for x in range(2, w, 7):
            L.ellipse(x, horizon, 4, 5, cube(1, 3, 1))
        L.rect(0, horizon + 4, w, h, g)
        L.ellipse(w // 2, horizon + 22, w // 2 + 6, 12, cube(2, 4, 5))
        L.ellipse(w // 2 - 4, horizon + 20, w // 3, 5, cube(3, 5, 5))
        for x, y in ((14, horizon + 20), (38, horizon + 26), (50, horizon + 18)):
            L.ellipse(x, y, 4, 2, cube(2, 4, 1))
            L.px(x + 1, y - 1, cube(5, 4, 4))
        for x in (3, 6, w - 5):
            L.rect(x, horizon + 8, 1, 12, cube(2, 3, 1))
            L.rect(x, horizon + 8, 1, 3, cube(3, 2, 1))
    elif view == "meadow":
        _hills(L, horizon, cube(3, 4, 2), w, 4)
        L.rect(0, horizon + 8, w, h, g)
        _hills(L, horizon + 10, cube(2, 4, 1), w, -3)
        cols = [cube(5, 3, 4), cube(5, 5, 2), WHITE, cube(4, 3, 5)]
        for i in range(26):
            x = (i * 23) % w
            y = horizon + 12 + (i * 7) % (h - horizon - 12)
            L.px(x, y, cols[i % 4])
            L.px(x, y + 1, cube(1, 3, 1))
    elif view == "workshop":
        L.rect(0, 0, w, h, cube(4, 4, 5))
        _cloud(L, 20, 12, cube(4, 4, 4))
        _cloud(L, 46, 20, cube(4, 4, 4))
        L.rect(8, horizon - 18, 5, 22, cube(3, 2, 2))
        L.rect(36, horizon - 10, 20, 14, cube(3, 3, 3))
        L.poly([(36, horizon - 10), (41, horizon - 16), (46, horizon - 10), (51, horizon - 16),
                (56, horizon - 10)], cube(3, 3, 3))
        L.rect(0, horizon, w, 8, cube(2, 3, 3))
        L.ellipse(24, horizon - 4, 8, 8, cube(4, 4, 1))
        L.ellipse(24, horizon - 4, 3, 3, cube(2, 3, 3))
        for a in range(8):
            L.rect(24 + 8 * math.cos(a * 0.785) - 1, horizon - 4 + 8 * math.sin(a * 0.785) - 1,
                   3, 3, cube(4, 4, 1))
        L.rect(0, horizon + 8, w, h, g)
        for x in range(0, w, 8):
            L.rect(x, horizon + 14, 6, 2, cube(3, 3, 3))
        L.ellipse(10, horizon - 24, 4, 3, cube(5, 5, 5))
        L.ellipse(14, horizon - 30, 5, 3, cube(5, 5, 5))
    elif view == "sunflowers":
        _hills(L, horizon, cube(3, 4, 1), w, 2)
        L.rect(0, horizon + 4, w, h, g)
        for row, (y0, size) in enumerate(((horizon + 6, 2), (horizon + 18, 3),
                                          (horizon + 34, 4))):
            for i, x in enumerate(range(row * 3, w, 6 + row * 3)):
                y = y0 + (i % 2) * 2
                L.rect(x, y, 1, size * 4, cube(2, 3, 1))
                L.ellipse(x + 0.5, y, size + 1, size + 1, cube(5, 4, 0))
                L.ellipse(x + 0.5, y, size - 1, size - 1, cube(3, 2, 0))
    elif view == "ice":
        L.rect(0, horizon, w, h, cube(2, 3, 5))
        for x, y, s in ((10, horizon + 2, 7), (44, horizon + 4, 10), (28, horizon + 12, 5)):
            L.poly([(x - s, y), (x - s // 2, y - s), (x + 1, y - s - 2), (x + s, y)],
                   WHITE)
            L.poly([(x + 1, y - s - 2), (x + s, y), (x + 2, y)], cube(4, 5, 5))
        for x in range(3, w, 11):
            L.rect(x, horizon + 20 + x % 3, 4, 1, cube(3, 4, 5))
        L.ellipse(w // 2, h + 10, w, 22, g)
    elif view == "seaside":
        L.rect(0, horizon, w, h, cube(1, 3, 5))
        for x in range(2, w, 9):
            L.rect(x, horizon + 4 + x % 4, 5, 1, cube(3, 4, 5))
        L.poly([(36, horizon - 1), (44, horizon - 1), (42, horizon + 1), (38, horizon + 1)],
               cube(4, 2, 1))
        L.poly([(40, horizon - 12), (40, horizon - 2), (47, horizon - 2)], WHITE)
        L.rect(6, horizon - 16, 4, 16, WHITE)
        L.rect(6, horizon - 12, 4, 3, cube(5, 2, 2))
        L.rect(6, horizon - 19, 4, 3, cube(5, 5, 2))
        L.poly([(0, h), (0, horizon + 16), (w, horizon + 24), (w, h)], g)
        L.ellipse(48, horizon + 30, 4, 2, cube(5, 3, 3))
    return L


def night(layer):
    """The same picture after dark: every colour sinks toward blue."""
    rows = layer.pixels()
    for y, row in enumerate(rows):
        for x, (r, g, b, a) in enumerate(row):
            if a < 128:
                continue
            lv = [min(range(6), key=lambda i: abs(i * 51 - v)) for v in (r, g, b)]
            c = (max(0, lv[0] - 2), max(0, lv[1] - 2), max(1 if lv[2] else 0, lv[2] - 1))
            layer.px(x, y, cube(*c))


def moon(L, x, y):
    L.ellipse(x, y, 4, 4, cube(5, 5, 4))
    L.ellipse(x + 2, y - 1, 3, 3, NIGHT_SKY)


def stars(L, y_max, seed):
    for i in range(14):
        x = (seed * 7 + i * 29) % L.w
        y = (seed * 3 + i * 17) % max(1, y_max)
        L.px(x, y, STAR if i % 3 else WHITE)


def lit_windows(theme, L, horizon):
    if theme["view"] == "rooftops":
        for i, x in enumerate(range(-2, L.w, 14)):
            L.rect(x + 5, horizon + 5 + (i % 2) * 4, 3, 3, cube(5, 5, 2))
        for i, x in enumerate(range(4, L.w, 18)):
            L.rect(x + 6, horizon + 29, 3, 3, cube(5, 4, 1))
    if theme["view"] == "seaside":
        L.rect(6, horizon - 19, 4, 3, cube(5, 5, 3))
        L.poly([(10, horizon - 18), (24, horizon - 22), (24, horizon - 14)], cube(3, 3, 2))
    if theme["view"] == "workshop":
        L.rect(40, horizon - 7, 3, 3, cube(5, 5, 2))
        L.rect(48, horizon - 7, 3, 3, cube(5, 5, 2))


def slant(straight, w, h):
    """The straight scene slanted along the left wall (rises half a pixel per column)."""
    L = Layer(w, h)
    L.rect(0, 0, w, h, SKY)
    for x in range(w):
        dy = win_top(WIN_X0 + x) - PLACES[0][1]
        L.ctx.save()
        L.ctx.rectangle(x, 0, 1, h)
        L.ctx.clip()
        L.ctx.set_source_surface(straight.surface, 0, int(math.floor(dy)))
        L.ctx.paint()
        L.ctx.restore()
    return L


def window_views(theme):
    sh = int(win_bottom(WIN_X0) - win_top(WIN_X0)) + 2
    day = scene(theme, VIEW_W, sh, 24)
    dark = scene(theme, VIEW_W, sh, 24, dark=True)
    night(dark)
    stars(dark, 20, len(theme["kind"]))
    moon(dark, 30, 8)
    lit_windows(theme, dark, 24)
    return slant(day, VIEW_W, VIEW_H), slant(dark, VIEW_W, VIEW_H), mail_run_view(theme)


def _flying_letter(L, x, y):
    """An envelope on little wings."""
    for wx, d in ((x - 3, -1), (x + 10, 1)):
        L.poly([(wx + (3 if d < 0 else 0), y + 2), (wx + (0 if d < 0 else 3), y - 2),
                (wx + (0 if d < 0 else 3), y + 3)], cube(4, 5, 5))
    L.rect(x, y, 10, 7, grey(16))
    L.rect(x + 1, y + 1, 8, 5, WHITE)
    L.line(x + 1, y + 1, x + 5, y + 4, grey(15))
    L.line(x + 8, y + 1, x + 5, y + 4, grey(15))
    L.px(x + 7, y + 4, cube(5, 2, 2))


def mail_run_view(theme):
    """Sky with letters flying by; wraps around seamlessly, since it scrolls endlessly."""
    w, h = VIEW_W, VIEW_H
    L = Layer(w, h)
    L.rect(0, 0, w, h, SKY)
    for dx in (-w, 0, w):
        for x, y in ((4, 12), (40, 30), (20, 50), (52, 62), (10, 76)):
            L.rect(x + dx, y, 6, 1, cube(4, 5, 5))
        _cloud(L, 10 + dx, 40)
        _cloud(L, 44 + dx, 66)
        _cloud(L, 30 + dx, 20)
        for x, y in ((6, 54), (26, 30), (48, 44), (38, 74), (52, 12)):
            _flying_letter(L, x + dx, y)
    return L


def outside(theme, is_night):
    """What shows through the open doorway: the landscape, stones leading away."""
    L, X, Y = local(3)
    horizon = 52
    L.paste(scene(theme, L.w, L.h, horizon, dark=is_night), 0, 0)
    # Stepping stones leading away from the threshold.
    for x, y, rx, ry in ((26, 93, 6, 2.5), (28, 81, 5, 2), (29, 71, 4, 1.5), (30, 63, 3, 1)):
        L.ellipse(x, y + 1, rx, ry, step(theme["path"], -1))
        L.ellipse(x, y, rx, ry, theme["path"])
    L.ellipse(44, horizon + 20, 6, 4, cube(1, 3, 1))
    L.ellipse(43, horizon + 19, 3, 2, cube(2, 4, 1))
    L.px(42, horizon + 17, cube(5, 3, 4))
    L.px(46, horizon + 18, cube(5, 5, 3))
    if is_night:
        night(L)
        stars(L, 40, 3)
        moon(L, 36, 14)
    return L


# The room itself -----------------------------------------------------------------------

LEFT_WALL = [(0, 0), (160, 0), (160, 80), (0, 160)]
RIGHT_WALL = [(160, 0), (320, 0), (320, 160), (160, 80)]
FLOOR = [(0, 160), (160, 80), (320, 160), (320, 240), (0, 240)]
WAINS = 34


def _motif(L, kind, x, y, c):
    if kind == "leaf":
        L.poly([(x, y - 3), (x + 2, y), (x, y + 2), (x - 2, y)], c)
        L.px(x, y + 3, step(c, -1))
    elif kind == "dots":
        L.rect(x - 1, y - 1, 3, 3, c)
        L.px(x - 1, y - 1, step(c, 1))
    elif kind == "hearts":
        L.rect(x - 2, y - 1, 2, 2, c)
        L.rect(x + 1, y - 1, 2, 2, c)
        L.rect(x - 1, y, 3, 2, c)
        L.px(x, y + 2, c)
    elif kind == "seeds":
        L.ellipse(x, y, 1.5, 2.5, c)
        L.px(x, y - 1, step(c, 1))
    elif kind == "snow":
        L.line(x - 2, y, x + 2, y, c)
        L.line(x, y - 2, x, y + 2, c)
        L.px(x - 1, y - 1, c)
        L.px(x + 1, y + 1, c)
        L.px(x + 1, y - 1, c)
        L.px(x - 1, y + 1, c)
    elif kind == "bones":
        L.line(x - 2, y, x + 2, y, c)
        for dx in (-3, 3):
            L.px(x + dx, y - 1, c)
            L.px(x + dx, y + 1, c)
    elif kind == "panels":
        L.px(x, y, c)
        L.px(x + 1, y, step(c, 2))


def draw_wall(L, theme, poly, left):
    L.poly(poly, theme["wall"])
    L.clip_poly(poly)
    x_range = range(0, 160) if left else range(160, 320)
    if theme["pattern"] == "stripes":
        for x in x_range:
            if (x // 6) % 2 == 0:
                L.rect(x, 0, 1, 200, theme["pat"])
    elif theme["pattern"] == "panels":
        for x in range(x_range.start, x_range.stop, 32):
            L.rect(x, 0, 1, 200, theme["pat"])
            for hgt in range(WAINS + 12, 200, 24):
                for xx in (x + 4, x + 27):
                    _motif(L, "panels", xx, floor_y(xx) - hgt, theme["pat"])
        for hgt in range(WAINS + 24, 200, 48):
            pts = [(x, floor_y(x) - hgt) for x in (x_range.start, x_range.stop - 1)]
            L.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], theme["pat"])
    else:
        for row, hgt in enumerate(range(WAINS + 10, 200, 14)):
            for x in range(x_range.start + 6 + (row % 2) * 8, x_range.stop - 2, 16):
                _motif(L, theme["pattern"], x, floor_y(x) - hgt, theme["pat"])
    L.unclip()


def draw_wainscot(L, theme):
    w = theme["wains"]
    for xs in ((0, 160), (160, 320)):
        a, b = xs
        L.poly([(a, floor_y(a)), (b, floor_y(b)), (b, floor_y(b) - WAINS),
                (a, floor_y(a) - WAINS)], w)
        for x in range(a + 4, b, 8):
            L.line(x, floor_y(x) - WAINS + 3, x, floor_y(x) - 3, step(w, -1))
        L.line(a, floor_y(a) - WAINS, b - 1, floor_y(b - 1) - WAINS, step(w, 1))
        L.line(a, floor_y(a) - WAINS + 1, b - 1, floor_y(b - 1) - WAINS + 1, step(w, 1))
        L.line(a, floor_y(a) - WAINS + 2, b - 1, floor_y(b - 1) - WAINS + 2, step(w, -1))
        for d in (1, 2):
            L.line(a, floor_y(a) - d, b - 1, floor_y(b - 1) - d, step(w, -1))


def draw_floor(L, theme):
    f = theme["floor"]
    L.poly(FLOOR, f)
    L.clip_poly(FLOOR)
    for c in range(-160, 260, 10):
        L.line(0, c, 320, 160 + c, step(f, -1))
    for i, c in enumerate(range(-160, 260, 10)):
        for j, x in enumerate(range((i * 37) % 60, 320, 60)):
            y = x / 2 + c
            L.line(x, y + 1, x - 6, y + 4 + 5, step(f, -1))
            L.px(x + 2, y + 2, step(f, 1))
    L.unclip()
    # The rug under the table, centred a little behind and left of the table's legs.
    tx, ty = PLACES[12][:2]
    cx, cy, hx, hy = tx + 28, ty + 36, 76, 38
    r = theme["rug"]
    L.poly([(cx - hx, cy), (cx, cy - hy), (cx + hx, cy), (cx, cy + hy)], step(r, -1))
    L.poly([(cx - hx + 3, cy), (cx, cy - hy + 2), (cx + hx - 3, cy), (cx, cy + hy - 2)], r)
    L.poly([(cx - hx + 12, cy), (cx, cy - hy + 6), (cx + hx - 12, cy), (cx, cy + hy - 6)],
           theme["rug2"])
    L.poly([(cx - hx + 18, cy), (cx, cy - hy + 9), (cx + hx - 18, cy), (cx, cy + hy - 9)], r)
    for t in range(-3, 4):
        L.rect(cx + t * 16 - 1, cy - 1 + abs(t) * 0, 3, 3, theme["rug2"])
    # The mat of the toilet corner beside the tub.
    mx, my = 256, 230
    L.poly([(mx - 26, my), (mx, my - 13), (mx + 26, my), (mx, my + 13)], cube(3, 4, 3))
    L.poly([(mx - 22, my), (mx, my - 11), (mx + 22, my), (mx, my + 11)], cube(4, 5, 4))
    for d in range(-16, 17, 6):
        L.line(mx + d - 6, my - 3 + d // 2 * 0, mx + d + 6, my + 3, cube(3, 5, 4))


def draw_window_frame(L, theme):
    fr = theme["frame"]
    x0, x1 = WIN_X0 - 4, WIN_X1 + 4
    outer = [(x0, win_top(x0) - 4), (x1, win_top(x1) - 4), (x1, win_bottom(x1) + 4),
             (x0, win_bottom(x0) + 4)]
    L.poly(outer, step(fr, -2))
    inner = [(x0 + 1, win_top(x0 + 1) - 3), (x1 - 1, win_top(x1 - 1) - 3),
             (x1 - 1, win_bottom(x1 - 1) + 3), (x0 + 1, win_bottom(x0 + 1) + 3)]
    L.poly(inner, fr)
    L.clear_poly(WINDOW_HOLE)
    mid = (WIN_X0 + WIN_X1) // 2
    L.rect(mid - 1, win_top(mid + 1), 3, 52, fr)
    L.px(mid - 1, win_top(mid - 1) + 1, step(fr, -1))
    for x in range(WIN_X0, WIN_X1):
        y = floor_y(x) - 66
        L.rect(x, y, 1, 2, fr)
        L.px(x, y + 2, step(fr, -1))
    # The sill and a little pot on it.
    L.poly([(x0 - 3, win_bottom(x0 - 3) + 4), (x1 + 3, win_bottom(x1 + 3) + 4),
            (x1 + 3, win_bottom(x1 + 3) + 8), (x0 - 3, win_bottom(x0 - 3) + 8)], step(fr, -1))
    L.line(x0 - 3, win_bottom(x0 - 3) + 4, x1 + 3, win_bottom(x1 + 3) + 4, step(fr, 1))
    px, py = 94, win_bottom(94) + 2
    L.poly([(px - 4, py - 6), (px + 4, py - 6), (px + 3, py + 1), (px - 3, py + 1)],
           cube(4, 2, 1))
    L.rect(px - 4, py - 7, 9, 2, cube(5, 3, 2))
    L.ellipse(px - 2, py - 10, 3, 2, cube(2, 4, 1))
    L.ellipse(px + 2, py - 11, 3, 2, cube(2, 4, 1))
    L.ellipse(px, py - 13, 2, 2, theme["rug"])
    # Curtains hung from a rod.
    c = theme["curtain"]
    L.line(x0 - 8, win_top(x0 - 8) - 8, x1 + 8, win_top(x1 + 8) - 8, cube(3, 2, 1))
    L.line(x0 - 8, win_top(x0 - 8) - 7, x1 + 8, win_top(x1 + 8) - 7, cube(2, 1, 0))
    for cx0, cx1 in ((x0 - 7, x0 + 6), (x1 - 6, x1 + 7)):
        pts = [(cx0, win_top(cx0) - 7), (cx1, win_top(cx1) - 7)]
        bottom = [(cx1 - 2, win_bottom(cx1) + 12), (cx0 + 2, win_bottom(cx0) + 12)]
        L.poly(pts + bottom, c)
        for xx in range(cx0 + 3, cx1 - 1, 4):
            L.line(xx, win_top(xx) - 5, xx, win_bottom(xx) + 9, step(c, -1))
        L.poly([(cx0 + 1, win_bottom(cx0) - 6), (cx1, win_bottom(cx1) - 6),
                (cx1, win_bottom(cx1) - 4), (cx0 + 1, win_bottom(cx0) - 4)], step(c, 1))


def draw_doorway(L, theme):
    fr = theme["frame"] if theme["frame"] != WHITE else cube(4, 3, 2)
    a, b = DOOR_X0 - 4, DOOR_X1 + 4
    L.poly([(a, floor_y(a) - DOOR_H - 6), (b, floor_y(b) - DOOR_H - 6), (b, floor_y(b) + 1),
            (a, floor_y(a) + 1)], step(fr, -2))
    L.poly([(a + 1, floor_y(a + 1) - DOOR_H - 5), (b - 1, floor_y(b - 1) - DOOR_H - 5),
            (b - 1, floor_y(b - 1)), (a + 1, floor_y(a + 1))], fr)
    L.clear_poly(DOOR_HOLE)
    # A mat before the door.
    m = theme["accent"]
    p = [(DOOR_X0 - 2, floor_y(DOOR_X0) + 2), (DOOR_X1 + 2, floor_y(DOOR_X1) + 2)]
    L.poly([p[0], p[1], (p[1][0] - 14, p[1][1] + 7), (p[0][0] - 14, p[0][1] + 7)], m)
    L.line(p[0][0] - 3, p[0][1] + 3, p[1][0] - 5, p[1][1] + 2, step(m, 1))


def draw_wall_picture(L, theme):
    """A little framed picture left of the window."""
    x0, x1, low, high = 8, 30, 70, 100
    L.poly([(x0, floor_y(x0) - high), (x1, floor_y(x1) - high), (x1, floor_y(x1) - low),
            (x0, floor_y(x0) - low)], cube(3, 2, 1))
    L.poly([(x0 + 2, floor_y(x0 + 2) - high + 2), (x1 - 2, floor_y(x1 - 2) - high + 2),
            (x1 - 2, floor_y(x1 - 2) - low - 2), (x0 + 2, floor_y(x0 + 2) - low - 2)],
           cube(5, 5, 4))
    cx = (x0 + x1) // 2
    cy = floor_y(cx) - (low + high) // 2
    L.ellipse(cx, cy + 2, 5, 4, theme["rug"])
    L.ellipse(cx - 3, cy - 3, 2, 2, theme["rug"])
    L.ellipse(cx + 3, cy - 4, 2, 2, theme["rug"])
    L.px(cx - 1, cy + 1, INK)
    L.px(cx + 1, cy + 1, INK)


def draw_clock(L, theme):
    """A round clock on the left wall, above the head of the bed."""
    cx, cy = 138, 24
    L.ellipse(cx, cy + 1, 8, 9, cube(2, 1, 0))
    L.ellipse(cx, cy, 8, 9, cube(3, 2, 1))
    L.ellipse(cx, cy, 6, 7, WHITE)
    L.ellipse(cx - 1, cy - 1, 5, 6, cube(5, 5, 4))
    for dx, dy in ((0, -5), (5, 0), (0, 5), (-5, 0)):
        L.px(cx + dx, cy + dy, grey(10))
    L.line(cx, cy, cx, cy - 4, INK)
    L.line(cx, cy, cx + 3, cy + 1, INK)
    L.px(cx, cy, theme["rug"])
    L.rect(cx - 1, cy - 11, 3, 2, cube(3, 2, 1))


def room(theme):
    L = Layer(320, 240)
    draw_floor(L, theme)
    draw_wall(L, theme, LEFT_WALL, True)
    draw_wall(L, theme, RIGHT_WALL, False)
    draw_wainscot(L, theme)
    # Light from the top left: the right wall is lit, the corner carries a soft shadow.
    L.line(160, 0, 160, 80, step(theme["wall"], -1))
    L.line(159, 0, 159, 81, step(theme["wall"], -1))
    L.line(161, 0, 161, 80, step(theme["wall"], 1))
    draw_wall_picture(L, theme)
    draw_clock(L, theme)
    draw_window_frame(L, theme)
    draw_doorway(L, theme)
    return L


# Furniture -------------------------------------------------------------------------------

def door(theme, frame):
    L, X, Y = local(5)
    fr = theme["frame"] if theme["frame"] != WHITE else cube(4, 3, 2)
    a, b = DOOR_X0 - 4, DOOR_X1 + 4

    def P(x, dy):
        return (x - X, floor_y(x) - Y - dy)

    L.poly([P(a, DOOR_H + 6), P(b, DOOR_H + 6), P(b, -1), P(a, -1)], step(fr, -2))
    L.poly([P(a + 1, DOOR_H + 5), P(b - 1, DOOR_H + 5), P(b - 1, 0), P(a + 1, 0)], fr)
    L.line(*P(a + 1, DOOR_H + 5), *P(b - 1, DOOR_H + 5), step(fr, 1))
    L.clear_poly([(x - X, y - Y) for x, y in DOOR_HOLE])
    leaf = theme["accent"]
    if frame == 0:
        L.poly([P(DOOR_X0, DOOR_H), P(DOOR_X1, DOOR_H), P(DOOR_X1, 0), P(DOOR_X0, 0)], leaf)
        for lo, hi in ((8, 32), (40, 64)):
            L.poly([P(DOOR_X0 + 5, hi), P(DOOR_X1 - 5, hi), P(DOOR_X1 - 5, lo),
                    P(DOOR_X0 + 5, lo)], step(leaf, -1))
            L.poly([P(DOOR_X0 + 6, hi - 1), P(DOOR_X1 - 6, hi - 1), P(DOOR_X1 - 6, lo + 1),
                    P(DOOR_X0 + 6, lo + 1)], leaf)
            L.line(*P(DOOR_X0 + 6, hi - 1), *P(DOOR_X1 - 6, hi - 1), step(leaf, 1))
        kx, ky = P(DOOR_X0 + 4, 36)
        L.rect(kx - 1, ky - 1, 3, 3, cube(5, 4, 1))
        L.px(kx - 1, ky - 1, cube(5, 5, 3))
        L.line(*P(DOOR_X0, DOOR_H), *P(DOOR_X1, DOOR_H), step(leaf, -2))
        L.line(*P(DOOR_X0, DOOR_H), *P(DOOR_X0, 0), step(leaf, -2))
    elif frame == 1:
        # Swung half out: the leaf turns about its hinge on the right jamb.
        hx = DOOR_X1
        top_h = (hx - X, floor_y(hx) - Y - DOOR_H)
        bot_h = (hx - X, floor_y(hx) - Y)
        fx, fy = hx - 13, floor_y(hx) - 25
        L.poly([(fx - X, fy - Y - DOOR_H), top_h, bot_h, (fx - X, fy - Y)], step(leaf, -1))
        L.line(fx - X, fy - Y - DOOR_H, fx - X, fy - Y, step(leaf, -2))
        L.line(fx - X + 3, fy - Y - DOOR_H + 10, fx - X + 3, fy - Y - 10, leaf)
        L.rect(fx - X + 1, fy - Y - 38, 2, 2, cube(5, 4, 1))
    # The threshold.
    L.line(*P(DOOR_X0, 0), *P(DOOR_X1, 0), step(fr, -1))
    return L


BED_C, BED_R, BED_F, BED_L = (160, 80), (224, 112), (192, 128), (128, 96)
BED_H = 16


def _bed_point(u, v, dz=0):
    x = BED_C[0] + u * (BED_R[0] - BED_C[0]) + v * (BED_L[0] - BED_C[0])
    y = BED_C[1] + u * (BED_R[1] - BED_C[1]) + v * (BED_L[1] - BED_C[1]) - dz
    return (x, y)


SLEEPERS = {
    "BEAR": dict(fur=cube(4, 3, 2), ears="round"),
    "CAT": dict(fur=cube(5, 4, 2), ears="pointed"),
    "KAME": dict(fur=cube(3, 4, 2), ears="none"),
    "RABI": dict(fur=cube(5, 5, 5), ears="long"),
    "MECA": dict(fur=cube(4, 4, 4), ears="antenna"),
    "HAM": dict(fur=cube(5, 4, 2), ears="small"),
    "PENG": dict(fur=cube(1, 1, 2), ears="none"),
    "DOGY": dict(fur=cube(5, 4, 3), ears="floppy"),
}


def bed(theme, occupied, room_layer=None):
    L, X, Y = local(8)

    def T(p):
        return (p[0] - X, p[1] - Y)

    def Q(points, colour):
        L.poly([T(p) for p in points], colour)

    if occupied and room_layer is not None:
        # Cover the awake pet with the room behind it: the sleeper is drawn instead.
        L.ctx.save()
        L.ctx.rectangle(20, 14, 82, 84)
        L.ctx.clip()
        L.ctx.set_source_surface(room_layer.surface, -X, -Y)
        L.ctx.paint()
        L.ctx.restore()
    wood = cube(3, 2, 1) if theme["kind"] != "MECA" else cube(2, 3, 3)
    sheet = cube(5, 5, 5)
    blanket = theme["blanket"]
    # Base and mattress sides.
    Q([_bed_point(0, 1, 0), _bed_point(1, 1, 0), _bed_point(1, 1, BED_H), _bed_point(0, 1, BED_H)],
      wood)
    Q([_bed_point(1, 1, 0), _bed_point(1, 0, 0), _bed_point(1, 0, BED_H), _bed_point(1, 1, BED_H)],
      step(wood, -1))
    Q([_bed_point(0, 1, 7), _bed_point(1, 1, 7), _bed_point(1, 1, BED_H), _bed_point(0, 1, BED_H)],
      sheet)
    Q([_bed_point(1, 1, 7), _bed_point(1, 0, 7), _bed_point(1, 0, BED_H), _bed_point(1, 1, BED_H)],
      grey(20))
    Q([_bed_point(0, 0, BED_H), _bed_point(1, 0, BED_H), _bed_point(1, 1, BED_H),
       _bed_point(0, 1, BED_H)], sheet)
    # Headboard against the left wall, with a rounded top.
    hb = [_bed_point(0, 0, BED_H - 2), _bed_point(0, 1, BED_H - 2)]
    arch = [(_bed_point(0, 1 - t / 8, 0)[0],
             _bed_point(0, 1 - t / 8, 0)[1] - 34 - 6 * math.sin(t / 8 * math.pi))
            for t in range(9)]
    Q([hb[1]] + arch + [hb[0]], wood)
    Q([_bed_point(0, 0.85, BED_H + 2)] +
      [(x, y + 3) for x, y in arch[1:-1]] + [_bed_point(0, 0.15, BED_H + 2)], step(wood, 1))
    L.line(*T(arch[0]), *T(arch[-1]), step(wood, -1))
    # Pillow.
    px, py = T(_bed_point(0.18, 0.5, BED_H))
    L.ellipse(px, py - 1, 12, 6, step(sheet, 0))
    L.ellipse(px + 1, py, 10, 4, grey(21))
    L.ellipse(px - 1, py - 2, 8, 3, sheet)
    if not occupied:
        Q([_bed_point(0.42, 0, BED_H + 1), _bed_point(1, 0, BED_H + 1), _bed_point(1, 1, BED_H + 1),
           _bed_point(0.42, 1, BED_H + 1)], blanket)
        Q([_bed_point(0.42, 1, BED_H + 1), _bed_point(1, 1, BED_H + 1), _bed_point(1, 1, 5),
           _bed_point(0.42, 1, 5)], step(blanket, -1))
        Q([_bed_point(0.42, 0, BED_H + 1), _bed_point(0.5, 0, BED_H + 1), _bed_point(0.5, 1, BED_H + 1),
           _bed_point(0.42, 1, BED_H + 1)], step(blanket, 1))
        for u in (0.62, 0.82):
            L.line(*T(_bed_point(u, 0, BED_H + 1)), *T(_bed_point(u, 1, BED_H + 1)), step(blanket, 1))
    else:
        sleeper(L, T, theme)
        Q([_bed_point(0.32, 0, BED_H + 1), _bed_point(1, 0, BED_H + 1), _bed_point(1, 1, BED_H + 1),
           _bed_point(0.32, 1, BED_H + 1)], blanket)
        hx, hy = T(_bed_point(0.62, 0.5, BED_H + 4))
        L.ellipse(hx, hy, 22, 10, blanket)
        L.ellipse(hx - 4, hy - 3, 12, 5, step(blanket, 1))
        Q([_bed_point(0.32, 1, BED_H + 1), _bed_point(1, 1, BED_H + 1), _bed_point(1, 1, 5),
           _bed_point(0.32, 1, 5)], step(blanket, -1))
        Q([_bed_point(0.32, 0, BED_H + 1), _bed_point(0.4, 0, BED_H + 1), _bed_point(0.4, 1, BED_H + 1),
           _bed_point(0.32, 1, BED_H + 1)], sheet)
    # Legs and an outline around the whole bed.
    for p in (_bed_point(0, 1, 0), _bed_point(1, 1, 0), _bed_point(1, 0, 0)):
        x, y = T(p)
        L.rect(x - 1, y - 1, 3, 3, step(wood, -1))
    return L


def sleeper(L, T, theme):
    """The kind curled up asleep, its head on the pillow."""
    s = SLEEPERS.get(theme["kind"], SLEEPERS["BEAR"])
    fur = s["fur"]
    hx, hy = T(_bed_point(0.2, 0.5, BED_H + 8))
    edge = step(fur, -2) if theme["kind"] != "PENG" else cube(0, 0, 1)
    ears = s["ears"]
    if ears == "round":
        for dx in (-8, 8):
            L.ellipse(hx + dx, hy - 8, 4, 4, edge)
            L.ellipse(hx + dx, hy - 8, 3, 3, fur)
            L.ellipse(hx + dx, hy - 8, 1.5, 1.5, BLUSH)
    elif ears == "pointed":
        for dx in (-1, 1):
            L.poly([(hx + dx * 10, hy - 2), (hx + dx * 9, hy - 14), (hx + dx * 2, hy - 7)], edge)
            L.poly([(hx + dx * 9, hy - 3), (hx + dx * 8.5, hy - 12), (hx + dx * 3, hy - 7)], fur)
    elif ears == "long":
        for dx in (-5, 5):
            L.ellipse(hx + dx * 1.4, hy - 14, 3.5, 10, edge)
            L.ellipse(hx + dx * 1.4, hy - 14, 2.5, 9, fur)
            L.ellipse(hx + dx * 1.4, hy - 13, 1, 6, BLUSH)
    elif ears == "antenna":
        L.line(hx, hy - 9, hx, hy - 16, grey(10))
        L.ellipse(hx, hy - 17, 2, 2, cube(5, 2, 2))
    elif ears == "small":
        for dx in (-7, 7):
            L.ellipse(hx + dx, hy - 8, 3, 3, edge)
            L.ellipse(hx + dx, hy - 8, 2, 2, BLUSH)
    elif ears == "floppy":
        for dx in (-1, 1):
            L.ellipse(hx + dx * 10, hy + 1, 3.5, 7, cube(3, 2, 1))
    L.ellipse(hx, hy, 11, 9, edge)
    L.ellipse(hx, hy, 10, 8, fur)
    if theme["kind"] == "PENG":
        L.ellipse(hx, hy + 2, 7, 5, WHITE)
        L.poly([(hx - 2, hy + 2), (hx + 2, hy + 2), (hx, hy + 5)], cube(5, 4, 1))
    elif theme["kind"] == "KAME":
        L.ellipse(hx + 22, hy + 4, 4, 3, edge)
    elif theme["kind"] == "MECA":
        L.rect(hx - 7, hy - 2, 14, 5, grey(6))
    L.ellipse(hx - 4, hy - 2, 3, 2, step(fur, 1) if theme["kind"] != "PENG" else cube(1, 1, 3))
    for dx in (-4, 4):
        y = hy + 1
        colour = INK if theme["kind"] != "MECA" else cube(2, 5, 5)
        L.line(hx + dx - 2, y, hx + dx - 1, y + 1, colour)
        L.line(hx + dx - 1, y + 1, hx + dx + 1, y + 1, colour)
        L.line(hx + dx + 1, y + 1, hx + dx + 2, y, colour)
    # A little "z" or two floating up.
    for dx, dy, size in ((13, -12, 4), (19, -19, 3)):
        x, y = hx + dx, hy + dy
        L.line(x, y, x + size, y, cube(2, 2, 4))
        L.line(x + size, y, x, y + size, cube(2, 2, 4))
        L.line(x, y + size, x + size, y + size, cube(2, 2, 4))
    if theme["kind"] not in ("PENG", "MECA"):
        L.rect(hx - 8, hy + 3, 2, 1, BLUSH)
        L.rect(hx + 6, hy + 3, 2, 1, BLUSH)
        L.px(hx, hy + 4, INK)


def treasure_box(theme, is_open):
    L, X, Y = local(10)
    wood, band, gold = cube(4, 2, 1), cube(3, 1, 0), cube(5, 4, 1)
    bx, by, bw, bh = 5, 20, 36, 20
    L.ellipse(23, 40, 20, 2, step(theme["floor"], -1))
    if is_open:
        L.rrect(bx + 1, 6, bw - 2, 14, 4, wood)
        L.rect(bx + 3, 14, bw - 6, 8, cube(2, 1, 0))
        for i, (x, y, c) in enumerate(((12, 17, gold), (18, 15, gold), (24, 16, cube(5, 3, 4)),
                                       (30, 17, gold), (21, 18, cube(3, 5, 5)))):
            L.ellipse(x, y, 3, 2, step(c, -1))
            L.ellipse(x - 0.5, y - 0.5, 2, 1.5, c)
        for sx, sy in ((10, 6), (34, 3), (24, 1)):
            L.line(sx - 2, sy, sx + 2, sy, WHITE)
            L.line(sx, sy - 2, sx, sy + 2, WHITE)
    L.rrect(bx, by, bw, bh, 3, wood)
    L.rect(bx + 1, by + 1, bw - 2, 2, step(wood, 1))
    for x in (bx + 6, bx + bw - 9):
        L.rect(x, by, 3, bh, band)
    if not is_open:
        L.rrect(bx - 1, 8, bw + 2, 14, 6, wood)
        L.rect(bx + 2, 10, bw - 6, 2, step(wood, 1))
        for x in (bx + 6, bx + bw - 9):
            L.rect(x, 8, 3, 14, band)
        L.rect(bx - 1, by, bw + 2, 2, band)
    L.rrect(bx + bw // 2 - 3, by - 2, 7, 8, 2, gold)
    L.px(bx + bw // 2, by + 2, INK)
    L.px(bx + bw // 2 - 2, by - 1, cube(5, 5, 4))
    L.outline()
    return L


def table(theme):
    L, X, Y = local(12)
    wood = cube(4, 2, 1) if theme["kind"] != "MECA" else cube(3, 3, 4)
    cloth = theme["rug2"]
    L.ellipse(32, 48, 22, 5, step(theme["floor"], -1))
    L.rect(28, 20, 8, 26, step(wood, -1))
    L.rect(29, 20, 3, 26, wood)
    L.ellipse(32, 47, 12, 4, step(wood, -1))
    L.ellipse(32, 46, 11, 3, wood)
    # A flat top reaching up to the picture's first row, so that a snack served at the
    # room's fixed point stands on it.
    L.ellipse(32, 15, 31, 12, step(wood, -1))
    L.ellipse(32, 12, 31, 11, wood)
    L.ellipse(32, 12, 24, 8, cloth)
    L.ellipse(30, 10, 16, 5, step(cloth, 1) if cloth != WHITE else grey(23))
    L.outline()
    return L


def letters(theme):
    L, X, Y = local(17)
    for dx, dy, c in ((2, 6, cube(5, 5, 4)), (7, 2, WHITE)):
        L.rect(dx, dy, 15, 9, c)
        L.line(dx, dy, dx + 7, dy + 4, grey(16))
        L.line(dx + 14, dy, dx + 7, dy + 4, grey(16))
    L.rect(17, 3, 3, 3, cube(5, 2, 2))
    L.ellipse(14, 8, 1.5, 1.5, cube(5, 2, 3))
    L.outline()
    return L


def mailbox(theme):
    L, X, Y = local(13)
    body = cube(5, 2, 2) if theme["kind"] not in ("MECA", "PENG") else cube(2, 3, 5)
    post = cube(3, 2, 1)
    L.ellipse(28, 64, 14, 4, step(theme["floor"], -1))
    L.rect(24, 30, 8, 38, post)
    L.rect(25, 30, 3, 38, step(post, 1))
    L.rrect(6, 4, 44, 28, 10, body)
    L.rect(6, 18, 44, 14, body)
    L.rect(9, 7, 20, 3, step(body, 1))
    L.rect(14, 12, 22, 3, cube(2, 1, 1))
    L.rect(44, 10, 3, 18, cube(4, 4, 4))
    L.rect(44, 8, 9, 6, cube(5, 5, 2))
    L.rect(6, 27, 44, 5, step(body, -1))
    L.outline()
    return L


def letter_in_mailbox(theme):
    L, X, Y = local(16)
    L.rect(3, 1, 14, 9, WHITE)
    L.line(3, 1, 10, 5, grey(16))
    L.line(16, 1, 10, 5, grey(16))
    L.ellipse(10, 6, 2, 2, cube(5, 2, 3))
    L.outline()
    return L


def wash_tub(theme):
    L, X, Y = local(15)
    wood = cube(4, 3, 2) if theme["kind"] != "MECA" else cube(3, 4, 4)
    band = cube(3, 3, 3)
    L.poly([(3, 12), (53, 12), (48, 38), (8, 38)], wood)
    L.ellipse(28, 38, 20, 6, wood)
    for x in range(8, 50, 7):
        L.line(x, 15, x + (28 - x) // 6, 40, step(wood, -1))
    for y in (20, 32):
        L.poly([(3 + (y - 12) // 5, y), (53 - (y - 12) // 5, y), (53 - (y - 12) // 5, y + 2),
                (3 + (y - 12) // 5, y + 2)], band)
    L.ellipse(28, 12, 26, 9, step(wood, 1))
    L.ellipse(28, 12, 23, 7, cube(3, 4, 5))
    L.ellipse(25, 11, 14, 4, cube(4, 5, 5))
    L.px(18, 10, WHITE)
    L.px(33, 13, WHITE)
    L.outline()
    # A little floating duck.
    L.ellipse(36, 12, 4, 2.5, cube(5, 5, 1))
    L.ellipse(38, 8, 2.5, 2.5, cube(5, 5, 1))
    L.rect(40, 8, 2, 1, cube(5, 3, 0))
    L.px(38, 7, INK)
    L.ellipse(35, 11, 2, 1, cube(5, 5, 3))
    return L


def foam(theme):
    L, X, Y = local(14)
    bubbles = [(10, 30, 7), (20, 24, 9), (33, 22, 10), (46, 25, 8), (55, 31, 6), (27, 31, 7),
               (41, 32, 7), (16, 13, 4), (49, 12, 3), (36, 8, 5), (24, 6, 2), (56, 18, 2)]
    for x, y, r in bubbles:
        L.ellipse(x, y, r, r, cube(4, 4, 5))
        L.ellipse(x - 0.5, y - 0.5, r - 1, r - 1, WHITE)
    L.outline(darken=-1)
    for x, y, r in bubbles:
        if r >= 4:
            L.rect(x - r // 2, y - r // 2, 2, 2, cube(4, 5, 5))
    return L


def mail_sign(theme):
    L, X, Y = local(18)
    L.line(15, 0, 4, 8, cube(3, 2, 1))
    L.line(15, 0, 26, 8, cube(3, 2, 1))
    L.rect(14, 0, 3, 2, grey(8))
    L.rrect(2, 7, 26, 22, 5, cube(5, 4, 2))
    L.rrect(4, 9, 22, 18, 4, cube(5, 5, 3))
    L.rect(7, 12, 16, 11, WHITE)
    L.line(7, 12, 15, 17, grey(15))
    L.line(22, 12, 15, 17, grey(15))
    L.ellipse(15, 20, 2.5, 2.5, cube(5, 2, 2))
    L.rect(14, 18, 1, 1, cube(5, 4, 4))
    L.outline()
    L.rect(24, 4, 3, 7, cube(5, 2, 1))
    L.rect(24, 12, 3, 3, cube(5, 2, 1))
    return L


def room_pictures(theme):
    """The twenty pictures, index -> Layer."""
    day, dark, run = window_views(theme)
    base = room(theme)
    pics = {
        0: day, 1: dark, 2: run, 3: outside(theme, False), 4: base,
        5: door(theme, 0), 6: door(theme, 1), 7: door(theme, 2),
        8: bed(theme, False), 9: bed(theme, True, base),
        10: treasure_box(theme, False), 11: treasure_box(theme, True), 12: table(theme),
        13: mailbox(theme), 14: foam(theme), 15: wash_tub(theme),
        16: letter_in_mailbox(theme), 17: letters(theme), 18: mail_sign(theme),
        19: outside(theme, True),
    }
    return pics
