"""One parametric rig for every pet kind (and the postman): a kind is a set of
proportions, colours and features; a frame is a small dict of joint values (see POSE_KEYS
below) drawn in one of four facings: 1 front (walking down), 2 back (up), 3 left, 4 right.

All frames are 64 x 64 with the feet on row 58 and the body centred on column 32, so that
an entity's footprint and the toy hand points fall where the program expects them.
"""

import math

from mkart.palette import BLUSH, INK, WHITE, cube, grey, step
from mkart.pets_draw import (ellipse_path, eye, limb, oval, poly_path, px, rbox,
                             rrect_path, blob, sprite)

SIZE = 64
CX = 32
GROUND = 58

# Joint values of a frame and their resting values.
POSE_KEYS = {
    'bob': 0,          # whole figure up (negative) or down, pixels
    'squash': 0,       # body taller (negative) or flatter (positive), pixels
    'lean': 0,         # upper body tilt, degrees (positive: forward / to screen right)
    'rot': 0,          # whole figure rotation, degrees
    'head_dx': 0, 'head_dy': 0, 'tilt': 0,
    'look': 0,         # front view: face features shifted sideways
    'al': 10, 'ar': 10,  # arm angles: 0 down, 90 outward (front) / forward (side), 180 up
    'hands_behind': False,
    'hand_to': None,   # both hands reach this point (the carried thing's centre)
    'll': 0, 'lr': 0,  # leg lift, pixels
    'sl': 0, 'sr': 0,  # leg stride (side view: forward positive), pixels
    'sit': False,
    'eyes': 'open', 'mouth': 'smile', 'blush': True,
    'ears': 0,         # ear flap / droop, degrees-ish
    'tail': 0,         # tail wag, -1..1
    'held': None,      # 'letter', 'food', 'brush'
    'props': (),       # marks around the pet: ('zzz', phase), ('notes', phase) ...
    'facing_override': None,  # play another facing in this frame (spins)
}


class Kind:
    def __init__(self, code, name, **kw):
        self.code = code
        self.name = name
        # Proportions (front view).
        self.head_rx, self.head_ry = 13, 11
        self.body_rx, self.body_ry = 10, 9
        self.leg_rx, self.leg_ry, self.leg_gap = 4, 3, 5
        self.arm_w, self.arm_len, self.shoulder_dx = 4, 8, 8
        self.eye_gap, self.eye_dy = 5, -1
        self.fur = cube(4, 3, 2)
        self.belly = cube(5, 4, 3)
        self.inner = cube(5, 3, 3)
        self.nose = INK
        self.feet = None
        self.ears = 'round'
        self.tail = 'stub'
        self.muzzle = True
        self.muzzle_colour = None
        self.mouth_wide = 1
        self.hand = {1: (30, 27), 2: (30, 15), 3: (14, 23), 4: (48, 24)}
        for k, v in kw.items():
            setattr(self, k, v)
        if self.muzzle_colour is None:
            self.muzzle_colour = self.belly
        if self.feet is None:
            self.feet = self.fur
        if not hasattr(self, 'body_col'):
            self.body_col = self.fur
        if not hasattr(self, 'arm_col'):
            self.arm_col = self.fur


KINDS = {
    'BEAR': Kind('BEAR', 'Bear', fur=cube(4, 3, 2), belly=cube(5, 4, 3), ears='round',
                 tail='stub'),
    'RABI': Kind('RABI', 'Rabbit', fur=cube(5, 5, 5), belly=cube(5, 5, 5), inner=cube(5, 3, 4),
                 nose=cube(5, 2, 3), ears='long', tail='puff', head_rx=12, head_ry=10,
                 body_rx=9, muzzle_colour=cube(5, 5, 5),
                 hand={1: (32, 39), 2: (32, 39), 3: (18, 40), 4: (41, 41)}),
    'KAME': Kind('KAME', 'Tortoise', fur=cube(3, 4, 2), belly=cube(5, 5, 3), ears='none',
                 tail='none', shell=cube(4, 3, 1), head_rx=11, head_ry=10, body_rx=11,
                 body_ry=9, leg_rx=5, leg_gap=6, muzzle=False,
                 hand={1: (34, 24), 2: (33, 25), 3: (39, 24), 4: (22, 24)}),
    'CAT ': Kind('CAT ', 'Cat', fur=cube(4, 4, 4), belly=cube(5, 5, 5), stripes=cube(3, 3, 3),
                 inner=cube(5, 3, 3), nose=cube(5, 2, 2), ears='point', tail='long',
                 body_rx=9, whiskers=True,
                 hand={1: (33, 38), 2: (36, 29), 3: (13, 36), 4: (50, 36)}),
    'MECA': Kind('MECA', 'Robot', fur=cube(3, 4, 5), belly=cube(4, 5, 5), ears='antenna',
                 tail='none', robot=True, muzzle=False, arm_w=3, arm_len=12,
                 shoulder_dx=11, body_rx=11, leg_rx=4,
                 hand={1: (32, 51), 2: (32, 51), 3: (7, 46), 4: (55, 46)}),
    'HAM ': Kind('HAM ', 'Hamster', fur=cube(5, 4, 2), belly=cube(5, 5, 5), ears='tiny',
                 tail='none', inner=cube(5, 3, 3), nose=cube(5, 2, 3), head_rx=15,
                 head_ry=11, body_rx=14, body_ry=10, mouth_wide=2, cheeks=True, teeth=True,
                 muzzle_colour=cube(5, 5, 5), arm_w=3, arm_len=6,
                 hand={1: (32, 45), 2: (32, 45), 3: (22, 43), 4: (40, 43)}),
    'PENG': Kind('PENG', 'Penguin', fur=cube(1, 2, 3), belly=cube(5, 5, 5), ears='none',
                 tail='none', penguin=True, muzzle=False, nose=cube(5, 4, 0),
                 feet=cube(5, 4, 0), head_rx=12, head_ry=11, body_rx=11, body_ry=10,
                 arm_w=4, arm_len=8,
                 hand={1: (32, 32), 2: (32, 32), 3: (17, 30), 4: (45, 30)}),
    'DOGY': Kind('DOGY', 'Dog', fur=cube(5, 5, 4), belly=cube(5, 5, 5), ears='flop',
                 ear_colour=cube(4, 2, 1), tail='wag', patch=cube(4, 3, 2),
                 muzzle_colour=cube(5, 5, 5), collar=cube(5, 1, 1),
                 hand={1: (31, 38), 2: (31, 38), 3: (5, 30), 4: (57, 30)}),
    'KING': Kind('KING', 'King', fur=cube(5, 4, 1), belly=cube(5, 5, 3), ears='round',
                 tail='long', mane=cube(4, 2, 1), crown=cube(5, 5, 1), cape=cube(4, 1, 2),
                 inner=cube(4, 3, 1)),
    'UMA ': Kind('UMA ', 'Pony', fur=cube(5, 4, 4), belly=cube(5, 5, 5), ears='point',
                 inner=cube(5, 3, 4), tail='horse', mane=cube(4, 3, 5), pony=True,
                 muzzle_colour=cube(5, 5, 5), nose=cube(4, 2, 3)),
    'PMAN': Kind('PMAN', 'Postman', fur=cube(5, 4, 3), belly=cube(2, 3, 5), ears='none',
                 body_col=cube(2, 3, 5), arm_col=cube(2, 3, 5),
                 tail='none', human=True, muzzle=False, cap=cube(2, 3, 5), bag=cube(4, 3, 1),
                 feet=cube(2, 2, 3), head_rx=12, head_ry=11),
}


