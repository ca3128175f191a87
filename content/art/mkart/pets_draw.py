"""Drawing primitives for the pets: outlined, shaded soft shapes and tiny pixel sprites.

Every shape is painted sticker-fashion: a 1 px outline (the fill two levels darker), the
fill, a shadow crescent on the lower right and a highlight on the upper left, all inside
the shape, so that overlapping parts stay readable at 1:1.
"""

import math

from mkart.palette import HIGHLIGHT, INK, OUTLINE_DARKEN, SHADOW, WHITE, step
from mkart.shapes import rounded_rect


def ellipse_path(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.5), max(ry, 0.5))
    ctx.new_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rrect_path(ctx, x, y, w, h, r):
    ctx.new_path()
    rounded_rect(ctx, x, y, w, h, max(0.0, r))


def poly_path(ctx, points):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def blob(ctx, path, fill, outline=True, shade=True, light=True, shade_dx=-1.5, shade_dy=-2):
    """Paints a closed shape made by path(ctx) (called again for each layer)."""
    if outline:
        path(ctx)
        ctx.set_source_rgb(*step(fill, OUTLINE_DARKEN))
        ctx.set_line_width(2)
        ctx.stroke()
    path(ctx)
    ctx.set_source_rgb(*fill)
    ctx.fill()
    if shade:
        ctx.save()
        path(ctx)
        ctx.clip()
        ctx.set_source_rgb(*step(fill, SHADOW))
        ctx.paint()
        ctx.translate(shade_dx, shade_dy)
        path(ctx)
        ctx.set_source_rgb(*fill)
        ctx.fill()
        ctx.restore()
    if light and shade:
        ctx.save()
        path(ctx)
        ctx.clip()
        x0, y0, x1, y1 = _extents(ctx, path)
        w, h = x1 - x0, y1 - y0
        if w >= 6 and h >= 6:
            ellipse_path(ctx, x0 + w * 0.32, y0 + h * 0.26, max(1.0, w * 0.13),
                         max(1.0, h * 0.09))
            ctx.set_source_rgb(*step(fill, HIGHLIGHT))
            ctx.fill()
        ctx.restore()


def _extents(ctx, path):
    path(ctx)
    e = ctx.path_extents()
    ctx.new_path()
    return e


def oval(ctx, cx, cy, rx, ry, fill, **kw):
    blob(ctx, lambda c: ellipse_path(c, cx, cy, rx, ry), fill, **kw)


def rbox(ctx, x, y, w, h, r, fill, **kw):
    blob(ctx, lambda c: rrect_path(c, x, y, w, h, r), fill, **kw)


def limb(ctx, x0, y0, x1, y1, width, fill, outline=True):
    """A stubby limb: a thick round-capped stroke with its outline."""
    ctx.set_line_cap(1)  # round
    if outline:
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source_rgb(*step(fill, OUTLINE_DARKEN))
        ctx.set_line_width(width + 2)
        ctx.stroke()
    ctx.new_path()
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgb(*fill)
    ctx.set_line_width(width)
    ctx.stroke()


def px(ctx, x, y, colour, w=1, h=1):
    ctx.rectangle(round(x), round(y), w, h)
    ctx.set_source_rgb(*colour)
    ctx.fill()


def sprite(ctx, x, y, rows, colours):
    """Tiny pixel art: rows of characters, '.' transparent, others keys of colours."""
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != '.':
                px(ctx, x + i, y + j, colours[ch])


def eye(ctx, x, y, mode, colour=INK):
    """An eye whose top-left pixel is (x, y); about 2 x 3 pixels."""
    x, y = round(x), round(y)
    if mode == 'open':
        px(ctx, x, y, colour, 2, 3)
        px(ctx, x, y, WHITE)
    elif mode == 'wide':
        px(ctx, x - 1, y - 1, WHITE, 4, 5)
        px(ctx, x, y, colour, 2, 3)
        px(ctx, x, y, WHITE)
    elif mode == 'closed':
        px(ctx, x - 1, y + 2, colour, 4, 1)
    elif mode == 'happy':  # upturned arcs
        px(ctx, x - 1, y + 2, colour)
        px(ctx, x, y + 1, colour, 2, 1)
        px(ctx, x + 2, y + 2, colour)
    elif mode == 'half':
        px(ctx, x - 1, y + 1, colour, 4, 1)
        px(ctx, x, y + 2, colour, 2, 1)
    elif mode == 'squeeze':  # > <
        px(ctx, x - 1, y, colour)
        px(ctx, x, y + 1, colour, 2, 1)
        px(ctx, x - 1, y + 2, colour)
        px(ctx, x + 2, y + 2, colour)
        px(ctx, x + 2, y, colour)
    elif mode == 'star':
        from mkart.palette import cube
        gold = cube(5, 5, 1)
        px(ctx, x, y - 1, gold, 2, 5)
        px(ctx, x - 1, y + 1, gold, 4, 1)
        px(ctx, x, y + 1, INK)
        px(ctx, x + 1, y + 1, INK)
    elif mode == 'heart':
        from mkart.palette import cube
        red = cube(5, 1, 2)
        px(ctx, x - 1, y, red)
        px(ctx, x + 2, y, red)
        px(ctx, x - 1, y + 1, red, 4, 1)
        px(ctx, x, y + 2, red, 2, 1)
