"""The built-in snacks: one package each, 24 x 24 pictures.

Taste types 0 to 3 are eaten only by a pet of that taste; here 0 is sweet, 1 fruit and
vegetables, 2 savoury, 3 nuts and seeds. Type 4 suits every pet; 5, 6, 7 and 101 and above
start the special sequences (the effect value is their length or count).
"""

from mkart.palette import INK, WHITE, cube, grey
from mkart.things_draw import ellipse, line, poly, px, rrect, shade, use

SIZE = 24
UNLIMITED = "unlimited"
NEVER = "never"


def plate_shadow(ctx, cx=12, y=21, rx=9):
    ctx.new_path()
    from mkart.things_draw import ellipse_path

    ellipse_path(ctx, cx, y, rx, 2)
    use(ctx, grey(15))
    ctx.fill()


def cake(ctx):
    plate_shadow(ctx)
    shade(ctx, rrect(3, 9, 18, 12, 2), cube(5, 4, 3))
    px(ctx, 4, 14, cube(5, 3, 3), 16, 2)            # jam layer
    shade(ctx, rrect(2, 6, 20, 5, 2), cube(5, 5, 5), outline=cube(4, 3, 3), shadow=False)
    for x in (4, 9, 14, 19):
        px(ctx, x, 10, cube(5, 5, 5), 2, 2)         # cream drips
    shade(ctx, ellipse(12, 5, 3.5, 3.5), cube(5, 1, 2), highlight=(11, 4, 1, 1))
    px(ctx, 11, 1, cube(2, 4, 1), 3, 1)


def cookie(ctx):
    plate_shadow(ctx)
    shade(ctx, ellipse(12, 12, 9.5, 9), cube(5, 4, 2), highlight=(8, 8, 3, 2))
    for x, y in ((8, 11), (13, 8), (15, 14), (10, 16), (16, 10)):
        px(ctx, x, y, cube(2, 1, 0), 2, 2)


def apple(ctx):
    plate_shadow(ctx)
    shade(ctx, ellipse(12, 13, 8.5, 8), cube(5, 2, 2), highlight=(8, 10, 2, 2.5))
    line(ctx, 12, 3, 13, 6, cube(2, 1, 0))
    shade(ctx, ellipse(16, 4.5, 3, 1.8), cube(2, 4, 1), shadow=False)


def carrots(ctx):
    plate_shadow(ctx, rx=10)
    for dx, tilt in ((-4, -2), (4, 2), (0, 0)):
        shade(ctx, poly([(8 + dx + tilt, 8), (16 + dx + tilt, 8), (12 + dx, 21)]), cube(5, 3, 1))
        px(ctx, 10 + dx + tilt, 11, cube(4, 2, 0), 2, 1)
        px(ctx, 12 + dx + tilt, 14, cube(4, 2, 0), 2, 1)
        for gx in (-2, 0, 2):
            line(ctx, 12 + dx + tilt, 8, 12 + dx + tilt + gx, 3, cube(1, 3, 1))


def rice_ball(ctx):
    plate_shadow(ctx)
    shade(ctx, poly([(12, 3), (21, 19), (3, 19)]), cube(5, 5, 5), outline=grey(12),
          highlight=(10, 8, 2, 2))
    px(ctx, 7, 14, cube(1, 2, 1), 10, 6)
    px(ctx, 8, 15, cube(0, 1, 1), 8, 4)
    px(ctx, 13, 11, cube(5, 2, 2), 2, 1)   # a grain of red plum peeking out


def fish(ctx):
    plate_shadow(ctx, rx=10)
    shade(ctx, ellipse(11, 13, 8.5, 5), cube(3, 4, 5), highlight=(8, 11, 3, 1.5))
    shade(ctx, poly([(18, 13), (23, 8), (23, 18)]), cube(3, 4, 5))
    px(ctx, 6, 11, INK, 2, 2)
    px(ctx, 6, 11, WHITE)
    for x in (10, 13, 16):
        px(ctx, x, 12, cube(2, 3, 4), 1, 3)   # grill marks
    px(ctx, 3, 14, cube(5, 3, 3))