def _get(kind, attr, default=None):
    return getattr(kind, attr, default)


def draw_pet(ctx, kind, facing, frame):
    """Draws one frame of kind in facing (1-4) into ctx (a 64 x 64 canvas)."""
    f = dict(POSE_KEYS)
    f.update(frame)
    if f['facing_override']:
        facing = f['facing_override']
    if facing == 4 and f['hand_to']:
        # Drawn as the mirror image of facing left.
        f['hand_to'] = (SIZE - f['hand_to'][0], f['hand_to'][1])
    for prop in f['props']:
        if prop[0] == 'shadow':
            ellipse_path(ctx, CX, GROUND, 11 - prop[1], 2)
            ctx.set_source_rgb(*grey(16))
            ctx.fill()
    ctx.save()
    if f['rot']:
        ctx.translate(CX, 34)
        ctx.rotate(math.radians(f['rot']))
        ctx.translate(-CX, -34)
    if facing == 4:
        ctx.translate(SIZE, 0)
        ctx.scale(-1, 1)
    if facing in (3, 4):
        _draw_side(ctx, kind, f)
    else:
        _draw_front(ctx, kind, f, back=(facing == 2))
    ctx.restore()
    _draw_props(ctx, kind, facing, f)


# ---------------------------------------------------------------------------------------
# Geometry shared by the facings.

def _frame_geometry(kind, f):
    g = {}
    ground = GROUND + f['bob']
    sit = f['sit']
    g['ground'] = ground
    g['leg_cy'] = ground - kind.leg_ry
    body_ry = kind.body_ry - f['squash'] / 2
    body_rx = kind.body_rx + f['squash'] / 3
    drop = 4 if sit else 0
    g['body_cy'] = ground - 2 * kind.leg_ry - body_ry + 3 + drop
    g['body_rx'], g['body_ry'] = body_rx, body_ry
    body_top = g['body_cy'] - body_ry
    g['head_cy'] = body_top - kind.head_ry + 5 + f['head_dy']
    g['head_cx'] = CX + f['head_dx']
    g['shoulder_y'] = body_top + 4
    return g


def _reach(sx, sy, tx, ty, most):
    """Towards (tx, ty) from the shoulder, but no further than a stubby arm goes."""
    dx, dy = tx - sx, ty - sy
    d = math.hypot(dx, dy)
    if d <= most:
        return tx, ty
    return sx + dx * most / d, sy + dy * most / d


def _arm_end(sx, sy, angle, length, outward):
    a = math.radians(angle)
    return sx + outward * length * math.sin(a), sy + length * math.cos(a)


# ---------------------------------------------------------------------------------------
# Front and back.

