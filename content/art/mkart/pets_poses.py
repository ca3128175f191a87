"""The pets' poses as short frame programs for the rig in pets_rig.

POSES maps a pose number to (title, program); program(kind, facing) returns the frames,
each a dict of joint values (pets_rig.POSE_KEYS). Every pose is drawn in all four
facings, since several actions play a pose in whatever facing the pet has.
"""

from mkart.pets_rig import SIZE


def _walk(kind, facing, happy=False):
    frames = []
    for t in range(4):
        s = (1, 0, -1, 0)[t]
        up = -1 if t % 2 else 0
        f = {'bob': up - (1 if happy and t % 2 else 0), 'tail': s}
        if facing in (3, 4):
            f.update(sl=3 * s, sr=-3 * s, ll=1 if s > 0 else 0, lr=1 if s < 0 else 0,
                     al=-25 * s, ar=25 * s)
        else:
            f.update(ll=2 if s > 0 else 0, lr=2 if s < 0 else 0, al=10 + 15 * s,
                     ar=10 - 15 * s)
        if happy:
            f.update(eyes='happy', mouth='open')
            if facing in (1, 2):
                f.update(al=40 + 30 * s, ar=40 - 30 * s)
            else:
                f.update(al=-10 - 40 * s, ar=-10 + 40 * s)
            if t == 1:
                f['props'] = (('notes', 0),)
            elif t == 3:
                f['props'] = (('notes', 2),)
        frames.append(f)
    return frames


def walk(kind, facing):
    return _walk(kind, facing)


def skip(kind, facing):
    return _walk(kind, facing, happy=True)


def idle(kind, facing):
    return [{}, {'squash': 1, 'bob': 0}, {}, {'eyes': 'closed', 'squash': 1}]


def shy(kind, facing):
    return [{'hands_behind': True, 'tilt': 6 * s, 'head_dx': s, 'eyes': e, 'mouth': 'flat',
             'look': -s}
            for s, e in ((1, 'open'), (1, 'half'), (-1, 'open'), (-1, 'half'))]


def stretch(kind, facing):
    return [{'al': 90, 'ar': 90, 'squash': 0},
            {'al': 160, 'ar': 160, 'squash': -2, 'bob': -1, 'eyes': 'closed', 'mouth': 'yawn'},
            {'al': 175, 'ar': 175, 'squash': -3, 'bob': -2, 'eyes': 'closed',
             'mouth': 'yawn'},
            {'al': 60, 'ar': 60, 'squash': 1, 'eyes': 'half', 'mouth': 'flat'}]


def look_around(kind, facing):
    return [{'look': -2, 'head_dx': -1, 'tilt': -5},
            {'look': -2, 'head_dx': -1, 'tilt': -5, 'props': (('query', 0),)},
            {'look': 2, 'head_dx': 1, 'tilt': 5, 'props': (('query', 1),)},
            {'look': 2, 'head_dx': 1, 'tilt': 5}]


def wave(kind, facing):
    return [{'ar': a, 'al': 10, 'eyes': 'happy', 'mouth': 'open' if i % 2 else 'smile'}
            for i, a in enumerate((130, 165, 130, 165))]


def carry(kind, facing):
    hand = kind.hand[facing]
    frames = _walk(kind, facing)
    for f in frames:
        f.update(hand_to=hand, held=None, al=0, ar=0)
    return frames


def crouch(kind, facing):
    return [{'squash': 1, 'al': 20, 'ar': 20},
            {'squash': 3, 'bob': 2, 'lean': 15, 'al': 45, 'ar': 45, 'head_dy': 2},
            {'squash': 4, 'bob': 3, 'lean': 25, 'al': 60, 'ar': 60, 'head_dy': 3,
             'eyes': 'half'},
            {'squash': 3, 'bob': 2, 'lean': 15, 'al': 45, 'ar': 45, 'head_dy': 2,
             'mouth': 'open'}]


