"""The 52 item icons. Each icon has its own symbol and hue; the rarity shows
twice, as the frame's colour and as its shape (Common: plain square,
Uncommon: octagon with a double border, Rare: square with diamond corners
and spikes), so it also reads without colour vision."""
import math

from PIL import Image, ImageDraw

from .common import (Sheet, add_outline, disc, hexc, mix, new_image, poly, rgba, shade,
                     star_points, thick_line, with_alpha)

COMMON = ["Whetstone", "LambKebab", "ArmorPlate", "HandGrip", "WootzSteel", "CamelsMeat", "SlimePotion",
          "RedGinseng", "GoldSack", "PoisonNeedle", "RazorBlade", "IronGloves", "LightArmor", "HerbalBandages",
          "BloodyVeil", "IronIngot", "Leechers", "MetalHammer", "Boomerang", "BarbedWire", "Chainmail",
          "HoneyPotion", "OldHourglass", "GoldHourglass"]
UNCOMMON = ["BerserkerMask", "IcedCoffee", "ShamanTalisman", "FrozenSigil", "MedievalScythe", "FabricShoes",
            "KneeProtector", "AnkleWeight", "StoneCannon", "DemonicBook", "Crossbow", "Shuriken", "Dynamite",
            "Anvil", "DragonTail", "FrozenBow", "CrystalHourglass"]
RARE = ["WeepingFig", "Furnace", "CurseOfThorns", "BladeWave", "LegShackle", "SoulStealerStaff", "Ambrosia",
        "Mjolnir", "CurseOfDynamite", "CurseOfBoreas", "FrozenSpear"]

RARITY_COLOR = {"Common": hexc("9aa3ad"), "Uncommon": hexc("3fb6e8"), "Rare": hexc("f2b632")}

STEEL = hexc("c8d2dc")
IRON = hexc("8a949e")
GOLD = hexc("f2c230")
WOOD = hexc("9a6a3a")
ICE = hexc("9fe6ff")
RED = hexc("d83a3a")
GREEN = hexc("5cc24a")
PURPLE = hexc("9a4ad8")


def _icon(draw_fn):
    img = new_image(22, 22)
    d = ImageDraw.Draw(img)
    draw_fn(d)
    return add_outline(img)


def L(d, pts, c, w=1):
    d.line(pts, fill=rgba(c), width=w)


def R(d, box, c):
    d.rectangle(box, fill=rgba(c))


def E(d, box, c):
    d.ellipse(box, fill=rgba(c))


def P(d, pts, c):
    poly(d, pts, c)


def hourglass(d, frame_c, sand_c):
    R(d, [5, 2, 16, 3], frame_c)
    R(d, [5, 18, 16, 19], frame_c)
    P(d, [(6, 4), (15, 4), (11, 11), (10, 11)], (230, 240, 250, 200))
    P(d, [(10, 11), (11, 11), (15, 17), (6, 17)], (230, 240, 250, 200))
    P(d, [(8, 6), (13, 6), (11, 10), (10, 10)], sand_c)
    P(d, [(7, 17), (14, 17), (11, 13), (10, 13)], sand_c)
    L(d, [(5, 4), (5, 17)], shade(frame_c, 0.7))
    L(d, [(16, 4), (16, 17)], shade(frame_c, 0.7))


def potion(d, glass, liquid, cork=WOOD):
    E(d, [4, 7, 17, 20], with_alpha(glass, 255))
    E(d, [5, 10, 16, 19], liquid)
    R(d, [8, 3, 13, 8], glass)
    R(d, [8, 1, 13, 3], cork)
    E(d, [7, 11, 9, 13], shade(liquid, 1.5))