def _draw_front(ctx, kind, f, back):
    g = _frame_geometry(kind, f)
    fur = kind.fur
    cx, bcy = CX, g['body_cy']
    hx, hcy = g['head_cx'], g['head_cy']

    # Things behind the body: cape, shell rim, tail (front view), mane.
    if _get(kind, 'cape'):
        poly_path(ctx, [(cx - 7, g['shoulder_y'] - 3), (cx + 7, g['shoulder_y'] - 3),
                        (cx + 13, g['ground'] - 3), (cx - 13, g['ground'] - 3)])
        blob(ctx, lambda c: poly_path(c, [(cx - 7, g['shoulder_y'] - 3),
                                          (cx + 7, g['shoulder_y'] - 3),
                                          (cx + 13, g['ground'] - 3),
                                          (cx - 13, g['ground'] - 3)]), kind.cape)
    if _get(kind, 'shell') and not back:
        oval(ctx, cx, bcy - 1, g['body_rx'] + 4, g['body_ry'] + 2, kind.shell)
    if not back:
        _tail(ctx, kind, f, cx, bcy, view='front')

    # Arms behind the back.
    arms_front = not f['hands_behind'] and not back
    if not arms_front:
        _arms_front(ctx, kind, f, g, behind=True)

    # Legs.
    _legs_front(ctx, kind, f, g)

    # Body.
    if _get(kind, 'robot'):
        rbox(ctx, cx - g['body_rx'], bcy - g['body_ry'], 2 * g['body_rx'], 2 * g['body_ry'],
             4, fur)
        if not back:
            rbox(ctx, cx - 5, bcy - 4, 10, 7, 2, kind.belly, shade=False)
            px(ctx, cx - 3, bcy - 2, cube(5, 1, 1), 2, 2)
            px(ctx, cx + 1, bcy - 2, cube(1, 5, 2), 2, 2)
    else:
        oval(ctx, cx, bcy, g['body_rx'], g['body_ry'], kind.body_col)
        if not back and kind.belly != kind.body_col:
            oval(ctx, cx, bcy + 1, g['body_rx'] - 3, g['body_ry'] - 2, kind.belly,
                 outline=False)
    if back and _get(kind, 'shell'):
        oval(ctx, cx, bcy - 2, g['body_rx'] + 4, g['body_ry'] + 3, kind.shell)
        _shell_pattern(ctx, kind, cx, bcy - 2, g['body_rx'] + 4, g['body_ry'] + 3)
    if _get(kind, 'human') and not back:
        # Satchel strap and buttons of the uniform.
        ctx.set_source_rgb(*kind.bag)
        ctx.set_line_width(2)
        ctx.move_to(cx - 7, g['shoulder_y'] - 3)
        ctx.line_to(cx + 7, bcy + 5)
        ctx.stroke()
        px(ctx, cx - 1, bcy + 3, cube(5, 5, 2))
    if _get(kind, 'stripes') and back:
        for dy in (-4, 0, 4):
            px(ctx, cx - 3, bcy + dy, kind.stripes, 6, 1)
    if back:
        _tail(ctx, kind, f, cx, bcy, view='back')
    if _get(kind, 'collar'):
        px(ctx, cx - 6, g['shoulder_y'] - 4, kind.collar, 12, 2)
        if not back:
            px(ctx, cx - 1, g['shoulder_y'] - 2, cube(5, 5, 1), 2, 2)
    if _get(kind, 'human') and back:
        rbox(ctx, cx + 3, bcy - 2, 9, 8, 2, kind.bag)

    # Head.
    _head_front(ctx, kind, f, g, back)

    if arms_front:
        _arms_front(ctx, kind, f, g, behind=False)
    elif back and not f['hands_behind']:
        _arms_front(ctx, kind, f, g, behind=False)


def _legs_front(ctx, kind, f, g):
    cx = CX
    for side, lift in ((-1, f['ll']), (1, f['lr'])):
        x = cx + side * kind.leg_gap
        if f['sit']:
            oval(ctx, x + side * 2, g['ground'] - 3, kind.leg_rx + 1, kind.leg_ry,
                 kind.feet)
        elif _get(kind, 'robot'):
            rbox(ctx, x - kind.leg_rx, g['leg_cy'] - kind.leg_ry - 2 - lift, 2 * kind.leg_rx,
                 2 * kind.leg_ry + 2, 1, kind.fur)
        else:
            oval(ctx, x, g['leg_cy'] - lift, kind.leg_rx, kind.leg_ry + 1, kind.feet)


def _arms_front(ctx, kind, f, g, behind):
    cx, sy = CX, g['shoulder_y']
    col = kind.arm_col if not behind else step(kind.arm_col, -1)
    for side, ang in ((-1, f['al']), (1, f['ar'])):
        sx = cx + side * kind.shoulder_dx
        if f['hand_to'] and not behind:
            # Hands on either side of the carried thing, so the face stays clear.
            tx, ty = f['hand_to']
            ex, ey = _reach(sx, sy, tx + side * 6, ty + 2, kind.arm_len + 6)
        elif f['hands_behind']:
            ex, ey = cx + side * 3, sy + kind.arm_len - 2
        else:
            ex, ey = _arm_end(sx, sy, ang, kind.arm_len, side)
        limb(ctx, sx, sy, ex, ey, kind.arm_w + 1, col)
        if _get(kind, 'robot') and not behind:
            px(ctx, ex - 2, ey - 1, step(col, -1), 4, 3)
        hand = (ex, ey)
    if f['held'] and not behind:
        # Held in both hands when they meet, else in the screen-right one.
        hx, hy = f['hand_to'] if f['hand_to'] else hand
        _held(ctx, f['held'], hx, hy)


def _head_front(ctx, kind, f, g, back):
    hx, hcy = g['head_cx'], g['head_cy']
    rx, ry = kind.head_rx, kind.head_ry
    ctx.save()
    if f['tilt']:
        ctx.translate(hx, hcy + ry)
        ctx.rotate(math.radians(f['tilt']))
        ctx.translate(-hx, -(hcy + ry))
    if _get(kind, 'mane'):
        if _get(kind, 'pony'):
            for s in (-1, 1):
                oval(ctx, hx + s * (rx - 1), hcy - 1, 3, 7, kind.mane)
        else:
            oval(ctx, hx, hcy + 1, rx + 4, ry + 4, kind.mane)
    _ears_front(ctx, kind, f, hx, hcy, behind=True)
    if _get(kind, 'robot'):
        rbox(ctx, hx - rx, hcy - ry, 2 * rx, 2 * ry, 5, kind.fur)
    elif _get(kind, 'penguin'):
        oval(ctx, hx, hcy, rx, ry, kind.fur)
    else:
        oval(ctx, hx, hcy, rx, ry, kind.fur)
    _ears_front(ctx, kind, f, hx, hcy, behind=False)
    if _get(kind, 'pony') and _get(kind, 'mane'):
        # Forelock: two tufts over the brow.
        oval(ctx, hx - 2, hcy - ry + 2, 3, 3, kind.mane)
        oval(ctx, hx + 2, hcy - ry + 1, 3, 2.5, kind.mane)
    if _get(kind, 'human'):
        _cap(ctx, kind, hx, hcy, rx, ry, back)
    if _get(kind, 'crown'):
        _crown(ctx, kind, hx, hcy - ry - 1)
    if not back:
        _face_front(ctx, kind, f, hx + f['look'], hcy)
    elif _get(kind, 'stripes'):
        for dx in (-4, 0, 4):
            px(ctx, hx + dx, hcy - ry + 2, kind.stripes, 1, 4)
    ctx.restore()


