#!/usr/bin/env python3
"""Writes assets/maps/6.json, the Hunt house "Maple House", and checks its content rules.

    python3 tools/maps/hunt_house.py          # writes the map, prints the checks, ends with ALL OK

The house is nine rooms on a 3 x 3 grid (x east, z north, y up, floor at y = 0) with doors 3 wide,
a garden round it and the seekers' booth, a garden shed sealed on every side, south of it.
Furniture (tools/maps/house_furniture.py) is built from the map format's boxes and cylinders: each piece has one invisible
collider box (its footprint, on "MapCollider" when 1.8 or taller, else Default; an obstacle to the
navigation mesh) and any number of coloured parts with no collider.

Spots (where props and standing hiders go) are picked here from the free floor of each room:
1.95 from the wall lines, 3.0 apart, 1.5 clear of every piece of furniture, out of the lanes in
front of the doors and clear of the room's item point. The game checks the built map again
(gameplay/hunt/HuntMapValidator): every spot on the navigation mesh, reachable, with room for a
prop.
"""
import json
import math
import os

from house_furniture import (House, Piece, armchair, bed, cabinet, chair, hexc, lamp, plant, round_rug,
                             round_table, rug, shelf, sofa, table)

WALL_T = 0.3
WALL_H = 4.5
DOOR_W = 3.0
SPOT_INSET = 1.95
SPOT_GAP = 3.0
FURNITURE_CLEAR = 1.5
LANE_HALF, LANE_DEPTH = 2.5, 3.5
ITEM_CLEAR = 2.5

XS = [-23, -7, 7, 21]
ZS = [-21, -7, 7, 21]


# ---------------------------------------------------------------------------------------------
# Rooms: id, type, name, x range, z range, spots wanted, floor colour, wallpaper colour, item point
ROOMS = [
    (0, 0, "Hall", (-7, 7), (-7, 7), 4, 0xB98556, 0xF0DDB6, (0, 0)),
    (1, 1, "Living room", (-23, -7), (-7, 7), 8, 0xC98B4E, 0xF3C9A3, (-12.0, 0.0)),
    (2, 2, "Kitchen", (7, 21), (-7, 7), 7, 0xD8D2C4, 0xFBE7A8, (16.0, -3.0)),
    (3, 3, "Dining room", (-7, 7), (-21, -7), 7, 0xA0704A, 0xE5B5B5, (0.0, -10.6)),
    (4, 4, "Bedroom", (-23, -7), (7, 21), 8, 0xB3A0D6, 0xCFC3EE, (-11.5, 12.5)),
    (5, 5, "Bathroom", (7, 21), (7, 21), 6, 0xA7D5DE, 0xC4EAF2, (13.0, 12.0)),
    (6, 6, "Kids room", (-7, 7), (7, 21), 7, 0xA6D9A9, 0xFBD58C, (0.0, 13.0)),
    (7, 7, "Study", (-23, -7), (-21, -7), 7, 0x7E5A40, 0xB9CDB0, (-13.5, -13.0)),
    (8, 8, "Garage", (7, 21), (-21, -7), 7, 0x8E949A, 0xCBCBC4, (13.0, -12.5)),
]

# Doors: (axis, line, centre, rooms joined). "x": a wall on x = line; "z": a wall on z = line.
DOORS = [
    ("x", -7, 0, (0, 1)), ("x", 7, 0, (0, 2)), ("z", 7, 0, (0, 6)), ("z", -7, 0, (0, 3)),
    ("z", 7, -15, (1, 4)), ("z", -7, -15, (1, 7)), ("x", -7, 14, (4, 6)), ("x", 7, 14, (6, 5)),
    ("z", 7, 14, (2, 5)), ("z", -7, 14, (2, 8)), ("x", -7, -14, (3, 7)), ("x", 7, -14, (3, 8)),
]

BOOTH = {"x": (-5, 5), "z": (-31, -25), "h": 3.6}

WALL_IN = hexc(0xF7F1E6)
WALL_OUT = hexc(0xC46A4A)
TRIM = hexc(0xFFFFFF)
DOOR_WOOD = hexc(0xB07A4A)