def draw_item(name, d):
    if name == "Whetstone":
        P(d, [(2, 14), (14, 5), (19, 9), (7, 18)], hexc("7f8c8d"))
        P(d, [(2, 14), (14, 5), (15, 7), (4, 16)], hexc("a4b0b1"))
        L(d, [(5, 7), (9, 3)], hexc("eaf2f8"))
        L(d, [(16, 13), (19, 16)], hexc("eaf2f8"))
    elif name == "LambKebab":
        L(d, [(2, 19), (18, 3)], WOOD, 2)
        for i, c in enumerate([hexc("a0522d"), hexc("6ab04c"), hexc("a0522d"), hexc("e74c3c")]):
            x = 5 + i * 3.4
            y = 16 - i * 3.4
            E(d, [x - 2.5, y - 2.5, x + 2.5, y + 2.5], c)
    elif name == "ArmorPlate":
        P(d, [(3, 3), (18, 3), (18, 11), (10.5, 19), (3, 11)], hexc("7f97a8"))
        P(d, [(5, 5), (16, 5), (16, 10), (10.5, 16), (5, 10)], hexc("a9c1d0"))
        L(d, [(10, 5), (10, 16)], hexc("5d7385"))
    elif name == "HandGrip":
        E(d, [3, 3, 18, 18], hexc("5a3a2a"))
        E(d, [7, 7, 14, 14], (0, 0, 0, 0))
        for a in range(0, 360, 60):
            x = 10.5 + 6 * math.cos(math.radians(a))
            y = 10.5 + 6 * math.sin(math.radians(a))
            E(d, [x - 1, y - 1, x + 1, y + 1], hexc("c8a070"))
    elif name == "WootzSteel":
        P(d, [(3, 17), (15, 5), (18, 2), (17, 7), (5, 19)], hexc("b8c4d0"))
        for i in range(4):
            L(d, [(6 + i * 3, 15 - i * 3), (8 + i * 3, 15 - i * 3)], hexc("6a7a8a"))
        L(d, [(2, 15), (6, 19)], GOLD, 2)
    elif name == "CamelsMeat":
        E(d, [5, 3, 19, 15], hexc("c0563a"))
        E(d, [8, 5, 16, 12], hexc("e8876a"))
        L(d, [(7, 13), (3, 18)], hexc("f2ead8"), 3)
        E(d, [1, 16, 5, 20], hexc("f2ead8"))
    elif name == "SlimePotion":
        potion(d, hexc("b8e8c0"), hexc("6ad84a"))
        E(d, [11, 14, 14, 17], hexc("3a8a2a"))
    elif name == "RedGinseng":
        P(d, [(8, 6), (13, 6), (14, 13), (11, 19), (9, 15), (6, 18), (7, 12)], hexc("c0392b"))
        L(d, [(9, 9), (12, 10)], hexc("e8705a"))
        for dx in (-3, 0, 3):
            L(d, [(10.5, 6), (10.5 + dx, 1)], GREEN, 2)
    elif name == "GoldSack":
        E(d, [3, 7, 18, 20], hexc("b8863a"))
        P(d, [(7, 8), (14, 8), (16, 3), (5, 3)], hexc("b8863a"))
        L(d, [(6, 8), (15, 8)], hexc("6a4a1a"), 2)
        E(d, [7, 11, 14, 18], GOLD)
        L(d, [(10, 12), (10, 17)], hexc("a07a10"))
    elif name == "PoisonNeedle":
        L(d, [(3, 18), (17, 4)], hexc("d8e0e8"), 2)
        E(d, [13, 2, 19, 8], hexc("8ae04a"))
        for i in range(3):
            E(d, [4 + i * 2, 12 + i * 2 - 6, 6 + i * 2, 14 + i * 2 - 6], hexc("6ad82a"))
    elif name == "RazorBlade":
        P(d, [(2, 10), (10, 3), (19, 10), (10, 18)], hexc("d0d8e0"))
        R(d, [7, 9, 13, 11], hexc("3a4a5a"))
        E(d, [14, 13, 18, 17], RED)
        E(d, [16, 17, 18, 20], RED)
    elif name == "IronGloves":
        R(d, [5, 9, 15, 18], IRON)
        for i in range(4):
            R(d, [5 + i * 2.6, 3, 6.8 + i * 2.6, 10], shade(IRON, 1.15))
        P(d, [(15, 11), (19, 8), (19, 11), (15, 15)], IRON)
        R(d, [5, 16, 15, 18], shade(IRON, 0.7))
    elif name == "LightArmor":
        P(d, [(2, 5), (7, 2), (14, 2), (19, 5), (16, 9), (16, 19), (5, 19), (5, 9)], hexc("8a5a3a"))
        P(d, [(7, 2), (10.5, 8), (14, 2)], hexc("5a3a2a"))
        L(d, [(5, 13), (16, 13)], hexc("c89a6a"))
    elif name == "HerbalBandages":
        R(d, [3, 7, 18, 14], hexc("f2ead8"))
        L(d, [(3, 10), (18, 10)], hexc("d8ccb0"))
        for x in (6, 10, 14):
            P(d, [(x, 2), (x + 3, 5), (x, 8), (x - 3, 5)], GREEN)
        R(d, [14, 12, 19, 19], hexc("f2ead8"))
    elif name == "BloodyVeil":
        P(d, [(3, 2), (18, 2), (19, 19), (14, 15), (10, 19), (6, 15), (2, 19)], hexc("8e1b2b"))
        P(d, [(5, 4), (16, 4), (15, 9), (6, 9)], hexc("c0394b"))
        E(d, [8, 11, 12, 15], hexc("ff6a7a"))
    elif name == "IronIngot":
        P(d, [(2, 15), (6, 8), (19, 8), (15, 15)], hexc("7f8a94"))
        P(d, [(6, 8), (8, 5), (19, 5), (19, 8)], hexc("b0bac4"))
        P(d, [(2, 15), (15, 15), (15, 18), (2, 18)], hexc("5a646e"))
    elif name == "Leechers":
        for k, (x, y) in enumerate([(5, 6), (12, 11), (6, 15)]):
            E(d, [x - 3, y - 3, x + 6, y + 3], hexc("4a2a3a"))
            E(d, [x + 4, y - 2, x + 7, y + 1], hexc("c0394b"))
    elif name == "MetalHammer":
        L(d, [(4, 18), (12, 10)], WOOD, 3)
        P(d, [(8, 5), (14, 1), (20, 7), (14, 13)], hexc("9aa8b4"))
        P(d, [(8, 5), (11, 3), (17, 9), (14, 11)], hexc("c8d2dc"))
    elif name == "Boomerang":
        P(d, [(2, 17), (9, 3), (12, 4), (7, 15), (19, 12), (18, 16)], hexc("d88a3a"))
        L(d, [(4, 16), (9, 6)], hexc("f2b06a"))
    elif name == "BarbedWire":
        for y in (6, 14):
            L(d, [(1, y), (20, y + 1)], hexc("9aa3ad"), 1)
        for x in (4, 10, 16):
            for y in (6, 14):
                L(d, [(x - 2, y - 2), (x + 2, y + 2)], hexc("d0d8e0"))
                L(d, [(x - 2, y + 2), (x + 2, y - 2)], hexc("d0d8e0"))
        L(d, [(1, 10), (20, 10)], hexc("6a737d"))
    elif name == "Chainmail":
        P(d, [(3, 4), (8, 2), (13, 2), (18, 4), (18, 19), (3, 19)], hexc("8a949e"))
        for y in range(5, 19, 3):
            for x in range(4 + (y % 2), 18, 3):
                E(d, [x, y, x + 2, y + 2], hexc("c8d2dc"))
    elif name == "HoneyPotion":
        potion(d, hexc("f8e8b8"), hexc("f2a81a"))
        P(d, [(5, 12), (16, 12), (15, 14), (6, 14)], hexc("ffd86a"))
    elif name == "OldHourglass":
        hourglass(d, hexc("7a5230"), hexc("e8d8a0"))
    elif name == "GoldHourglass":
        hourglass(d, GOLD, hexc("fff0a0"))
    elif name == "BerserkerMask":
        P(d, [(3, 3), (18, 3), (18, 12), (10.5, 19), (3, 12)], hexc("c0392b"))
        P(d, [(5, 7), (9, 9), (5, 10)], hexc("1a1a1a"))
        P(d, [(16, 7), (12, 9), (16, 10)], hexc("1a1a1a"))
        P(d, [(3, 3), (0, 0), (6, 3)], hexc("f2ead8"))
        P(d, [(18, 3), (21, 0), (15, 3)], hexc("f2ead8"))
        L(d, [(8, 14), (13, 14)], hexc("f2ead8"))
    elif name == "IcedCoffee":
        P(d, [(4, 5), (17, 5), (15, 20), (6, 20)], with_alpha(hexc("d8f0ff"), 255))
        P(d, [(5, 9), (16, 9), (15, 19), (6, 19)], hexc("7a4a2a"))
        R(d, [7, 10, 10, 13], ICE)
        R(d, [11, 13, 14, 16], ICE)
        L(d, [(12, 1), (11, 9)], hexc("e74c3c"), 2)
    elif name == "ShamanTalisman":
        L(d, [(10.5, 1), (10.5, 6)], hexc("c89a6a"))
        E(d, [4, 5, 17, 18], hexc("3a8a6a"))
        E(d, [7, 8, 14, 15], hexc("f2c230"))
        P(d, [(10.5, 9), (12, 12), (10.5, 14), (9, 12)], hexc("8a2a2a"))
        for x in (5, 16):
            L(d, [(x, 16), (x, 20)], hexc("e8e0c8"))
    elif name == "FrozenSigil":
        P(d, star_points(10.5, 10.5, 10, 4, 6), ICE)
        P(d, star_points(10.5, 10.5, 5, 2.5, 6), hexc("e8fbff"))
    elif name == "MedievalScythe":
        L(d, [(5, 20), (14, 2)], WOOD, 2)
        P(d, [(14, 2), (3, 3), (0, 8), (6, 5), (13, 5)], hexc("c8d2dc"))
    elif name == "FabricShoes":
        P(d, [(3, 8), (9, 8), (10, 13), (19, 14), (19, 18), (3, 18)], hexc("4a7ac8"))
        R(d, [3, 17, 19, 19], hexc("f2ead8"))
        L(d, [(6, 11), (9, 11)], hexc("f2ead8"))
        P(d, [(1, 4), (5, 8), (2, 9)], hexc("f2ead8"))
    elif name == "KneeProtector":
        E(d, [4, 3, 17, 16], hexc("6a8a9a"))
        E(d, [7, 6, 14, 13], hexc("9abccc"))
        R(d, [4, 15, 17, 19], hexc("3a3a4a"))
    elif name == "AnkleWeight":
        E(d, [2, 6, 19, 19], hexc("4a4a5a"))
        E(d, [6, 10, 15, 16], (0, 0, 0, 0))
        R(d, [8, 2, 13, 7], hexc("d8a040"))
        E(d, [14, 12, 18, 16], hexc("8a8a9a"))
    elif name == "StoneCannon":
        E(d, [2, 12, 10, 20], WOOD)
        P(d, [(3, 12), (15, 3), (19, 7), (8, 17)], hexc("7f8a94"))
        E(d, [15, 3, 20, 8], hexc("3a3a44"))
        E(d, [4, 14, 8, 18], hexc("5a3a1a"))
    elif name == "DemonicBook":
        R(d, [3, 3, 18, 19], hexc("5a1a3a"))
        R(d, [15, 3, 18, 19], hexc("e8dcc0"))
        P(d, star_points(9.5, 11, 5, 2.2, 5), hexc("ff5a8a"))
        E(d, [8, 9, 11, 12], hexc("ffd0e0"))
    elif name == "Crossbow":
        L(d, [(3, 10.5), (19, 10.5)], WOOD, 2)
        L(d, [(14, 2), (16, 10), (14, 19)], hexc("7a5230"), 2)
        L(d, [(14, 2), (7, 10.5), (14, 19)], hexc("e8e0c8"))
        P(d, [(17, 8), (21, 10.5), (17, 13)], STEEL)
    elif name == "Shuriken":
        P(d, star_points(10.5, 10.5, 10, 3, 4, rot=0.3), hexc("7a8a9a"))
        E(d, [8.5, 8.5, 12.5, 12.5], hexc("2a2a34"))
        E(d, [14, 15, 17, 18], RED)
    elif name == "Dynamite":
        for i in range(3):
            R(d, [3 + i * 5, 7, 7 + i * 5, 20], hexc("c0392b"))
            L(d, [(4 + i * 5, 8), (4 + i * 5, 19)], hexc("e8705a"))
        R(d, [3, 12, 17, 14], hexc("3a2a1a"))
        L(d, [(10, 7), (13, 2)], hexc("3a2a1a"))
        P(d, star_points(14, 2, 2.5, 1, 4), hexc("ffe060"))
    elif name == "Anvil":
        P(d, [(1, 6), (17, 6), (20, 3), (19, 9), (14, 11), (14, 15), (7, 15), (7, 11), (3, 9)], hexc("4a5460"))
        P(d, [(5, 15), (16, 15), (18, 19), (3, 19)], hexc("3a424c"))
        L(d, [(3, 7), (16, 7)], hexc("8a96a2"))
    elif name == "DragonTail":
        pts = [(3, 18), (5, 12), (9, 9), (14, 9), (17, 6), (18, 2)]
        for i in range(len(pts) - 1):
            L(d, [pts[i], pts[i + 1]], hexc("d8541a"), 4 - i // 2)
        for (x, y) in pts[1:4]:
            P(d, [(x - 1, y - 2), (x + 1, y - 5), (x + 2, y - 1)], hexc("f2c230"))
        P(d, [(18, 2), (21, 1), (19, 5)], hexc("f2c230"))
    elif name == "FrozenBow":
        pts = [(6, 1), (12, 4), (14, 10.5), (12, 17), (6, 20)]
        for i in range(4):
            L(d, [pts[i], pts[i + 1]], ICE, 2)
        L(d, [(6, 1), (6, 20)], hexc("e8fbff"))
        L(d, [(3, 10.5), (20, 10.5)], hexc("c8e8f8"))
        P(d, [(17, 8), (21, 10.5), (17, 13)], hexc("e8fbff"))
    elif name == "CrystalHourglass":
        hourglass(d, hexc("8a5ad8"), hexc("d8b8ff"))
    elif name == "WeepingFig":
        R(d, [9, 12, 12, 19], hexc("7a5230"))
        R(d, [5, 18, 16, 20], hexc("a0522d"))
        E(d, [2, 2, 19, 14], hexc("3a9a4a"))
        for x, y in [(6, 6), (12, 5), (9, 9), (15, 9)]:
            E(d, [x, y, x + 3, y + 3], hexc("8ae07a"))
        for x in (5, 16):
            L(d, [(x, 12), (x, 17)], hexc("9ad8ff"))
    elif name == "Furnace":
        P(d, [(3, 20), (3, 8), (10.5, 2), (18, 8), (18, 20)], hexc("8a5a4a"))
        E(d, [6, 10, 15, 20], hexc("2a1a1a"))
        P(d, [(7, 19), (9, 12), (10.5, 15), (12, 11), (14, 19)], hexc("ff8a1a"))
        P(d, [(9, 19), (10.5, 15), (12, 19)], hexc("ffe060"))
    elif name == "CurseOfThorns":
        E(d, [3, 3, 18, 18], hexc("3a5a2a"))
        E(d, [6, 6, 15, 15], hexc("6a2a8a"))
        for a in range(0, 360, 45):
            x = 10.5 + 8 * math.cos(math.radians(a))
            y = 10.5 + 8 * math.sin(math.radians(a))
            x2 = 10.5 + 11 * math.cos(math.radians(a + 10))
            y2 = 10.5 + 11 * math.sin(math.radians(a + 10))
            L(d, [(x, y), (x2, y2)], hexc("9ac86a"), 2)
    elif name == "BladeWave":
        for k, r in enumerate((9, 6)):
            pts = [(3 + k * 4 + r * 0.2 * math.sin(t / 6 * math.pi), 2 + t * 3) for t in range(7)]
            for i in range(6):
                L(d, [(pts[i][0] + 6 * math.sin(i / 5 * math.pi), pts[i][1]), (pts[i + 1][0] + 6 * math.sin((i + 1) / 5 * math.pi), pts[i + 1][1])],
                  hexc("8ad8ff") if k == 0 else hexc("e8fbff"), 3 - k)
        L(d, [(12, 3), (19, 18)], STEEL, 2)
    elif name == "LegShackle":
        E(d, [2, 10, 11, 19], hexc("5a5a6a"))
        E(d, [4.5, 12.5, 8.5, 16.5], (0, 0, 0, 0))
        for i in range(3):
            E(d, [10 + i * 3, 8 - i * 2, 14 + i * 3, 12 - i * 2], hexc("8a8a9a"))
        E(d, [15, 1, 21, 7], hexc("3a3a44"))
    elif name == "SoulStealerStaff":
        L(d, [(4, 20), (13, 7)], hexc("4a2a5a"), 2)
        E(d, [10, 1, 20, 11], hexc("6a2a9a"))
        E(d, [12, 3, 18, 9], hexc("c08aff"))
        E(d, [14, 5, 16, 7], hexc("ffffff"))
        for x, y in [(4, 4), (7, 2), (3, 9)]:
            E(d, [x, y, x + 2, y + 2], hexc("c08aff"))
    elif name == "Ambrosia":
        P(d, [(4, 6), (17, 6), (14, 14), (7, 14)], GOLD)
        R(d, [9, 14, 12, 18], GOLD)
        R(d, [6, 18, 15, 20], GOLD)
        P(d, [(5, 7), (16, 7), (14, 10), (7, 10)], hexc("fff2b0"))
        P(d, star_points(16, 3, 3, 1.2, 4), hexc("ffffff"))
    elif name == "Mjolnir":
        L(d, [(10.5, 10), (10.5, 20)], WOOD, 3)
        R(d, [3, 3, 18, 11], hexc("8a96a2"))
        R(d, [3, 3, 18, 5], hexc("c8d2dc"))
        P(d, [(13, 12), (18, 12), (15, 16), (19, 16), (12, 21), (14, 17), (11, 17)], hexc("ffe860"))
    elif name == "CurseOfDynamite":
        E(d, [3, 5, 18, 20], hexc("3a2a3a"))
        E(d, [6, 9, 9, 12], hexc("ff3a3a"))
        E(d, [12, 9, 15, 12], hexc("ff3a3a"))
        L(d, [(7, 16), (14, 16)], hexc("e8dcc8"))
        L(d, [(10.5, 5), (14, 1)], hexc("c8a070"))
        P(d, star_points(15, 1.5, 2.5, 1, 4), hexc("ffe060"))
    elif name == "CurseOfBoreas":
        E(d, [3, 3, 18, 18], hexc("2a4a8a"))
        P(d, star_points(10.5, 10.5, 7, 2.5, 6), hexc("bff0ff"))
        for x, y in [(1, 1), (18, 2), (2, 17)]:
            P(d, star_points(x + 1.5, y + 1.5, 2.5, 1, 4), hexc("e8fbff"))
    elif name == "FrozenSpear":
        L(d, [(3, 19), (14, 7)], hexc("6a8aa8"), 2)
        P(d, [(12, 5), (20, 1), (16, 9)], ICE)
        P(d, [(14, 5), (19, 2), (16, 7)], hexc("e8fbff"))
        for x, y in [(4, 10), (9, 15)]:
            P(d, star_points(x, y, 2.5, 1, 4), hexc("bff0ff"))
    else:
        raise KeyError(name)


def rarity_of(name):
    if name in COMMON:
        return "Common"
    if name in UNCOMMON:
        return "Uncommon"
    return "Rare"


def rarity_frame(rarity, size=32):
    """The backing of an icon; the shape tells the rarity."""
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    c = RARITY_COLOR[rarity]
    dark = shade(c, 0.45)
    fill = shade(c, 0.22)
    s = size - 1
    if rarity == "Common":
        d.rectangle([1, 1, s - 1, s - 1], fill=rgba(fill), outline=rgba(c))
        d.rectangle([0, 0, s, s], outline=rgba(dark))
    elif rarity == "Uncommon":
        k = 7
        outer = [(k, 0), (s - k, 0), (s, k), (s, s - k), (s - k, s), (k, s), (0, s - k), (0, k)]
        poly(d, outer, dark)
        m = 1
        mid = [(k, m), (s - k, m), (s - m, k), (s - m, s - k), (s - k, s - m), (k, s - m), (m, s - k), (m, k)]
        poly(d, mid, c)
        m = 3
        inner = [(k + 1, m), (s - k - 1, m), (s - m, k + 1), (s - m, s - k - 1), (s - k - 1, s - m), (k + 1, s - m), (m, s - k - 1), (m, k + 1)]
        poly(d, inner, fill)
        m = 4
        ring = [(k + 1, m), (s - k - 1, m), (s - m, k + 1), (s - m, s - k - 1), (s - k - 1, s - m), (k + 1, s - m), (m, s - k - 1), (m, k + 1)]
        d.polygon(ring, outline=rgba(shade(c, 0.8)))
    else:
        d.rectangle([2, 2, s - 2, s - 2], fill=rgba(fill), outline=rgba(c))
        d.rectangle([3, 3, s - 3, s - 3], outline=rgba(shade(c, 0.7)))
        # diamonds on the corners and spikes on the edges
        for (x, y) in [(3, 3), (s - 3, 3), (3, s - 3), (s - 3, s - 3)]:
            poly(d, [(x, y - 3), (x + 3, y), (x, y + 3), (x - 3, y)], shade(c, 1.25))
            d.point((x, y), fill=rgba(dark))
        m = s / 2
        for (x, y, dx, dy) in [(m, 0, 0, 1), (m, s, 0, -1), (0, m, 1, 0), (s, m, -1, 0)]:
            if dx == 0:
                poly(d, [(x - 2, y + dy * 2), (x, y), (x + 2, y + dy * 2)], c)
            else:
                poly(d, [(x + dx * 2, y - 2), (x, y), (x + dx * 2, y + 2)], c)
    return img


def framed_icon(name, size=32):
    icon = _icon(lambda d: draw_item(name, d))
    base = rarity_frame(rarity_of(name), size)
    off = (size - icon.width) // 2
    base.alpha_composite(icon, (off, off))
    return base


def world_icon(name):
    """The item as it lies in the world: the bare icon with a soft glow of
    its rarity colour behind it."""
    icon = _icon(lambda d: draw_item(name, d))
    img = new_image(28, 28)
    d = ImageDraw.Draw(img)
    c = RARITY_COLOR[rarity_of(name)]
    disc(d, (14, 14), 13, with_alpha(c, 50))
    disc(d, (14, 14), 10, with_alpha(c, 70))
    img.alpha_composite(icon, (3, 3))
    return img


def generate():
    assert len(COMMON) == 24 and len(UNCOMMON) == 17 and len(RARE) == 11
    sh = Sheet("Items", "Items", max_width=512, kind="icons")
    sh.meta = {"rarity": {}}
    for name in COMMON + UNCOMMON + RARE:
        sh.add_single(name, framed_icon(name), pivot=(0.5, 0.5))
        sh.meta["rarity"][name] = rarity_of(name)
    # the three empty rarity frames, for slots and the items log
    for r in ("Common", "Uncommon", "Rare"):
        sh.add_single("Frame" + r, rarity_frame(r), pivot=(0.5, 0.5))
    lock = new_image(32, 32)
    lock.alpha_composite(rarity_frame("Common"))
    d = ImageDraw.Draw(lock)
    d.rectangle([10, 14, 21, 24], fill=(60, 64, 72, 255), outline=(22, 16, 26, 255))
    d.arc([11, 7, 20, 18], 180, 360, fill=(160, 168, 176, 255), width=2)
    d.point((15, 18), fill=(22, 16, 26, 255))
    d.point((16, 18), fill=(22, 16, 26, 255))
    sh.add_single("Unknown", lock, pivot=(0.5, 0.5))
    sh.save()

    world = Sheet("Items", "ItemsWorld", max_width=512, kind="icons")
    for name in COMMON + UNCOMMON + RARE:
        world.add_single(name, world_icon(name), pivot=(0.5, 0.5))
    world.save()
