"""The program's own pictures among the things: the main window's image buttons (up and
down, the mail-check button's "checking" state), the search window's walking ant, the
title picture of the splash and about windows, and the resource image's default picture.

Buttons and the ant are drawn whole (their controls draw them without a mask): each is a
tile of its own with a raised or pressed edge.
"""

from mkart.palette import INK, WHITE, cube, grey
from mkart.things_draw import (ellipse, ellipse_path, line, outlined_text, poly, px, rrect,
                               shade, use)

FACE = (192 / 255, 192 / 255, 192 / 255)   # the dialog face colour, entry 7 of the palette


def tile(ctx, down, base=cube(5, 5, 4)):
    """A 32 x 32 button tile: raised (light top-left edge) or pressed (dark top-left)."""
    px(ctx, 0, 0, cube(3, 3, 2), 32, 32)
    px(ctx, 1, 1, base if not down else cube(4, 4, 3), 30, 30)
    light, dark = WHITE, cube(3, 3, 2)
    if down:
        light, dark = cube(3, 3, 2), cube(5, 5, 5)
    px(ctx, 1, 1, light, 30, 1)
    px(ctx, 1, 1, light, 1, 30)
    px(ctx, 1, 30, dark, 30, 1)
    px(ctx, 30, 1, dark, 1, 30)
    if down:
        px(ctx, 2, 2, cube(4, 4, 2), 28, 1)