# ---------------------------------------------------------------------------------------------
def build_furniture(h):
    wood = hexc(0x9C6B43)
    dark = hexc(0x5B4636)
    white = hexc(0xF4F4F0)
    books = [hexc(c) for c in (0xD9534F, 0x5B8DEF, 0xF0AD4E, 0x5CB85C, 0x8E6CC9, 0x2BB3B1)]

    # Hall: an entrance with a round rug under the gathering ring, a clock face on the wall.
    round_rug(h, 0, 0, 3.8, hexc(0x8E3B46), hexc(0xE6C07B), "Hall rug")
    cabinet(h, 0, -5.5, -5.95, 0, 2.0, 0.7, 1.2, hexc(0x7A5236), hexc(0xE1B43C), "Shoe cabinet")
    plant(h, 0, 6.0, 6.0, hexc(0xC8643B), hexc(0x3E8E41), "Hall plant")

    # Living room: TV wall on the west, a sofa and armchair round a coffee table, a fireplace.
    rug(h, -17.6, 0.0, 6.5, 5.2, hexc(0x3F6E8C), hexc(0x6FA3C2), name="Living rug")
    cabinet(h, 1, -22.35, 0.0, 90, 3.4, 0.7, 0.9, hexc(0x4A3B33), hexc(0xBBBBBB), "TV stand", doors=3)
    h.part("TV", [-22.45, 0.9, 0.0], [0.2, 1.6, 2.8], hexc(0x1E1E24), 0)
    h.part("TV screen", [-22.32, 1.0, 0.0], [0.05, 1.4, 2.6], hexc(0x2E4D6B), 0)
    sofa(h, 1, -15.2, 0.0, 270, 3.6, hexc(0xD4574B), "Sofa")
    table(h, 1, -18.3, 0.0, 90, 2.2, 1.2, hexc(0x8A5A3B), hexc(0x5B3B28), height=0.8, name="Coffee table")
    armchair(h, 1, -18.6, 4.6, 180, hexc(0xE7A33E), "Armchair")
    p = Piece(h, 1, "Fireplace", -20.2, -6.25, 0, 3.2, 0.9, 2.6)
    p.box(0, 0, 0, 3.2, 2.6, 0.9, hexc(0xB5654A), "bricks")
    p.box(0, 0.3, 0.36, 1.8, 1.3, 0.2, hexc(0x2B1E1A), "opening")
    p.box(0, 0.3, 0.42, 1.2, 0.45, 0.1, hexc(0xFF9A3C), "fire")
    p.box(0, 2.2, 0.1, 3.5, 0.18, 1.1, hexc(0xE8E0D0), "mantel")

    # Kitchen: counters along the east wall with a stove and a sink, a fridge, a breakfast table.
    p = Piece(h, 2, "Counter", 20.1, 0.0, 270, 8.0, 1.2, 1.45)
    p.box(0, 0, 0, 8.0, 1.3, 1.2, hexc(0x6FA8A0), "cabinets")
    p.box(0, 1.3, 0.05, 8.1, 0.15, 1.3, hexc(0xEFEFEF), "worktop")
    for k in range(5):
        p.box(-3.2 + k * 1.6, 0.55, 0.61, 0.1, 0.35, 0.04, hexc(0xDDDDDD), "handle")
    p.box(-1.8, 1.42, 0.1, 1.4, 0.06, 0.9, hexc(0x2A2A2A), "hob")
    for dx in (-2.15, -1.45):
        for dz in (-0.15, 0.35):
            p.rod(dx, 1.47, dz, 0.18, 0.03, hexc(0x555555), "ring")
    p.box(1.9, 1.4, 0.1, 1.2, 0.08, 0.8, hexc(0xA9B4BC), "sink")
    p.box(1.9, 1.45, -0.4, 0.12, 0.5, 0.12, hexc(0xC0C0C0), "tap")
    p.box(0, 2.9, -0.3, 8.0, 1.2, 0.6, hexc(0x88C0B8), "wall cupboards")
    p = Piece(h, 2, "Fridge", 19.95, 5.95, 270, 1.5, 1.3, 3.4)
    p.box(0, 0, 0, 1.5, 3.4, 1.3, hexc(0xE9EEF2), "body")
    p.box(0, 2.2, 0.66, 1.42, 0.04, 0.03, hexc(0xB8C2CA), "split")
    p.box(0.55, 1.0, 0.68, 0.08, 0.9, 0.06, hexc(0x9AA4AC), "handle")
    round_table(h, 2, 12.2, 0.0, 1.2, hexc(0xF2D7A6), hexc(0x8A6A4A), name="Breakfast table")
    chair(h, 2, 12.2, 1.85, 180, hexc(0xE87C54), hexc(0x8A6A4A), "Kitchen chair")
    chair(h, 2, 12.2, -1.85, 0, hexc(0xE87C54), hexc(0x8A6A4A), "Kitchen chair")
    rug(h, 16.8, 0.0, 1.6, 5.0, hexc(0xE1764F), name="Kitchen runner")

    # Dining room: a long table with six chairs, a sideboard on the south wall.
    rug(h, 0, -15.2, 7.6, 4.6, hexc(0x9E2F3F), hexc(0xC95A5A), name="Dining rug")
    table(h, 3, 0, -15.2, 0, 5.0, 2.2, hexc(0x7A4B2E), hexc(0x5A3420), name="Dining table")
    for cx in (-1.6, 0.0, 1.6):
        chair(h, 3, cx, -13.35, 180, hexc(0xF2E3C6), hexc(0x5A3420), "Dining chair")
        chair(h, 3, cx, -17.05, 0, hexc(0xF2E3C6), hexc(0x5A3420), "Dining chair")
    cabinet(h, 3, 0, -20.45, 0, 3.6, 0.8, 1.4, hexc(0x6B4A34), hexc(0xE1B43C), "Sideboard", doors=3)
    h.part("Fruit bowl", [0, 1.4, -20.45], [0.9, 0.2, 0.5], hexc(0xF0A030), 0)

    # Bedroom: a double bed with night stands, a wardrobe, a dresser.
    rug(h, -15.0, 16.4, 5.4, 3.4, hexc(0xB784C9), name="Bedroom rug")
    bed(h, 4, -15.0, 18.95, 0, 3.0, 3.6, hexc(0x8B5A3C), hexc(0x6C8CD5), hexc(0xFFFFFF), "Double bed")
    cabinet(h, 4, -17.3, 20.35, 180, 0.9, 0.9, 1.1, hexc(0x8B5A3C), hexc(0xE1B43C), "Night stand", doors=1)
    cabinet(h, 4, -12.7, 20.35, 180, 0.9, 0.9, 1.1, hexc(0x8B5A3C), hexc(0xE1B43C), "Night stand", doors=1)
    h.part("Bedside lamp", [-17.3, 1.1, 20.35], [0.45, 0.6, 0.45], hexc(0xFFE7A3), 0)
    h.part("Bedside lamp", [-12.7, 1.1, 20.35], [0.45, 0.6, 0.45], hexc(0xFFE7A3), 0)
    cabinet(h, 4, -22.25, 11.0, 90, 3.0, 1.0, 3.6, hexc(0xE8DCCB), hexc(0x9C6B43), "Wardrobe")
    cabinet(h, 4, -10.6, 7.75, 0, 2.6, 0.9, 1.4, hexc(0xC79A6B), hexc(0xFFFFFF), "Dresser", doors=3)
    h.part("Mirror", [-10.6, 1.4, 7.3], [1.4, 1.2, 0.08], hexc(0xBFE3F0), 0)

    # Bathroom: a bathtub, a shower, a toilet and a vanity.
    p = Piece(h, 5, "Bathtub", 18.95, 18.35, 0, 3.8, 1.8, 1.1)
    p.box(0, 0, 0, 3.8, 1.1, 1.8, hexc(0xFFFFFF), "tub")
    p.box(0, 0.5, 0, 3.3, 0.62, 1.35, hexc(0x6CC3E0), "water")
    p.box(1.7, 1.1, 0.0, 0.12, 0.45, 0.12, hexc(0xC0C0C0), "tap")
    p = Piece(h, 5, "Shower", 19.35, 9.1, 0, 2.3, 2.1, 3.2)
    p.box(0, 0, 0, 2.3, 0.15, 2.1, hexc(0xFFFFFF), "tray")
    p.box(0, 0.15, 1.0, 2.3, 2.9, 0.06, hexc(0xCFEFFF, 0.45), "glass front")
    p.box(-1.12, 0.15, 0, 0.06, 2.9, 2.1, hexc(0xCFEFFF, 0.45), "glass side")
    p.box(0.6, 2.7, -0.7, 0.5, 0.08, 0.5, hexc(0xC0C0C0), "head")
    p = Piece(h, 5, "Toilet", 9.4, 20.1, 180, 1.0, 1.4, 1.3)
    p.box(0, 0, -0.1, 0.75, 0.85, 1.0, hexc(0xFFFFFF), "bowl")
    p.box(0, 0.85, -0.1, 0.8, 0.08, 1.05, hexc(0xE8F4F8), "seat")
    p.box(0, 0, 0.5, 0.95, 1.3, 0.4, hexc(0xFFFFFF), "tank")
    p = Piece(h, 5, "Vanity", 12.6, 20.35, 180, 2.4, 0.9, 1.4)
    p.box(0, 0, 0, 2.4, 1.2, 0.9, hexc(0x7FB7C9), "cabinet")
    p.box(0, 1.2, 0, 2.5, 0.12, 1.0, hexc(0xFFFFFF), "top")
    p.box(0, 1.26, 0.05, 1.0, 0.1, 0.6, hexc(0xA9C9D6), "basin")
    h.part("Bathroom mirror", [12.6, 1.9, 20.78], [1.8, 1.3, 0.06], hexc(0xBFE3F0), 0)
    rug(h, 14.2, 16.2, 2.4, 1.4, hexc(0x69B7D1), name="Bath mat")
    for k, col in enumerate((0xF7A1C4, 0xFFFFFF, 0x8FD3E8)):
        h.part("Towel", [16.2 + k * 0.7, 1.6, 20.78], [0.5, 1.1, 0.06], hexc(col))
    h.part("Towel rail", [16.9, 2.7, 20.75], [2.3, 0.08, 0.1], hexc(0xC0C0C0))

    # Kids room: a bed with a star blanket, a toy shelf, a play mat, a small desk.
    bed(h, 6, 5.1, 19.35, 0, 2.0, 3.0, hexc(0x5B9BD5), hexc(0xFFC94D), hexc(0xFFFFFF), "Kids bed")
    shelf(h, 6, -6.3, 17.8, 90, 2.6, 2.2, hexc(0xF7F7F7), books, "Toy shelf", depth=0.8)
    round_rug(h, 0.0, 13.0, 2.6, hexc(0x7ACB8A), hexc(0xFFE08A), "Play mat")
    table(h, 6, 5.6, 8.1, 0, 1.8, 1.0, hexc(0xFF8FA3), hexc(0xFFFFFF), height=1.1, name="Kids desk")
    chair(h, 6, 5.6, 9.35, 180, hexc(0x5BC0EB), hexc(0xFFFFFF), "Kids chair")
    for k, (bx, bz, col) in enumerate(((-1.2, 11.0, 0xF25F5C), (-0.5, 11.3, 0x5BC0EB), (-0.85, 11.05, 0xFFE066),
                                        (1.3, 14.8, 0x9BC53D), (0.8, 15.2, 0xC3423F))):
        h.part("Toy block", [bx, 0.02 + (0.5 if k == 2 else 0), bz], [0.5, 0.5, 0.5], hexc(col), 15 * k)
    p = Piece(h, 6, "Toy box", -6.1, 10.55, 90, 1.6, 1.0, 1.0)
    p.box(0, 0, 0, 1.6, 0.9, 1.0, hexc(0xF7A440), "box")
    p.box(0, 0.9, 0, 1.7, 0.12, 1.1, hexc(0xE07A1F), "lid")
    p.box(0, 0.35, 0.51, 0.6, 0.25, 0.03, hexc(0xFFFFFF), "label")
    p = Piece(h, 6, "Toy rocket", -5.5, 8.5, 0, 1.1, 1.1, 2.6)
    p.rod(0, 0, 0, 0.45, 1.6, hexc(0xF25F5C), "body")
    p.rod(0, 1.6, 0, 0.32, 0.5, hexc(0xFFFFFF), "nose")
    p.rod(0, 2.1, 0, 0.15, 0.4, hexc(0xF25F5C), "tip")

    # Study: a desk with a chair and a screen, tall bookshelves, a reading chair.
    rug(h, -16.0, -14.0, 5.0, 4.0, hexc(0x6A8D5C), hexc(0x9DBB8A), name="Study rug")
    table(h, 7, -19.6, -19.55, 0, 3.2, 1.4, hexc(0x6B4A34), hexc(0x3E2C20), height=1.45, name="Desk")
    h.part("Screen", [-19.6, 1.45, -19.9], [1.6, 1.0, 0.12], hexc(0x22252B), 0)
    h.part("Screen glow", [-19.6, 1.55, -19.82], [1.45, 0.8, 0.04], hexc(0x7FD1F0), 0)
    chair(h, 7, -19.6, -17.95, 180, hexc(0x3A5F8F), hexc(0x2A2A2A), "Desk chair")
    shelf(h, 7, -22.4, -13.0, 90, 3.4, 3.4, dark, books, "Bookshelf")
    shelf(h, 7, -11.6, -20.4, 0, 3.0, 3.4, dark, books, "Bookshelf")
    plant(h, 7, -22.0, -8.0, hexc(0xC8643B), hexc(0x3E8E41), "Study plant")
    armchair(h, 7, -9.3, -9.1, 225, hexc(0x8C4A3A), "Reading chair")
    lamp(h, 7, -11.2, -8.0, hexc(0xFFE3A3), "Reading lamp")

    # Garage: a little car, a workbench and shelves with boxes.
    p = Piece(h, 8, "Car", 17.6, -14.0, 0, 2.5, 4.8, 2.0)
    p.box(0, 0.35, 0, 2.4, 0.85, 4.6, hexc(0xE0493B), "body")
    p.box(0, 1.2, -0.3, 2.1, 0.7, 2.4, hexc(0xBFE3F0), "windows")
    p.box(0, 1.9, -0.3, 2.15, 0.12, 2.3, hexc(0xF2F2F2), "roof")
    p.box(0, 1.2, 1.55, 0.5, 0.02, 1.4, hexc(0xFFFFFF), "stripe")
    p.box(0, 0.3, 2.33, 2.3, 0.25, 0.12, hexc(0x555555), "bumper")
    p.box(0, 0.3, -2.33, 2.3, 0.25, 0.12, hexc(0x555555), "bumper")
    p.box(0, 1.25, 0.92, 2.0, 0.65, 0.06, hexc(0xBFE3F0), "windscreen")
    p.box(0, 1.25, -1.52, 2.0, 0.6, 0.06, hexc(0xBFE3F0), "rear window")
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box(sx * 1.12, 0, sz * 1.5, 0.3, 0.75, 0.75, hexc(0x222222), "wheel")
        p.box(sx * 0.8, 0.75, 2.31, 0.4, 0.2, 0.04, hexc(0xFFF3B0), "light")
    p = Piece(h, 8, "Workbench", 8.05, -18.7, 90, 3.6, 1.1, 1.5)
    p.box(0, 1.3, 0, 3.6, 0.18, 1.1, hexc(0xB98B5A), "top")
    for sx in (-1, 1):
        p.box(sx * 1.65, 0, 0, 0.15, 1.3, 0.95, hexc(0x6B6F75), "leg")
    p.box(0, 0.35, 0, 3.3, 0.1, 0.95, hexc(0x6B6F75), "shelf")
    p.box(-0.8, 1.48, 0.1, 0.6, 0.35, 0.35, hexc(0xD9534F), "toolbox")
    h.part("Tool wall", [7.2, 1.8, -18.7], [0.05, 1.6, 3.2], hexc(0x9C7A52), 0)
    p = Piece(h, 8, "Garage shelves", 13.0, -20.4, 0, 3.4, 0.8, 3.2)
    p.box(0, 0, 0, 3.4, 3.2, 0.8, hexc(0x6B6F75), "frame")
    for k, y in enumerate((0.3, 1.35, 2.4)):
        for j in range(3):
            c = (0xC9954F, 0xD9B26F, 0x8FB3C9)[(j + k) % 3]
            p.box(-1.05 + j * 1.05, y, 0.05, 0.85, 0.7, 0.6, hexc(c), "box")
    round_rug(h, 16.0, -9.6, 0.9, hexc(0x5D636A), name="Oil stain")
    h.part("Garage door", [20.78, 0.02, -14.0], [0.06, 3.6, 5.2], hexc(0xB8BEC4))
    for k in range(6):
        h.part("Garage door rib", [20.74, 0.3 + k * 0.55, -14.0], [0.05, 0.08, 5.2], hexc(0x8E959C))
    h.part("Garage door outside", [21.2, 0.02, -14.0], [0.06, 3.6, 5.2], hexc(0xB8BEC4))
    for k, col in enumerate((0xE03C31, 0x3B7DD8, 0xF2C14E)):
        h.rod("Paint can", [16.2 + k * 0.55, 0, -20.35], 0.22, 0.45, hexc(col))
    p = Piece(h, 8, "Tyres", 10.6, -20.0, 0, 1.2, 1.2, 1.1)
    for k in range(3):
        p.rod(0, k * 0.36, 0, 0.55, 0.34, hexc(0x2B2B2B), "tyre")