def _ears_front(ctx, kind, f, hx, hcy, behind):
    rx, ry = kind.head_rx, kind.head_ry
    e = kind.ears
    droop = f['ears']
    if e == 'round' and behind:
        for s in (-1, 1):
            oval(ctx, hx + s * (rx - 3), hcy - ry + 2, 4, 4, kind.fur)
            oval(ctx, hx + s * (rx - 3), hcy - ry + 2, 2, 2, kind.inner, outline=False,
                 shade=False)
    elif e == 'tiny' and behind:
        for s in (-1, 1):
            oval(ctx, hx + s * (rx - 2), hcy - ry + 3, 3, 3, kind.fur)
            oval(ctx, hx + s * (rx - 2), hcy - ry + 3, 1.5, 1.5, kind.inner, outline=False,
                 shade=False)
    elif e == 'long' and behind:
        for s in (-1, 1):
            ctx.save()
            bx, by = hx + s * 5, hcy - ry + 3
            ctx.translate(bx, by)
            ctx.rotate(math.radians(s * (8 + droop)))
            oval(ctx, 0, -9, 3.5, 10, kind.fur)
            oval(ctx, 0, -9, 1.5, 7, kind.inner, outline=False, shade=False)
            ctx.restore()
    elif e == 'point' and behind:
        for s in (-1, 1):
            bx = hx + s * (rx - 5)
            by = hcy - ry + 4
            pts = [(bx - 5, by + 2), (bx + s * 2 + droop * s * 0.1, by - 10), (bx + 5, by + 2)]
            blob(ctx, lambda c, p=pts: poly_path(c, p), kind.fur, shade=False)
            inner = [(bx - 2, by + 1), (bx + s * 1.5, by - 6), (bx + 2, by + 1)]
            blob(ctx, lambda c, p=inner: poly_path(c, p), kind.inner, outline=False,
                 shade=False)
    elif e == 'flop' and not behind:
        col = _get(kind, 'ear_colour', kind.fur)
        for s in (-1, 1):
            ctx.save()
            ctx.translate(hx + s * (rx - 1), hcy - ry + 5)
            ctx.rotate(math.radians(s * (-15 + droop)))
            oval(ctx, 0, 5, 3.5, 7, col)
            ctx.restore()
    elif e == 'antenna' and behind:
        ctx.set_source_rgb(*grey(12))
        ctx.set_line_width(1)
        px(ctx, hx, hcy - ry - 6, grey(10), 1, 6)
        oval(ctx, hx + 0.5, hcy - ry - 7, 2, 2, cube(5, 1, 1), shade=False)
        for s in (-1, 1):
            rbox(ctx, hx + s * (kind.head_rx + 1) - 2, hcy - 3, 4, 7, 1, kind.belly)


def _face_front(ctx, kind, f, hx, hcy):
    gap = kind.eye_gap
    ey = hcy + kind.eye_dy
    if _get(kind, 'penguin'):
        # White face mask.
        oval(ctx, hx - 4, hcy + 2, 5, 6, WHITE, outline=False, shade=False)
        oval(ctx, hx + 4, hcy + 2, 5, 6, WHITE, outline=False, shade=False)
        oval(ctx, hx, hcy + 5, 6, 4, WHITE, outline=False, shade=False)
    if _get(kind, 'patch'):
        oval(ctx, hx + gap, ey + 1, 3.5, 3.5, kind.patch, outline=False, shade=False)
    if _get(kind, 'stripes'):
        for dx in (-4, 0, 4):
            px(ctx, hx + dx, hcy - kind.head_ry + 2, kind.stripes, 1, 3)
    if _get(kind, 'robot'):
        rbox(ctx, hx - 9, ey - 3, 18, 8, 3, cube(1, 1, 2), shade=False)
        led = cube(2, 5, 5)
        mode = f['eyes']
        for s in (-1, 1):
            x = hx + s * gap - 1
            if mode in ('closed', 'half', 'happy', 'squeeze'):
                px(ctx, x - 1, ey + 1, led, 4, 1)
            elif mode == 'heart':
                eye(ctx, x, ey - 1, 'heart')
            else:
                px(ctx, x, ey - 1, led, 2, 3 if mode != 'wide' else 4)
        mouth = f['mouth']
        my = ey + 7
        if mouth in ('open', 'o', 'grin', 'yawn'):
            px(ctx, hx - 2, my, INK, 4, 2)
        else:
            px(ctx, hx - 3, my, step(kind.fur, -2), 6, 1)
        return
    # Eyes.
    for s in (-1, 1):
        eye(ctx, hx + s * gap - 1, ey - 1, f['eyes'])
    if f['blush']:
        for s in (-1, 1):
            px(ctx, hx + s * (gap + 3) - 1, ey + 4, BLUSH, 3, 1)
    if _get(kind, 'cheeks'):
        for s in (-1, 1):
            oval(ctx, hx + s * (gap + 4), ey + 5, 3.5, 3, kind.belly, outline=False)
    # Muzzle, nose, mouth.
    my = ey + 4
    if _get(kind, 'penguin'):
        beak = kind.nose
        blob(ctx, lambda c: poly_path(c, [(hx - 3, my - 1), (hx + 3, my - 1), (hx, my + 3)]),
             beak, shade=False)
        _mouth(ctx, kind, f['mouth'], hx, my + 3, beak=True)
        return
    if kind.muzzle:
        mrx, mry = (5, 4) if not _get(kind, 'pony') else (6, 5)
        oval(ctx, hx, my + 2, mrx, mry, kind.muzzle_colour, outline=_get(kind, 'pony', False),
             shade=False)
        nose_y = my
    else:
        nose_y = my + 1
    if _get(kind, 'pony'):
        px(ctx, hx - 3, nose_y + 2, kind.nose)
        px(ctx, hx + 2, nose_y + 2, kind.nose)
        _mouth(ctx, kind, f['mouth'], hx, nose_y + 4)
        return
    if not _get(kind, 'human'):
        px(ctx, hx - 1, nose_y, kind.nose, 3, 2)
    if _get(kind, 'teeth') and f['mouth'] in ('smile', 'flat', 'chew'):
        px(ctx, hx - 1, nose_y + 3, WHITE, 3, 2)
        px(ctx, hx - 1, nose_y + 5, step(WHITE, -2), 3, 1)
    if _get(kind, 'whiskers'):
        w = step(kind.fur, -2)
        for s in (-1, 1):
            px(ctx, hx + s * 7 - (2 if s < 0 else 0), nose_y + 1, w, 3, 1)
            px(ctx, hx + s * 7 - (2 if s < 0 else 0), nose_y + 3, w, 3, 1)
    if _get(kind, 'human'):
        px(ctx, hx, nose_y, step(kind.fur, -1), 1, 2)
    _mouth(ctx, kind, f['mouth'], hx, nose_y + 2)