def envelope(ctx, x, y, w=16, h=11, paper=cube(5, 5, 5)):
    shade(ctx, rrect(x, y, w, h, 1), paper, outline=grey(11), shadow=False)
    line(ctx, x + 1, y + 1, x + w // 2, y + h // 2 + 1, grey(13))
    line(ctx, x + w - 2, y + 1, x + w // 2, y + h // 2 + 1, grey(13))
    px(ctx, x + w // 2 - 1, y + h // 2 + 1, cube(5, 2, 3), 2, 2)   # a little heart seal


def arrow(ctx, x, y, up, colour):
    if up:
        shade(ctx, poly([(x, y), (x + 5, y + 5), (x + 2, y + 5), (x + 2, y + 9), (x - 2, y + 9),
                         (x - 2, y + 5), (x - 5, y + 5)]), colour, shadow=False)
    else:
        shade(ctx, poly([(x, y + 9), (x + 5, y + 4), (x + 2, y + 4), (x + 2, y), (x - 2, y),
                         (x - 2, y + 4), (x - 5, y + 4)]), colour, shadow=False)


def received(ctx, d):
    shade(ctx, poly([(5 + d, 18 + d), (27 + d, 18 + d), (25 + d, 27 + d), (7 + d, 27 + d)]),
          cube(4, 3, 2))
    envelope(ctx, 8 + d, 9 + d)
    arrow(ctx, 24 + d, 3 + d, False, cube(2, 4, 2))
    px(ctx, 6 + d, 18 + d, cube(5, 4, 3), 20, 2)


def sent(ctx, d):
    envelope(ctx, 5 + d, 13 + d)
    arrow(ctx, 24 + d, 6 + d, True, cube(5, 3, 1))
    for k in range(3):
        px(ctx, 3 + d, 27 + d - 3 * k, grey(15), 3 - k, 1)


def mailbox(ctx, d, checking):
    px(ctx, 15 + d, 20 + d, cube(3, 2, 1), 3, 9)                       # post
    shade(ctx, rrect(6 + d, 8 + d, 20, 13, 5), cube(2, 3, 5), highlight=(10 + d, 11 + d, 2, 1))
    px(ctx, 8 + d, 17 + d, cube(1, 2, 3), 10, 2)                       # slot
    if checking:
        line(ctx, 24 + d, 14 + d, 24 + d, 3 + d, grey(9))
        px(ctx, 25 + d, 3 + d, cube(5, 2, 2), 5, 4)                    # flag up
        envelope(ctx, 2 + d, 2 + d, 12, 8)
        for x, y in ((17, 3), (20, 6)):
            px(ctx, x + d, y + d, cube(5, 5, 2))
    else:
        line(ctx, 24 + d, 14 + d, 29 + d, 14 + d, grey(9))
        px(ctx, 27 + d, 12 + d, cube(5, 2, 2), 3, 4)                   # flag down


def new_mail(ctx, d):
    shade(ctx, rrect(5 + d, 4 + d, 17, 23, 1), cube(5, 5, 5), outline=grey(11), shadow=False)
    for y in (9, 13, 17, 21):
        px(ctx, 8 + d, y + d, cube(3, 4, 5), 11, 1)
    shade(ctx, poly([(27 + d, 8 + d), (30 + d, 11 + d), (18 + d, 23 + d), (15 + d, 20 + d)]),
          cube(5, 5, 2))
    shade(ctx, poly([(15 + d, 20 + d), (18 + d, 23 + d), (13 + d, 25 + d)]), cube(5, 4, 3),
          shadow=False)
    px(ctx, 13 + d, 24 + d, INK, 2, 1)
    shade(ctx, poly([(27 + d, 8 + d), (28 + d, 7 + d), (31 + d, 10 + d), (30 + d, 11 + d)]),
          cube(5, 3, 4), shadow=False)


def friends(ctx, d):
    shade(ctx, rrect(6 + d, 4 + d, 21, 24, 2), cube(5, 3, 2))
    px(ctx, 6 + d, 5 + d, cube(4, 2, 1), 3, 22)                        # spine
    px(ctx, 24 + d, 6 + d, cube(5, 5, 5), 2, 20)                       # pages
    shade(ctx, ellipse(17 + d, 17 + d, 4, 3.5), cube(5, 5, 4), shadow=False)
    for x, y in ((13, 11), (16, 10), (19, 10), (22, 11)):
        shade(ctx, ellipse(x + d, y + d, 1.6, 1.8), cube(5, 5, 4), shadow=False)


def button(icon, down, *extra):
    def paint(ctx):
        tile(ctx, down)
        icon(ctx, 1 if down else 0, *extra)
    return paint


def ant(frame):
    """The searching ant with its magnifying glass, legs in one of three steps."""
    def paint(ctx):
        px(ctx, 0, 0, FACE, 32, 32)
        body = cube(3, 1, 1)
        legs = ((-1, 1, -1), (0, 0, 0), (1, -1, 1))[frame]
        for i, lx in enumerate((9, 14, 19)):
            line(ctx, lx, 20, lx + legs[i] * 2 - 1, 26, INK)
            line(ctx, lx + 1, 20, lx - legs[i] * 2 + 2, 26, INK)
        shade(ctx, ellipse(8, 18, 5, 4), body, highlight=(7, 16, 1.5, 1))
        shade(ctx, ellipse(15, 19, 3, 2.5), body)
        shade(ctx, ellipse(21, 16, 4, 4), body, highlight=(20, 14, 1, 1))
        px(ctx, 22, 15, WHITE, 2, 2)
        px(ctx, 23, 15, INK)
        line(ctx, 22, 12, 20, 6 + (frame == 1), INK)
        line(ctx, 24, 12, 26, 6 + (frame == 1), INK)
        # the magnifying glass held out in front
        line(ctx, 24, 19, 27, 22, cube(3, 2, 1), 2)
        ctx.new_path()
        ellipse_path(ctx, 27.5, 25.5, 3.5, 3.5)
        use(ctx, cube(4, 5, 5))
        ctx.fill_preserve()
        use(ctx, grey(9))
        ctx.set_line_width(1)
        ctx.stroke()
        px(ctx, 26, 24, WHITE)
    return paint


def sprout(ctx):
    """The resource image's default picture: a moss sprout in a little pot."""
    shade(ctx, poly([(9, 20), (23, 20), (21, 30), (11, 30)]), cube(5, 3, 2), highlight=(12, 23, 1, 2))
    shade(ctx, rrect(8, 18, 16, 4, 1), cube(5, 3, 2))
    shade(ctx, ellipse(16, 18, 8, 3), cube(2, 4, 1), shadow=False)
    line(ctx, 16, 18, 16, 10, cube(1, 3, 1), 2)
    shade(ctx, ellipse(11, 9, 5, 3), cube(2, 4, 1), highlight=(9, 8, 1.5, 1))
    shade(ctx, ellipse(21, 7, 5, 3), cube(3, 5, 2), highlight=(19, 6, 1.5, 1))


TITLE_W, TITLE_H = 320, 200


def title(ctx):
    """Splash and about picture: a mossy hill under a pastel sky, a little house with its
    mailbox, a letter flying in, and the name."""
    bands = (cube(3, 4, 5), cube(3, 4, 5), cube(4, 5, 5), cube(5, 5, 5))
    for i, c in enumerate(bands):
        px(ctx, 0, i * 30, c, TITLE_W, 30)
        if i:   # a dithered seam between bands
            for x in range(0, TITLE_W, 2):
                px(ctx, x + (x // 2) % 2, i * 30 - 1, bands[i - 1])
    px(ctx, 0, 120, cube(5, 5, 5), TITLE_W, 80)
    # clouds
    for cx, cy, s in ((48, 30, 1.0), (250, 22, 1.2), (180, 70, 0.8)):
        for dx, dy, r in ((-10, 2, 8), (0, -3, 10), (11, 2, 8)):
            shade(ctx, ellipse(cx + dx * s, cy + dy * s, r * s * 1.3, r * s * 0.8), cube(5, 5, 5),
                  outline=cube(4, 4, 5), shadow=False)
    # hills of moss
    shade(ctx, ellipse(70, 200, 150, 70), cube(2, 4, 2), highlight=(30, 142, 14, 3))
    shade(ctx, ellipse(260, 210, 140, 70), cube(3, 4, 2), highlight=(200, 150, 14, 3))
    for x, y in ((30, 160), (60, 150), (100, 160), (140, 175), (210, 170), (250, 160),
                 (290, 175), (180, 190), (20, 185)):
        px(ctx, x, y, cube(5, 5, 2), 2, 2)
        px(ctx, x + 1, y - 1, cube(5, 3, 4))
    # the house
    shade(ctx, rrect(214, 108, 56, 44, 4), cube(5, 4, 3))
    shade(ctx, poly([(206, 112), (242, 82), (278, 112)]), cube(4, 2, 2))
    px(ctx, 236, 126, cube(4, 2, 1), 12, 26)                   # door
    px(ctx, 245, 138, cube(5, 5, 2), 2, 2)
    shade(ctx, rrect(220, 116, 12, 12, 2), cube(4, 5, 5), outline=cube(3, 2, 1))
    shade(ctx, rrect(254, 116, 12, 12, 2), cube(4, 5, 5), outline=cube(3, 2, 1))
    for x in range(210, 276, 6):                                # moss on the roof
        shade(ctx, ellipse(x, 84 + abs(x - 242) * 30 / 36, 3.5, 2.5), cube(2, 4, 1), shadow=False)
    # the mailbox
    px(ctx, 189, 138, cube(3, 2, 1), 3, 22)
    shade(ctx, rrect(180, 124, 22, 16, 6), cube(5, 2, 2), highlight=(185, 128, 2, 1))
    px(ctx, 183, 133, cube(3, 1, 1), 12, 2)
    # a letter flying in with little wings
    envelope(ctx, 124, 88, 22, 15)
    for side, x in ((-1, 124), (1, 146)):
        shade(ctx, ellipse(x + side * 4, 90, 6, 3), cube(5, 5, 5), outline=cube(3, 4, 5),
              shadow=False)
    for i in range(5):
        px(ctx, 112 - i * 9, 100 + i * 3, cube(5, 5, 2), 2, 1)
    # the name
    outlined_text(ctx, "MossKit", 160, 62, 46, cube(5, 5, 5), cube(1, 3, 1), centre=True)
    outlined_text(ctx, "MossKit", 160, 60, 46, cube(3, 5, 2), cube(1, 3, 1), centre=True)
    outlined_text(ctx, "mail with a little friend", 160, 190, 14, cube(5, 5, 5), cube(1, 2, 1),
                  centre=True)


BUTTONS = [
    (609, 610, received), (611, 612, sent), (664, 665, new_mail), (666, 667, friends),
]


def build(b):
    drawn = []
    for up, down, icon in BUTTONS:
        drawn.append(b.picture(up, 32, 32, button(icon, False)))
        drawn.append(b.picture(down, 32, 32, button(icon, True)))
    drawn.append(b.picture(613, 32, 32, button(mailbox, False, False)))
    drawn.append(b.picture(614, 32, 32, button(mailbox, True, True)))
    for i, number in enumerate((672, 673, 674)):
        drawn.append(b.picture(number, 32, 32, ant(i)))
    drawn.append(b.picture(600, 32, 32, sprout))
    b.add_sheet("buttons", drawn, 7, 32, 32)
    b.add_sheet("title", [b.picture(500, TITLE_W, TITLE_H, title)], 1, TITLE_W, TITLE_H)