def build_walls(h, walls):
    """House walls on the grid lines, split round the doors; exterior walls brick outside."""
    def gaps_on(axis, c, a0, a1):
        return [(m - DOOR_W / 2, m + DOOR_W / 2) for ax, cc, m, _ in DOORS if ax == axis and cc == c and a0 < m < a1]

    for axis, lines, spans in (("x", XS, [(-21, -7), (-7, 7), (7, 21)]), ("z", ZS, [(-23, -7), (-7, 7), (7, 21)])):
        for c in lines:
            outer = c in (XS[0], XS[-1]) if axis == "x" else c in (ZS[0], ZS[-1])
            for a0, a1 in spans:
                cur = a0
                for g0, g1 in sorted(gaps_on(axis, c, a0, a1)) + [(a1, a1)]:
                    if g0 > cur:
                        f, t = ([c, cur], [c, g0]) if axis == "x" else ([cur, c], [g0, c])
                        walls.append({"name": ("Outer wall" if outer else "Wall"), "from": f, "to": t,
                                      "height": WALL_H, "thickness": WALL_T,
                                      "color": WALL_OUT if outer else WALL_IN})
                    cur = g1
    # Door heads over every opening, and an open door leaf against the wall of one of its rooms.
    for axis, c, m, (ra, rb) in DOORS:
        if axis == "x":
            h.part("Door head", [c, 3.7, m], [WALL_T + 0.02, WALL_H - 3.7, DOOR_W], WALL_IN)
            h.part("Door frame", [c, 0, m - DOOR_W / 2 + 0.06], [WALL_T + 0.1, 3.7, 0.12], TRIM)
            h.part("Door frame", [c, 0, m + DOOR_W / 2 - 0.06], [WALL_T + 0.1, 3.7, 0.12], TRIM)
            side = 1 if c < room_by_id(rb)[3][1] else -1
            h.part("Door", [c + side * 0.32, 0.02, m + DOOR_W / 2 + 0.75], [0.08, 3.4, 1.4], DOOR_WOOD)
        else:
            h.part("Door head", [m, 3.7, c], [DOOR_W, WALL_H - 3.7, WALL_T + 0.02], WALL_IN)
            h.part("Door frame", [m - DOOR_W / 2 + 0.06, 0, c], [0.12, 3.7, WALL_T + 0.1], TRIM)
            h.part("Door frame", [m + DOOR_W / 2 - 0.06, 0, c], [0.12, 3.7, WALL_T + 0.1], TRIM)
            side = 1 if c < room_by_id(rb)[4][1] else -1
            h.part("Door", [m + DOOR_W / 2 + 0.75, 0.02, c + side * 0.32], [1.4, 3.4, 0.08], DOOR_WOOD)