def nut_bowl(ctx):
    plate_shadow(ctx, rx=10)
    for x, y, c in ((7, 9, cube(4, 3, 1)), (12, 7, cube(5, 4, 2)), (16, 9, cube(4, 2, 1)),
                    (10, 10, cube(5, 3, 1)), (14, 11, cube(4, 3, 2))):
        shade(ctx, ellipse(x, y, 3, 2.5), c)
    shade(ctx, poly([(2, 11), (22, 11), (18, 20), (6, 20)]), cube(3, 4, 5),
          highlight=(7, 13, 2, 1))
    px(ctx, 6, 15, WHITE, 12, 1)


def seed_sack(ctx):
    plate_shadow(ctx)
    shade(ctx, rrect(5, 7, 14, 14, 5), cube(5, 4, 3), highlight=(9, 11, 2, 2))
    shade(ctx, rrect(7, 3, 10, 5, 2), cube(5, 4, 3))
    px(ctx, 7, 7, cube(3, 2, 1), 10, 1)     # the tie
    for dx, dy in ((0, -3), (3, 0), (0, 3), (-3, 0), (2, -2), (2, 2), (-2, 2), (-2, -2)):
        px(ctx, 12 + dx, 14 + dy, cube(5, 5, 1), 2, 2)      # a sunflower on the sack
    px(ctx, 12, 14, cube(3, 2, 0), 2, 2)
    for x, y in ((4, 19), (19, 20)):                         # seeds spilt beside it
        px(ctx, x, y, cube(1, 1, 1), 1, 2)
        px(ctx, x + 1, y, grey(20), 1, 2)


def milk(ctx):
    plate_shadow(ctx, rx=7)
    shade(ctx, rrect(7, 6, 10, 15, 3), cube(5, 5, 5), outline=grey(12), highlight=(9, 10, 1, 3))
    shade(ctx, rrect(9, 2, 6, 5, 1), cube(5, 5, 5), outline=grey(12), shadow=False)
    px(ctx, 9, 2, cube(3, 4, 5), 6, 2)      # cap
    px(ctx, 8, 12, cube(3, 4, 5), 8, 4)     # label
    px(ctx, 11, 13, WHITE, 2, 2)


def bread(ctx):
    plate_shadow(ctx, rx=10)
    shade(ctx, ellipse(12, 13, 10, 6.5), cube(5, 3, 1), highlight=(8, 10, 3, 2))
    for x in (7, 11, 15):
        line(ctx, x, 10, x + 2, 14, cube(5, 4, 3))


def soda(ctx):
    plate_shadow(ctx, rx=7)
    shade(ctx, poly([(6, 6), (18, 6), (16, 21), (8, 21)]), cube(3, 5, 5), outline=cube(1, 3, 4))
    px(ctx, 7, 7, cube(5, 5, 5), 10, 2)
    for x, y in ((10, 12), (13, 15), (11, 18), (14, 10)):
        px(ctx, x, y, WHITE)
    line(ctx, 14, 7, 18, 1, cube(5, 2, 3), 2)
    shade(ctx, ellipse(8, 5.5, 2.5, 2.5), cube(5, 1, 2), shadow=False)


def pudding(ctx):
    plate_shadow(ctx, rx=10)
    shade(ctx, poly([(7, 6), (17, 6), (20, 19), (4, 19)]), cube(5, 5, 2), highlight=(8, 11, 1, 3))
    shade(ctx, rrect(7, 4, 10, 4, 2), cube(4, 2, 0), shadow=False)
    px(ctx, 10, 8, cube(4, 2, 0), 2, 2)     # caramel running down
    px(ctx, 14, 8, cube(4, 2, 0), 1, 3)
    px(ctx, 2, 18, cube(4, 5, 5), 20, 3)    # saucer
    px(ctx, 2, 20, cube(2, 3, 4), 20, 1)


def bean_soup(ctx):
    plate_shadow(ctx, rx=10)
    shade(ctx, ellipse(12, 13, 10, 4), cube(3, 4, 5))
    shade(ctx, ellipse(12, 12, 8, 2.5), cube(4, 2, 1), shadow=False)
    for x in (8, 12, 15):
        px(ctx, x, 12, cube(5, 4, 3), 2, 1)
    shade(ctx, poly([(3, 14), (21, 14), (17, 21), (7, 21)]), cube(3, 4, 5), highlight=(7, 16, 2, 1))
    for x in (8, 13):
        line(ctx, x, 8, x + 1, 5, grey(20))
        line(ctx, x + 1, 5, x, 2, grey(20))


