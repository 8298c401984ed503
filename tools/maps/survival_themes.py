"""The scenery of the five Survival maps: one function per map builds its ground, the start pen with
its gates, the obstacles and decoration, and the drop-off points; THEMES adds each map's monster
points, item count, light and sky. Used by tools/maps/survival_maps.py.
"""
from survival_pieces import MapBuilder, hexc
from survival_themes_more import haunted_manor, snowy_village

# ---------------------------------------------------------------------------------------------
# Scene 1, Sunny Park: an open park, forgiving, the first map every player sees.


def sunny_park():
    m = MapBuilder("Sunny Park", (-40, 40, -40, 40), hexc(0x86C25B))
    m.border(2.4, hexc(0x3F7F3A), 1.0, "Park hedge")
    sand, white = hexc(0xE8D5A3), hexc(0xF7F4EC)
    for a, b in (((0, 7), (0, 24.5)), ((0, -7), (0, -24.5)), ((7, 0), (37, 0)), ((-7, 0), (-37, 0)),
                 ((-24, 0), (-24, 16.5)), ((24, 0), (24, -16.5)), ((0, 27.5), (0, 37)), ((0, -27.5), (0, -37))):
        m.path("Path", a, b, 3.6, sand)
    m.path("Path", (-8, 27), (8, 27), 2.5, sand)
    m.path("Path", (-8, -27), (8, -27), 2.5, sand)
    # The sandpit: a picket fence with a double swing gate north and south.
    m.pen(1.4, white, {"N": (-2.5, 2.5), "S": (-2.5, 2.5)}, post=hexc(0xF25F5C), floor=hexc(0xF2DFA0))
    for x, z, c in ((-5.2, -5.0, 0xF25F5C), (5.0, 5.3, 0x3D8BFD), (5.4, -4.6, 0xFFD23F)):
        m.deco("Sand bucket", [x, 0, z], [0.5, 0.5, 0.5], hexc(c))
    pk, rail = hexc(0xFFFFFF), hexc(0x3D8BFD)
    m.rotate_gate("North left", [-2.5, 0, 7], 0, -95, 2.5, 1.3, "Picket", pk, rail)
    m.rotate_gate("North right", [2.5, 0, 7], 180, 95, 2.5, 1.3, "Picket", pk, rail)
    m.rotate_gate("South left", [-2.5, 0, -7], 0, 95, 2.5, 1.3, "Picket", pk, rail)
    m.rotate_gate("South right", [2.5, 0, -7], 180, -95, 2.5, 1.3, "Picket", pk, rail)

    hedge = hexc(0x3E8E41)
    for cx, cz, sx, sz in ((-20, 6, 2, 12), (20, -6, 2, 12), (0, 26, 14, 2), (0, -26, 14, 2)):
        m.solid("Hedge", cx, cz, sx, sz, 1.9, hedge)
        for k in range(int(max(sx, sz) // 3)):
            t = -max(sx, sz) / 2 + 1.5 + 3 * k
            px, pz = (cx + t, cz) if sx > sz else (cx, cz + t)
            m.deco("Hedge flowers", [px, 1.9, pz], [0.6, 0.25, 0.6], hexc((0xF7A1C4, 0xFFE066, 0xFFFFFF)[k % 3]))
    # The slide tower.
    m.solid("Slide tower", 22, 28, 4.5, 4.5, 3.2, hexc(0xF25F5C))
    m.deco("Slide roof", [22, 3.2, 28], [5.2, 0.4, 5.2], hexc(0xFFD23F))
    m.deco("Slide roof", [22, 3.6, 28], [3.6, 0.6, 3.6], hexc(0x3D8BFD))
    m.deco("Slide roof", [22, 4.2, 28], [1.8, 0.6, 1.8], hexc(0xFFD23F))
    for k in range(5):
        m.deco("Slide", [19.4 - 0.9 * k, 2.6 - 0.6 * k, 28], [1.0, 0.25, 1.4], hexc(0x5CE07A))
    m.solid("Slide end", 15.0, 28, 1.2, 1.6, 0.5, hexc(0x5CE07A))
    # The swings.
    for x in (-33, -27):
        m.pillar("Swing post", x, 28.0, 0.2, 2.8, hexc(0x3D8BFD))
    m.deco("Swing bar", [-30, 2.7, 28], [6.4, 0.2, 0.2], hexc(0xFFD23F))
    for x in (-31.5, -28.5):
        m.deco("Swing rope", [x, 0.8, 28], [0.06, 1.9, 0.06], hexc(0x7A5236))
        m.deco("Swing seat", [x, 0.75, 28], [0.8, 0.08, 0.45], hexc(0xF25F5C))
    # The kiosk, with its striped awning.
    m.solid("Kiosk", 30, -28, 5, 4, 2.6, hexc(0xF2E6CF))
    for k in range(6):
        m.deco("Awning", [27.9 + 0.84 * k, 2.6, -25.6], [0.84, 0.15, 1.6], hexc(0xF25F5C if k % 2 else 0xFFFFFF))
    m.deco("Kiosk sign", [30, 2.9, -25.9], [3.2, 0.6, 0.1], hexc(0x3D8BFD))
    m.deco("Ice cream", [31.8, 2.6, -28], [0.6, 1.0, 0.6], hexc(0xF7A1C4))
    # The duck pond.
    m.water("Duck pond", -22, -26, 12, 9, hexc(0x4FA8E8))
    for x, z in ((-28.4, -26), (-15.6, -26), (-22, -31), (-22, -21)):
        m.deco("Pond stones", [x, 0, z], [1.0 if abs(x + 22) > 5 else 12.8, 0.3, 1.0 if abs(x + 22) < 5 else 9.8],
               hexc(0xB9B2A5))
    for x, z in ((-24, -25), (-20, -27.5), (-19, -24)):
        m.deco("Duck", [x, 0.05, z], [0.5, 0.35, 0.7], hexc(0xFFE066))
        m.deco("Duck head", [x, 0.35, z + 0.3], [0.3, 0.3, 0.3], hexc(0xFFE066))
    # Trees, benches, lamps and flower beds.
    for x, z in ((-32, 8), (-12, 32), (10, -32), (32, -6), (32, 32), (14, 12), (-14, -12), (12, -14), (-12, 14),
                 (-33, -12), (33, 14), (-8, -34), (8, 35)):
        m.tree(x, z, 1.05)
    for x, z, yaw in ((3.2, 16, 0), (-3.2, -16, 0), (16, 3.2, 90), (-16, -3.2, 90), (3.2, -34, 0), (-30, 3.2, 90)):
        sx, sz = (2.2, 0.7) if yaw == 0 else (0.7, 2.2)
        m.solid("Bench", x, z, sx, sz, 0.5, hexc(0x9C6B43))
        m.deco("Bench back", [x + (0.3 if yaw else 0), 0.5, z + (0 if yaw else 0.3)],
               [0.1 if yaw else 2.2, 0.5, 2.2 if yaw else 0.1], hexc(0x7A5236))
    for x, z in ((-2.8, 18), (2.8, -18), (11.5, -2.6), (-11.5, 2.6), (2.8, 22), (-2.8, -22), (28, 2.6),
                 (-28, -2.6)):
        m.lamp(x, z)
    for x, z, c in ((-8, 20, 0xF25F5C), (8, -20, 0xB388EB), (-30, -6, 0xFFE066), (30, 8, 0xF7A1C4)):
        m.deco("Flower bed", [x, 0, z], [3.0, 0.3, 1.6], hexc(0x7A5236))
        for k in range(4):
            m.deco("Flowers", [x - 1.1 + 0.73 * k, 0.3, z], [0.5, 0.35, 0.5], hexc(c))

    # Bushes, picnic blankets with their baskets, a sandbox by the swings.
    for x, z in ((-14, 24), (14, -24), (-33, 18), (33, -16), (-8, -18), (8, 20), (-18, -34), (18, 34)):
        m.solid("Bush", x, z, 2.0, 1.6, 1.2, hexc(0x4E9A4B))
        m.deco("Bush top", [x, 1.2, z], [1.4, 0.4, 1.1], hexc(0x5CB85C))
    for x, z, c in ((-30, 14, 0xF25F5C), (30, -12, 0x3D8BFD)):
        m.deco("Picnic blanket", [x, 0.01, z], [3.0, 0.03, 2.4], hexc(c), 12)
        m.deco("Picnic basket", [x + 0.8, 0.03, z + 0.4], [0.8, 0.5, 0.5], hexc(0xC98B4E), 12)
    m.solid("Sandbox", -30, 34.5, 5, 2.4, 0.4, hexc(0xC98B4E))
    m.deco("Sand", [-30, 0.4, 34.5], [4.4, 0.05, 1.9], hexc(0xF2DFA0))

    # Towers where the deliveries go; spare racks for a mode that wants them.
    m.drop_off("Tower", "West tower", -24, 20, 0, "Pole", hexc(0x3D8BFD), hexc(0xFFD23F))
    m.drop_off("Tower", "East tower", 24, -20, 0, "Pole", hexc(0xF25F5C), hexc(0xFFD23F))
    m.drop_off("Rack", "Toy stall west", -24, -17, 55, "Stall", hexc(0xC98B4E), hexc(0x3D8BFD))
    m.drop_off("Rack", "Toy stall east", 24, 17, -125, "Stall", hexc(0xC98B4E), hexc(0xF25F5C))
    return m


# ---------------------------------------------------------------------------------------------
# Scene 2, Toy Factory: an indoor hall of conveyor belts, pillars and crate stacks.


def toy_factory():
    m = MapBuilder("Toy Factory", (-45, 45, -10, 66), hexc(0xCDD3DA))
    m.border(8.0, hexc(0x8796A8), 0.8, "Factory wall")
    # A painted band round the hall and the makers' sign on the north wall.
    for a, b, along in (((-44.5, -9.5), (44.5, -9.5), True), ((-44.5, 65.5), (44.5, 65.5), True),
                        ((-44.5, -9.5), (-44.5, 65.5), False), ((44.5, -9.5), (44.5, 65.5), False)):
        cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        size = [b[0] - a[0], 0.8, 0.1] if along else [0.1, 0.8, b[1] - a[1]]
        m.deco("Wall band", [cx, 1.2, cz], size, hexc(0xF2A541))
    for k, c in enumerate((0xF25F5C, 0xFFD23F, 0x5CE07A, 0x3D8BFD)):
        m.deco("Sign block", [-4.5 + 3 * k, 5.6, 65.3], [2.6, 2.6, 0.3], hexc(c), 0)
    # Painted work zones on the floor.
    for cx, cz, sx, sz, c in ((-19, 15, 24, 8, 0xB9D7F2), (19, 15, 24, 8, 0xF7D6B0), (0, 44, 34, 12, 0xC7E8C2),
                              (-36, 30, 7, 12, 0xF2C6D8), (36, 30, 7, 12, 0xF2C6D8), (0, 56, 12, 5, 0xF2C6D8)):
        m.deco("Work zone", [cx, 0.006, cz], [sx, 0.02, sz], hexc(c))
    for z in (18.0, 52.0):
        for x in (-44.4, 44.4):
            m.deco("Window", [x, 4.5, z], [0.1, 2.2, 8.0], hexc(0xBFE6F5))
    for x in (-30.0, -10.0, 10.0, 30.0):
        m.deco("Window", [x, 4.5, 65.4], [8.0, 2.2, 0.1], hexc(0xBFE6F5))
    yellow, dark = hexc(0xFFD23F), hexc(0x2B2F36)
    for a, b in (((-42, 10), (42, 10)), ((-42, 26), (42, 26)), ((-42, 41), (42, 41)), ((-42, 53), (42, 53))):
        m.path("Floor line", a, b, 0.25, yellow)
    m.path("Walkway", (0, 7), (0, 33), 3.0, hexc(0x8B95A3))
    # The loading bay, walled, with a roller shutter north.
    m.pen(4.0, hexc(0xE8B44A), {"N": (-3.0, 3.0)}, post=hexc(0x3A3F4A), floor=hexc(0x7F8893))
    for k in range(7):
        m.deco("Bay stripe", [-6.0 + 2 * k, 0.02, -6.2], [1.0, 0.02, 0.6], yellow if k % 2 else dark)
    m.deco("Bay sign", [0, 4.4, 7.2], [6.6, 0.7, 0.2], hexc(0xF25F5C))
    m.move_gate("Roller shutter", [0, 0, 7], 0, [0, 5.1, 0], 6.0, 4.0, "Shutter", hexc(0xA9B4BC), dark)

    belt, roller = hexc(0x3A3F4A), hexc(0xC9CED4)
    toys = [0xF25F5C, 0x3D8BFD, 0xFFD23F, 0x5CE07A, 0xB388EB]
    for cx, cz, sx, sz in ((-19, 20, 22, 2), (19, 20, 22, 2), (0, 36, 30, 2), (-30, 46, 2, 16), (30, 46, 2, 16)):
        m.solid("Conveyor belt", cx, cz, sx, sz, 1.0, belt)
        along = sx > sz
        length = max(sx, sz)
        for k in range(int(length // 2)):
            t = -length / 2 + 1 + 2 * k
            px, pz = (cx + t, cz) if along else (cx, cz + t)
            m.deco("Roller", [px, 1.0, pz], [0.2 if along else 2.1, 0.06, 2.1 if along else 0.2], roller)
            if k % 2 == 0:
                m.deco("Toy", [px, 1.06, pz], [0.7, 0.6, 0.7], hexc(toys[k // 2 % len(toys)]), 20 * k)
    for cx, cz, sx, sz in ((-36, 4, 6, 6), (36, 4, 6, 6), (-10, 61, 8, 4), (10, 61, 8, 4)):
        m.solid("Crate stack", cx, cz, sx, sz, 3.5, hexc(0xC9954F))
        m.deco("Crate", [cx - sx / 4, 3.5, cz], [sx / 2 - 0.2, 1.4, sz - 0.4], hexc(0xD9B26F), 8)
        m.deco("Crate label", [cx, 1.6, cz - sz / 2 - 0.01], [sx * 0.5, 0.8, 0.04], hexc(toys[int(cx) % 5]))
    for x in (-15, 15):
        for z in (12, 28, 44):
            m.solid("Pillar", x, z, 1.5, 1.5, 8, hexc(0x8B95A3))
            m.deco("Pillar stripe", [x, 0, z], [1.6, 1.0, 1.6], yellow)
    for x in (-38, 38):
        for z in (44, 56):
            m.solid("Pillar", x, z, 1.5, 1.5, 8, hexc(0x8B95A3))
            m.deco("Pillar stripe", [x, 0, z], [1.6, 1.0, 1.6], yellow)
    # A giant toy robot and a stack of building blocks for landmarks.
    m.solid("Robot statue", -25, 8.5, 3, 2, 2.0, hexc(0x3D8BFD))
    m.deco("Robot head", [-25, 2.0, 8.5], [2.0, 1.6, 1.6], hexc(0xC9CED4))
    m.deco("Robot eyes", [-25, 2.7, 7.66], [1.2, 0.3, 0.1], hexc(0x7FF6FF))
    m.solid("Block tower", 25, 8.5, 2.4, 2.4, 2.4, hexc(0xF25F5C))
    m.deco("Block", [25, 2.4, 8.5], [1.8, 1.2, 1.8], hexc(0xFFD23F), 15)
    m.deco("Block", [25, 3.6, 8.5], [1.2, 1.0, 1.2], hexc(0x5CE07A), 35)
    for x, z in ((-42, 62), (42, 62), (-42, -6), (42, -6)):
        m.solid("Forklift", x, z, 1.6, 2.4, 1.6, hexc(0xF2A541))
        m.deco("Forklift mast", [x, 1.6, z + 1.0], [1.4, 1.6, 0.2], hexc(0x3A3F4A))
    # Piles of finished toys waiting to be packed.
    for k, (x, z) in enumerate(((-28, -4), (28, -6), (-8, 30), (8, 30), (-40, 36), (40, 22), (-22, 62), (22, 62))):
        m.solid("Toy pile", x, z, 2.4, 1.4, 0.7, hexc(toys[k % len(toys)]))
        for j in range(2):
            m.deco("Toy", [x + 0.6 * (2 * j - 1), 0.7, z], [0.8, 0.8, 0.8], hexc(toys[(k + j + 1) % len(toys)]),
                   20 * (k + j))

    shelf, trim = hexc(0x5B8DEF), hexc(0xFFD23F)
    m.drop_off("Rack", "West racks", -36, 30, 90, "Shelf", shelf, trim)
    m.drop_off("Rack", "East racks", 36, 30, -90, "Shelf", shelf, trim)
    m.drop_off("Rack", "North racks", 0, 58, 180, "Shelf", hexc(0xF25F5C), trim)
    m.drop_off("Tower", "West tower", -22, 56, 0, "Candy", hexc(0xF25F5C), hexc(0xF25F5C))
    m.drop_off("Tower", "East tower", 22, 56, 0, "Candy", hexc(0x3D8BFD), hexc(0x3D8BFD))
    return m


# ---------------------------------------------------------------------------------------------
# Scene 3, Pumpkin Farm: a farm at dusk, corn blocks with lanes between them, fog.


def pumpkin_farm():
    m = MapBuilder("Pumpkin Farm", (-45, 45, -15, 75), hexc(0x7E9A4C))
    m.border(1.2, hexc(0x8B5E3C), 0.4, "Farm fence")
    dirt = hexc(0xA57E52)
    for a, b in (((0, 7), (0, 17)), ((0, 27), (0, 56)), ((-40, 26), (40, 26)), ((-40, 50), (40, 50)),
                 ((-21, 26), (-21, 50)), ((21, 26), (21, 50))):
        m.path("Dirt road", a, b, 3.2, dirt)
    wood = hexc(0xA0703C)
    m.pen(1.4, wood, {"N": (-2.5, 2.5)}, post=hexc(0x6B4A34), floor=hexc(0xD9C07A))
    m.rotate_gate("Barn gate left", [-2.5, 0, 7], 0, -100, 2.5, 1.4, "Planks", hexc(0xB5823F), hexc(0x6B4A34))
    m.rotate_gate("Barn gate right", [2.5, 0, 7], 180, 100, 2.5, 1.4, "Planks", hexc(0xB5823F), hexc(0x6B4A34))

    m.solid("Barn", -28, 6, 14, 10, 7, hexc(0xB03A2E))
    m.roof("Barn roof", -28, 6, 14, 10, 7, hexc(0x5A2A24), 5)
    m.deco("Barn doors", [-28, 0, 11.02], [5, 4.5, 0.1], hexc(0xF4F1E6))
    m.deco("Barn door cross", [-28, 0.3, 11.08], [0.3, 4.0, 0.1], hexc(0xB03A2E))
    m.deco("Hay loft", [-28, 5.2, 11.02], [2, 1.4, 0.1], hexc(0x2B1E1A))
    m.solid("Farmhouse", 28, 6, 12, 10, 6, hexc(0xF2E6CF))
    m.roof("Farmhouse roof", 28, 6, 12, 10, 6, hexc(0x5B7F9A), 4)
    m.deco("Farmhouse door", [28, 0, 11.02], [1.6, 2.6, 0.1], hexc(0x7A5236))
    for x in (24.5, 31.5):
        m.deco("Window glow", [x, 2.4, 11.02], [1.6, 1.4, 0.1], hexc(0xFFC94D))
    m.pillar("Chimney", 31, 4, 0.6, 9.0, hexc(0x9A4A3A))
    corn, tassel = hexc(0x9BBF3A), hexc(0xE8D25A)
    for cx in (-30, -12, 12, 30):
        m.solid("Corn", cx, 38, 10, 14, 2.8, corn)
        for k in range(5):
            m.deco("Corn tassels", [cx - 4 + 2 * k, 2.8, 38], [0.6, 0.5, 13.4], tassel)
    m.pillar("Windmill", 0, 63, 3.2, 9.0, hexc(0xE6D9C0))
    m.deco("Windmill cap", [0, 9.0, 63], [4.6, 1.6, 4.6], hexc(0x8B3A2E))
    m.deco("Windmill blade", [0, 4.0, 59.4], [0.9, 11.0, 0.3], hexc(0xF4F1E6))
    m.deco("Windmill blade", [0, 9.0, 59.4], [11.0, 0.9, 0.3], hexc(0xF4F1E6))
    m.deco("Windmill hub", [0, 8.6, 59.2], [1.0, 1.0, 0.4], hexc(0x6B4A34))
    m.water("Pond", -30, 66, 10, 8, hexc(0x2E6F9E))
    for cx in (-10, 10):
        m.solid("Fence", cx, 14, 6, 0.4, 1.0, wood)
    for x, z in ((-18, 22), (18, 22), (-8, 54), (8, 54), (-40, 20), (40, 20)):
        m.pillar("Hay bale", x, z, 1.0, 1.2, hexc(0xE3C25A))
    for x, z in ((-17, 5), (-16, -6), (14, -8), (17, 2), (-38, 62), (38, 40), (-6, 70), (40, 66)):
        for k in range(3):
            m.deco_cyl("Pumpkin", [x + 0.9 * k, 0, z + (0.5 if k == 1 else 0)], 0.45, 0.7, hexc(0xF28C28))
    m.pillar("Scarecrow", -6, 20, 0.2, 2.6, hexc(0x7A5236))
    m.deco("Scarecrow arms", [-6, 1.8, 20], [2.2, 0.2, 0.2], hexc(0x7A5236))
    m.deco("Scarecrow head", [-6, 2.5, 20], [0.7, 0.7, 0.7], hexc(0xF28C28))
    for x, z in ((-40, 4), (40, -8), (-24, 70), (24, 72)):
        m.tree(x, z, 1.1, crown=0x4D7A2F)

    silo, roofc = hexc(0xC9C2B5), hexc(0xB03A2E)
    m.drop_off("Tower", "Silo", 0, 22, 0, "Silo", silo, roofc)
    m.drop_off("Tower", "West silo", -36, 58, 0, "Silo", silo, roofc)
    m.drop_off("Tower", "East silo", 36, 58, 0, "Silo", silo, roofc)
    m.drop_off("Rack", "West market", -20, 66, 180, "Stall", hexc(0xB98B5A), hexc(0xF28C28))
    m.drop_off("Rack", "East market", 20, 66, 180, "Stall", hexc(0xB98B5A), hexc(0x5CE07A))
    return m


THEMES = {
    1: dict(build=sunny_park, items=30, seed=11,
            monsters=[(-34, 34), (36, 36), (34, -35), (-34, -34), (0, 36), (0, -36)],
            lights=[{"rotation": [55, -35, 0], "color": hexc(0xFFF4DC), "intensity": 0.95}],
            ambient=[0.3, 0.3, 0.32], sky={"preset": "ClearDay"}, fog=False),
    2: dict(build=toy_factory, items=36, seed=22,
            monsters=[(-39, 62), (39, 62), (-40, 14), (40, 14), (0, 46)],
            lights=[{"rotation": [68, -20, 0], "color": hexc(0xFFFFFF), "intensity": 0.9},
                    {"rotation": [40, 150, 0], "color": hexc(0xBFD8FF), "intensity": 0.25}],
            ambient=[0.32, 0.32, 0.35], sky={"preset": "Overcast"}, fog=False),
    3: dict(build=pumpkin_farm, items=42, seed=33,
            monsters=[(-40, 70), (40, 70), (-40, 30), (40, 30), (0, 72), (-40, -10), (40, -10)],
            lights=[{"rotation": [28, -65, 0], "color": hexc(0xFFB878), "intensity": 0.85}],
            ambient=[0.26, 0.24, 0.32],
            sky={"mode": "ThreeColorGradient", "top": hexc(0x1B2450), "horizon": hexc(0x0F6A9A),
                 "bottom": hexc(0x0E6696), "horizonHeight": 0.45}, fog=True),
    4: dict(build=snowy_village, items=48, seed=44,
            monsters=[(-45, 80), (45, 80), (-45, 52), (45, 52), (-24, 76), (24, 76), (0, 30)],
            lights=[{"rotation": [45, -30, 0], "color": hexc(0xF0F6FF), "intensity": 0.9}],
            ambient=[0.3, 0.31, 0.36], sky={"preset": "ClearDay"}, fog=False),
    5: dict(build=haunted_manor, items=54, seed=55,
            monsters=[(-50, 90), (50, 90), (-50, 60), (50, 60), (-50, 30), (50, 34), (-20, 92), (20, 92)],
            lights=[{"rotation": [60, 30, 0], "color": hexc(0xA8BCFF), "intensity": 0.6}],
            ambient=[0.22, 0.24, 0.34],
            sky={"mode": "ThreeColorGradient", "top": hexc(0x070B22), "horizon": hexc(0x0B4F72),
                 "bottom": hexc(0x0A5A80), "horizonHeight": 0.42}, fog=True),
}