def room_by_id(i):
    return next(r for r in ROOMS if r[0] == i)


def wallpaper(h):
    """Each room's walls papered on the inside, with a white skirting, split round its doors."""
    t = WALL_T / 2
    for rid, _, name, (x0, x1), (z0, z1), _, _, paper, _ in ROOMS:
        sides = [("x", x0, (z0, z1), 1), ("x", x1, (z0, z1), -1), ("z", z0, (x0, x1), 1), ("z", z1, (x0, x1), -1)]
        for axis, c, (a0, a1), inward in sides:
            gaps = [(m - DOOR_W / 2, m + DOOR_W / 2) for ax, cc, m, rr in DOORS if ax == axis and cc == c
                    and rid in rr]
            cur = a0 + t
            for g0, g1 in sorted(gaps) + [(a1 - t, a1 - t)]:
                if g0 > cur + 0.01:
                    mid, length = (cur + g0) / 2, g0 - cur
                    off = c + inward * (t + 0.02)
                    offs = c + inward * (t + 0.05)
                    if axis == "x":
                        h.part(name + " wallpaper", [off, 0, mid], [0.04, WALL_H - 0.25, length], hexc(paper))
                        h.part(name + " skirting", [offs, 0, mid], [0.06, 0.3, length], TRIM)
                    else:
                        h.part(name + " wallpaper", [mid, 0, off], [length, WALL_H - 0.25, 0.04], hexc(paper))
                        h.part(name + " skirting", [mid, 0, offs], [length, 0.3, 0.06], TRIM)
                cur = g1