def _mouth(ctx, kind, mouth, hx, y, beak=False):
    wide = kind.mouth_wide
    tongue = cube(5, 2, 3)
    if beak:
        if mouth in ('open', 'o', 'grin', 'yawn', 'chew_open'):
            px(ctx, hx - 1, y, INK, 3, 2)
        return
    if mouth == 'smile':
        px(ctx, hx - 1 - wide, y, INK)
        px(ctx, hx + 1 + wide, y, INK)
        px(ctx, hx - wide, y + 1, INK, 1 + 2 * wide, 1)
    elif mouth == 'flat':
        px(ctx, hx - 1, y + 1, INK, 3, 1)
    elif mouth == 'pout':
        px(ctx, hx - 1, y + 1, INK, 3, 1)
        px(ctx, hx - 2, y + 2, INK)
        px(ctx, hx + 2, y + 2, INK)
    elif mouth in ('open', 'grin', 'chew_open'):
        w = 2 + wide
        px(ctx, hx - w + 1, y, INK, 2 * w - 1, 3 if mouth != 'grin' else 4)
        px(ctx, hx - w + 2, y + (2 if mouth != 'grin' else 3), tongue, 2 * w - 3, 1)
        if wide > 1:
            px(ctx, hx - 1, y, WHITE, 1, 1)
            px(ctx, hx, y, WHITE, 1, 1)
    elif mouth == 'o':
        px(ctx, hx - 1, y, INK, 3, 3)
        px(ctx, hx, y + 1, tongue)
    elif mouth == 'yawn':
        px(ctx, hx - 2, y, INK, 5, 4)
        px(ctx, hx - 1, y + 2, tongue, 3, 2)
    elif mouth == 'chew':
        px(ctx, hx - 1 - wide, y + 1, INK, 3 + 2 * wide, 1)
    elif mouth == 'wavy':
        for i in range(5):
            px(ctx, hx - 2 + i, y + (i % 2), INK)


def _cap(ctx, kind, hx, hcy, rx, ry, back):
    cap = kind.cap
    blob(ctx, lambda c: (ellipse_path(c, hx, hcy - 3, rx + 1, ry - 3)), cap)
    ctx.save()
    # Cut the cap to its top half by repainting the face below the band.
    ctx.rectangle(0, hcy - 2, SIZE, SIZE)
    ctx.clip()
    ellipse_path(ctx, hx, hcy, rx, ry)
    ctx.set_source_rgb(*kind.fur)
    ctx.fill()
    ctx.restore()
    px(ctx, hx - rx, hcy - 3, step(cap, -1), 2 * rx, 2)
    if not back:
        px(ctx, hx - 5, hcy - 2, step(cap, -2), 10, 1)
        px(ctx, hx - 1, hcy - ry + 2, cube(5, 5, 1), 3, 2)


def _crown(ctx, kind, x, y):
    gold = kind.crown
    pts = [(x - 6, y + 3), (x - 6, y - 3), (x - 3, y), (x, y - 5), (x + 3, y), (x + 6, y - 3),
           (x + 6, y + 3)]
    blob(ctx, lambda c: poly_path(c, pts), gold, shade=False)
    px(ctx, x - 1, y, cube(5, 1, 2), 2, 2)


def _shell_pattern(ctx, kind, cx, cy, rx, ry):
    ctx.save()
    ellipse_path(ctx, cx, cy, rx - 1, ry - 1)
    ctx.clip()
    dark = step(kind.shell, -1)
    ctx.set_source_rgb(*dark)
    ctx.set_line_width(1)
    for (dx, dy) in ((0, -2), (-7, 2), (7, 2), (0, 6), (-6, -6), (6, -6)):
        r = 3
        ctx.new_path()
        for k in range(6):
            a = math.pi / 3 * k
            ctx.line_to(round(cx + dx + r * math.cos(a)) + 0.5,
                        round(cy + dy + r * math.sin(a)) + 0.5)
        ctx.close_path()
        ctx.stroke()
    ctx.restore()


def _tail(ctx, kind, f, cx, cy, view):
    t = kind.tail
    wag = f['tail']
    if t == 'none':
        return
    if view == 'back':
        if t == 'stub':
            oval(ctx, cx, cy + 4, 3, 3, kind.fur)
        elif t == 'puff':
            oval(ctx, cx, cy + 4, 4, 4, WHITE)
        elif t == 'wag':
            limb(ctx, cx, cy + 3, cx + 5 * wag, cy - 4, 3, kind.fur)
        elif t == 'long':
            limb(ctx, cx, cy + 4, cx + 6 + 2 * wag, cy - 2, 3, kind.fur)
            limb(ctx, cx + 6 + 2 * wag, cy - 2, cx + 4 + 3 * wag, cy - 8, 3,
                 _get(kind, 'mane', kind.fur))
        elif t == 'horse':
            oval(ctx, cx + wag, cy + 6, 3, 6, kind.mane)
    elif view == 'front':
        if t == 'long':
            limb(ctx, cx + 8, cy + 5, cx + 13 + 2 * wag, cy - 4, 3, kind.fur)
            if _get(kind, 'stripes'):
                px(ctx, cx + 12 + 2 * wag, cy - 2, kind.stripes, 2, 1)
        elif t == 'wag':
            limb(ctx, cx + 6, cy + 3, cx + 11 + 2 * wag, cy - 5, 3, kind.fur)


