"""The scenery of the last two Survival maps (scenes 4 and 5), used by survival_themes.py."""
from survival_pieces import MapBuilder, hexc

# ---------------------------------------------------------------------------------------------
# Scene 4, Snowy Village: twelve houses on a grid of streets, a village tree, a chapel.

HOUSE_COLOURS = [0xC0392B, 0x2E86C1, 0xE6B33A, 0x27AE60, 0x8E5CC4, 0xD35400]


def house(m, cx, cz, colour, door_side):
    m.solid("House", cx, cz, 10, 8, 5.0, hexc(colour))
    m.roof("Roof", cx, cz, 10, 8, 5.0, hexc(0x6B4A34), 4)
    m.deco("Snow on the roof", [cx, 7.0, cz], [10.8, 0.35, 1.6], hexc(0xF4F8FC))
    m.pillar("Chimney", cx + 3.0, cz + 1.5, 0.45, 7.2, hexc(0x9A4A3A))
    dz = 4.02 if door_side > 0 else -4.02
    m.deco("Door", [cx, 0, cz + dz], [1.5, 2.4, 0.1], hexc(0x5B3B28))
    m.deco("Wreath", [cx, 2.7, cz + dz * 1.005], [0.6, 0.6, 0.1], hexc(0x2E7D32))
    for x in (cx - 3.0, cx + 3.0):
        m.deco("Window glow", [x, 1.8, cz + dz], [1.4, 1.2, 0.1], hexc(0xFFD98A))
        m.deco("Window glow", [x, 1.8, cz - dz], [1.4, 1.2, 0.1], hexc(0xFFD98A))


def snowman(m, x, z):
    m.pillar("Snowman", x, z, 0.7, 1.3, hexc(0xF4F8FC))
    m.deco_cyl("Snowman head", [x, 1.3, z], 0.45, 0.8, hexc(0xF4F8FC))
    m.deco("Snowman hat", [x, 2.1, z], [0.6, 0.45, 0.6], hexc(0x222222))
    m.deco("Snowman nose", [x, 1.65, z - 0.5], [0.12, 0.12, 0.3], hexc(0xF28C28))


