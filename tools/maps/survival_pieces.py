"""Building blocks of the Survival maps (tools/maps/survival_maps.py writes the maps with them).

Every solid piece is an obstacle to the navigation mesh and has a collider: on "MapCollider" when it
is 1.8 m or taller (it blocks sight and stops bullets), on Default when lower (walkers go round it,
sight and bullets pass over). Decoration has no collider and is left out of the navigation mesh.
Water has no collider and is cut out of the mesh. The footprints of the solids are kept, so the item
points can be picked clear of them.
"""
import math

TALL = 1.8


def hexc(rgb, a=1.0):
    return [round(((rgb >> 16) & 255) / 255, 3), round(((rgb >> 8) & 255) / 255, 3), round((rgb & 255) / 255, 3), a]


def rnd(v):
    return round(v, 3)


class MapBuilder:
    def __init__(self, name, bounds, ground):
        self.name = name
        self.bounds = bounds  # x0, x1, z0, z1
        self.floors, self.walls, self.boxes, self.cylinders = [], [], [], []
        self.footprints = []  # ("rect", cx, cz, hx, hz, yaw) or ("circle", cx, cz, r)
        self.drop_offs, self.gates = [], []
        x0, x1, z0, z1 = bounds
        self.floors.append({"name": "Ground", "center": [(x0 + x1) / 2, 0, (z0 + z1) / 2],
                            "size": [x1 - x0, z1 - z0], "color": ground})

    # --- solids --------------------------------------------------------------------------------
    def solid(self, name, cx, cz, sx, sz, h, color, yaw=0, y=0, layer=None):
        layer = layer or ("MapCollider" if h >= TALL else "Default")
        self.boxes.append({"name": name, "base": [rnd(cx), y, rnd(cz)], "size": [rnd(sx), rnd(h), rnd(sz)],
                           "yaw": yaw, "color": color, "layer": layer})
        self.footprints.append(("rect", cx, cz, sx / 2, sz / 2, yaw))

    def pillar(self, name, cx, cz, r, h, color, layer=None):
        layer = layer or ("MapCollider" if h >= TALL else "Default")
        self.cylinders.append({"name": name, "base": [rnd(cx), 0, rnd(cz)], "radius": rnd(r), "height": rnd(h),
                               "color": color, "layer": layer})
        self.footprints.append(("circle", cx, cz, r))

    def wall(self, name, a, b, h, color, t=0.3, layer="MapCollider"):
        self.walls.append({"name": name, "from": [rnd(a[0]), rnd(a[1])], "to": [rnd(b[0]), rnd(b[1])], "height": h,
                           "thickness": t, "color": color, "layer": layer})
        cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        self.footprints.append(("rect", cx, cz, t / 2, length / 2 + t / 2, yaw))

    def water(self, name, cx, cz, sx, sz, color, yaw=0):
        self.boxes.append({"name": name, "base": [rnd(cx), -0.05, rnd(cz)], "size": [sx, 0.08, sz], "yaw": yaw,
                           "color": color, "nav": "cut", "collider": False})
        self.footprints.append(("rect", cx, cz, sx / 2, sz / 2, yaw))

    # --- decoration ------------------------------------------------------------------------------
    def deco(self, name, base, size, color, yaw=0):
        self.boxes.append({"name": name, "base": [rnd(v) for v in base], "size": [rnd(v) for v in size], "yaw": yaw,
                           "color": color, "nav": "none", "collider": False})

    def deco_cyl(self, name, base, r, h, color):
        self.cylinders.append({"name": name, "base": [rnd(v) for v in base], "radius": rnd(r), "height": rnd(h),
                               "color": color, "nav": "none", "collider": False})

    def path(self, name, a, b, width, color):
        """A flat strip on the ground from a to b (plan points)."""
        cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        self.deco(name, [cx, 0.005, cz], [width, 0.02, length + width * 0.5], color, yaw)

    def tree(self, x, z, s=1.0, crown=0x3E8E41, trunk=0x7A5236, kind="round"):
        self.pillar("Tree trunk", x, z, 0.45 * s, 3.0 * s, hexc(trunk))
        if kind == "pine":
            for k, (r, y, h) in enumerate(((2.2, 1.6, 2.2), (1.7, 3.2, 2.0), (1.1, 4.7, 1.8))):
                self.deco_cyl("Pine", [x, y * s, z], r * s, h * s, hexc(crown if k % 2 == 0 else crown + 0x0A140A))
                self.deco_cyl("Snow", [x, (y + h * 0.8) * s, z], r * 0.55 * s, 0.25 * s, hexc(0xF4F8FC))
        elif kind == "dead":
            self.deco("Branch", [x + 0.6 * s, 2.2 * s, z], [1.6 * s, 0.22 * s, 0.22 * s], hexc(trunk), 25)
            self.deco("Branch", [x - 0.5 * s, 2.8 * s, z + 0.2], [1.3 * s, 0.2 * s, 0.2 * s], hexc(trunk), -35)
            self.deco("Branch", [x, 3.4 * s, z - 0.5 * s], [0.2 * s, 0.2 * s, 1.2 * s], hexc(trunk), 10)
        else:
            self.deco_cyl("Tree crown", [x, 2.4 * s, z], 2.1 * s, 1.6 * s, hexc(crown))
            self.deco_cyl("Tree crown", [x, 3.8 * s, z], 1.6 * s, 1.3 * s, hexc(crown + 0x081808))
            self.deco_cyl("Tree crown", [x, 4.9 * s, z], 0.8 * s, 0.9 * s, hexc(crown + 0x102A10))

    def roof(self, name, cx, cz, sx, sz, y, color, steps=4, along_x=True):
        """A stepped gable roof over a sx by sz building, its ridge along x (or z)."""
        for k in range(steps):
            w = (sz if along_x else sx) * (1 - k / steps) + 0.6
            size = [sx + 0.6, 0.5, w] if along_x else [w, 0.5, sz + 0.6]
            self.deco(name, [cx, y + 0.5 * k, cz], size, color)

    def lamp(self, x, z, pole=0x3A3F4A, light=0xFFE9A8):
        self.pillar("Lamp post", x, z, 0.14, 3.6, hexc(pole))
        self.deco("Lamp", [x, 3.5, z], [0.5, 0.5, 0.5], hexc(light))

    # --- the start pen ---------------------------------------------------------------------------
    def pen(self, height, color, openings, post=None, floor=None, half=7.0, t=0.3):
        """Walls round [-half, half]^2 with openings {"N"|"S"|"E"|"W": (a, b)} along the side."""
        sides = {"N": ((-half, half), (half, half)), "S": ((-half, -half), (half, -half)),
                 "W": ((-half, -half), (-half, half)), "E": ((half, -half), (half, half))}
        for side, ((ax, az), (bx, bz)) in sides.items():
            horizontal = side in ("N", "S")
            lo, hi = (ax, bx) if horizontal else (az, bz)
            cuts = [openings[side]] if side in openings else []
            cur = lo
            for a, b in cuts + [(hi, hi)]:
                if a - cur > 0.05:
                    p, q = ((cur, az), (a, az)) if horizontal else ((ax, cur), (ax, a))
                    self.wall("Pen wall", p, q, height, color, t)
                cur = b
            for a, b in cuts:
                for e in (a, b):
                    px, pz = (e, az) if horizontal else (ax, e)
                    if post:
                        self.pillar("Gate post", px, pz, 0.28, height + 0.5, post)
        if floor:
            self.deco("Pen floor", [0, 0.004, 0], [2 * half - 0.4, 0.02, 2 * half - 0.4], floor)

    def border(self, height, color, t=0.6, name="Border"):
        x0, x1, z0, z1 = self.bounds
        for a, b in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))):
            self.wall(name, a, b, height, color, t)

    # --- gates and drop-off points ---------------------------------------------------------------
    def rotate_gate(self, name, hinge, yaw, end_yaw, width, height, style, color, accent):
        self.gates.append({"name": name, "openType": "Rotate", "position": hinge, "yaw": yaw,
                           "startRotate": [0, 0, 0], "endRotate": [0, end_yaw, 0], "isTurnOff": False,
                           "style": style, "width": width, "height": height, "color": color, "accent": accent})

    def move_gate(self, name, position, yaw, end, width, height, style, color, accent):
        self.gates.append({"name": name, "openType": "Move", "position": position, "yaw": yaw,
                           "startPos": [0, 0, 0], "endPos": end, "isTurnOff": True,
                           "style": style, "width": width, "height": height, "color": color, "accent": accent})

    def drop_off(self, kind, name, x, z, yaw, style, color, accent):
        self.drop_offs.append({"kind": kind, "name": name, "style": style, "position": [x, 0, z], "yaw": yaw,
                               "color": color, "accent": accent})


# --- the drop-off points' trigger volumes (as the game builds them, see DropOffShape) -----------
def inside_drop_off(p, d, margin):
    x, z = p
    a = math.radians(-d["yaw"])
    dx, dz = x - d["position"][0], z - d["position"][2]
    lx = dx * math.cos(a) + dz * math.sin(a)
    lz = -dx * math.sin(a) + dz * math.cos(a)
    if d["kind"] == "Tower":
        return math.hypot(lx, lz) <= 3.0 + margin
    return abs(lx) <= 4.7 + margin and -1.2 - margin <= lz <= 2.4 + margin


def dist_to(p, f):
    if f[0] == "circle":
        return max(math.hypot(p[0] - f[1], p[1] - f[2]) - f[3], 0)
    _, cx, cz, hx, hz, yaw = f
    a = math.radians(yaw)
    dx, dz = p[0] - cx, p[1] - cz
    lx = dx * math.cos(a) - dz * math.sin(a)
    lz = dx * math.sin(a) + dz * math.cos(a)
    return math.hypot(max(abs(lx) - hx, 0), max(abs(lz) - hz, 0))