def windows(h):
    """Windows on the outer walls: a pane inside and out with a white frame."""
    spots = [("z", 21, -18.5), ("z", 21, -11.5), ("z", 21, -3.2), ("z", 21, 3.2), ("z", 21, 11.0), ("z", 21, 17.5),
             ("z", -21, -19.0), ("z", -21, -11.0), ("z", -21, -4.0), ("z", -21, 4.0), ("z", -21, 11.0),
             ("z", -21, 17.5), ("x", -23, -17.0), ("x", -23, 4.5), ("x", -23, 14.5), ("x", 21, -3.5),
             ("x", 21, 11.5), ("x", 21, -10.5)]
    for axis, c, m in spots:
        for side in (-1, 1):
            off = c + side * (WALL_T / 2 + 0.06)
            if axis == "z":
                h.part("Window frame", [m, 1.55, off], [2.3, 1.7, 0.06], TRIM)
                h.part("Window", [m, 1.65, off + side * 0.02], [2.0, 1.5, 0.05], hexc(0x9ED8F0))
                h.part("Window bar", [m, 1.65, off + side * 0.04], [0.08, 1.5, 0.04], TRIM)
            else:
                h.part("Window frame", [off, 1.55, m], [0.06, 1.7, 2.3], TRIM)
                h.part("Window", [off + side * 0.02, 1.65, m], [0.05, 1.5, 2.0], hexc(0x9ED8F0))
                h.part("Window bar", [off + side * 0.04, 1.65, m], [0.04, 1.5, 0.08], TRIM)