def snowy_village():
    m = MapBuilder("Snowy Village", (-50, 50, -15, 85), hexc(0xE9F0F6))
    m.border(1.6, hexc(0xD4E4F0), 1.2, "Snow bank")
    street = hexc(0xCFDCE8)
    for x in (-24, 0, 24):
        m.path("Street", (x, -12), (x, 82), 6.0, street)
    for z in (9, 31, 53, 73):
        m.path("Street", (-47, z), (47, z), 6.0, street)
    ice = hexc(0xBFE6F5)
    m.pen(3.0, ice, {"N": (-2.5, 2.5), "E": (-2.5, 2.5), "W": (-2.5, 2.5)}, post=hexc(0x8FCBE6),
          floor=hexc(0xD8F0FA))
    slab, frost = hexc(0x9FD8F0), hexc(0xE8F8FF)
    m.move_gate("Ice slab north", [0, 0, 7], 0, [0, -3.2, 0], 5.0, 3.0, "Slab", slab, frost)
    m.move_gate("Ice slab east", [7, 0, 0], 90, [0, -3.2, 0], 5.0, 3.0, "Slab", slab, frost)
    m.move_gate("Ice slab west", [-7, 0, 0], 90, [0, -3.2, 0], 5.0, 3.0, "Slab", slab, frost)
    k = 0
    for x in (-34, -14, 14, 34):
        for z in (20, 42, 64):
            house(m, x, z, HOUSE_COLOURS[k % len(HOUSE_COLOURS)], -1 if z == 20 else 1)
            k += 1
    # The village tree on the square, with its lights and star.
    m.pillar("Tree planter", 0, 44, 2.6, 1.0, hexc(0x9A7A5A))
    m.tree(0, 44, 1.5, crown=0x1E6B3A, kind="pine")
    for y, c in ((2.4, 0xF25F5C), (3.6, 0xFFD23F), (5.0, 0x3D8BFD), (6.4, 0xF25F5C)):
        m.deco("Tree lights", [0, y, 44], [3.2 - y * 0.3, 0.2, 3.2 - y * 0.3], hexc(c), 45)
    m.deco("Tree star", [0, 8.4, 44], [0.9, 0.9, 0.3], hexc(0xFFD23F))
    # The chapel at the north end, with its steeple.
    m.solid("Chapel", 0, 76, 14, 10, 8, hexc(0xD8D2C4))
    m.roof("Chapel roof", 0, 76, 14, 10, 8, hexc(0x5B6F86), 5, along_x=False)
    m.deco("Steeple", [0, 8, 71.5], [3, 6, 3], hexc(0xD8D2C4))
    m.deco("Spire", [0, 14, 71.5], [1.6, 3, 1.6], hexc(0x5B6F86))
    m.deco("Chapel door", [0, 0, 70.98], [2.4, 3.4, 0.1], hexc(0x7A5236))
    m.deco("Rose window", [0, 5.5, 70.98], [2.0, 2.0, 0.1], hexc(0xB388EB))
    for x, z in ((-9, 16), (9, 16), (-40, 44), (40, 46), (-9, 60), (9, 62), (-44, 72), (44, 20)):
        snowman(m, x, z)
    for x, z in ((-46, -10), (46, -10), (-46, 82), (46, 82), (-20, -10), (20, -10)):
        m.tree(x, z, 1.0, crown=0x245C3A, kind="pine")
    for x, z in ((-4, 31), (4, 31), (-20, 9), (20, 9), (-28, 53), (28, 53), (-4, 53), (4, 53)):
        m.lamp(x, z, light=0xFFE7A3)
    for x, z in ((-44, 31), (44, 31)):
        m.solid("Sled", x, z, 1.2, 2.6, 0.7, hexc(0xC0392B))

    m.drop_off("Rack", "West gift shelf", -25, 31, 90, "Shelf", hexc(0xC0392B), hexc(0x27AE60))
    m.drop_off("Rack", "East gift shelf", 25, 31, -90, "Shelf", hexc(0x27AE60), hexc(0xC0392B))
    m.drop_off("Rack", "Chapel gift shelf", 0, 58, 180, "Shelf", hexc(0xC0392B), hexc(0xFFD23F))
    m.drop_off("Tower", "West candy pole", -42, 4, 0, "Candy", hexc(0xF25F5C), hexc(0xF25F5C))
    m.drop_off("Tower", "East candy pole", 42, 4, 0, "Candy", hexc(0xF25F5C), hexc(0xF25F5C))
    m.drop_off("Tower", "Square candy pole", 0, 58, 0, "Candy", hexc(0x27AE60), hexc(0x27AE60))
    return m


# ---------------------------------------------------------------------------------------------
# Scene 5, Haunted Manor: manor grounds at night, a graveyard, a hedge maze, fog.


