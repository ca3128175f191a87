"""The built-in toys: a ball to kick, a flower that dances to what the microphone hears and
a plush chick to play with and carry about.

Every toy has the full table of fifteen messages. Message 1 names the still picture shown
when the toy is put down; the pet sends 5, 7, 9, 11 and 15, and each of those shows one of
the toy's animations (15, put away, goes back to the still picture). The other positions are
empty. Animations other than the first stop on their last frame for a kicked or carried toy,
so each one ends in a pose that can stand still.

Each toy is put down on a patch of floor that the furniture of the built-in rooms leaves
free, within reach of the pet's walks.
"""

import math
import os

from mkart.palette import INK, WHITE, cube, grey
from mkart.things_draw import ellipse, ellipse_path, line, poly, px, rrect, shade, use

SHOW_ANIMATION = 1801
# A marker call in front of the first animation; the toy acts on nothing but 1801.
OPENING_CALL = 1800
PET_EVENTS = (5, 7, 9, 11, 15)


def message_table(event_animations):
    """The fifteen messages: message 1 shows animation 0 as its second call, every event in
    event_animations shows its animation, the rest do nothing."""
    messages = []
    for number in range(1, 16):
        calls = []
        if number == 1:
            calls = [{"number": OPENING_CALL},
                     {"number": SHOW_ANIMATION, "args": [{"type": "LONG", "value": 0}]}]
        elif number in event_animations:
            calls = [{"number": SHOW_ANIMATION,
                      "args": [{"type": "LONG", "value": event_animations[number]}]}]
        messages.append({"call": {"number": number}, "sequence": {"calls": calls}})
    return {"list": messages}


# ---- the ball -------------------------------------------------------------------------

BALL = 20


def ball(turn=0.0, squash=1.0):
    def paint(ctx):
        rx, ry = 9 * (2 - squash), 9 * squash
        cy = BALL - 1 - ry
        ctx.new_path()
        ellipse_path(ctx, 10, BALL - 1.5, rx, 1.5)
        use(ctx, grey(15))
        ctx.fill()
        colours = (cube(5, 2, 2), cube(5, 5, 5), cube(2, 3, 5), cube(5, 5, 5), cube(5, 5, 2),
                   cube(5, 5, 5))
        shade(ctx, ellipse(10, cy, rx, ry), cube(5, 5, 5), outline=grey(12))
        ctx.save()
        ctx.new_path()
        ellipse_path(ctx, 10, cy, rx - 1, ry - 1)
        ctx.clip()
        for i, c in enumerate(colours):
            a0 = turn + i * math.pi / 3
            ctx.new_path()
            ctx.move_to(10, cy)
            ctx.arc(10, cy, 12, a0, a0 + math.pi / 3)
            ctx.close_path()
            use(ctx, c)
            ctx.fill()
        ctx.new_path()
        ellipse_path(ctx, 10, cy, 2.5, 2.5 * squash)
        use(ctx, WHITE)
        ctx.fill()
        ctx.restore()
        px(ctx, 5, int(cy - ry / 2), WHITE, 2, 2)
    return paint


def ball_toy():
    still = [ball()]
    roll = [ball(t) for t in (math.pi / 6, math.pi / 3, math.pi / 2, 0)]
    spin = [ball(-t) for t in (math.pi / 4, math.pi / 2, 3 * math.pi / 4, 0)]
    squash = [ball(0, 0.7), ball(0, 1.15), ball(0, 0.9), ball(0, 1.0)]
    return {
        "file": "Bouncy ball.pty",
        "name": "Bouncy ball",
        "second": "Roll it out and watch it get kicked about.",
        "size": (BALL, BALL),
        "toy": {"x": 120, "y": 180, "width_scale": 1.0, "height_scale": 1.0, "fixed": False,
                "listens": False, "behaviour": 0},
        "animations": [still, roll, spin, squash],
        "events": {5: 1, 7: 2, 9: 3, 15: 0},
    }


# ---- the dancing flower ----------------------------------------------------------------

FLOWER_W, FLOWER_H = 24, 32


