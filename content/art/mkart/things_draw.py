"""Small drawing helpers for the world's little things (snacks, treasures, toys, guests,
cursors, buttons): shaded shapes in the shared style, a few pixels at a time.

A shape is a function shape(ctx, d) that adds its outline path shrunk by d pixels. shade()
paints it the house way: a one-pixel outline two levels darker than the fill, a shadow
edge on the bottom right one level darker, and an optional highlight spot on the top left.
"""

import math

from mkart.palette import WHITE, canvas, step
from mkart.shapes import line_pixels, rounded_rect


def use(ctx, colour):
    ctx.set_source_rgb(*colour)


def ellipse_path(ctx, cx, cy, rx, ry):
    if rx <= 0 or ry <= 0:
        return
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rrect_path(ctx, x, y, w, h, r):
    if w <= 0 or h <= 0:
        return
    rounded_rect(ctx, x, y, w, h, r)


def ellipse(cx, cy, rx, ry):
    """The shape of an ellipse centred at (cx, cy)."""
    return lambda ctx, d: ellipse_path(ctx, cx, cy, rx - d, ry - d)


def rrect(x, y, w, h, r):
    """The shape of a rounded rectangle."""
    return lambda ctx, d: rrect_path(ctx, x + d, y + d, w - 2 * d, h - 2 * d, r - d)


def poly(points):
    """The shape of a polygon; shrinking moves every point towards the centroid."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)

    def shape(ctx, d):
        for i, (x, y) in enumerate(points):
            dx, dy = cx - x, cy - y
            n = math.hypot(dx, dy) or 1
            px, py = x + dx / n * d * 1.3, y + dy / n * d * 1.3
            (ctx.move_to if i == 0 else ctx.line_to)(px, py)
        ctx.close_path()

    return shape


def fill_shape(ctx, shape, colour, d=0):
    ctx.new_path()
    shape(ctx, d)
    use(ctx, colour)
    ctx.fill()


def shade(ctx, shape, fill, highlight=None, shadow=True, outline=None):
    """Paints a shape with outline, shadow edge and an optional highlight spot
    (cx, cy, rx, ry)."""
    fill_shape(ctx, shape, outline if outline is not None else step(fill, -2))
    ctx.save()
    ctx.new_path()
    shape(ctx, 1)
    ctx.clip()
    if shadow:
        use(ctx, step(fill, -1))
        ctx.paint()
        ctx.save()
        ctx.translate(-1, -1)
        fill_shape(ctx, shape, fill, 1)
        ctx.restore()
    else:
        use(ctx, fill)
        ctx.paint()
    if highlight:
        hx, hy, hrx, hry = highlight
        lit = step(fill, 1)
        if lit == tuple(fill):
            lit = WHITE
        ctx.new_path()
        ellipse_path(ctx, hx, hy, hrx, hry)
        use(ctx, lit)
        ctx.fill()
    ctx.restore()


def px(ctx, x, y, colour, w=1, h=1):
    """Sets a block of whole pixels."""
    use(ctx, colour)
    ctx.rectangle(x, y, w, h)
    ctx.fill()


def line(ctx, x0, y0, x1, y1, colour, width=1):
    """A crisp line from pixel to pixel."""
    for x, y in line_pixels(x0, y0, x1, y1):
        px(ctx, x - (width - 1) // 2, y - (width - 1) // 2, colour, width, width)


def eye(ctx, x, y, ink, big=False):
    """A round eye with its glint: 2x2 (or 2x3 when big) ink with a white top-left pixel."""
    h = 3 if big else 2
    px(ctx, x, y, ink, 2, h)
    px(ctx, x, y, WHITE)


def text(ctx, s, x, y, size, colour, bold=True, centre=False, face="DejaVu Sans"):
    import cairo

    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    if centre:
        ext = ctx.text_extents(s)
        x = x - ext.width / 2 - ext.x_bearing
    use(ctx, colour)
    ctx.move_to(x, y)
    ctx.show_text(s)
    return ctx.text_extents(s)


def outlined_text(ctx, s, x, y, size, fill, outline, centre=False, face="DejaVu Sans"):
    """Text with a one-pixel outline all round (drawn eight times offset, then filled)."""
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if dx or dy:
                text(ctx, s, x + dx, y + dy, size, outline, centre=centre, face=face)
    text(ctx, s, x, y, size, fill, centre=centre, face=face)


def new(w, h):
    return canvas(w, h)


def scaled_sheet(items, columns, cell_w, cell_h, scale, label=None, background=(0.93, 0.93, 0.9)):
    """A contact sheet: items are cairo surfaces laid out in a grid, each scaled up by
    scale without smoothing, on a light checker so that transparency shows."""
    import cairo

    rows = (len(items) + columns - 1) // columns
    sw, sh = columns * (cell_w * scale + 8) + 8, rows * (cell_h * scale + 8) + 8
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(*background)
    ctx.paint()
    for i, surf in enumerate(items):
        cx = 8 + (i % columns) * (cell_w * scale + 8)
        cy = 8 + (i // columns) * (cell_h * scale + 8)
        ctx.save()
        ctx.rectangle(cx, cy, cell_w * scale, cell_h * scale)
        ctx.clip()
        for yy in range(0, cell_h * scale, 4 * scale):
            for xx in range(0, cell_w * scale, 4 * scale):
                if (xx // (4 * scale) + yy // (4 * scale)) % 2:
                    ctx.rectangle(cx + xx, cy + yy, 4 * scale, 4 * scale)
        ctx.set_source_rgb(0.85, 0.85, 0.82)
        ctx.fill()
        ctx.translate(cx, cy)
        ctx.scale(scale, scale)
        ctx.set_source_surface(surf, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_NEAREST)
        ctx.paint()
        ctx.restore()
    return sheet