def haunted_manor():
    m = MapBuilder("Haunted Manor", (-55, 55, -15, 95), hexc(0x3D5A3A))
    m.border(3.0, hexc(0x1F2A22), 0.6, "Iron fence")
    gravel = hexc(0x6E6A60)
    for a, b in (((0, 7), (0, 69)), ((-7, 0), (-52, 0)), ((7, 0), (52, 0)), ((-42, 0), (-42, 8)),
                 ((42, 0), (42, 8)), ((-26, 40), (26, 40))):
        m.path("Gravel path", a, b, 3.0, gravel)
    stone = hexc(0x6E6A78)
    m.pen(4.0, stone, {"N": (-2.5, 2.5), "E": (-2.5, 2.5), "W": (-2.5, 2.5)}, post=hexc(0x4A4656),
          floor=hexc(0x57535F))
    iron, rust = hexc(0x2B2B33), hexc(0x7A4A3A)
    m.move_gate("Portcullis", [0, 0, 7], 0, [0, 5.5, 0], 5.0, 4.0, "Portcullis", iron, hexc(0x4A4656))
    m.rotate_gate("East iron gate", [7, 0, -2.5], -90, 95, 5.0, 2.4, "Bars", iron, rust)
    m.rotate_gate("West iron gate", [-7, 0, -2.5], -90, -95, 5.0, 2.4, "Bars", iron, rust)
    for x, z in ((-7, 7), (7, 7), (-7, -7), (7, -7)):
        m.deco("Pen torch", [x, 4.0, z], [0.5, 0.6, 0.5], hexc(0x9DFF6E))

    # The manor: a dark house with glowing windows and two towers.
    m.solid("Manor", 0, 79, 34, 18, 12, hexc(0x4A3F5C))
    m.roof("Manor roof", 0, 79, 34, 18, 12, hexc(0x2A2236), 5)
    for x in (-14, -7, 0, 7, 14):
        for y in (2.5, 7.0):
            m.deco("Manor window", [x, y, 69.98], [2.0, 2.4, 0.1], hexc(0xFFC94D if (x + int(y)) % 3 else 0x5A3F8A))
    for x in (-17, 17):
        m.deco("Manor tower", [x, 0, 70], [5, 16, 5], hexc(0x3B3148))
        m.deco("Tower roof", [x, 16, 70], [5.6, 2.5, 5.6], hexc(0x2A2236))
    m.deco("Manor door", [0, 0, 69.96], [3.0, 4.0, 0.1], hexc(0x2B1E1A))
    for cx in (-30, 30):
        m.solid("Mausoleum", cx, 62, 8, 8, 6, hexc(0x8A8496))
        m.roof("Mausoleum roof", cx, 62, 8, 8, 6, hexc(0x5E5A66), 3)
        for dx in (-2.5, 2.5):
            m.deco("Column", [cx + dx, 0, 57.6], [0.6, 5.8, 0.6], hexc(0xB9B2C5))
        m.deco("Crypt door", [cx, 0, 57.98], [2.0, 3.2, 0.1], hexc(0x1E1A24))
    m.pillar("Fountain", 0, 40, 4.0, 0.9, hexc(0x7A7686))
    m.deco_cyl("Fountain water", [0, 0.9, 40], 3.5, 0.05, hexc(0x3F7F6A))
    m.deco_cyl("Fountain column", [0, 0.9, 40], 0.6, 2.4, hexc(0x8A8496))
    m.deco("Gargoyle", [0, 3.3, 40], [1.0, 1.0, 1.0], hexc(0x5E5A66), 45)
    # The graveyard: rows of low tombstones that break a chase.
    for i, x in enumerate(range(-44, -14, 6)):
        for j, z in enumerate(range(18, 52, 8)):
            m.solid("Tombstone", x, z, 1.4, 0.5, 1.3, hexc(0x8A8496 if (i + j) % 2 else 0x9C97A6))
            m.deco("Grave", [x, 0.01, z - 1.2], [1.2, 0.06, 1.8], hexc(0x4A3B2F))
    # The hedge maze east of the fountain.
    hedge = hexc(0x23482A)
    for z in (20, 36, 52):
        m.solid("Maze hedge", 30, z, 28, 1.0, 2.5, hedge)
    for cx, cz in ((22, 28), (38, 28), (30, 44)):
        m.solid("Maze hedge", cx, cz, 1.0, 12, 2.5, hedge)
    for x, z in ((-12, 20), (12, 16), (-20, 60), (20, 58), (-48, 40), (48, 64), (-48, 70), (10, 90)):
        m.tree(x, z, 1.1, trunk=0x3B2F2A, kind="dead")
    for x, z in ((-4, 12), (4, 12), (-4, 30), (4, 30), (-4, 50), (4, 50), (-26, 3), (26, 3)):
        m.lamp(x, z, pole=0x1E1A24, light=0x9DFF6E)
    for x, z in ((-10, 34), (10, 46), (-36, 80), (36, 80), (-18, 8), (18, -8)):
        m.deco_cyl("Jack-o-lantern", [x, 0, z], 0.5, 0.8, hexc(0xF28C28))
        m.deco("Lantern face", [x, 0.3, z - 0.48], [0.5, 0.2, 0.05], hexc(0xFFE066))

    cauldron, glow = hexc(0x3B3148), hexc(0x9DFF6E)
    m.drop_off("Tower", "West cauldron tower", -42, 8, 0, "Cauldron", cauldron, glow)
    m.drop_off("Tower", "East cauldron tower", 42, 8, 0, "Cauldron", cauldron, glow)
    m.drop_off("Tower", "Manor cauldron tower", 0, 58, 0, "Cauldron", cauldron, glow)
    m.drop_off("Rack", "West curio shelf", -46, 84, 90, "Shelf", hexc(0x4A3F5C), glow)
    m.drop_off("Rack", "East curio shelf", 46, 84, -90, "Shelf", hexc(0x4A3F5C), glow)
    return m
