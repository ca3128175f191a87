"""The program's own pictures of the room and the windows: the palette carrier, the dirt
spot, droppings, comic symbols, flowers, the status window's frame and flower border, and
the styles of the main window's button panel."""

import math

from mkart.palette import PALETTE, cube, grey, step, WHITE
from mkart.rooms_layer import Layer


def palette_picture():
    """16 x 16 pixels, pixel i in palette entry i."""
    L = Layer(16, 16)
    for i, (r, g, b) in enumerate(PALETTE):
        L.px(i % 16, i // 16, (r / 255, g / 255, b / 255))
    return L


def dirt_spot():
    """Drawn over a dirty pet by adding and inverting colours: black leaves the pet as it
    is, the dim speckles grey it a little."""
    L = Layer(16, 16)
    L.rect(0, 0, 16, 16, cube(0, 0, 0))
    for x, y, r, c in ((6, 7, 3.5, cube(1, 1, 0)), (10, 9, 2.5, cube(1, 1, 0)),
                       (5, 11, 1.5, grey(4)), (11, 4, 1.5, grey(4))):
        L.ellipse(x, y, r, r * 0.8, c)
    for x, y in ((3, 4), (13, 12), (8, 3), (2, 9), (12, 7), (7, 13)):
        L.px(x, y, grey(5))
    L.px(6, 6, cube(1, 0, 0))
    return L


# Droppings, one kind each ------------------------------------------------------------------

def _swirl(L, cx, base, colour, big=False):
    k = 1.25 if big else 1.0
    for i, (w, h) in enumerate(((8, 3), (6, 3), (4, 2.5))):
        y = base - 2 - i * 3 * k
        L.ellipse(cx, y, w * k, h * k, colour)
        L.ellipse(cx - w * k / 3, y - h * k / 3, w * k / 2.5, h * k / 3, step(colour, 1))
    L.poly([(cx - 1, base - 11 * k), (cx + 1, base - 13 * k), (cx + 2, base - 10 * k)], colour)


def dropping(kind):
    L = Layer(20, 16)
    brown = cube(3, 2, 1)
    if kind in ("BEAR", "OTHER"):
        _swirl(L, 10, 15, brown if kind == "BEAR" else cube(3, 2, 2))
    elif kind == "DOGY":
        _swirl(L, 10, 15, cube(3, 1, 0), big=True)
    elif kind == "RABI":
        for x, y in ((5, 12), (10, 13), (15, 12), (8, 9), (12, 9)):
            L.ellipse(x, y, 2.5, 2.5, cube(2, 1, 0))
            L.px(x - 1, y - 1, cube(3, 2, 1))
    elif kind == "KAME":
        for x, y, r in ((7, 12, 3.5), (13, 12, 3), (10, 8, 2.5)):
            L.ellipse(x, y, r, r * 0.85, cube(2, 2, 1))
            L.ellipse(x - 1, y - 1, r / 2.5, r / 3, cube(3, 3, 1))
    elif kind == "CAT":
        L.ellipse(10, 13, 9, 3.5, cube(5, 4, 3))
        for x in (4, 9, 14):
            L.px(x, 13, cube(4, 3, 2))
        L.ellipse(10, 9, 3, 3, brown)
        L.px(9, 8, cube(4, 3, 2))
    elif kind == "MECA":
        L.rect(3, 11, 6, 3, grey(14))          # a bolt
        L.rect(2, 10, 2, 5, grey(11))
        L.ellipse(13, 12, 3.5, 3.5, grey(16))   # a nut
        L.ellipse(13, 12, 1.5, 1.5, grey(6))
        for i in range(4):                      # a little spring
            L.line(6 + i * 2, 6, 7 + i * 2, 9, cube(4, 4, 1))
    elif kind == "HAM":
        for x, y, a in ((5, 12, 0.4), (10, 13, -0.3), (15, 12, 0.2), (9, 9, 0.1)):
            L.ctx.save()
            L.ctx.translate(x, y)
            L.ctx.rotate(a)
            L.ellipse(0, 0, 3, 1.6, cube(2, 1, 0))
            L.ctx.restore()
    elif kind == "PENG":
        L.ellipse(10, 12, 8, 3.5, grey(21))
        L.ellipse(6, 10, 3, 2, grey(21))
        L.ellipse(14, 10, 2, 1.5, grey(21))
        L.ellipse(9, 11, 4, 1.5, WHITE)
        L.line(8, 8, 14, 8, grey(12))           # a tiny fish bone
        for x in (9, 11, 13):
            L.px(x, 7, grey(12))
            L.px(x, 9, grey(12))
    L.outline()
    return L


# Comic symbols ----------------------------------------------------------------------------

def _heart(L, cx, cy, s, colour):
    L.ellipse(cx - s * 0.5, cy - s * 0.2, s * 0.55, s * 0.55, colour)
    L.ellipse(cx + s * 0.5, cy - s * 0.2, s * 0.55, s * 0.55, colour)
    L.poly([(cx - s * 1.05, cy), (cx + s * 1.05, cy), (cx, cy + s * 1.1)], colour)


def _star(L, cx, cy, r, colour, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    L.poly(pts, colour)


def _note(L, x, y, colour, double=False):
    L.ellipse(x, y, 2.5, 2, colour)
    L.rect(x + 1, y - 9, 2, 9, colour)
    if double:
        L.ellipse(x + 7, y - 2, 2.5, 2, colour)
        L.rect(x + 8, y - 11, 2, 9, colour)
        L.poly([(x + 1, y - 9), (x + 10, y - 11), (x + 10, y - 8), (x + 1, y - 6)], colour)
    else:
        L.poly([(x + 3, y - 9), (x + 7, y - 6), (x + 6, y - 4), (x + 3, y - 6)], colour)


def _twinkle(L, cx, cy, r, colour):
    """A four-pointed twinkle: a cross that thins toward its tips."""
    L.rect(cx - 1, cy - r, 2, 2 * r, colour)
    L.rect(cx - r, cy - 1, 2 * r, 2, colour)
    L.rect(cx - 2, cy - r // 2, 4, r, colour)
    L.rect(cx - r // 2, cy - 2, r, 4, colour)


def _drop(L, cx, cy, s, colour):
    L.ellipse(cx, cy + s * 0.4, s * 0.7, s * 0.7, colour)
    L.poly([(cx - s * 0.62, cy + s * 0.2), (cx, cy - s * 1.1), (cx + s * 0.62, cy + s * 0.2)],
           colour)


def _cloud(L, cx, cy, colour):
    for dx, dy, r in ((-5, 1, 4), (0, -2, 5), (5, 1, 4), (0, 2, 4)):
        L.ellipse(cx + dx, cy + dy, r, r * 0.85, colour)


def comic_symbol(number):
    L = Layer(24, 24)
    if number == 401:    # feeling poorly: cold sweat
        _drop(L, 14, 11, 6, cube(3, 4, 5))
        _drop(L, 6, 16, 3, cube(3, 4, 5))
        L.outline()
        L.rect(12, 11, 2, 3, WHITE)
    elif number == 402:  # fondness: a heart
        _heart(L, 12, 10, 7, cube(5, 2, 3))
        L.outline()
        L.rect(7, 7, 3, 2, cube(5, 4, 4))
    elif number == 403:  # in a whirl
        L.ctx.set_line_width(2)
        L.ctx.set_source_rgb(*cube(2, 2, 4))
        for i in range(60):
            a = i * 0.3
            r = 1 + i * 0.16
            L.rect(12 + r * math.cos(a) - 1, 12 + r * math.sin(a) - 1, 2, 2, cube(2, 2, 4))
    elif number == 404:  # no, thank you: a cross puff
        for a in (0.785, 2.356):
            L.ctx.save()
            L.ctx.translate(12, 12)
            L.ctx.rotate(a)
            L.rrect(-9, -2.5, 18, 5, 2, cube(5, 1, 1))
            L.ctx.restore()
        L.outline()
    elif number in (405, 406):  # yummy: sparkles around a small heart
        flip = number == 406
        _heart(L, 12, 13, 4, cube(5, 3, 3))
        for x, y, r in ((5, 5, 4), (19, 6, 3), (19, 19, 3), (5, 18, 3)):
            if flip:
                x, y = 24 - x, y
            _twinkle(L, x, y, r, cube(5, 5, 2))
        L.outline(darken=-1)
    elif number in (407, 408):  # ouch: stars going round
        phase = 0 if number == 407 else 0.6
        for i in range(3):
            a = phase + i * 2.094
            _star(L, 12 + 8 * math.cos(a), 12 + 5 * math.sin(a), 4.5, cube(5, 5, 1))
        L.outline()
    elif number in (409, 410):  # squeaky clean: quick twinkles
        big, small = ((8, 8), (17, 16)) if number == 409 else ((16, 8), (7, 16))
        _twinkle(L, *big, 7, WHITE)
        _twinkle(L, *small, 4, cube(4, 5, 5))
        L.outline(darken=-1)
    elif number in (411, 412):  # sulking: a little storm cloud
        _cloud(L, 12, 8, grey(12))
        if number == 411:
            L.poly([(12, 12), (9, 18), (12, 18), (10, 23), (16, 15), (13, 15), (15, 12)],
                   cube(5, 5, 1))
        else:
            for x, y in ((7, 15), (12, 18), (17, 15), (9, 21), (15, 21)):
                L.rect(x, y, 1, 3, cube(2, 3, 5))
        L.outline()
    elif number in (425, 426):  # playing: notes bobbing
        if number == 425:
            _note(L, 6, 18, cube(2, 2, 4), double=True)
            _note(L, 18, 10, cube(4, 2, 4))
        else:
            _note(L, 6, 12, cube(4, 2, 4))
            _note(L, 13, 20, cube(2, 2, 4), double=True)
        L.outline(darken=-1)
    return L


COMIC = {401: 413, 402: 414, 403: 415, 404: 416, 405: 417, 406: 418, 407: 419, 408: 420,
         409: 421, 410: 422, 411: 423, 412: 424, 425: 427, 426: 428}


# Flowers ----------------------------------------------------------------------------------

PETALS = [cube(5, 3, 4), cube(5, 5, 2), cube(4, 3, 5), cube(5, 4, 4), cube(3, 4, 5),
          cube(5, 3, 2), WHITE, cube(5, 2, 3), cube(4, 4, 5), cube(5, 4, 1), cube(3, 5, 5),
          cube(4, 2, 4)]
STYLES = ["daisy", "round", "tulip", "bell", "star", "rose", "spike", "sunflower", "cup",
          "twin"]


def _stem(L, top, leaf_side=1):
    green = cube(2, 4, 1)
    L.rect(7, top, 2, 16 - top, green)
    L.ellipse(8 + 3.5 * leaf_side, 12, 3, 1.5, cube(2, 4, 1))
    L.px(8 + 4 * leaf_side, 11, cube(3, 5, 2))


def flower(k):
    """Flower kind k: 0-31 single flowers, each a different shape and colour; 32-34 the
    greeting bouquets (blue, pink and yellow paper)."""
    L = Layer(16, 16)
    if k >= 32:
        wrap = (cube(3, 4, 5), cube(5, 4, 4), cube(5, 5, 3))[k - 32]
        ribbon = (cube(2, 2, 4), cube(5, 2, 3), cube(5, 3, 1))[k - 32]
        L.ellipse(8, 7, 6, 2.5, cube(2, 4, 1))
        for x, y, c in ((4, 5, cube(5, 3, 4)), (12, 5, cube(4, 3, 5)), (8, 3, WHITE),
                        (8, 7, cube(5, 5, 2))):
            L.ellipse(x, y, 2.6, 2.6, c)
        L.poly([(3, 8), (13, 8), (9, 15), (7, 15)], wrap)
        L.poly([(6, 8), (9, 8), (8, 15), (7, 15)], step(wrap, 1))
        L.outline()
        for x, y in ((4, 5), (12, 5), (8, 3), (8, 7)):
            L.px(x, y, cube(5, 4, 1))
        L.rect(5, 11, 6, 2, ribbon)
        L.px(4, 12, ribbon)
        L.px(11, 12, ribbon)
        return L
    style = STYLES[k % len(STYLES)]
    colour = PETALS[(k * 5 + k // len(STYLES)) % len(PETALS)]
    centre = cube(5, 4, 1) if colour != cube(5, 5, 2) else cube(4, 2, 1)
    if style == "daisy":
        _stem(L, 8, 1)
        for i in range(8):
            a = i * math.pi / 4
            L.ellipse(8 + 4 * math.cos(a), 6 + 4 * math.sin(a), 2, 2, colour)
        L.ellipse(8, 6, 2, 2, centre)
    elif style == "round":
        _stem(L, 9, -1)
        for i in range(5):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            L.ellipse(8 + 3.5 * math.cos(a), 6 + 3.5 * math.sin(a), 2.8, 2.8, colour)
        L.ellipse(8, 6, 1.6, 1.6, centre)
    elif style == "tulip":
        _stem(L, 8, 1)
        L.poly([(3, 3), (5, 5), (8, 1), (11, 5), (13, 3), (13, 7), (11, 10), (5, 10), (3, 7)],
               colour)
        L.line(8, 4, 8, 9, step(colour, -1))
    elif style == "bell":
        green = cube(2, 4, 1)
        L.line(4, 15, 6, 3, green)
        L.line(6, 3, 12, 2, green)
        for x, y in ((6, 6), (12, 5), (10, 11)):
            L.poly([(x - 3, y + 3), (x - 2, y - 1), (x + 2, y - 1), (x + 3, y + 3)], colour)
            L.px(x, y + 3, step(colour, -1))
    elif style == "star":
        _stem(L, 9, 1)
        _star(L, 8, 6, 6, colour)
        L.ellipse(8, 6, 1.5, 1.5, centre)
    elif style == "rose":
        _stem(L, 9, -1)
        L.ellipse(8, 6, 5, 4.5, colour)
        L.ellipse(8, 6, 3, 2.5, step(colour, -1))
        L.ellipse(7.5, 5.5, 1.5, 1.2, colour)
        L.ellipse(3, 9, 2, 1, cube(2, 4, 1))
        L.ellipse(13, 9, 2, 1, cube(2, 4, 1))
    elif style == "spike":
        # A spike of small bells on alternate sides of the stem, the smallest at the top.
        L.rect(7, 2, 2, 14, cube(2, 4, 1))
        L.ellipse(4, 13, 3, 1.2, cube(2, 4, 1))
        bells = [(7, 0, 2, 2), (4, 3, 3, 3), (9, 2, 3, 3), (4, 7, 3, 3), (9, 6, 3, 3),
                 (6, 9, 4, 2)]
        for x, y, w, h in bells:
            L.rect(x, y, w, h, colour)
        L.outline()
        for x, y, w, h in bells[1:5]:
            L.px(x + 1, y + h - 1, step(colour, -1) if colour != WHITE else grey(18))
        return L
    elif style == "sunflower":
        _stem(L, 9, 1)
        for i in range(12):
            a = i * math.pi / 6
            L.ellipse(8 + 4.5 * math.cos(a), 6 + 4.5 * math.sin(a), 1.8, 1.8, colour)
        L.ellipse(8, 6, 3, 3, cube(3, 2, 0))
        L.px(7, 5, cube(4, 3, 1))
    elif style == "cup":
        _stem(L, 9, -1)
        L.ellipse(8, 6, 5, 4, colour)
        L.poly([(3, 2), (5, 4), (8, 1), (11, 4), (13, 2), (13, 6), (3, 6)], colour)
        L.ellipse(8, 6, 2, 1.5, centre)
    elif style == "twin":
        green = cube(2, 4, 1)
        L.line(8, 15, 5, 7, green)
        L.line(8, 15, 11, 5, green)
        for x, y in ((5, 6), (11, 4)):
            for i in range(5):
                a = i * 2 * math.pi / 5
                L.ellipse(x + 2.2 * math.cos(a), y + 2.2 * math.sin(a), 1.6, 1.6, colour)
            L.px(x, y, centre)
    L.outline()
    return L


# The status window's frame and its border flowers -------------------------------------------

HEDGE = cube(2, 4, 2)


def _hedge(L, ox, oy, w, h):
    """The leafy hedge the frame is made of; repeats every 20 px so that the border's
    cells line up with it."""
    L.rect(ox, oy, w, h, HEDGE)
    for ty in range(0, h, 20):
        for tx in range(0, w, 20):
            for x, y, c in ((3, 4, cube(3, 5, 2)), (12, 2, cube(1, 3, 1)), (15, 11, cube(3, 5, 2)),
                            (6, 14, cube(1, 3, 1)), (10, 9, cube(3, 4, 2)), (1, 11, cube(3, 4, 2)),
                            (17, 17, cube(1, 3, 1))):
                L.ellipse(ox + tx + x, oy + ty + y, 2.5, 1.6, c)
                L.px(ox + tx + x - 1, oy + ty + y - 1, step(c, 1))


def strip(w, h):
    L = Layer(w, h)
    _hedge(L, 0, 0, w, h)
    return L


BORDER_FLOWERS = [(cube(5, 3, 4), "round"), (WHITE, "daisy"), (cube(5, 2, 2), "tulip"),
                  (cube(3, 4, 5), "bell"), (cube(5, 5, 1), "sunflower"),
                  (cube(4, 3, 5), "star"), (cube(5, 3, 1), "rose")]


def border_flower(i):
    L = Layer(20, 20)
    _hedge(L, 0, 0, 20, 20)
    colour, style = BORDER_FLOWERS[i]
    head = Layer(20, 20)
    cx, cy = 10, 10
    if style in ("round", "daisy", "sunflower"):
        n, r, pr = {"round": (5, 4, 3.2), "daisy": (9, 5, 2.2), "sunflower": (12, 5.5, 2)}[style]
        for k in range(n):
            a = k * 2 * math.pi / n
            head.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), pr, pr, colour)
        head.ellipse(cx, cy, 2.5 if style != "sunflower" else 3.5, 2.5 if style != "sunflower"
                     else 3.5, cube(5, 4, 1) if style != "sunflower" else cube(3, 2, 0))
    elif style == "tulip":
        head.poly([(4, 5), (7, 8), (10, 3), (13, 8), (16, 5), (16, 11), (13, 15), (7, 15),
                   (4, 11)], colour)
    elif style == "bell":
        for x, y in ((6, 7), (14, 7), (10, 13)):
            head.poly([(x - 4, y + 4), (x - 3, y - 2), (x + 3, y - 2), (x + 4, y + 4)], colour)
    elif style == "star":
        _star(head, cx, cy, 8, colour)
        head.ellipse(cx, cy, 2, 2, cube(5, 5, 3))
    elif style == "rose":
        head.ellipse(cx, cy, 7, 6.5, colour)
        head.ellipse(cx, cy, 4.5, 4, step(colour, -1))
        head.ellipse(cx - 0.5, cy - 0.5, 2.5, 2, colour)
    head.outline()
    L.paste(head, 0, 0)
    L.px(cx - 2, cy - 3, WHITE)
    return L


# The main window's button panel --------------------------------------------------------------

PANEL_W, PANEL_H = 64, 242


def _panel_pattern(L, style):
    W, H = PANEL_W, PANEL_H
    if style == 0:      # wood planks
        L.rect(0, 0, W, H, cube(4, 3, 2))
        for x in range(0, W, 16):
            L.rect(x, 0, 1, H, cube(3, 2, 1))
            for y in range((x * 7) % 40, H, 48):
                L.ellipse(x + 8, y, 2, 3, cube(3, 2, 1))
    elif style == 1:    # gingham
        L.rect(0, 0, W, H, WHITE)
        for x in range(0, W, 8):
            L.rect(x, 0, 4, H, cube(5, 4, 4))
        for y in range(0, H, 8):
            L.rect(0, y, W, 4, cube(5, 4, 4))
        for x in range(0, W, 8):
            for y in range(0, H, 8):
                L.rect(x, y, 4, 4, cube(5, 3, 4))
    elif style == 2:    # polka dots
        L.rect(0, 0, W, H, cube(4, 5, 4))
        for y in range(4, H, 12):
            for x in range(4 + (y // 12 % 2) * 6, W, 12):
                L.ellipse(x, y, 2.5, 2.5, WHITE)
    elif style == 3:    # diagonal stripes
        L.rect(0, 0, W, H, cube(4, 4, 5))
        for d in range(-H, W + H, 12):
            L.poly([(d, 0), (d + 5, 0), (d + 5 + H, H), (d + H, H)], cube(5, 4, 5))
    elif style == 4:    # night stars
        L.rect(0, 0, W, H, cube(0, 0, 2))
        for i in range(40):
            x, y = (i * 37) % W, (i * 61) % H
            if i % 5 == 0:
                _star(L, x, y, 3, cube(5, 5, 2))
            else:
                L.px(x, y, WHITE)
        L.ellipse(44, 20, 8, 8, cube(5, 5, 3))
        L.ellipse(48, 17, 7, 7, cube(0, 0, 2))
    elif style == 5:    # clouds
        L.rect(0, 0, W, H, cube(3, 4, 5))
        for i, y in enumerate(range(10, H, 30)):
            x = 14 + (i % 3) * 16
            _cloud(L, x, y, WHITE)
    elif style == 6:    # leaves
        L.rect(0, 0, W, H, cube(3, 4, 2))
        for y in range(0, H, 14):
            for x in range((y // 14 % 2) * 8, W, 16):
                L.ellipse(x + 4, y + 5, 4, 2, cube(2, 4, 1))
                L.line(x + 1, y + 5, x + 7, y + 5, cube(3, 5, 2))
    elif style == 7:    # hearts
        L.rect(0, 0, W, H, cube(5, 4, 4))
        for y in range(6, H, 16):
            for x in range(8 + (y // 16 % 2) * 8, W, 16):
                _heart(L, x, y, 2.5, cube(5, 3, 4))
    elif style == 8:    # bricks
        L.rect(0, 0, W, H, cube(4, 4, 3))
        for r, y in enumerate(range(0, H, 8)):
            for x in range(-(r % 2) * 8, W, 16):
                L.rect(x + 1, y + 1, 14, 6, cube(4, 2, 1))
                L.rect(x + 1, y + 1, 14, 1, cube(5, 3, 2))
    elif style == 9:    # waves
        L.rect(0, 0, W, H, cube(2, 3, 5))
        for y in range(4, H, 10):
            for x in range(W):
                L.px(x, y + round(2 * math.sin(x / 4 + y)), cube(3, 4, 5))
                L.px(x, y + 1 + round(2 * math.sin(x / 4 + y)), WHITE if x % 9 == 0 else
                     cube(3, 4, 5))
    elif style == 10:   # checker
        L.rect(0, 0, W, H, cube(5, 5, 4))
        for y in range(0, H, 8):
            for x in range((y // 8 % 2) * 8, W, 16):
                L.rect(x, y, 8, 8, cube(5, 5, 2))
    elif style == 11:   # snowflakes on ice
        L.rect(0, 0, W, H, cube(4, 5, 5))
        for y in range(8, H, 18):
            for x in range(8 + (y // 18 % 2) * 12, W, 24):
                for a in range(3):
                    dx, dy = 4 * math.cos(a * 1.047), 4 * math.sin(a * 1.047)
                    L.line(x - dx, y - dy, x + dx, y + dy, WHITE)
    elif style == 12:   # candy stripes
        L.rect(0, 0, W, H, WHITE)
        for x in range(0, W, 10):
            L.rect(x, 0, 5, H, cube(5, 3, 3))
    elif style == 13:   # meadow
        L.rect(0, 0, W, H, cube(3, 5, 3))
        seed = 12345
        for i in range(90):
            seed = (seed * 1103515245 + 12345) % 2147483648
            x, y = seed % W, (seed // W) % H
            L.line(x, y, x + 1, y - 3, cube(2, 4, 1))
            L.line(x + 2, y, x + 2, y - 2, cube(2, 4, 1))
            if i % 5 == 0:
                L.ellipse(x + 1, y - 4, 1.5, 1.5, PETALS[i % len(PETALS)])
                L.px(x + 1, y - 4, cube(5, 5, 2))
    elif style == 14:   # metal plates
        L.rect(0, 0, W, H, grey(17))
        for y in range(0, H, 40):
            L.rect(0, y, W, 1, grey(12))
            L.rect(0, y + 1, W, 1, grey(21))
            for x in (4, W - 5):
                L.rect(x, y + 4, 2, 2, grey(10))
                L.px(x, y + 4, grey(22))


def panel(style):
    L = Layer(PANEL_W, PANEL_H)
    _panel_pattern(L, style)
    # A soft frame with rounded corners, lit from the top left.
    frame = Layer(PANEL_W, PANEL_H)
    base = [cube(3, 2, 1), cube(5, 3, 4), cube(2, 4, 3), cube(3, 3, 4), cube(1, 1, 3),
            cube(2, 3, 5), cube(2, 3, 1), cube(4, 2, 3), cube(3, 2, 1), cube(1, 2, 4),
            cube(4, 4, 1), cube(2, 4, 5), cube(4, 2, 2), cube(2, 4, 1), grey(9)][style]
    frame.rrect(0, 0, PANEL_W, PANEL_H, 6, base)
    frame.clear_poly([(3, 3), (PANEL_W - 3, 3), (PANEL_W - 3, PANEL_H - 3), (3, PANEL_H - 3)])
    frame.line(3, 1, PANEL_W - 4, 1, step(base, 1))
    frame.line(1, 3, 1, PANEL_H - 4, step(base, 1))
    L.paste(frame, 0, 0)
    # The corners outside the rounded frame stay in the frame's dark tone.
    for x, y in ((0, 0), (PANEL_W - 1, 0), (0, PANEL_H - 1), (PANEL_W - 1, PANEL_H - 1)):
        L.px(x, y, step(base, -2))
    return L