def rock(kind, facing):
    return [{'sit': True, 'tilt': t, 'head_dx': t // 4, 'al': 30, 'ar': 30,
             'eyes': 'happy' if i % 2 else 'open'}
            for i, t in enumerate((-8, 0, 8, 0))]


def jump(kind, facing):
    return [{'squash': 3, 'bob': 1, 'al': 20, 'ar': 20},
            {'bob': -6, 'squash': -2, 'al': 150, 'ar': 150, 'eyes': 'happy', 'mouth': 'open',
             'll': 1, 'lr': 1, 'props': (('shadow', 2),)},
            {'bob': -9, 'squash': -2, 'al': 170, 'ar': 170, 'eyes': 'happy', 'mouth': 'open',
             'll': 2, 'lr': 2, 'props': (('shadow', 3), ('sparkles', 0))},
            {'bob': -4, 'al': 120, 'ar': 120, 'eyes': 'happy', 'mouth': 'smile',
             'props': (('shadow', 1),)}]


def spin(kind, facing):
    order = {1: (1, 4, 2, 3), 2: (2, 3, 1, 4), 3: (3, 1, 4, 2), 4: (4, 2, 3, 1)}[facing]
    return [{'facing_override': o, 'al': 90, 'ar': 90, 'eyes': 'happy', 'mouth': 'open',
             'bob': -1 if i % 2 else 0, 'props': (('sparkles', i),)}
            for i, o in enumerate(order)]


def wash(kind, facing):
    frames = []
    for t in range(4):
        s = 1 if t % 2 else -1
        frames.append({'al': 160 + 10 * s, 'ar': 160 - 10 * s, 'eyes': 'closed',
                       'mouth': 'smile' if t % 2 else 'open', 'tilt': 4 * s,
                       'props': (('bubbles', t),)})
    return frames


def eat(kind, facing):
    frames = []
    for t in range(4):
        f = {'al': 150, 'ar': 150, 'mouth': ('open', 'chew', 'chew_open', 'chew')[t],
             'eyes': 'happy' if t in (1, 3) else 'open', 'held': 'food'}
        if t in (1, 3):
            f['props'] = (('crumbs', t),)
        if facing == 1:
            f['hand_to'] = (32, _mouth_y(kind) + 2)
        elif facing == 2:
            # From behind: elbows out, the snack hidden in front of the face.
            f.update(held=None, al=130 + 10 * (t % 2), ar=130 + 10 * (t % 2))
        else:
            f['al'], f['ar'] = 140, 150
        frames.append(f)
    return frames


def _mouth_y(kind):
    g_ground = 58
    body_top = g_ground - 2 * kind.leg_ry - 2 * kind.body_ry + 3
    head_cy = body_top - kind.head_ry + 5
    return head_cy + kind.eye_dy + 7


def squat(kind, facing):
    return [{'sit': True, 'squash': 1, 'eyes': 'open', 'mouth': 'flat'},
            {'sit': True, 'squash': 2, 'eyes': 'squeeze', 'mouth': 'pout',
             'props': (('strain', 0),)},
            {'sit': True, 'squash': 3, 'eyes': 'squeeze', 'mouth': 'pout', 'bob': 1,
             'props': (('strain', 1), ('sweat', 0))},
            {'sit': True, 'squash': 0, 'eyes': 'happy', 'mouth': 'smile'}]


def kick(kind, facing):
    return [{'sr': 0, 'al': 10, 'ar': 10},
            {'sr': -3, 'lean': -5, 'al': -20, 'ar': 30, 'mouth': 'flat'},
            {'sr': 6, 'lr': 4, 'lean': 8, 'al': 40, 'ar': -20, 'mouth': 'open',
             'eyes': 'squeeze'},
            {'sr': 2, 'lr': 1, 'al': 20, 'ar': 10}]


