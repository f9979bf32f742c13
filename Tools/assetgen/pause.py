"""The pause menu's art: the three title banners (paused, dead, resting), the
run summary's four ending pictures (one per biome and the merchants' rest),
the heal button in its states, and the placeholder ad the local ads service
shows on desktop and in headless runs."""
import math

from PIL import ImageDraw, ImageFont

from .common import Sheet, add_outline, disc, hexc, mix, new_image, poly, rgba, shade, star_points, with_alpha

WHITE = (255, 255, 255, 255)
INK = hexc("1a1622")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

TITLES = (("paused", "PAUSED", hexc("4a5a8a")), ("dead", "YOU DIED", hexc("9a2a2a")),
          ("resting", "RESTING", hexc("3a7a4a")))


def banner(text, color, width=360, height=72):
    img = new_image(width, height)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 10), (24, 36), (0, 62), (40, 62), (40, 10)], fill=rgba(shade(color, 0.6)))
    d.polygon([(width - 1, 10), (width - 25, 36), (width - 1, 62), (width - 41, 62), (width - 41, 10)],
              fill=rgba(shade(color, 0.6)))
    d.rounded_rectangle([24, 4, width - 25, height - 9], 6, fill=rgba(color))
    d.rounded_rectangle([30, 8, width - 31, height / 2 - 2], 4, fill=rgba(shade(color, 1.15)))
    font = ImageFont.truetype(FONT_BOLD, 34)
    box = d.textbbox((0, 0), text, font=font)
    x = (width - (box[2] - box[0])) / 2 - box[0]
    y = (height - 8 - (box[3] - box[1])) / 2 - box[1]
    d.text((x + 2, y + 2), text, font=font, fill=rgba(INK))
    d.text((x, y), text, font=font, fill=WHITE)
    return add_outline(img, INK)


def vignette(kind, width=200, height=112):
    """A small picture of where the run ended."""
    img = new_image(width, height)
    d = ImageDraw.Draw(img)
    sky = {"jungle": (hexc("3a6a5a"), hexc("8ac0a0")), "desert": (hexc("c07a3a"), hexc("f0c880")),
           "snow": (hexc("4a6a9a"), hexc("c0d8f0")), "rest": (hexc("1a1a3a"), hexc("3a3a6a"))}[kind]
    for y in range(height):
        d.line([(0, y), (width, y)], fill=rgba(mix(sky[0], sky[1], y / height)))
    ground = {"jungle": hexc("2a4a2a"), "desert": hexc("a0703a"), "snow": hexc("e8f0f8"), "rest": hexc("2a2030")}[kind]
    if kind == "jungle":
        for i, x in enumerate(range(10, width, 34)):
            h = 40 + (i * 17) % 30
            d.rectangle([x + 10, height - 30 - h, x + 14, height - 30], fill=rgba(hexc("4a3020")))
            disc(d, (x + 12, height - 34 - h), 16, hexc("2a6a3a"))
    elif kind == "desert":
        disc(d, (width - 40, 30), 16, hexc("fff0b0"))
        for x0 in (20, 90):
            poly(d, [(x0, height - 30), (x0 + 40, height - 80), (x0 + 80, height - 30)], hexc("c89050"))
    elif kind == "snow":
        for x0 in (0, 70, 130):
            poly(d, [(x0, height - 30), (x0 + 40, height - 86), (x0 + 80, height - 30)], hexc("8aa0c0"))
            poly(d, [(x0 + 30, height - 72), (x0 + 40, height - 86), (x0 + 50, height - 72)], WHITE)
    else:
        for i in range(14):
            disc(d, ((i * 53) % width, (i * 29) % 50 + 6), 1.5, hexc("f0f0ff"))
        fire = (width / 2, height - 36)
        for r, c in ((18, hexc("c83a1a")), (12, hexc("f08a2a")), (6, hexc("fff0a0"))):
            poly(d, [(fire[0] - r, fire[1] + 6), (fire[0], fire[1] - r * 2), (fire[0] + r, fire[1] + 6)], c)
        for dx in (-50, 50):
            disc(d, (fire[0] + dx, height - 44), 9, hexc("5a4a6a"))
            d.rectangle([fire[0] + dx - 8, height - 36, fire[0] + dx + 8, height - 30], fill=rgba(hexc("5a4a6a")))
    d.rectangle([0, height - 30, width, height], fill=rgba(ground))
    return add_outline(img, INK)


def heal_button(state, size=64):
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    base = hexc("c83a5a") if state != "disabled" else hexc("6a6a70")
    c = (size / 2, size / 2 + (2 if state == "pressed" else 0))
    R = size / 2 - 3
    if state != "pressed":
        disc(d, (size / 2, size / 2 + 2), R, shade(base, 0.45))
    face = shade(base, 0.8) if state == "pressed" else base
    disc(d, c, R, face)
    disc(d, (c[0], c[1] - 1), R - 3, shade(face, 1.12))
    # a heart with a plus
    hx, hy, s = c[0], c[1] + 2, R * 0.5
    disc(d, (hx - s * 0.5, hy - s * 0.35), s * 0.55, WHITE)
    disc(d, (hx + s * 0.5, hy - s * 0.35), s * 0.55, WHITE)
    poly(d, [(hx - s * 1.02, hy - s * 0.2), (hx, hy + s * 1.0), (hx + s * 1.02, hy - s * 0.2)], WHITE)
    d.rectangle([hx - 2, hy - s * 0.75, hx + 2, hy + s * 0.25], fill=rgba(face))
    d.rectangle([hx - s * 0.5, hy - s * 0.27, hx + s * 0.5, hy - s * 0.27 + 4], fill=rgba(face))
    img = add_outline(img, INK)
    if state == "disabled":
        img.putalpha(img.getchannel("A").point(lambda v: int(v * 0.6)))
    return img


def placeholder_ad(width=480, height=270):
    img = new_image(width, height)
    d = ImageDraw.Draw(img)
    for y in range(height):
        d.line([(0, y), (width, y)], fill=rgba(mix(hexc("2a1a4a"), hexc("6a2a6a"), y / height)))
    for i in range(9):
        a = i * math.pi * 2 / 9
        poly(d, star_points(width / 2 + math.cos(a) * 170, height / 2 + math.sin(a) * 100, 10, 4, 5),
             with_alpha(hexc("f0d070"), 180))
    font = ImageFont.truetype(FONT_BOLD, 40)
    small = ImageFont.truetype(FONT_BOLD, 18)
    for text, f, y in (("YOUR AD HERE", font, 100), ("a local stand-in: no network", small, 160)):
        box = d.textbbox((0, 0), text, font=f)
        d.text(((width - (box[2] - box[0])) / 2, y), text, font=f, fill=WHITE)
    return add_outline(img, INK)


def generate():
    sh = Sheet("UI", "PauseMenu", max_width=1024, kind="ui")
    C = (0.5, 0.5)
    for name, text, color in TITLES:
        sh.add_single("title_" + name, banner(text, color), C)
    for kind in ("jungle", "desert", "snow", "rest"):
        sh.add_single("ending_" + kind, vignette(kind), C)
    for state in ("normal", "pressed", "disabled"):
        sh.add_single("heal_" + state, heal_button(state), C)
    sh.add_single("placeholder_ad", placeholder_ad(), C)
    sh.save()