def _held(ctx, what, x, y):
    x, y = round(x), round(y)
    if what == 'letter':
        rbox(ctx, x - 5, y - 4, 11, 8, 1, cube(5, 5, 5), shade=False)
        ctx.set_source_rgb(*grey(14))
        ctx.set_line_width(1)
        ctx.move_to(x - 4.5, y - 3.5)
        ctx.line_to(x + 0.5, y + 0.5)
        ctx.line_to(x + 5.5, y - 3.5)
        ctx.stroke()
        px(ctx, x, y, cube(5, 1, 1))
    elif what == 'food':
        oval(ctx, x, y, 4, 3, cube(4, 3, 1))
        px(ctx, x - 2, y - 1, cube(2, 1, 0))
        px(ctx, x + 1, y, cube(2, 1, 0))
        px(ctx, x + 2, y - 2, cube(5, 5, 4))
    elif what == 'flower':
        limb(ctx, x, y, x, y - 6, 1, cube(1, 4, 1), outline=False)
        oval(ctx, x, y - 8, 3, 3, cube(5, 3, 4), shade=False)
        px(ctx, x, y - 8, cube(5, 5, 2))


# ---------------------------------------------------------------------------------------
# Side view (facing left; facing right is its mirror image).

def _draw_side(ctx, kind, f):
    g = _frame_geometry(kind, f)
    fur = kind.fur
    cx, bcy = CX + 1, g['body_cy']
    far = step(kind.arm_col, -1)
    arm = kind.arm_col
    bx = cx

    if _get(kind, 'cape'):
        pts = [(cx - 2, g['shoulder_y'] - 3), (cx + 6, g['shoulder_y'] - 3),
               (cx + 14, g['ground'] - 2), (cx + 1, g['ground'] - 2)]
        blob(ctx, lambda c: poly_path(c, pts), kind.cape)
    _tail_side(ctx, kind, f, bx, bcy)
    # Far arm and leg.
    sy = g['shoulder_y']
    if not f['hand_to']:
        ex, ey = _arm_end(bx + 1, sy, f['al'], kind.arm_len, -1)
        limb(ctx, bx + 1, sy, ex, ey, kind.arm_w, far)
    _leg_side(ctx, kind, f, g, bx + 2, f['sl'], f['ll'], far_leg=True)
    # Body.
    ctx.save()
    if f['lean']:
        ctx.translate(bx, g['ground'] - 4)
        ctx.rotate(math.radians(-f['lean']))
        ctx.translate(-bx, -(g['ground'] - 4))
    if _get(kind, 'robot'):
        rbox(ctx, bx - g['body_rx'] + 2, bcy - g['body_ry'], 2 * g['body_rx'] - 4,
             2 * g['body_ry'], 4, fur)
    else:
        oval(ctx, bx, bcy, g['body_rx'] - 1, g['body_ry'], kind.body_col)
        if kind.belly != kind.body_col:
            oval(ctx, bx - 4, bcy + 1, 4, g['body_ry'] - 3, kind.belly, outline=False)
    if _get(kind, 'human'):
        rbox(ctx, bx + 2, bcy - 1, 8, 7, 2, kind.bag)
    if _get(kind, 'shell'):
        oval(ctx, bx + 6, bcy - 3, 11, 11, kind.shell)
        _shell_pattern(ctx, kind, bx + 6, bcy - 3, 11, 11)
        oval(ctx, bx + 6, bcy + 6, 12, 3, kind.belly, shade=False)
    if _get(kind, 'collar'):
        px(ctx, bx - 6, sy - 4, kind.collar, 10, 2)
    _head_side(ctx, kind, f, g)
    ctx.restore()
    _leg_side(ctx, kind, f, g, bx - 2, f['sr'], f['lr'], far_leg=False)
    # Near arm.
    if f['hand_to']:
        tx, ty = f['hand_to']
        ex, ey = _reach(bx - 1, sy, tx + 2, ty + 1, kind.arm_len + 6)
        limb(ctx, bx - 1, sy, ex, ey, kind.arm_w + 1, arm)
        if f['held']:
            _held(ctx, f['held'], tx, ty)
    elif f['hands_behind']:
        limb(ctx, bx, sy, bx + 5, sy + kind.arm_len - 2, kind.arm_w + 1, arm)
    else:
        ex, ey = _arm_end(bx - 1, sy, f['ar'], kind.arm_len, -1)
        limb(ctx, bx - 1, sy, ex, ey, kind.arm_w + 1, arm)
        if _get(kind, 'robot'):
            px(ctx, ex - 2, ey - 1, step(fur, -1), 4, 3)
        if f['held']:
            _held(ctx, f['held'], ex, ey)


def _leg_side(ctx, kind, f, g, x, stride, lift, far_leg):
    col = kind.feet if not far_leg else step(kind.feet, -1)
    if f['sit']:
        oval(ctx, x - 4, g['ground'] - 3, kind.leg_rx + 1, kind.leg_ry, col)
        return
    if _get(kind, 'robot'):
        rbox(ctx, x - stride - kind.leg_rx, g['leg_cy'] - kind.leg_ry - 2 - lift,
             2 * kind.leg_rx, 2 * kind.leg_ry + 2, 1, col)
        return
    oval(ctx, x - stride - 1, g['leg_cy'] - lift, kind.leg_rx + 1, kind.leg_ry + 1, col)


def _tail_side(ctx, kind, f, bx, bcy):
    t = kind.tail
    wag = f['tail']
    r = bx + kind.body_rx - 2
    if t == 'stub':
        oval(ctx, r + 1, bcy + 3, 3, 3, kind.fur)
    elif t == 'puff':
        oval(ctx, r + 1, bcy + 3, 4, 4, WHITE)
    elif t == 'long':
        limb(ctx, r - 1, bcy + 4, r + 6, bcy - 2 + 2 * wag, 3, kind.fur)
        limb(ctx, r + 6, bcy - 2 + 2 * wag, r + 5, bcy - 9 + 2 * wag, 3,
             _get(kind, 'mane', kind.fur))
    elif t == 'wag':
        limb(ctx, r - 1, bcy + 1, r + 6, bcy - 5 + 3 * wag, 3, kind.fur)
    elif t == 'horse':
        ctx.save()
        ctx.translate(r + 2, bcy - 1)
        ctx.rotate(math.radians(20 + 10 * wag))
        oval(ctx, 0, 6, 3, 7, kind.mane)
        ctx.restore()