def pictures(h):
    """Frames on the inner walls, seen from the overview on the north walls."""
    frames = [(-19.5, 6.8, 0xF0AD4E), (-10.5, 6.8, 0x5B8DEF), (-3.8, 6.8, 0xD9534F), (3.8, 6.8, 0x5CB85C),
              (-3.0, -7.2, 0x8E6CC9), (10.0, 6.8, 0x2BB3B1), (17.5, 6.8, 0xF25F5C)]
    for x, z, col in frames:
        h.part("Picture frame", [x, 2.1, z], [1.5, 1.1, 0.06], hexc(0x6B4A34))
        h.part("Picture", [x, 2.2, z + (-0.03 if z > 0 else 0.03)], [1.2, 0.85, 0.05], hexc(col))


def booth(h, walls, floors):
    """The seekers' garden shed: walled on every side, a window towards the house."""
    (bx0, bx1), (bz0, bz1), bh = BOOTH["x"], BOOTH["z"], BOOTH["h"]
    floors.append({"name": "Booth floor", "center": [(bx0 + bx1) / 2, 0, (bz0 + bz1) / 2],
                   "size": [bx1 - bx0, bz1 - bz0], "color": hexc(0xA27B55)})
    plank = hexc(0x8B5E3C)
    for f, t in (((bx0, bz0), (bx1, bz0)), ((bx0, bz0), (bx0, bz1)), ((bx1, bz0), (bx1, bz1))):
        walls.append({"name": "Booth wall", "from": list(f), "to": list(t), "height": bh, "thickness": WALL_T,
                      "color": plank})
    # North wall with a window: a sill, a pane and a head, every part a wall on "MapCollider".
    walls.append({"name": "Booth wall north", "from": [bx0, bz1], "to": [bx1, bz1], "height": 1.2,
                  "thickness": WALL_T, "color": plank})
    walls.append({"name": "Booth window head", "from": [bx0, bz1], "to": [bx1, bz1], "y": 2.7, "height": bh - 2.7,
                  "thickness": WALL_T, "color": plank})
    walls.append({"name": "Booth window", "from": [bx0 + 0.8, bz1], "to": [bx1 - 0.8, bz1], "y": 1.2,
                  "height": 1.5, "thickness": 0.1, "color": hexc(0xBFE6F5, 0.35)})
    walls.append({"name": "Booth window post", "from": [bx0, bz1], "to": [bx0 + 0.8, bz1], "y": 1.2, "height": 1.5,
                  "thickness": WALL_T, "color": plank})
    walls.append({"name": "Booth window post", "from": [bx1 - 0.8, bz1], "to": [bx1, bz1], "y": 1.2, "height": 1.5,
                  "thickness": WALL_T, "color": plank})
    h.boxes.append({"name": "Booth bench", "base": [0, 0, bz0 + 0.7], "size": [6.0, 0.8, 0.9],
                    "color": hexc(0x6B4A34), "layer": "Default"})
    h.part("Booth sign", [0, bh, bz1 + 0.2], [4.2, 0.9, 0.12], hexc(0xFFD23F))


