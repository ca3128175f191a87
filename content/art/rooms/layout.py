"""Where everything of a room sits, in room coordinates (320 x 240, y down).

The room is seen from a corner: the left wall meets the floor along (0,160)-(160,80), the
right wall along (160,80)-(320,160). The furniture places follow the points the pet walks
to: it eats standing at (170,110) behind the table with the snack at (168,128) on the
table top (the snack's bottom edge, y 152, on the top's back half; the table's footprint
starts at y 158, where the eating pet's feet end, so the pet stands clear of it and is
drawn behind it), takes letters at (88,208) in front of the mailbox in the front-left corner,
leaves by (220,88) -> (256,88) through the doorway in the right wall, goes to bed at
(148,64) in the back corner, squats at (230,205) on the mat beside the wash tub, and is
washed above the tub in the front-right corner. A package stores x plus 65.
"""

ROOM_W, ROOM_H = 320, 240


def floor_y(x):
    """The wall's foot at column x."""
    return 160 - x / 2 if x < 160 else x / 2


# The window in the left wall: its hole runs from x 44 to 108, 40 to 92 px above the
# floor line; the view pictures cover its bounding box.
WIN_X0, WIN_X1 = 44, 108
WIN_LOW, WIN_HIGH = 40, 92
VIEW_X, VIEW_Y, VIEW_W, VIEW_H = 44, 14, 64, 84


def win_top(x):
    return floor_y(x) - WIN_HIGH


def win_bottom(x):
    return floor_y(x) - WIN_LOW


WINDOW_HOLE = [(WIN_X0, win_top(WIN_X0)), (WIN_X1, win_top(WIN_X1)),
               (WIN_X1, win_bottom(WIN_X1)), (WIN_X0, win_bottom(WIN_X0))]

# The doorway in the right wall, 72 px high, hinged on its right jamb.
DOOR_X0, DOOR_X1, DOOR_H = 270, 306, 72
DOOR_HOLE = [(DOOR_X0, floor_y(DOOR_X0) - DOOR_H), (DOOR_X1, floor_y(DOOR_X1) - DOOR_H),
             (DOOR_X1, floor_y(DOOR_X1)), (DOOR_X0, floor_y(DOOR_X0))]

# Picture index -> (x, y, width, height) in room coordinates.
PLACES = {
    0: (VIEW_X, VIEW_Y, VIEW_W, VIEW_H),   # window view by day
    1: (VIEW_X, VIEW_Y, VIEW_W, VIEW_H),   # by night
    2: (VIEW_X, VIEW_Y, VIEW_W, VIEW_H),   # while the mail runs (scrolls)
    3: (262, 52, 52, 108),                 # outside, seen through the doorway, by day
    4: (0, 0, ROOM_W, ROOM_H),             # the room
    5: (250, 40, 70, 120),                 # door closed (footprint bottom at y 132)
    6: (250, 40, 70, 120),                 # half open
    7: (250, 40, 70, 120),                 # open
    8: (120, 40, 112, 100),                # bed
    9: (120, 40, 112, 100),                # bed with the pet asleep
    10: (74, 94, 46, 42),                  # treasure box closed
    11: (74, 94, 46, 42),                  # open
    12: (154, 142, 64, 54),                # table (footprint (158, 158)-(214, 190))
    13: (26, 172, 56, 68),                 # mailbox (footprint centre (52, 232))
    14: (262, 168, 64, 40),                # foam
    15: (266, 194, 56, 46),                # wash tub (footprint centre (294, 228))
    16: (36, 176, 20, 14),                 # outgoing letter in the mailbox
    17: (190, 148, 24, 16),                # letters on the table, right of the snack
    18: (230, 24, 30, 32),                 # new-mail sign
    19: (262, 52, 52, 108),                # outside by night
}

# Points of the pet's walks, for the sheets (the pet's top-left corner).
WALK_POINTS = {
    "plate": (170, 110), "post box": (88, 208), "toilet": (230, 205),
    "door": (220, 88), "out": (256, 88), "bed": (148, 64), "bed approach": (190, 96),
}