def _head_side(ctx, kind, f, g):
    hx = g['head_cx'] - 3
    hcy = g['head_cy']
    rx, ry = kind.head_rx - 1, kind.head_ry
    e = kind.ears
    ctx.save()
    if f['tilt']:
        ctx.translate(hx, hcy + ry)
        ctx.rotate(math.radians(-f['tilt']))
        ctx.translate(-hx, -(hcy + ry))
    if _get(kind, 'mane') and not _get(kind, 'pony'):
        oval(ctx, hx + 2, hcy + 1, rx + 4, ry + 4, kind.mane)
    if _get(kind, 'pony'):
        oval(ctx, hx + 7, hcy, 4, ry, kind.mane)
    # Far ear.
    if e == 'long':
        ctx.save()
        ctx.translate(hx + 4, hcy - ry + 3)
        ctx.rotate(math.radians(20 + f['ears']))
        oval(ctx, 0, -9, 3.5, 10, step(kind.fur, -1))
        ctx.restore()
    elif e == 'round':
        oval(ctx, hx + 5, hcy - ry + 2, 4, 4, step(kind.fur, -1))
    if _get(kind, 'robot'):
        px(ctx, hx + 2, hcy - ry - 6, grey(10), 1, 6)
        oval(ctx, hx + 2.5, hcy - ry - 7, 2, 2, cube(5, 1, 1), shade=False)
        rbox(ctx, hx - rx, hcy - ry, 2 * rx, 2 * ry, 5, kind.fur)
    else:
        oval(ctx, hx, hcy, rx, ry, kind.fur)
    if _get(kind, 'pony') and _get(kind, 'mane'):
        oval(ctx, hx + 1, hcy - ry + 2, 5, 3, kind.mane)
    if _get(kind, 'human'):
        _cap(ctx, kind, hx, hcy, rx, ry, False)
        rbox(ctx, hx - rx - 4, hcy - 4, 8, 3, 1, kind.cap, shade=False)
    if _get(kind, 'crown'):
        _crown(ctx, kind, hx + 1, hcy - ry - 1)
    # Near ear.
    if e == 'round':
        oval(ctx, hx + 3, hcy - ry + 3, 4, 4, kind.fur)
        oval(ctx, hx + 3, hcy - ry + 3, 2, 2, kind.inner, outline=False, shade=False)
    elif e == 'tiny':
        oval(ctx, hx + 3, hcy - ry + 1, 3, 3, kind.fur)
        oval(ctx, hx + 3, hcy - ry + 1, 1.5, 1.5, kind.inner, outline=False, shade=False)
    elif e == 'long':
        ctx.save()
        ctx.translate(hx + 1, hcy - ry + 3)
        ctx.rotate(math.radians(10 + f['ears']))
        oval(ctx, 0, -9, 3.5, 10, kind.fur)
        oval(ctx, 0, -9, 1.5, 7, kind.inner, outline=False, shade=False)
        ctx.restore()
    elif e == 'point':
        bx, by = hx + 3, hcy - ry + 4
        pts = [(bx - 5, by + 2), (bx + 1, by - 10), (bx + 5, by + 2)]
        blob(ctx, lambda c: poly_path(c, pts), kind.fur, shade=False)
        inner = [(bx - 2, by + 1), (bx + 0.5, by - 6), (bx + 2, by + 1)]
        blob(ctx, lambda c: poly_path(c, inner), kind.inner, outline=False, shade=False)
    elif e == 'flop':
        col = _get(kind, 'ear_colour', kind.fur)
        ctx.save()
        ctx.translate(hx + 6, hcy - ry + 4)
        ctx.rotate(math.radians(15 + f['ears']))
        oval(ctx, 0, 5, 3.5, 7, col)
        ctx.restore()
    # Face, looking left.
    ey = hcy + kind.eye_dy
    ex = hx - rx + 5
    if _get(kind, 'stripes'):
        for dx in (0, 4):
            px(ctx, hx + dx, hcy - ry + 2, kind.stripes, 1, 3)
    if _get(kind, 'penguin'):
        oval(ctx, hx - 4, hcy + 2, 5, 6, WHITE, outline=False, shade=False)
    if _get(kind, 'patch'):
        oval(ctx, ex + 1, ey + 1, 3.5, 3.5, kind.patch, outline=False, shade=False)
    if _get(kind, 'robot'):
        rbox(ctx, hx - rx - 1, ey - 3, 11, 8, 3, cube(1, 1, 2), shade=False)
        led = cube(2, 5, 5)
        if f['eyes'] in ('closed', 'half', 'happy', 'squeeze'):
            px(ctx, ex - 2, ey + 1, led, 4, 1)
        else:
            px(ctx, ex - 1, ey - 1, led, 2, 3)
        ctx.restore()
        return
    eye(ctx, ex - 1, ey - 1, f['eyes'])
    if f['blush']:
        px(ctx, ex + 1, ey + 4, BLUSH, 3, 1)
    if _get(kind, 'cheeks'):
        oval(ctx, ex + 2, ey + 5, 4, 3, kind.belly, outline=False)
    my = ey + 4
    tip = hx - rx
    if _get(kind, 'penguin'):
        pts = [(tip + 1, my - 2), (tip - 5, my), (tip + 1, my + 2)]
        blob(ctx, lambda c: poly_path(c, pts), kind.nose, shade=False)
        if f['mouth'] in ('open', 'o', 'grin', 'yawn', 'chew_open'):
            px(ctx, tip - 3, my, INK, 3, 1)
    elif kind.muzzle:
        snout = 4 if kind.code in ('DOGY', 'UMA ') else 2
        mry = 4 if kind.code != 'UMA ' else 5
        oval(ctx, tip + 2 - snout / 2, my + 2, 4 + snout / 2, mry, kind.muzzle_colour,
             outline=kind.code in ('DOGY', 'UMA '), shade=False)
        nx = tip - snout
        if kind.code == 'UMA ':
            px(ctx, nx + 1, my + 1, kind.nose, 1, 2)
        else:
            px(ctx, nx, my, kind.nose, 2, 2)
        _mouth_side(ctx, kind, f['mouth'], nx + 2, my + 3)
        if _get(kind, 'whiskers'):
            w = step(kind.fur, -2)
            px(ctx, nx - 2, my + 1, w, 3, 1)
            px(ctx, nx - 2, my + 3, w, 3, 1)
    else:
        if _get(kind, 'human'):
            px(ctx, tip - 1, my - 1, kind.fur, 2, 2)
            px(ctx, tip - 1, my + 1, step(kind.fur, -1))
        _mouth_side(ctx, kind, f['mouth'], tip + 2, my + 3)
    ctx.restore()


