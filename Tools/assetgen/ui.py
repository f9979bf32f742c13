"""Interface art: touch buttons in their states, the joystick, currency and
stat icons, bars, 9-slice panels, difficulty badges, character heads and
ability icons, the low-health overlay and the title logo."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

from . import characters
from .common import (Sheet, add_outline, disc, hexc, mix, new_image, poly, rgba, save_plain_image,
                     scale_nearest, shade, star_points, thick_line, with_alpha)

WHITE = (255, 255, 255, 255)
INK = hexc("1a1622")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


# ---------------------------------------------------------------- glyphs

def glyph(d, kind, c, s, color=WHITE):
    """Draws a button symbol centred at c with half-size s."""
    x, y = c
    if kind == "left":
        poly(d, [(x - s * 0.6, y), (x + s * 0.4, y - s * 0.6), (x + s * 0.4, y + s * 0.6)], color)
    elif kind == "right":
        poly(d, [(x + s * 0.6, y), (x - s * 0.4, y - s * 0.6), (x - s * 0.4, y + s * 0.6)], color)
    elif kind == "jump":
        poly(d, [(x, y - s * 0.65), (x - s * 0.55, y), (x + s * 0.55, y)], color)
        d.rectangle([x - s * 0.22, y, x + s * 0.22, y + s * 0.55], fill=rgba(color))
    elif kind == "slide":
        poly(d, [(x + s * 0.65, y), (x + s * 0.05, y - s * 0.5), (x + s * 0.05, y + s * 0.5)], color)
        for k in range(3):
            yy = y - s * 0.35 + k * s * 0.35
            d.line([(x - s * 0.65, yy), (x - s * 0.05, yy)], fill=rgba(color), width=max(1, int(s * 0.14)))
    elif kind == "attack":
        thick_line(d, (x - s * 0.5, y + s * 0.5), (x + s * 0.55, y - s * 0.55), s * 0.2, color)
        thick_line(d, (x - s * 0.55, y + s * 0.1), (x - s * 0.1, y + s * 0.55), s * 0.16, color)
        thick_line(d, (x - s * 0.45, y + s * 0.45), (x - s * 0.7, y + s * 0.7), s * 0.16, color)
    elif kind == "interact":
        d.ellipse([x - s * 0.55, y - s * 0.55, x + s * 0.55, y + s * 0.55], outline=rgba(color), width=max(1, int(s * 0.14)))
        d.rectangle([x - s * 0.09, y - s * 0.32, x + s * 0.09, y + s * 0.1], fill=rgba(color))
        d.rectangle([x - s * 0.09, y + s * 0.2, x + s * 0.09, y + s * 0.34], fill=rgba(color))
    elif kind in ("m1", "m2"):
        poly(d, star_points(x, y - s * 0.05, s * 0.62, s * 0.27, 4 if kind == "m1" else 6), color)
        n = 1 if kind == "m1" else 2
        for k in range(n):
            xx = x + s * 0.45 + k * s * 0.22
            d.rectangle([xx, y + s * 0.35, xx + s * 0.1, y + s * 0.7], fill=rgba(color))
    elif kind == "pause":
        d.rectangle([x - s * 0.4, y - s * 0.5, x - s * 0.12, y + s * 0.5], fill=rgba(color))
        d.rectangle([x + s * 0.12, y - s * 0.5, x + s * 0.4, y + s * 0.5], fill=rgba(color))
    elif kind == "close":
        thick_line(d, (x - s * 0.45, y - s * 0.45), (x + s * 0.45, y + s * 0.45), s * 0.22, color)
        thick_line(d, (x + s * 0.45, y - s * 0.45), (x - s * 0.45, y + s * 0.45), s * 0.22, color)
    elif kind == "check":
        d.line([(x - s * 0.5, y), (x - s * 0.1, y + s * 0.4), (x + s * 0.5, y - s * 0.4)], fill=rgba(color), width=max(2, int(s * 0.22)))
    elif kind == "gear":
        poly(d, star_points(x, y, s * 0.65, s * 0.45, 8), color)
        disc(d, (x, y), s * 0.2, (0, 0, 0, 0))
    elif kind == "home":
        poly(d, [(x - s * 0.6, y), (x, y - s * 0.6), (x + s * 0.6, y)], color)
        d.rectangle([x - s * 0.4, y, x + s * 0.4, y + s * 0.5], fill=rgba(color))
    elif kind == "play":
        poly(d, [(x - s * 0.35, y - s * 0.55), (x + s * 0.55, y), (x - s * 0.35, y + s * 0.55)], color)
    elif kind == "sound_on" or kind == "sound_off":
        poly(d, [(x - s * 0.6, y - s * 0.2), (x - s * 0.3, y - s * 0.2), (x, y - s * 0.5), (x, y + s * 0.5),
                 (x - s * 0.3, y + s * 0.2), (x - s * 0.6, y + s * 0.2)], color)
        if kind == "sound_on":
            d.arc([x - s * 0.1, y - s * 0.4, x + s * 0.5, y + s * 0.4], -60, 60, fill=rgba(color), width=max(1, int(s * 0.12)))
        else:
            thick_line(d, (x + s * 0.15, y - s * 0.3), (x + s * 0.6, y + s * 0.3), s * 0.12, color)
            thick_line(d, (x + s * 0.6, y - s * 0.3), (x + s * 0.15, y + s * 0.3), s * 0.12, color)


BUTTON_COLORS = {"left": hexc("4a5a7a"), "right": hexc("4a5a7a"), "jump": hexc("3a8a5a"), "slide": hexc("3a7a9a"),
                 "attack": hexc("b83a3a"), "interact": hexc("c8902a"), "m1": hexc("7a3ab8"), "m2": hexc("b83a8a"),
                 "pause": hexc("5a5a6a")}


def round_button(kind, state, size=64):
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    base = BUTTON_COLORS[kind]
    if state == "disabled":
        base = mix(base, hexc("6a6a70"), 0.8)
    c = (size / 2, size / 2 + (2 if state == "pressed" else 0))
    R = size / 2 - 3
    if state != "pressed":
        disc(d, (size / 2, size / 2 + 2), R, shade(base, 0.45))
    face = shade(base, 0.8) if state == "pressed" else base
    disc(d, c, R, face)
    disc(d, (c[0], c[1] - 1), R - 3, shade(face, 1.12))
    d.ellipse([c[0] - R + 6, c[1] - R + 4, c[0] + R - 10, c[1] - R * 0.2], fill=rgba(with_alpha(WHITE, 40)))
    gc = WHITE if state != "disabled" else hexc("b0b0b8")
    glyph(d, kind, c, R * 0.75, gc)
    img = add_outline(img, INK)
    if state == "disabled":
        img.putalpha(img.getchannel("A").point(lambda v: int(v * 0.6)))
    return img


def wide_button(state, width=96, height=32, color=hexc("3a6ad8")):
    img = new_image(width, height)
    d = ImageDraw.Draw(img)
    if state == "disabled":
        color = mix(color, hexc("6a6a70"), 0.8)
    dy = 2 if state == "pressed" else 0
    if state != "pressed":
        d.rounded_rectangle([1, 3, width - 2, height - 1], 6, fill=rgba(shade(color, 0.45)))
    face = shade(color, 0.8) if state == "pressed" else color
    d.rounded_rectangle([1, 1 + dy, width - 2, height - 3 + dy], 6, fill=rgba(face))
    d.rounded_rectangle([4, 3 + dy, width - 5, height / 2 + dy], 4, fill=rgba(shade(face, 1.12)))
    return add_outline(img, INK)


def buttons_sheet():
    sh = Sheet("UI", "Buttons", max_width=640, kind="ui")
    for kind in BUTTON_COLORS:
        for state in ("normal", "pressed", "disabled"):
            sh.add_single("%s_%s" % (kind, state), round_button(kind, state), (0.5, 0.5))
    # wide menu buttons (9-slice friendly: 8 px corners) in four colours
    for name, c in (("blue", hexc("3a6ad8")), ("green", hexc("3a9a5a")), ("red", hexc("c83a3a")), ("gold", hexc("d8a02a")),
                    ("grey", hexc("6a6a78"))):
        for state in ("normal", "pressed", "disabled"):
            sh.add_single("wide_%s_%s" % (name, state), wide_button(state, color=c), (0.5, 0.5))
    # small square icon buttons for menus
    for kind in ("close", "left", "right", "check", "gear", "home", "play", "pause", "sound_on", "sound_off"):
        for state in ("normal", "pressed"):
            img = wide_button(state, 32, 32, hexc("4a5a7a"))
            d = ImageDraw.Draw(img)
            glyph(d, kind, (16, 15 + (2 if state == "pressed" else 0)), 10)
            sh.add_single("icon_%s_%s" % (kind, state), img, (0.5, 0.5))
    # the skin row's buy / equip / equipped states
    for name, c, g in (("buy", hexc("d8a02a"), None), ("equip", hexc("3a6ad8"), None), ("equipped", hexc("3a9a5a"), "check")):
        for state in ("normal", "pressed"):
            img = wide_button(state, 64, 28, c)
            if g:
                d = ImageDraw.Draw(img)
                glyph(d, g, (32, 13 + (2 if state == "pressed" else 0)), 9)
            sh.add_single("skin_%s_%s" % (name, state), img, (0.5, 0.5))
    # mode toggles for the movement controls (arrows or joystick)
    for mode in ("arrow", "joystick"):
        for state in ("normal", "pressed"):
            img = wide_button(state, 48, 32, hexc("4a5a7a") if state == "normal" else hexc("3a9a5a"))
            d = ImageDraw.Draw(img)
            if mode == "arrow":
                glyph(d, "left", (15, 15), 8)
                glyph(d, "right", (33, 15), 8)
            else:
                d.ellipse([14, 5, 34, 25], outline=WHITE, width=2)
                disc(d, (24, 15), 4, WHITE)
            sh.add_single("mode_%s_%s" % (mode, state), img, (0.5, 0.5))
    # slider and checkbox
    bar = new_image(96, 12)
    d = ImageDraw.Draw(bar)
    d.rounded_rectangle([0, 3, 95, 8], 3, fill=rgba(hexc("2a2a34")))
    sh.add_single("slider_bar", add_outline(bar, INK), (0.5, 0.5))
    knob = new_image(16, 16)
    d = ImageDraw.Draw(knob)
    disc(d, (8, 8), 6.5, hexc("e8e8f0"))
    disc(d, (7, 7), 2, WHITE)
    sh.add_single("slider_knob", add_outline(knob, INK), (0.5, 0.5))
    for on in (False, True):
        box = new_image(20, 20)
        d = ImageDraw.Draw(box)
        d.rectangle([1, 1, 18, 18], fill=rgba(hexc("2a2a34")), outline=rgba(hexc("8a8a98")))
        if on:
            glyph(d, "check", (10, 10), 7, hexc("7dff8a"))
        sh.add_single("checkbox_" + ("on" if on else "off"), add_outline(box, INK), (0.5, 0.5))
    sh.save()


def joystick_sheet():
    sh = Sheet("UI", "Joystick", max_width=256, kind="ui")
    base = new_image(128, 128)
    d = ImageDraw.Draw(base)
    disc(d, (64, 64), 62, (20, 22, 30, 150))
    d.ellipse([3, 3, 124, 124], outline=(230, 230, 240, 200), width=3)
    d.ellipse([30, 30, 98, 98], outline=(230, 230, 240, 70), width=2)
    for a in range(4):
        ang = a * math.pi / 2
        cx, cy = 64 + math.cos(ang) * 48, 64 + math.sin(ang) * 48
        poly(d, [(cx + math.cos(ang) * 6, cy + math.sin(ang) * 6), (cx + math.cos(ang + 2.2) * 6, cy + math.sin(ang + 2.2) * 6),
                 (cx + math.cos(ang - 2.2) * 6, cy + math.sin(ang - 2.2) * 6)], (230, 230, 240, 180))
    sh.add_single("base", base, (0.5, 0.5))
    handle = new_image(56, 56)
    d = ImageDraw.Draw(handle)
    disc(d, (28, 30), 25, shade(hexc("4a5a7a"), 0.5))
    disc(d, (28, 28), 25, hexc("6a7aa0"))
    disc(d, (28, 27), 20, hexc("8a9ac0"))
    d.ellipse([14, 10, 36, 22], fill=(255, 255, 255, 60))
    sh.add_single("handle", add_outline(handle, INK), (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- icons

def icon(kind, size=16):
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    k = size / 16.0
    def P(pts, c):
        poly(d, [(x * k, y * k) for x, y in pts], c)
    def D(cx, cy, r, c):
        disc(d, (cx * k, cy * k), r * k, c)
    def Rc(x0, y0, x1, y1, c):
        d.rectangle([x0 * k, y0 * k, x1 * k, y1 * k], fill=rgba(c))
    if kind == "gold":
        D(8, 9, 6, hexc("c89a20"))
        D(8, 8, 6, hexc("f2c230"))
        D(8, 8, 4, hexc("ffe070"))
        Rc(7.5, 5, 8.5, 11, hexc("c89a20"))
    elif kind == "crystal":
        P([(8, 1), (13, 6), (8, 15), (3, 6)], hexc("b06aff"))
        P([(8, 1), (8, 15), (3, 6)], hexc("d8b0ff"))
        P([(3, 6), (13, 6), (8, 8)], hexc("8a3ad8"))
    elif kind == "money":
        D(8, 8, 6.5, hexc("d8a030"))
        D(8, 8, 4.5, hexc("f2d060"))
        Rc(6, 6, 10, 10, hexc("a07010"))
        Rc(7, 7, 9, 9, hexc("f2d060"))
    elif kind == "wood":
        for j in range(3):
            thick_line(d, (2 * k, (12 - j * 3.5) * k), (13 * k, (12 - j * 3.5) * k), 3 * k, hexc("a0703a"))
            D(13, 12 - j * 3.5, 1.6, hexc("e0b070"))
    elif kind == "food":
        D(8, 9, 5.5, hexc("d83a3a"))
        D(6, 7, 1.5, hexc("ff9a9a"))
        thick_line(d, (8 * k, 4 * k), (10 * k, 1 * k), 1.5 * k, hexc("6a4a2a"))
        P([(9, 3), (13, 1), (12, 4)], hexc("5ab83a"))
    elif kind == "stone":
        P([(2, 13), (4, 6), (9, 3), (14, 6), (14, 13)], hexc("9aa0a8"))
        P([(4, 6), (9, 3), (10, 7), (6, 9)], hexc("c8d0d8"))
    elif kind == "heart":
        P([(8, 14), (2, 8), (2, 4), (5, 2), (8, 4), (11, 2), (14, 4), (14, 8)], hexc("e83a4a"))
        D(5, 5, 1.2, hexc("ffb0b8"))
    elif kind == "shield":
        P([(3, 2), (13, 2), (13, 8), (8, 14), (3, 8)], hexc("3a8ad8"))
        P([(5, 4), (11, 4), (11, 8), (8, 11), (5, 8)], hexc("8ac8ff"))
    elif kind == "attack":
        thick_line(d, (3 * k, 13 * k), (13 * k, 3 * k), 2 * k, hexc("d8e0e8"))
        thick_line(d, (2 * k, 9 * k), (7 * k, 14 * k), 1.6 * k, hexc("8a5a30"))
    elif kind == "attackspeed":
        thick_line(d, (3 * k, 13 * k), (11 * k, 5 * k), 2 * k, hexc("d8e0e8"))
        for j in range(3):
            d.line([(9 * k + j * 2 * k, 10 * k + j * 1.5 * k), (14 * k, 10 * k + j * 1.5 * k)], fill=rgba(hexc("ffe060")), width=1)
    elif kind == "crit":
        P(star_points(8, 8, 7, 2.5, 4), hexc("ff7a2a"))
        D(8, 8, 2, hexc("ffe060"))
    elif kind == "speed":
        P([(2, 10), (8, 10), (8, 13), (14, 13), (14, 10), (10, 6), (3, 6)], hexc("4a7ac8"))
        Rc(2, 12, 14, 14, hexc("f2ead8"))
    elif kind == "jump":
        P([(8, 1), (3, 7), (13, 7)], hexc("5ad88a"))
        Rc(6, 7, 10, 14, hexc("5ad88a"))
    elif kind == "slide":
        P([(14, 8), (9, 3), (9, 13)], hexc("5ac8e8"))
        for j in range(3):
            Rc(2, 4 + j * 3.5, 8, 5 + j * 3.5, hexc("5ac8e8"))
    elif kind == "skull":
        D(8, 7, 5.5, hexc("f2ead8"))
        Rc(5, 10, 11, 14, hexc("f2ead8"))
        Rc(5, 6, 7, 8, INK)
        Rc(9, 6, 11, 8, INK)
    elif kind == "clock":
        D(8, 8, 6.5, hexc("e8e8f0"))
        d.line([(8 * k, 8 * k), (8 * k, 4 * k)], fill=rgba(INK), width=max(1, int(k)))
        d.line([(8 * k, 8 * k), (11 * k, 9 * k)], fill=rgba(INK), width=max(1, int(k)))
    elif kind == "star":
        P(star_points(8, 8.5, 7, 3, 5), hexc("ffd84a"))
    elif kind == "trophy":
        P([(3, 2), (13, 2), (12, 8), (8, 10), (4, 8)], hexc("f2c230"))
        Rc(7, 10, 9, 12, hexc("f2c230"))
        Rc(4, 12, 12, 14, hexc("c89a20"))
    elif kind == "book":
        Rc(2, 2, 14, 14, hexc("7a3a2a"))
        Rc(11, 2, 14, 14, hexc("e8dcc0"))
        P(star_points(6.5, 8, 3, 1.3, 5), hexc("f2c230"))
    elif kind == "shop":
        P([(2, 6), (14, 6), (13, 13), (3, 13)], hexc("c8902a"))
        d.arc([5 * k, 1 * k, 11 * k, 9 * k], 180, 360, fill=rgba(hexc("8a5a20")), width=max(1, int(1.5 * k)))
    elif kind == "skins":
        d.arc([5 * k, 1 * k, 11 * k, 6 * k], 180, 360, fill=rgba(hexc("d8d8e0")), width=max(1, int(k)))
        P([(8, 5), (1, 12), (15, 12)], hexc("d8d8e0"))
        Rc(1, 12, 15, 13, hexc("d8d8e0"))
    elif kind == "lock":
        d.arc([4 * k, 1 * k, 12 * k, 10 * k], 180, 360, fill=rgba(hexc("b0b8c0")), width=max(1, int(1.6 * k)))
        Rc(3, 7, 13, 14, hexc("d8a030"))
        Rc(7.5, 9, 8.5, 12, INK)
    elif kind == "check":
        d.line([(3 * k, 8 * k), (6.5 * k, 12 * k), (13 * k, 4 * k)], fill=rgba(hexc("5ad88a")), width=max(2, int(2.2 * k)))
    elif kind == "notify":
        D(8, 8, 6, hexc("e83a3a"))
        Rc(7, 4, 9, 9, WHITE)
        Rc(7, 10.5, 9, 12, WHITE)
    elif kind == "objective":
        P([(2, 8), (8, 2), (8, 5), (14, 5), (14, 11), (8, 11), (8, 14)], hexc("ffe060"))
    elif kind == "level":
        P([(8, 1), (14, 7), (10, 7), (10, 14), (6, 14), (6, 7), (2, 7)], hexc("7dff8a"))
    elif kind == "regen":
        Rc(6, 2, 10, 14, hexc("5ad88a"))
        Rc(2, 6, 14, 10, hexc("5ad88a"))
    elif kind == "ad":
        Rc(1, 3, 15, 13, hexc("3a3a4a"))
        P([(6, 5), (11, 8), (6, 11)], WHITE)
    return add_outline(img, INK)


ICONS = ["gold", "crystal", "money", "wood", "food", "stone", "heart", "shield", "attack", "attackspeed", "crit",
         "speed", "jump", "slide", "skull", "clock", "star", "trophy", "book", "shop", "skins", "lock", "check",
         "notify", "objective", "level", "regen", "ad"]


def icons_sheet():
    sh = Sheet("UI", "Icons", max_width=512, kind="icons")
    for k in ICONS:
        sh.add_single(k, icon(k, 16), (0.5, 0.5))
    for k in ("gold", "crystal", "money", "wood", "food", "stone", "heart", "shield", "trophy", "star"):
        sh.add_single(k + "_large", icon(k, 32), (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- bars

def bar_frame(w, h, color=hexc("2a2430")):
    img = new_image(w, h)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], fill=rgba(INK))
    d.rectangle([1, 1, w - 2, h - 2], fill=rgba(color))
    d.line([(2, h - 2), (w - 3, h - 2)], fill=rgba(shade(color, 0.7)), width=1)
    return img


def bar_fill(w, h, color):
    img = new_image(w, h)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], fill=rgba(color))
    d.line([(0, 0), (w - 1, 0)], fill=rgba(shade(color, 1.35)), width=1)
    if h > 4:
        d.line([(0, 1), (w - 1, 1)], fill=rgba(shade(color, 1.15)), width=1)
    d.line([(0, h - 1), (w - 1, h - 1)], fill=rgba(shade(color, 0.7)), width=1)
    return img


def bars_sheet():
    sh = Sheet("UI", "Bars", max_width=512, kind="ui")
    sh.meta = {"note": "each *_fill fits inside its *_frame with a 2 px inset; the fill is cropped by the fill amount from the left"}
    L = (0.0, 0.5)
    sh.add_single("health_frame", bar_frame(104, 14), L)
    sh.add_single("health_fill", bar_fill(100, 10, hexc("e83a4a")), L)
    sh.add_single("immune_fill", bar_fill(100, 10, hexc("f2e6a0")), L)
    sh.add_single("shield_frame", bar_frame(104, 10), L)
    sh.add_single("shield_fill", bar_fill(100, 6, hexc("3a9ae8")), L)
    sh.add_single("exp_frame", bar_frame(104, 8), L)
    sh.add_single("exp_fill", bar_fill(100, 4, hexc("7dff8a")), L)
    sh.add_single("slide_frame", bar_frame(44, 8), L)
    sh.add_single("slide_fill", bar_fill(40, 4, hexc("5ac8e8")), L)
    sh.add_single("ability_frame", bar_frame(44, 8), L)
    sh.add_single("ability_fill", bar_fill(40, 4, hexc("c08aff")), L)
    sh.add_single("boss_frame", bar_frame(204, 16, hexc("3a1a22")), L)
    sh.add_single("boss_fill", bar_fill(200, 12, hexc("c81a3a")), L)
    sh.add_single("building_frame", bar_frame(52, 8), L)
    sh.add_single("building_fill", bar_fill(48, 4, hexc("e8a03a")), L)
    sh.add_single("enemy_frame", bar_frame(28, 6), L)
    sh.add_single("enemy_fill", bar_fill(24, 2, hexc("e83a4a")), L)
    sh.add_single("portal_frame", bar_frame(64, 10), L)
    sh.add_single("portal_fill", bar_fill(60, 6, hexc("5ad88a")), L)
    # round cooldown sweep laid over an ability button (filled radially by the renderer)
    sweep = new_image(64, 64)
    d = ImageDraw.Draw(sweep)
    disc(d, (32, 32), 29, (10, 10, 16, 170))
    sh.add_single("cooldown_sweep", sweep, (0.5, 0.5))
    # health-bar badge holder for the character head
    badge = new_image(28, 28)
    d = ImageDraw.Draw(badge)
    disc(d, (14, 14), 13, INK)
    disc(d, (14, 14), 11.5, hexc("3a3444"))
    d.ellipse([1, 1, 26, 26], outline=rgba(hexc("d8a02a")), width=2)
    sh.add_single("head_badge", badge, (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- panels

def panel(w, h, fill, border, inner=None, radius=6):
    img = new_image(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius, fill=rgba(INK))
    d.rounded_rectangle([1, 1, w - 2, h - 2], radius - 1, fill=rgba(border))
    d.rounded_rectangle([4, 4, w - 5, h - 5], max(1, radius - 3), fill=rgba(fill))
    if inner:
        d.rounded_rectangle([5, 5, w - 6, h - 6], max(1, radius - 3), outline=rgba(inner))
    return img


def panels_sheet():
    sh = Sheet("UI", "Panels", max_width=512, kind="ui")
    C = (0.5, 0.5)
    slices = {}
    for name, args in (("panel", (hexc("2e2a3a"), hexc("6a6080"), hexc("3e3850"))),
                       ("panel_dark", ((16, 14, 22, 235), hexc("3a3444"), None)),
                       ("panel_paper", (hexc("e8d8b0"), hexc("8a5a30"), hexc("d0bc90"))),
                       ("panel_gold", (hexc("2e2a3a"), hexc("d8a02a"), hexc("8a6a20"))),
                       ("tooltip", ((30, 26, 40, 230), hexc("8a8aa0"), None)),
                       ("card", (hexc("3a3450"), hexc("9a8ac0"), hexc("4a4468")))):
        sh.add_single(name, panel(48, 48, *args), C)
        slices[name] = [12, 12, 12, 12]
    for state, c in (("tab_active", hexc("6a6080")), ("tab_inactive", hexc("3a3444"))):
        img = new_image(48, 24)
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([0, 0, 47, 30], 5, fill=rgba(INK))
        d.rounded_rectangle([1, 1, 46, 30], 4, fill=rgba(c))
        sh.add_single(state, img, C)
        slices[state] = [8, 8, 8, 0]
    px = new_image(4, 4)
    ImageDraw.Draw(px).rectangle([0, 0, 3, 3], fill=WHITE)
    sh.add_single("pixel_white", px, C)
    sep = new_image(32, 4)
    d = ImageDraw.Draw(sep)
    d.line([(0, 1), (31, 1)], fill=rgba(hexc("6a6080")), width=1)
    d.line([(0, 2), (31, 2)], fill=rgba(INK), width=1)
    sh.add_single("separator", sep, C)
    sh.meta = {"slices": slices}
    sh.save()


def badges_sheet():
    sh = Sheet("UI", "Badges", max_width=512, kind="ui")
    colors = {"Normal": hexc("3a9a5a"), "Hard": hexc("d8902a"), "Insane": hexc("c81a3a")}
    for k, (name, c) in enumerate(colors.items()):
        img = new_image(40, 44)
        d = ImageDraw.Draw(img)
        poly(d, [(3, 3), (36, 3), (36, 24), (20, 41), (3, 24)], c)
        poly(d, [(6, 6), (33, 6), (33, 23), (20, 37), (6, 23)], shade(c, 1.2))
        # one, two or three skulls: the count reads without colour
        n = k + 1
        for j in range(n):
            x = 20 + (j - (n - 1) / 2) * 9
            disc(d, (x, 16), 3.5, hexc("f2ead8"))
            d.rectangle([x - 2, 18, x + 2, 22], fill=rgba(hexc("f2ead8")))
            d.point((int(x - 1), 16), fill=rgba(INK))
            d.point((int(x + 1), 16), fill=rgba(INK))
        C = (0.5, 0.5)
        sh.add_single(name, add_outline(img, INK), C)
        small = img.resize((20, 22), Image.NEAREST)
        sh.add_single(name + "_small", add_outline(small, INK), C)
    sh.save()


# ---------------------------------------------------------------- characters in the UI

ABILITY_GLYPHS = {
    ("Dual", "m1"): "spin", ("Dual", "m2"): "vanish", ("Falchion", "m1"): "cleave", ("Falchion", "m2"): "wave",
    ("Kyudo", "m1"): "bigarrow", ("Kyudo", "m2"): "rain", ("Rashidun", "m1"): "slam", ("Rashidun", "m2"): "charge",
    ("Shair", "m1"): "wand", ("Shair", "m2"): "devil", ("Sojutsu", "m1"): "uppercut", ("Sojutsu", "m2"): "lunge",
}


def ability_icon(name, which):
    img = new_image(40, 40)
    d = ImageDraw.Draw(img)
    accent = characters.LOOKS[name].accent
    bg = hexc("3a2a5a") if which == "m1" else hexc("5a2a4a")
    disc(d, (20, 20), 19, bg)
    disc(d, (20, 20), 16, shade(bg, 1.3))
    g = ABILITY_GLYPHS[(name, which)]
    W_ = WHITE
    if g == "spin":
        d.arc([8, 8, 32, 32], 30, 300, fill=rgba(accent), width=3)
        thick_line(d, (24, 12), (31, 6), 2, W_)
        thick_line(d, (14, 28), (8, 34), 2, W_)
    elif g == "vanish":
        for k in range(4):
            disc(d, (12 + k * 5, 20 + (k % 2) * 4), 3 - k * 0.5, with_alpha(W_, 255 - k * 50))
    elif g == "cleave":
        thick_line(d, (10, 30), (28, 10), 4, hexc("dfe6ea"))
        d.arc([6, 6, 34, 34], 200, 320, fill=rgba(accent), width=2)
    elif g == "wave":
        d.arc([4, 8, 30, 32], 300, 60, fill=rgba(hexc("ff9a8a")), width=4)
        d.arc([10, 8, 36, 32], 300, 60, fill=rgba(W_), width=2)
    elif g == "bigarrow":
        thick_line(d, (6, 20), (30, 20), 2, hexc("c8a070"))
        poly(d, [(28, 14), (36, 20), (28, 26)], hexc("ffe08a"))
    elif g == "rain":
        for k in range(3):
            x = 12 + k * 8
            thick_line(d, (x, 6 + k * 3), (x, 24 + k * 3), 1, hexc("c8a070"))
            poly(d, [(x - 3, 24 + k * 3), (x, 30 + k * 3), (x + 3, 24 + k * 3)], W_)
    elif g == "slam":
        thick_line(d, (20, 6), (20, 26), 3, W_)
        for k in (-1, 1):
            thick_line(d, (20 + k * 4, 30), (20 + k * 14, 30), 2, accent)
    elif g == "charge":
        for k in range(3):
            thick_line(d, (6, 14 + k * 6), (20, 14 + k * 6), 2, accent)
        poly(d, [(22, 10), (34, 20), (22, 30)], W_)
    elif g == "wand":
        thick_line(d, (14, 32), (24, 14), 2, hexc("6d4c33"))
        poly(d, star_points(26, 11, 6, 2.5, 5), hexc("ffe070"))
    elif g == "devil":
        disc(d, (20, 22), 8, hexc("c0304a"))
        poly(d, [(14, 16), (12, 7), (17, 14)], hexc("f2ead8"))
        poly(d, [(26, 16), (28, 7), (23, 14)], hexc("f2ead8"))
        d.rectangle([16, 20, 18, 22], fill=rgba(hexc("ffe060")))
        d.rectangle([22, 20, 24, 22], fill=rgba(hexc("ffe060")))
    elif g == "uppercut":
        thick_line(d, (14, 34), (26, 6), 2, hexc("8a5a30"))
        poly(d, [(23, 8), (27, 2), (29, 9)], W_)
        d.arc([8, 8, 32, 36], 250, 330, fill=rgba(accent), width=2)
    elif g == "lunge":
        thick_line(d, (4, 20), (30, 20), 2, hexc("8a5a30"))
        poly(d, [(30, 16), (37, 20), (30, 24)], W_)
        for k in range(2):
            thick_line(d, (6, 13 + k * 14), (16, 13 + k * 14), 1, accent)
    return add_outline(img, INK)


def characters_sheet():
    sh = Sheet("UI", "Characters", max_width=1024, kind="ui")
    for name in characters.LOOKS:
        for skin in range(5):
            head = characters.portrait(name, skin)
            sh.add_single("head_%s_%d" % (name, skin), head, (0.5, 0.5))
            full = characters.idle_frame(name, skin)
            bbox = full.getbbox()
            card = full.crop((0, max(0, bbox[1] - 2), 64, 64))
            sh.add_single("card_%s_%d" % (name, skin), scale_nearest(card, 2), (0.5, 0.0))
        for which in ("m1", "m2"):
            sh.add_single("ability_%s_%s" % (name, which), ability_icon(name, which), (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- overlays and logo

def low_health_overlay(w=640, h=360):
    img = new_image(w, h)
    px = img.load()
    cx, cy = w / 2, h / 2
    for y in range(h):
        for x in range(w):
            dx = (x - cx) / cx
            dy = (y - cy) / cy
            r = math.sqrt(dx * dx * 0.9 + dy * dy * 1.1)
            a = max(0.0, min(1.0, (r - 0.62) / 0.55))
            # quantise into bands for the pixel look
            a = round(a * 6) / 6
            if a > 0:
                px[x, y] = (200, 20, 30, int(210 * a))
    return img


def logo():
    text = "SHARDFALL"
    font = ImageFont.truetype(FONT_BOLD, 22)
    box = font.getbbox(text)
    w, h = box[2] - box[0] + 12, box[3] - box[1] + 14
    img = new_image(w, h)
    d = ImageDraw.Draw(img)
    d.text((6 - box[0], 7 - box[1] + 2), text, font=font, fill=rgba(hexc("3a1a5a")))
    d.text((6 - box[0], 7 - box[1]), text, font=font, fill=rgba(hexc("c08aff")))
    # crisp edges: no half-transparent pixels
    img.putalpha(img.getchannel("A").point(lambda v: 255 if v > 110 else 0))
    d = ImageDraw.Draw(img)
    for x, y in [(8, 4), (w - 10, h - 6), (w // 2, 2)]:
        poly(d, star_points(x, y, 4, 1.4, 4), hexc("fff0ff"))
    img = add_outline(img, INK)
    return scale_nearest(img, 3)


def generate():
    buttons_sheet()
    joystick_sheet()
    icons_sheet()
    bars_sheet()
    panels_sheet()
    badges_sheet()
    characters_sheet()
    save_plain_image("UI", "LowHealthOverlay", low_health_overlay(), {"use": "full-screen overlay, stretched"})
    save_plain_image("UI", "Logo", logo(), {"use": "main menu title"})
