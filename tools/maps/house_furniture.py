"""Furniture for the map files, built from the map format's boxes and cylinders.

Each piece has one invisible collider box over its footprint (an obstacle to the navigation mesh,
on "MapCollider" when it is TALL or taller, else Default) and any number of coloured parts with no
collider that are not in the navigation. Parts are given in the piece's own frame: x to its right,
z to its front, y up; yaw turns it clockwise seen from above (the engine's convention).
"""
import math

TALL = 1.8  # furniture this tall blocks sight: "MapCollider"


def hexc(h, a=None):
    c = [round(((h >> 16) & 255) / 255, 3), round(((h >> 8) & 255) / 255, 3), round((h & 255) / 255, 3)]
    if a is not None:
        c.append(a)
    return c


# ---------------------------------------------------------------------------------------------
class House:
    """The boxes and cylinders of a map, and each room's furniture footprints."""

    def __init__(self, room_ids):
        self.boxes = []
        self.cylinders = []
        self.footprints = {i: [] for i in room_ids}  # room id -> [(cx, cz, hw, hd, yaw)]

    # A visible part: no collider, not in the navigation.
    def part(self, name, base, size, color, yaw=0.0):
        self.boxes.append({"name": name, "base": rnd(base), "size": rnd(size), "yaw": yaw, "color": color,
                           "collider": False, "nav": "none"})

    def rod(self, name, base, radius, height, color):
        self.cylinders.append({"name": name, "base": rnd(base), "radius": radius, "height": height, "color": color,
                               "collider": False, "nav": "none"})

    # The piece's collider and navigation obstacle: an invisible box over its footprint.
    def body(self, room, name, cx, cz, w, d, h, yaw=0.0):
        self.boxes.append({"name": name, "base": rnd([cx, 0, cz]), "size": rnd([w, h, d]), "yaw": yaw,
                           "visible": False, "layer": "MapCollider" if h >= TALL else "Default"})
        self.footprints[room].append((cx, cz, w / 2, d / 2, yaw))


def rnd(v):
    return [round(float(x), 3) for x in v]


def rot(dx, dz, yaw):
    """A local offset (x right, z forward) turned by yaw degrees (clockwise seen from above)."""
    a = math.radians(yaw)
    return dx * math.cos(a) + dz * math.sin(a), -dx * math.sin(a) + dz * math.cos(a)


class Piece:
    """Furniture placed at (x, z) facing yaw; parts are given in its own frame (front = +z)."""

    def __init__(self, house, room, name, x, z, yaw, w, d, h):
        self.h, self.room, self.name, self.x, self.z, self.yaw = house, room, name, x, z, yaw
        house.body(room, name, x, z, w, d, h, yaw)

    def box(self, lx, ly, lz, sx, sy, sz, color, tag=""):
        dx, dz = rot(lx, lz, self.yaw)
        self.h.part(self.name + (" " + tag if tag else ""), [self.x + dx, ly, self.z + dz], [sx, sy, sz], color,
                    self.yaw)

    def rod(self, lx, ly, lz, r, height, color, tag=""):
        dx, dz = rot(lx, lz, self.yaw)
        self.h.rod(self.name + (" " + tag if tag else ""), [self.x + dx, ly, self.z + dz], r, height, color)


# ---------------------------------------------------------------------------------------------
# Furniture. Sizes in metres for 2.8 m characters (a seat is about 0.9 high, a table 1.45).

def bed(h, room, x, z, yaw, w, l, frame, blanket, pillow, name="Bed"):
    p = Piece(h, room, name, x, z, yaw, w, l, 1.0)
    p.box(0, 0, 0, w, 0.45, l, frame, "frame")
    p.box(0, 0.45, 0.05, w - 0.12, 0.3, l - 0.2, hexc(0xFAF7F0), "mattress")
    p.box(0, 0.74, -0.35, w - 0.05, 0.12, l * 0.62, blanket, "blanket")
    p.box(0, 0, l / 2 - 0.08, w + 0.1, 1.6, 0.16, frame, "headboard")
    if w > 2.2:
        p.box(-w / 4, 0.75, l / 2 - 0.45, w / 2 - 0.25, 0.22, 0.5, pillow, "pillow L")
        p.box(w / 4, 0.75, l / 2 - 0.45, w / 2 - 0.25, 0.22, 0.5, pillow, "pillow R")
    else:
        p.box(0, 0.75, l / 2 - 0.45, w - 0.4, 0.22, 0.5, pillow, "pillow")


def sofa(h, room, x, z, yaw, w, color, name="Sofa"):
    d = 1.3
    p = Piece(h, room, name, x, z, yaw, w, d, 1.5)
    p.box(0, 0, 0.05, w, 0.55, d - 0.1, color, "base")
    p.box(0, 0.55, 0.15, w - 0.7, 0.22, d - 0.5, [min(1, c * 1.12) for c in color], "cushions")
    p.box(0, 0, -d / 2 + 0.2, w, 1.5, 0.4, color, "back")
    p.box(-w / 2 + 0.17, 0, 0.05, 0.34, 0.95, d - 0.1, color, "arm L")
    p.box(w / 2 - 0.17, 0, 0.05, 0.34, 0.95, d - 0.1, color, "arm R")


