"""The shared 256-colour palette every picture of the world is painted in, and the few
rules that keep the whole world in one style.

Paint only with colours of this palette (cube() and the named tones below): mkutil maps
every PNG colour to the nearest entry, so an off-palette colour comes out as a different
one. Draw without anti-aliasing (crisp()) so that edges stay palette colours and masks stay
clean.
"""

import cairo

LEVELS = (0, 51, 102, 153, 204, 255)

# 0-15: the sixteen classic display colours.
_CLASSIC = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

PALETTE = list(_CLASSIC)
for _r in range(6):
    for _g in range(6):
        for _b in range(6):
            PALETTE.append((LEVELS[_r], LEVELS[_g], LEVELS[_b]))
PALETTE += [(v, v, v) for v in range(8, 239, 10)]
assert len(PALETTE) == 256


def cube(r, g, b):
    """The colour-cube entry with levels r, g, b in 0..5, as a cairo colour (0..1)."""
    return (LEVELS[r] / 255, LEVELS[g] / 255, LEVELS[b] / 255)


def grey(i):
    """Grey i of 0..23 (8 to 238 in steps of 10)."""
    v = (8 + 10 * i) / 255
    return (v, v, v)


def step(colour, d):
    """The cube colour d levels lighter (d > 0) or darker (d < 0), channel by channel."""
    out = []
    for c in colour:
        level = min(range(6), key=lambda i: abs(LEVELS[i] - round(c * 255)))
        out.append(LEVELS[max(0, min(5, level + d))] / 255)
    return tuple(out)


# The tones the whole world shares.
INK = cube(1, 1, 1)          # eyes, mouths, fine lines
OUTLINE_DARKEN = -2          # an outline is its fill two levels darker (never black)
WHITE = cube(5, 5, 5)
BLUSH = cube(5, 3, 3)        # cheeks
SHADOW = -1                  # shadow side of a fill: one level darker
HIGHLIGHT = 1                # lit side (light comes from the top left)


def crisp(ctx):
    """Pixel-art drawing: no anti-aliasing, so every pixel is exactly a palette colour."""
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_font_options(fo)


def canvas(width, height):
    """A transparent ARGB surface and its crisp context."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    crisp(ctx)
    return surface, ctx
