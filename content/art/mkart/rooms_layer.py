"""A small pixel layer on top of cairo for the room and interface pictures: crisp fills,
outlines worked out from the drawn pixels (so every shape gets the world's 1 px outline,
its own fill two levels darker), and plain pixel reads for compositing and checks.
"""

import cairo

from mkart.palette import canvas, step, OUTLINE_DARKEN
from mkart.shapes import line_pixels


class Layer:
    def __init__(self, width, height):
        self.w = int(width)
        self.h = int(height)
        self.surface, self.ctx = canvas(self.w, self.h)

    # Drawing ---------------------------------------------------------------------------
    def _fill(self, colour):
        self.ctx.set_source_rgb(*colour)
        self.ctx.fill()

    def rect(self, x, y, w, h, colour):
        self.ctx.rectangle(x, y, w, h)
        self._fill(colour)

    def px(self, x, y, colour):
        self.rect(x, y, 1, 1, colour)

    def poly(self, points, colour):
        self.ctx.move_to(*points[0])
        for p in points[1:]:
            self.ctx.line_to(*p)
        self.ctx.close_path()
        self._fill(colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.ctx.save()
        self.ctx.translate(cx, cy)
        self.ctx.scale(max(rx, 0.01), max(ry, 0.01))
        self.ctx.arc(0, 0, 1, 0, 6.2832)
        self.ctx.restore()
        self._fill(colour)

    def rrect(self, x, y, w, h, r, colour):
        """A rectangle with rounded corners of radius r."""
        c = self.ctx
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -1.5708, 0)
        c.arc(x + w - r, y + h - r, r, 0, 1.5708)
        c.arc(x + r, y + h - r, r, 1.5708, 3.1416)
        c.arc(x + r, y + r, r, 3.1416, 4.7124)
        c.close_path()
        self._fill(colour)

    def line(self, x0, y0, x1, y1, colour):
        """A one-pixel line, exactly one colour."""
        for x, y in line_pixels(x0, y0, x1, y1):
            self.px(x, y, colour)

    def paste(self, other, x, y):
        self.surface.flush()
        self.ctx.set_source_surface(other.surface, x, y)
        self.ctx.paint()

    def clip_poly(self, points):
        self.ctx.save()
        self.ctx.move_to(*points[0])
        for p in points[1:]:
            self.ctx.line_to(*p)
        self.ctx.close_path()
        self.ctx.clip()

    def unclip(self):
        self.ctx.restore()

    def clear_poly(self, points):
        """Makes a polygon transparent again (a window or a doorway)."""
        self.ctx.save()
        self.ctx.set_operator(cairo.OPERATOR_CLEAR)
        self.ctx.move_to(*points[0])
        for p in points[1:]:
            self.ctx.line_to(*p)
        self.ctx.close_path()
        self.ctx.fill()
        self.ctx.restore()

    # Pixels ----------------------------------------------------------------------------
    def pixels(self):
        """Rows of (r, g, b, a) tuples, 0..255."""
        self.surface.flush()
        data = bytes(self.surface.get_data())
        stride = self.surface.get_stride()
        rows = []
        for y in range(self.h):
            row = []
            base = y * stride
            for x in range(self.w):
                b, g, r, a = data[base + 4 * x: base + 4 * x + 4]
                row.append((r, g, b, a))
            rows.append(row)
        return rows

    def outline(self, darken=OUTLINE_DARKEN, only_outer=True):
        """Every drawn pixel next to a transparent one (4-neighbours, or the picture's
        edge) becomes its own colour darkened by `darken` levels."""
        rows = self.pixels()
        edge = []
        for y in range(self.h):
            for x in range(self.w):
                if rows[y][x][3] < 128:
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if not (0 <= nx < self.w and 0 <= ny < self.h):
                        continue
                    if rows[ny][nx][3] < 128:
                        edge.append((x, y))
                        break
        for x, y in edge:
            r, g, b, _ = rows[y][x]
            self.px(x, y, step((r / 255, g / 255, b / 255), darken))

    def save(self, path):
        self.surface.write_to_png(path)


def scaled(layer, factor):
    """The layer enlarged factor times, pixels kept square (for review sheets)."""
    out = Layer(layer.w * factor, layer.h * factor)
    out.ctx.scale(factor, factor)
    out.ctx.set_source_surface(layer.surface, 0, 0)
    out.ctx.get_source().set_filter(cairo.FILTER_NEAREST)
    out.ctx.paint()
    return out