def _mouth_side(ctx, kind, mouth, x, y):
    tongue = cube(5, 2, 3)
    w = kind.mouth_wide
    if mouth in ('open', 'grin', 'chew_open', 'yawn'):
        px(ctx, x - 1, y - 1, INK, 2 + w, 3)
        px(ctx, x, y + 1, tongue, 1 + w, 1)
    elif mouth == 'o':
        px(ctx, x - 1, y - 1, INK, 2, 2)
    elif mouth in ('smile', 'chew', 'wavy'):
        px(ctx, x, y, INK, 1 + w, 1)
        px(ctx, x + 1 + w, y - 1, INK)
    else:
        px(ctx, x, y, INK, 2, 1)


# ---------------------------------------------------------------------------------------
# Marks around the pet, drawn unmirrored.

_Z = ["####", "..#.", ".#..", "####"]
_NOTE = ["..##", "..#.", "..#.", "###.", "##.."]
_HEART = [".#.#.", "#####", "#####", ".###.", "..#.."]
_SPARK = ["..#..", "..#..", "##.##", "..#..", "..#.."]
_BANG = ["##", "##", "##", "##", "..", "##"]
_QUERY = [".###.", "#...#", "...#.", "..#..", ".....", "..#.."]
_DROP = [".#.", "###", "###", ".#."]
_VEIN = ["#.#", "...", "#.#"]
_STAR = ["..#..", ".###.", "#####", ".###.", ".#.#."]


def _draw_props(ctx, kind, facing, f):
    top = GROUND + f['bob'] - 2 * kind.leg_ry - 2 * kind.body_ry - 2 * kind.head_ry + 6
    side = 1 if facing != 4 else -1  # marks go to the side away from the face
    for prop in f['props']:
        name, phase = prop[0], prop[1] if len(prop) > 1 else 0
        if name == 'zzz':
            for i in range(2):
                p = (phase + i * 2) % 4
                sprite(ctx, 44 + 3 * p, top + 6 - 4 * p, _Z, {'#': cube(2, 3, 5)})
        elif name == 'notes':
            for i in range(2):
                p = (phase + i * 2) % 4
                x = 32 + (14 + 2 * p) * (1 if i == 0 else -1) - 2
                sprite(ctx, x, top + 10 - 3 * p, _NOTE, {'#': cube(1, 2, 4)})
        elif name == 'hearts':
            for i in range(2):
                p = (phase + i * 2) % 4
                x = 32 + (13 + p) * (1 if i == 0 else -1) - 2
                sprite(ctx, x, top + 12 - 3 * p, _HEART, {'#': cube(5, 2, 3)})
        elif name == 'sparkles':
            spots = ((8, 14), (52, 10), (12, 40), (50, 38), (30, 2))
            for i, (x, y) in enumerate(spots):
                if (i + phase) % 2 == 0:
                    sprite(ctx, x, y, _SPARK, {'#': cube(5, 5, 2)})
        elif name == 'stars':
            spots = ((6, 22), (52, 20), (18, 4), (42, 2))
            for i, (x, y) in enumerate(spots):
                dy = -2 if (i + phase) % 2 else 0
                sprite(ctx, x, y + dy, _STAR, {'#': cube(5, 5, 1)})
        elif name == 'bang':
            sprite(ctx, 32 + 16 * side, top + 2, _BANG, {'#': cube(5, 1, 1)})
        elif name == 'query':
            sprite(ctx, 32 + 14 * side, top + 2 + phase % 2, _QUERY, {'#': cube(1, 2, 4)})
        elif name == 'sweat':
            sprite(ctx, 32 + 14 * side, top + 10 + phase % 3, _DROP, {'#': cube(3, 4, 5)})
        elif name == 'vein':
            sprite(ctx, 32 + 10 * side, top + 3, _VEIN, {'#': cube(5, 1, 1)})
        elif name == 'bubbles':
            spots = ((20, 8), (30, 4), (40, 7), (24, 13), (36, 12), (45, 15), (17, 17))
            for i, (x, y) in enumerate(spots):
                r = 2 + (i + phase) % 3 * 0.7
                oval(ctx, x, top + y - 4 - (phase + i) % 2, r, r, cube(4, 5, 5), shade=False)
                px(ctx, x - 1, top + y - 5 - (phase + i) % 2, WHITE)
        elif name == 'strain':
            for s in (-1, 1):
                px(ctx, 32 + s * 17, top + 14 + phase % 2, cube(3, 3, 4), 1, 3)
                px(ctx, 32 + s * 19, top + 12 + phase % 2, cube(3, 3, 4), 1, 3)
        elif name == 'crumbs':
            for i in range(3):
                px(ctx, 26 + 5 * i + phase % 2, GROUND + f['bob'] - 16 + (i + phase) % 3,
                   cube(4, 3, 1))