def garden(h):
    """Lawn round the house, a path to the shed, hedges and trees: decoration only."""
    h.part("Lawn", [-1, -0.06, -5], [220, 0.05, 220], hexc(0x86BF63))
    h.part("Patio", [-1, -0.09, 0], [47.5, 0.06, 45.5], hexc(0xD9CDB8))  # the house floors cover it
    for k in range(5):
        h.part("Stepping stone", [0.3 * (k % 2) - 0.15, -0.02, -22.4 - k * 0.55], [1.3, 0.04, 0.42],
               hexc(0xE4DED2))
    for x0, x1, z in ((-30, -9, -23.5), (9, 28, -23.5), (-30, 28, 25.5)):
        h.part("Hedge", [(x0 + x1) / 2, 0, z], [x1 - x0, 1.4, 1.2], hexc(0x4E9A4B))
    for x in (-29.0, 27.0):
        h.part("Hedge", [x, 0, 1], [1.2, 1.4, 49], hexc(0x4E9A4B))
    # Flower beds along the front, either side of the path to the shed.
    flowers = [0xF25F5C, 0xFFE066, 0xF7A1C4, 0xFFFFFF, 0xB388EB]
    for x0, x1 in ((-21.5, -3.0), (3.0, 19.5)):
        h.part("Flower bed", [(x0 + x1) / 2, -0.04, -22.3], [x1 - x0, 0.3, 1.3], hexc(0x7A5236))
        x, k = x0 + 0.5, 0
        while x < x1 - 0.3:
            h.rod("Flowers", [x, 0.2, -22.3 + (0.25 if k % 2 else -0.25)], 0.28, 0.35, hexc(flowers[k % len(flowers)]))
            x += 0.75
            k += 1
    for x, z, s in ((-33, -30, 1.0), (31, -30, 1.2), (-34, 14, 1.1), (33, 8, 0.9), (-14, -32, 0.9), (14, -33, 1.1)):
        h.rod("Tree trunk", [x, 0, z], 0.35 * s, 2.5 * s, hexc(0x7A5236))
        h.rod("Tree crown", [x, 2.2 * s, z], 2.0 * s, 1.6 * s, hexc(0x3E8E41))
        h.rod("Tree crown", [x, 3.6 * s, z], 1.4 * s, 1.3 * s, hexc(0x56A84F))
        h.rod("Tree crown", [x, 4.7 * s, z], 0.7 * s, 0.9 * s, hexc(0x6DBB5F))


# ---------------------------------------------------------------------------------------------
def dist_rect(p, fp):
    cx, cz, hw, hd, yaw = fp
    a = math.radians(yaw)
    dx, dz = p[0] - cx, p[1] - cz
    lx = dx * math.cos(a) - dz * math.sin(a)
    lz = dx * math.sin(a) + dz * math.cos(a)
    ex, ez = max(abs(lx) - hw, 0), max(abs(lz) - hd, 0)
    return math.hypot(ex, ez)


def in_lane(p, rid):
    x, z = p
    for axis, c, m, rooms in DOORS:
        if rid not in rooms:
            continue
        along, depth = (z, x) if axis == "x" else (x, z)
        if abs(along - m) <= LANE_HALF and abs(depth - c) <= LANE_DEPTH:
            return True
    return False


def lane_rects(rid):
    out = []
    for axis, c, m, rooms in DOORS:
        if rid in rooms:
            out.append((c, m, LANE_DEPTH, LANE_HALF, 0) if axis == "x" else (m, c, LANE_HALF, LANE_DEPTH, 0))
    return out


def pick_spots(room, footprints, avoid):
    rid, _, _, (x0, x1), (z0, z1), n, _, _, item = room
    lo_x, hi_x, lo_z, hi_z = x0 + SPOT_INSET, x1 - SPOT_INSET, z0 + SPOT_INSET, z1 - SPOT_INSET
    cands = []
    step = 0.25
    x = lo_x
    while x <= hi_x + 1e-9:
        z = lo_z
        while z <= hi_z + 1e-9:
            p = (round(x, 2), round(z, 2))
            ok = not in_lane(p, rid) and math.dist(p, item) >= ITEM_CLEAR and \
                all(dist_rect(p, f) >= FURNITURE_CLEAR for f in footprints) and \
                all(math.dist(p, q) >= 2.0 for q in avoid)
            if ok:
                wall = min(p[0] - lo_x, hi_x - p[0], p[1] - lo_z, hi_z - p[1])
                cands.append((p, wall))
            z += step
        x += step
    chosen = []
    while len(chosen) < n:
        best, score = None, -1e9
        for p, wall in cands:
            if any(math.dist(p, q) < SPOT_GAP for q in chosen):
                continue
            spread = min((math.dist(p, q) for q in chosen), default=10.0)
            s = min(spread, 6.0) - 0.9 * wall  # spread out, and keep to the walls
            if s > score:
                best, score = p, s
        if best is None:
            break
        chosen.append(best)
    return chosen