def lollipop(ctx):
    import math

    plate_shadow(ctx, rx=6)
    line(ctx, 12, 13, 12, 21, cube(5, 5, 5), 2)
    px(ctx, 13, 14, grey(16), 1, 7)
    shade(ctx, ellipse(12, 8, 7.5, 7.5), cube(5, 3, 4))
    prev = None
    for k in range(22):                   # the twirl of white sugar
        r = 6 - k * 0.26
        t = k * 0.55
        pt = (12 + r * math.cos(t), 8 + r * math.sin(t))
        if prev:
            line(ctx, prev[0], prev[1], pt[0], pt[1], cube(5, 5, 5))
        prev = pt
    px(ctx, 8, 4, WHITE, 2, 1)


def star_candy(ctx):
    import math

    plate_shadow(ctx)
    pts = []
    for i in range(10):
        r = 10 if i % 2 == 0 else 4.5
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((12 + r * math.cos(a), 12 + r * math.sin(a)))
    shade(ctx, poly(pts), cube(5, 5, 2), highlight=(10, 9, 2, 1.5))
    px(ctx, 9, 12, INK, 1, 2)
    px(ctx, 14, 12, INK, 1, 2)
    px(ctx, 11, 15, cube(4, 2, 1), 2, 1)


def jelly_jar(ctx):
    plate_shadow(ctx, rx=8)
    shade(ctx, rrect(5, 6, 14, 15, 4), cube(4, 5, 5), outline=cube(2, 3, 4))
    colours = (cube(5, 2, 3), cube(5, 5, 2), cube(2, 5, 2), cube(3, 3, 5), cube(5, 3, 1))
    k = 0
    for y in (15, 12, 9):
        for x in (7, 10, 13):
            px(ctx, x + (y % 2), y + 2, colours[k % 5], 3, 2)
            k += 1
    shade(ctx, rrect(6, 3, 12, 4, 1), cube(5, 2, 3), shadow=False)
    px(ctx, 7, 8, WHITE, 1, 5)


# file name, name, type, portions, shelf life in days, effect, own sound, drawing
SNACKS = [
    ("strawberry-cake", "Strawberry cake", 0, 3, 3, 0, True, cake),
    ("honey-cookies", "Honey cookies", 0, 6, 14, 0, True, cookie),
    ("red-apple", "Red apple", 1, 1, 7, 0, True, apple),
    ("carrot-sticks", "Carrot sticks", 1, 4, 5, 0, False, carrots),
    ("rice-ball", "Rice ball", 2, 2, 2, 0, True, rice_ball),
    ("grilled-fish", "Grilled fish", 2, 1, 2, 0, True, fish),
    ("nut-mix", "Nut mix", 3, 5, 30, 0, False, nut_bowl),
    ("sunflower-seeds", "Sunflower seeds", 3, UNLIMITED, NEVER, 0, True, seed_sack),
    ("milk", "Milk", 4, 3, 4, 0, True, milk),
    ("bread-roll", "Bread roll", 4, UNLIMITED, NEVER, 0, False, bread),
    # Effect: ticks of 1/60 s in the special condition (here half a minute).
    ("sparkle-soda", "Sparkle soda", 5, 2, 60, 1800, True, soda),
    # Effect: how many times the kind's special pose plays.
    ("wobble-pudding", "Wobble pudding", 6, 2, 3, 3, True, pudding),
    # Effect: ticks the pet follows the pointer before it must go.
    ("bean-soup", "Bean soup", 7, 2, 2, 240, True, bean_soup),
    # 100 + pose: pose 16 (played facing left), pose 21 (the dance), pose 9.
    ("twirl-lollipop", "Twirl lollipop", 116, 3, NEVER, 2, True, lollipop),
    ("dancing-star-candy", "Dancing star candy", 121, 3, NEVER, 3, True, star_candy),
    ("jelly-beans", "Jelly beans", 109, UNLIMITED, 90, 2, True, jelly_jar),
]


def manifest(name, typ, portions, shelf, effect, own_sound, picture, number):
    return {
        "kind": "snack",
        "header": {"number": number, "name": name},
        "snack": {
            "type": typ,
            "portions": portions,
            "shelf_life_days": shelf,
            "effect": effect,
            "own_sound": own_sound,
            "picture": picture,
        },
    }