def flower(sway=0, bob=0, eyes="open", petals=cube(5, 3, 4)):
    def paint(ctx):
        # pot
        shade(ctx, poly([(6, 23), (18, 23), (16, 31), (8, 31)]), cube(5, 3, 2),
              highlight=(9, 26, 1, 2))
        shade(ctx, rrect(5, 21, 14, 4, 1), cube(5, 3, 2))
        # stem, bending with the sway
        top_x, top_y = 12 + sway, 9 + bob
        line(ctx, 12, 22, 12 + sway // 2, 16 + bob // 2, cube(1, 3, 1), 2)
        line(ctx, 12 + sway // 2, 16 + bob // 2, top_x, top_y + 4, cube(1, 3, 1), 2)
        shade(ctx, ellipse(8 + sway // 3, 18, 3, 1.5), cube(2, 4, 1), shadow=False)
        shade(ctx, ellipse(16 + sway // 3, 16, 3, 1.5), cube(2, 4, 1), shadow=False)
        # petals and face
        for i in range(6):
            a = i * math.pi / 3 + sway * 0.15
            shade(ctx, ellipse(top_x + 5.5 * math.cos(a), top_y + 5.5 * math.sin(a), 3.2, 3.2),
                  petals, shadow=False)
        shade(ctx, ellipse(top_x, top_y, 4.5, 4.5), cube(5, 5, 2))
        if eyes == "open":
            px(ctx, top_x - 3, top_y - 1, INK, 1, 2)
            px(ctx, top_x + 2, top_y - 1, INK, 1, 2)
        else:
            px(ctx, top_x - 3, top_y, INK, 2, 1)
            px(ctx, top_x + 2, top_y, INK, 2, 1)
        px(ctx, top_x - 1, top_y + 2, cube(4, 2, 1), 2, 1)
        px(ctx, top_x - 4, top_y + 1, cube(5, 3, 3))
        px(ctx, top_x + 3, top_y + 1, cube(5, 3, 3))
    return paint


def flower_toy():
    still = [flower(eyes="closed")]
    dance = [flower(s, b) for s, b in ((-3, 0), (0, -1), (3, 0), (0, -1))]
    tumble = [flower(s, 1, "closed") for s in (-2, -4, -2, 0)]
    bob = [flower(0, b) for b in (-1, -2, -1, 0)]
    return {
        "file": "Dancing flower.pty",
        "name": "Dancing flower",
        "second": "Sing or clap near the microphone and it dances.",
        "size": (FLOWER_W, FLOWER_H),
        "toy": {"x": 228, "y": 160, "width_scale": 1.0, "height_scale": 1.0, "fixed": False,
                "listens": True, "behaviour": 1},
        "animations": [still, dance, tumble, bob],
        "events": {5: 1, 7: 2, 9: 3, 15: 0},
    }


# ---- the plush chick -------------------------------------------------------------------

CHICK = 22


def chick(turn=0.0, squash=1.0, wings_up=False, eyes="open"):
    def paint(ctx):
        ctx.save()
        ctx.translate(11, 12)
        ctx.rotate(turn)
        ctx.translate(-11, -12)
        ry = 8 * squash
        cy = 21 - ry
        shade(ctx, ellipse(11, cy, 9 * (2 - squash) ** 0.5, ry), cube(5, 5, 2),
              highlight=(7, cy - 4, 2, 2))
        wy = cy - (3 if wings_up else -1)
        shade(ctx, ellipse(4, wy, 2, 3), cube(5, 4, 1), shadow=False)
        shade(ctx, ellipse(18, wy, 2, 3), cube(5, 4, 1), shadow=False)
        px(ctx, 9, int(cy - 6), cube(5, 4, 1), 4, 2)          # tuft
        px(ctx, 10, int(cy - 8), cube(5, 4, 1), 1, 2)
        if eyes == "open":
            px(ctx, 7, int(cy - 2), INK, 2, 2)
            px(ctx, 7, int(cy - 2), WHITE)
            px(ctx, 13, int(cy - 2), INK, 2, 2)
            px(ctx, 13, int(cy - 2), WHITE)
        else:
            px(ctx, 6, int(cy - 1), INK, 3, 1)
            px(ctx, 13, int(cy - 1), INK, 3, 1)
        px(ctx, 10, int(cy), cube(5, 3, 0), 2, 2)
        px(ctx, 5, int(cy + 1), cube(5, 3, 3), 2, 1)
        px(ctx, 15, int(cy + 1), cube(5, 3, 3), 2, 1)
        px(ctx, 7, 20, cube(5, 3, 0), 2, 1)
        px(ctx, 13, 20, cube(5, 3, 0), 2, 1)
        ctx.restore()
    return paint


def chick_toy():
    still = [chick()]
    tumble = [chick(t) for t in (math.pi / 2, math.pi, 3 * math.pi / 2, 0)]
    carried = [chick(0, 1.0, True), chick(0, 1.0, False), chick(0, 1.0, True), chick()]
    squeak = [chick(0, 0.75, False, "shut"), chick(0, 1.1, True), chick()]
    return {
        "file": "Plush chick.pty",
        "name": "Plush chick",
        "second": "A soft chick to toss, squeeze and carry around.",
        "size": (CHICK, CHICK),
        "toy": {"x": 96, "y": 140, "width_scale": 1.0, "height_scale": 1.0, "fixed": False,
                "listens": False, "behaviour": 2},
        "animations": [still, tumble, carried, squeak],
        "events": {7: 1, 9: 2, 11: 3, 15: 0},
    }


TOYS = [ball_toy, flower_toy, chick_toy]


def build(b):
    for make in TOYS:
        toy = make()
        w, h = toy["size"]
        src = b.folder(b.work, "toys", toy["file"].split(".")[0].replace(" ", "-"))
        pieces = []
        for a, frames in enumerate(toy["animations"]):
            names = []
            drawn = []
            for f, paint in enumerate(frames):
                name = "a%d-%d.png" % (a, f)
                drawn.append(b.draw(w, h, paint, os.path.join(src, name)))
                names.append(name)
            pieces.append({"motion": 0, "frames": names})
            b.add_sheet("toys", drawn + [b.blank(w, h)] * (5 - len(drawn)), 5, 24, 32)
        manifest = {
            "kind": "toy",
            "header": {"number": 4001 + TOYS.index(make), "name": toy["name"],
                       "second": toy["second"]},
            "toy": toy["toy"],
            "messages": message_table(toy["events"]),
            "pieces": pieces,
        }
        b.pack("toy", src, manifest, "Toys", toy["file"])