def facing(p, room):
    """Yaw of a prop on a spot: its front away from the nearest wall, towards the room."""
    _, _, _, (x0, x1), (z0, z1), *_ = room
    d = {90.0: p[0] - x0, 270.0: x1 - p[0], 0.0: p[1] - z0, 180.0: z1 - p[1]}
    return min(d, key=d.get)


def build():
    h = House([r[0] for r in ROOMS])
    floors, walls = [], []
    for rid, _, name, (x0, x1), (z0, z1), _, floor, _, _ in ROOMS:
        floors.append({"name": name + " floor", "center": [(x0 + x1) / 2, 0, (z0 + z1) / 2],
                       "size": [x1 - x0, z1 - z0], "color": hexc(floor)})
    build_walls(h, walls)
    wallpaper(h)
    windows(h)
    pictures(h)
    build_furniture(h)
    booth(h, walls, floors)
    garden(h)

    ring = [[round(3.0 * math.sin(math.radians(30 * k + 15)), 2), 0, round(3.0 * math.cos(math.radians(30 * k + 15)), 2)]
            for k in range(12)]
    start_seekers = [[-1.5, 0, -1.0], [1.5, 0, -1.0]]
    rooms, problems = [], []
    for r in ROOMS:
        rid, rtype, name, (x0, x1), (z0, z1), n, *_ = r
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        avoid = [(p[0], p[2]) for p in ring + start_seekers] if rid == 0 else []
        spots = pick_spots(r, h.footprints[rid], avoid)
        if len(spots) < n:
            problems.append(f"room {rid} {name}: only {len(spots)} of {n} spots fit")
        for fp in h.footprints[rid]:
            a = math.radians(fp[4])
            ex = abs(fp[2] * math.cos(a)) + abs(fp[3] * math.sin(a))  # half extents of the turned footprint
            ez = abs(fp[2] * math.sin(a)) + abs(fp[3] * math.cos(a))
            for lane in lane_rects(rid):
                if abs(fp[0] - lane[0]) < ex + lane[2] - 0.01 and abs(fp[1] - lane[1]) < ez + lane[3] - 0.01:
                    problems.append(f"room {rid} {name}: furniture at ({fp[0]}, {fp[1]}) stands in a door lane")
            if dist_rect(r[8], fp) < 1.2:
                problems.append(f"room {rid} {name}: the item point {r[8]} is under furniture")
        rooms.append({
            "roomId": rid, "roomType": rtype, "name": name, "position": [cx, 0, cz],
            "volumes": [{"center": [cx, 2.5, cz], "size": [x1 - x0, 5.0, z1 - z0]}],
            "spots": [{"position": [x, 0, z], "yaw": facing((x, z), r)} for x, z in spots],
        })
    items = [[r[8][0], 0, r[8][1]] for r in ROOMS]
    seekers = [[-3, 0, -28], [-1, 0, -28], [1, 0, -28], [3, 0, -28]]
    doc = {
        "name": "Maple House",
        "note": "Generated by tools/maps/hunt_house.py: edit the script, not this file.",
        "navigation": {"agentRadius": 0.5, "agentHeight": 3, "maxClimb": 0.6, "maxSlope": 45},
        "floors": floors,
        "walls": walls,
        "boxes": h.boxes,
        "cylinders": h.cylinders,
        "points": {
            "SpawnHiderPos": ring,
            "SpawnSeekerPos": seekers,
            "StartSeekerPos": start_seekers,
            "ItemSpawnPos": items,
        },
        "rooms": rooms,
        "hunt": {"startRoom": 0, "playerStartRoom": 0,
                 "overview": {"position": [-1, 58, -27], "lookAt": [-1, 0, -3], "fieldOfView": 48}},
        "lights": [{"rotation": [58, -35, 0], "color": hexc(0xFFF2DC), "intensity": 0.85}],
        "ambient": [0.3, 0.29, 0.31],
        "sky": {"preset": "ClearDay"},
        "fog": {"enabled": False, "color": [0.96, 0.96, 1.0], "density": 0.06},
    }
    return doc, problems


def report(doc, problems):
    worst_free, props, total = 0, 0.0, 0
    for r in doc["rooms"]:
        n = len(r["spots"])
        total += n
        worst_free += n - (2 * n) // 3
        props += (n / 2 + 2 * n / 3) / 2 - 0.5
        print(f"  room {r['roomId']} {r['name']:12s} {n:2d} spots")
    print(f"  {total} spots, about {props:.0f} props a match, {worst_free} free at the worst (need 11)")
    if worst_free < 11:
        problems.append("fewer than 11 free spots at the worst")
    print(f"  {len(doc['boxes'])} boxes, {len(doc['cylinders'])} cylinders, {len(doc['walls'])} walls")
    for p in problems:
        print("FAIL", p)
    print("ALL OK" if not problems else "SOME CHECKS FAILED")


if __name__ == "__main__":
    doc, problems = build()
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "maps", "6.json")
    with open(out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    report(doc, problems)