def startle(kind, facing):
    return [{'eyes': 'wide', 'mouth': 'o', 'bob': -3, 'al': 150, 'ar': 150, 'ears': -8,
             'props': (('bang', 0),)},
            {'eyes': 'wide', 'mouth': 'o', 'bob': -5, 'al': 165, 'ar': 165, 'ears': -10,
             'squash': -2, 'props': (('bang', 0), ('sweat', 0))},
            {'eyes': 'wide', 'mouth': 'open', 'bob': -2, 'al': 130, 'ar': 130,
             'props': (('bang', 0), ('sweat', 1))},
            {'eyes': 'wide', 'mouth': 'flat', 'bob': 0, 'al': 60, 'ar': 60,
             'props': (('sweat', 2),)}]


def doze(kind, facing):
    return [{'sit': True, 'eyes': 'half', 'mouth': 'flat', 'head_dy': 0, 'al': 20, 'ar': 20},
            {'sit': True, 'eyes': 'closed', 'mouth': 'flat', 'head_dy': 1, 'tilt': 4,
             'al': 20, 'ar': 20, 'props': (('zzz', 0),)},
            {'sit': True, 'eyes': 'closed', 'mouth': 'o', 'head_dy': 2, 'tilt': 8,
             'squash': 1, 'al': 15, 'ar': 15, 'props': (('zzz', 1),)},
            {'sit': True, 'eyes': 'closed', 'mouth': 'flat', 'head_dy': 1, 'tilt': 4,
             'al': 20, 'ar': 20, 'props': (('zzz', 2),)}]


def tumble(kind, facing):
    sign = -1 if facing == 3 else 1
    return [{'rot': sign * a, 'al': 150, 'ar': 150, 'eyes': 'squeeze' if a else 'happy',
             'mouth': 'open', 'bob': -2 if a else 0}
            for a in (0, 90, 180, 270)]


def laugh(kind, facing):
    return [{'eyes': 'happy', 'mouth': 'open', 'bob': -1 * (t % 2), 'squash': t % 2,
             'al': 40, 'ar': 40, 'hand_to': None, 'tilt': (-4, 0, 4, 0)[t]}
            for t in range(4)]


def dance(kind, facing):
    frames = []
    for t in range(6):
        s = (1, 1, -1, -1, 1, -1)[t]
        up = t % 2
        f = {'head_dx': s, 'tilt': 6 * s, 'bob': -2 if up else 0, 'eyes': 'happy',
             'mouth': 'open' if up else 'smile', 'al': 160 if s > 0 else 40,
             'ar': 40 if s > 0 else 160, 'll': 2 if s > 0 and up else 0,
             'lr': 2 if s < 0 and up else 0, 'tail': s, 'props': (('notes', t),)}
        frames.append(f)
    return frames


def sing(kind, facing):
    return [{'mouth': 'o' if t % 2 else 'open', 'eyes': 'closed', 'tilt': (-5, 0, 5, 0)[t],
             'al': 70, 'ar': 70, 'props': (('notes', t),)}
            for t in range(4)]


def clap(kind, facing):
    return [{'hand_to': (32, 38) if t % 2 else None, 'al': 80, 'ar': 80, 'eyes': 'happy',
             'mouth': 'open' if t % 2 else 'smile', 'bob': -(t % 2),
             'props': (('sparkles', t),) if t % 2 else ()}
            for t in range(4)]


def take_letter(kind, facing):
    return [{'al': 10, 'ar': 150, 'bob': -1},
            {'al': 10, 'ar': 170, 'bob': -2, 'squash': -2, 'mouth': 'o'},
            {'al': 10, 'ar': 150, 'held': 'letter', 'eyes': 'happy', 'mouth': 'open'},
            {'al': 10, 'ar': 100, 'held': 'letter', 'eyes': 'happy', 'mouth': 'smile',
             'props': (('sparkles', 1),)}]


def shine(kind, facing):
    return [{'eyes': 'star', 'mouth': 'open', 'al': 150, 'ar': 150, 'bob': -(t % 2),
             'props': (('sparkles', t), ('stars', t))}
            for t in range(4)]


def big_hop(kind, facing):
    frames = jump(kind, facing)
    for f in frames:
        f['ears'] = 15 if f.get('bob', 0) < 0 else 0
    frames[2]['bob'] = -12
    frames[2]['props'] = (('shadow', 4), ('stars', 0))
    return frames