def armchair(h, room, x, z, yaw, color, name="Armchair"):
    p = Piece(h, room, name, x, z, yaw, 1.5, 1.4, 1.45)
    p.box(0, 0, 0.05, 1.5, 0.55, 1.3, color, "base")
    p.box(0, 0, -0.5, 1.5, 1.45, 0.35, color, "back")
    p.box(-0.62, 0, 0.05, 0.26, 0.9, 1.3, color, "arm L")
    p.box(0.62, 0, 0.05, 0.26, 0.9, 1.3, color, "arm R")


def table(h, room, x, z, yaw, w, d, top, leg, height=1.45, name="Table"):
    p = Piece(h, room, name, x, z, yaw, w, d, height)
    p.box(0, height - 0.14, 0, w, 0.14, d, top, "top")
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box(sx * (w / 2 - 0.14), 0, sz * (d / 2 - 0.14), 0.13, height - 0.14, 0.13, leg, "leg")


def round_table(h, room, x, z, r, top, leg, height=1.45, name="Round table"):
    p = Piece(h, room, name, x, z, 0, 2 * r, 2 * r, height)
    p.rod(0, height - 0.12, 0, r, 0.12, top, "top")
    p.rod(0, 0, 0, 0.12, height - 0.12, leg, "stem")
    p.rod(0, 0, 0, 0.5, 0.08, leg, "foot")


def chair(h, room, x, z, yaw, seat, frame, name="Chair"):
    p = Piece(h, room, name, x, z, yaw, 0.95, 0.95, 1.1)
    p.box(0, 0.82, 0, 0.9, 0.12, 0.9, seat, "seat")
    p.box(0, 0.82, -0.4, 0.9, 1.05, 0.1, frame, "back")
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box(sx * 0.38, 0, sz * 0.38, 0.1, 0.82, 0.1, frame, "leg")


def shelf(h, room, x, z, yaw, w, height, wood, books, name="Bookshelf", depth=0.7):
    p = Piece(h, room, name, x, z, yaw, w, depth, height)
    p.box(0, 0, -0.02, w, height, depth - 0.04, wood, "case")
    rows = max(2, int(height / 0.8))
    for k in range(rows):
        y = 0.25 + k * (height - 0.3) / rows
        x0 = -w / 2 + 0.15
        i = 0
        while x0 < w / 2 - 0.35:
            bw = 0.18 + ((i * 7 + k * 3) % 4) * 0.06
            bh = 0.45 + ((i * 5 + k) % 3) * 0.07
            p.box(x0 + bw / 2, y, depth / 2 - 0.02, bw - 0.02, bh, 0.06, books[(i + k) % len(books)], "books")
            x0 += bw
            i += 1


def cabinet(h, room, x, z, yaw, w, d, height, body, handle, name="Cabinet", doors=2):
    p = Piece(h, room, name, x, z, yaw, w, d, height)
    p.box(0, 0, 0, w, height, d, body, "body")
    for k in range(doors):
        lx = -w / 2 + (k + 0.5) * w / doors
        p.box(lx, 0.1, d / 2, w / doors - 0.08, height - 0.2, 0.04, [min(1, c * 1.08) for c in body], "door")
        p.box(lx + (0.3 if k % 2 == 0 else -0.3) * w / doors, height * 0.5, d / 2 + 0.03, 0.06, 0.3, 0.05, handle,
              "handle")


def rug(h, x, z, w, d, color, border=None, yaw=0.0, name="Rug"):
    h.part(name, [x, 0.004, z], [w, 0.02, d], color, yaw)
    if border:
        h.part(name + " inner", [x, 0.006, z], [w - 0.5, 0.02, d - 0.5], border, yaw)


def round_rug(h, x, z, r, color, inner=None, name="Round rug"):
    h.cylinders.append({"name": name, "base": rnd([x, 0.004, z]), "radius": r, "height": 0.02, "color": color,
                        "collider": False, "nav": "none"})
    if inner:
        h.cylinders.append({"name": name + " inner", "base": rnd([x, 0.006, z]), "radius": r * 0.7,
                            "height": 0.02, "color": inner, "collider": False, "nav": "none"})


def plant(h, room, x, z, pot, leaves, name="Plant"):
    p = Piece(h, room, name, x, z, 0, 1.0, 1.0, 2.2)
    p.rod(0, 0, 0, 0.38, 0.7, pot, "pot")
    p.rod(0, 0.7, 0, 0.5, 0.7, leaves, "leaves")
    p.rod(0, 1.4, 0, 0.36, 0.6, [min(1, c * 1.15) for c in leaves], "leaves top")


def lamp(h, room, x, z, shade, name="Floor lamp"):
    p = Piece(h, room, name, x, z, 0, 0.7, 0.7, 3.0)
    p.rod(0, 0, 0, 0.3, 0.06, hexc(0x444444), "foot")
    p.rod(0, 0, 0, 0.05, 2.5, hexc(0x555555), "pole")
    p.rod(0, 2.4, 0, 0.38, 0.5, shade, "shade")