def love(kind, facing):
    return [{'eyes': 'heart', 'mouth': 'smile', 'hands_behind': False, 'al': 30, 'ar': 30,
             'tilt': (-5, 0, 5, 0)[t], 'tail': (1, 0, -1, 0)[t], 'props': (('hearts', t),)}
            for t in range(4)]


def super_dance(kind, facing):
    frames = dance(kind, facing)
    for i, f in enumerate(frames):
        f['props'] = (('stars', i), ('notes', i))
        f['eyes'] = 'star' if i % 2 else 'happy'
    return frames


def bow(kind, facing):
    return [{'hands_behind': False, 'al': 5, 'ar': 5},
            {'lean': 10, 'head_dy': 2, 'eyes': 'closed', 'al': 5, 'ar': 5},
            {'lean': 20, 'head_dy': 4, 'eyes': 'closed', 'al': 5, 'ar': 5},
            {'lean': 10, 'head_dy': 2, 'eyes': 'happy', 'al': 5, 'ar': 5}]


def ta_da(kind, facing):
    return [{'al': 20, 'ar': 20, 'squash': 2},
            {'al': 135, 'ar': 135, 'bob': -2, 'eyes': 'happy', 'mouth': 'open'},
            {'al': 135, 'ar': 135, 'bob': -2, 'eyes': 'star', 'mouth': 'grin',
             'props': (('sparkles', 0),)},
            {'al': 135, 'ar': 135, 'bob': -1, 'eyes': 'star', 'mouth': 'grin',
             'props': (('sparkles', 1),)}]


def turn_away(kind, facing):
    # Facing the viewer: a sulky look aside; from the side: the pet shows its back.
    back = 2 if facing in (3, 4) else None
    return [{'look': -2, 'head_dx': -2 if t < 2 else -1, 'tilt': -8 if t < 2 else -5,
             'eyes': 'closed', 'mouth': 'pout', 'hands_behind': True, 'blush': False,
             'facing_override': back, 'props': (('vein', t),) if t % 2 else ()}
            for t in range(4)]


def mail_walk(kind, facing):
    frames = _walk(kind, facing)
    for f in frames:
        f['held'] = 'letter'
        f['ar'] = 70
    return frames


def hand_over(kind, facing):
    return [{'al': 10, 'ar': 40},
            {'al': 10, 'ar': 80, 'held': 'letter', 'mouth': 'open'},
            {'al': 10, 'ar': 95, 'held': 'letter', 'eyes': 'happy', 'mouth': 'open'},
            {'al': 10, 'ar': 30, 'eyes': 'happy', 'mouth': 'smile', 'props': (('notes', 1),)}]


POSES = {
    1: ('walking', walk),
    2: ('skipping', skip),
    3: ('standing', idle),
    4: ('shy', shy),
    5: ('stretching', stretch),
    6: ('looking around', look_around),
    7: ('waving', wave),
    8: ('carrying', carry),
    9: ('crouching', crouch),
    10: ('rocking', rock),
    11: ('jumping for joy', jump),
    12: ('spinning', spin),
    13: ('washing', wash),
    14: ('eating', eat),
    15: ('squatting', squat),
    16: ('kicking', kick),
    17: ('startled', startle),
    18: ('dozing', doze),
    19: ('tumbling', tumble),
    20: ('laughing', laugh),
    21: ('dancing', dance),
    22: ('singing', sing),
    23: ('clapping', clap),
    24: ('taking a letter', take_letter),
    25: ('shining', shine),
    26: ('big hop', big_hop),
    27: ('in love', love),
    28: ('star dance', super_dance),
    29: ('bowing', bow),
    30: ('ta-da', ta_da),
    31: ('turning away', turn_away),
}

# The postman's two poses: walking in with the mail, and handing it over.
POSTMAN_POSES = {
    2: ('walking', mail_walk, (4,)),
    24: ('handing over the mail', hand_over, (1,)),
}


def mirror_x(x):
    return SIZE - x
