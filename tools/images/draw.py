#!/usr/bin/env python3
"""Draws the game's flat pictures into content/images.

    python3 tools/images/draw.py          writes every picture
    python3 tools/images/draw.py --check  exits 1 naming each picture that differs from what is committed

Every picture is drawn from a few shapes (discs, rings, boxes, polygons) with four samples a pixel for
soft edges, and written as an 8-bit RGBA PNG with zlib and struct only, so a redraw gives the same
bytes. To add a picture, add a function below and a line to PICTURES; the file is named after the
asset in lower case with underscores (images/avatar_hunter.png for "Avatar Hunter").
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "images")

SUBSAMPLES = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]


class Picture:
    """An RGBA canvas in 0..1 floats; shapes are drawn over what is there, y down."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def shape(self, inside, color, box=None):
        """Covers every pixel whose samples fall `inside(x, y)` (in 0..1 of the picture's width)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1) + 1), min(self.height, int(y1) + 1)
        s = float(self.width)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for dx, dy in SUBSAMPLES if inside((x + dx) / s, (y + dy) / s))
                if hits:
                    self.blend(x, y, color, hits / len(SUBSAMPLES))

    def blend(self, x, y, color, cover):
        p = self.px[y * self.width + x]
        a = color[3] * cover
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (color[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    # Shapes in units of the picture's width (0..1 across; down to height/width).
    def disc(self, cx, cy, r, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color, self._box(cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r_in, r_out, color):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return r_in * r_in <= d <= r_out * r_out
        self.shape(inside, color, self._box(cx - r_out, cy - r_out, cx + r_out, cy + r_out))

    def rect(self, x0, y0, x1, y1, color):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, color, self._box(x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color,
                   self._box(cx - rx, cy - ry, cx + rx, cy + ry))

    def poly(self, points, color):
        def inside(x, y):
            odd = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(inside, color, self._box(min(xs), min(ys), max(xs), max(ys)))

    def _box(self, x0, y0, x1, y1):
        s = self.width
        return (x0 * s - 1, y0 * s - 1, x1 * s + 1, y1 * s + 1)

    def png(self):
        rows = []
        for y in range(self.height):
            row = bytearray(b"\x00")
            for p in self.px[y * self.width:(y + 1) * self.width]:
                row += bytes(max(0, min(255, round(c * 255))) for c in p)
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def rgb(hex_colour, a=1.0):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (a,)


BLACK, WHITE = rgb("#000000"), rgb("#ffffff")
GOLD, GOLD_DARK = rgb("#ffd633"), rgb("#c08a10")
GUNMETAL = rgb("#2e3236")

# --- Coins, locks, stars ----------------------------------------------------------------------------


def coin(size=64):
    p = Picture(size, size)
    p.disc(0.5, 0.5, 0.46, GOLD_DARK)
    p.disc(0.5, 0.5, 0.38, GOLD)
    p.ring(0.5, 0.5, 0.30, 0.34, GOLD_DARK)
    p.rect(0.44, 0.28, 0.56, 0.72, GOLD_DARK)  # the coin's stamp, a plain bar
    return p


def stars(size=96):
    p = Picture(size, size // 3)
    for i in range(3):
        cx = (i + 0.5) / 3
        pts = []
        for k in range(10):
            r = 0.14 if k % 2 == 0 else 0.06
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((cx + r * math.cos(a), 0.165 + r * math.sin(a)))
        p.poly(pts, GOLD)
    return p


def lock(size=64):
    p = Picture(size, size)
    p.ring(0.5, 0.42, 0.13, 0.21, rgb("#d0d4d8"))
    p.rect(0.22, 0.42, 0.78, 0.88, rgb("#d0d4d8"))
    p.disc(0.5, 0.6, 0.07, rgb("#30343a"))
    p.rect(0.47, 0.6, 0.53, 0.76, rgb("#30343a"))
    return p


def glow(size=64):
    p = Picture(size, size)
    for i in range(8):
        p.disc(0.5, 0.5, 0.5 - i * 0.05, rgb("#fff2a0", 0.12))
    return p


def sound(on, size=64):
    p = Picture(size, size)
    p.rect(0.18, 0.38, 0.34, 0.62, WHITE)
    p.poly([(0.32, 0.38), (0.54, 0.18), (0.54, 0.82), (0.32, 0.62)], WHITE)
    if on:
        for r_in, r_out in ((0.16, 0.21), (0.28, 0.33)):  # sound waves right of the cone
            p.shape(lambda x, y, a=r_in, b=r_out: x > 0.58 and a * a <= (x - 0.5) ** 2 + (y - 0.5) ** 2 <= b * b,
                    WHITE)
    else:
        p.poly([(0.62, 0.34), (0.67, 0.29), (0.88, 0.66), (0.83, 0.71)], rgb("#e04030"))
        p.poly([(0.83, 0.29), (0.88, 0.34), (0.67, 0.71), (0.62, 0.66)], rgb("#e04030"))
    return p


def pause(size=64):
    p = Picture(size, size)
    p.rect(0.28, 0.2, 0.42, 0.8, WHITE)
    p.rect(0.58, 0.2, 0.72, 0.8, WHITE)
    return p


# --- Aiming --------------------------------------------------------------------------------------------


def crosshair(size=64):
    p = Picture(size, size)
    for c in (BLACK, WHITE):
        w = 0.035 if c is WHITE else 0.06
        p.rect(0.5 - w / 2, 0.1, 0.5 + w / 2, 0.38, c)
        p.rect(0.5 - w / 2, 0.62, 0.5 + w / 2, 0.9, c)
        p.rect(0.1, 0.5 - w / 2, 0.38, 0.5 + w / 2, c)
        p.rect(0.62, 0.5 - w / 2, 0.9, 0.5 + w / 2, c)
    return p


def pointer(way, size=64):
    """The tutorial's arrow: gold with a dark edge, pointing right, down or up at a control."""
    shape = [(0.1, 0.38), (0.52, 0.38), (0.52, 0.16), (0.92, 0.5), (0.52, 0.84), (0.52, 0.62), (0.1, 0.62)]
    turn = {"Right": lambda x, y: (x, y), "Down": lambda x, y: (1 - y, x), "Up": lambda x, y: (y, 1 - x)}[way]
    points = [turn(x, y) for x, y in shape]
    p = Picture(size, size)
    p.poly([(0.5 + (x - 0.5) * 1.12, 0.5 + (y - 0.5) * 1.12) for x, y in points], rgb("#2a1a08"))
    p.poly(points, rgb("#ffd633"))
    return p


def night_vision(size=96):
    """Night-vision goggles seen from the front: two tubes on a bridge, their lenses glowing green."""
    p = Picture(size, size)
    p.rect(0.2, 0.34, 0.8, 0.52, GUNMETAL)  # the bridge and the head strap's mount
    p.rect(0.44, 0.22, 0.56, 0.36, GUNMETAL)
    for cx in (0.3, 0.7):
        p.disc(cx, 0.55, 0.21, WHITE)
        p.disc(cx, 0.55, 0.18, GUNMETAL)
        p.disc(cx, 0.55, 0.13, rgb("#3dff6a"))
        p.disc(cx - 0.04, 0.51, 0.04, rgb("#d8ffe0"))  # a glint on the glass
    return p


def scope_reticle(size=256):
    """The view through the scope: black outside the lens, a black ring, fine cross hairs, clear glass."""
    p = Picture(size, size)
    p.shape(lambda x, y: (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.47 ** 2, BLACK)
    p.ring(0.5, 0.5, 0.44, 0.475, BLACK)
    p.rect(0.497, 0.03, 0.503, 0.97, BLACK)
    p.rect(0.03, 0.497, 0.97, 0.503, BLACK)
    # Thicker posts toward the rim lead the eye to the centre.
    p.rect(0.49, 0.03, 0.51, 0.3, BLACK)
    p.rect(0.49, 0.7, 0.51, 0.97, BLACK)
    p.rect(0.03, 0.49, 0.3, 0.51, BLACK)
    p.rect(0.7, 0.49, 0.97, 0.51, BLACK)
    return p


# --- Avatars: a face or an animal head per avatar, in its colours ------------------------------------


def avatar(kind, back, size):
    p = Picture(size, size)
    p.disc(0.5, 0.5, 0.49, rgb(back))
    SKIN = rgb("#e8b98a")
    if kind == "Hunter":  # a hunter's face under a brimmed cap
        p.ellipse(0.5, 0.95, 0.36, 0.3, rgb("#5a7a3a"))
        p.ellipse(0.5, 0.52, 0.2, 0.24, SKIN)
        p.rect(0.22, 0.3, 0.78, 0.36, rgb("#d06a1a"))
        p.ellipse(0.5, 0.3, 0.2, 0.12, rgb("#e07a2a"))
        p.disc(0.43, 0.52, 0.025, BLACK)
        p.disc(0.57, 0.52, 0.025, BLACK)
    elif kind == "Ranger":  # a ranger's wide hat
        p.ellipse(0.5, 0.95, 0.36, 0.3, rgb("#6a5030"))
        p.ellipse(0.5, 0.55, 0.2, 0.23, rgb("#c99a70"))
        p.ellipse(0.5, 0.36, 0.34, 0.06, rgb("#8a6a3a"))
        p.poly([(0.34, 0.36), (0.4, 0.16), (0.6, 0.16), (0.66, 0.36)], rgb("#8a6a3a"))
        p.disc(0.43, 0.55, 0.025, BLACK)
        p.disc(0.57, 0.55, 0.025, BLACK)
    elif kind == "Tracker":  # a wolf's head
        grey = rgb("#9aa0a8")
        p.poly([(0.25, 0.2), (0.38, 0.38), (0.28, 0.45)], grey)
        p.poly([(0.75, 0.2), (0.62, 0.38), (0.72, 0.45)], grey)
        p.ellipse(0.5, 0.52, 0.25, 0.22, grey)
        p.poly([(0.36, 0.58), (0.64, 0.58), (0.5, 0.86)], rgb("#d8dce0"))
        p.disc(0.5, 0.8, 0.04, BLACK)
        p.disc(0.41, 0.48, 0.03, BLACK)
        p.disc(0.59, 0.48, 0.03, BLACK)
    elif kind == "Scout":  # a fox's head
        red = rgb("#e07020")
        p.poly([(0.22, 0.18), (0.4, 0.36), (0.26, 0.46)], red)
        p.poly([(0.78, 0.18), (0.6, 0.36), (0.74, 0.46)], red)
        p.poly([(0.22, 0.4), (0.78, 0.4), (0.5, 0.85)], red)
        p.poly([(0.3, 0.55), (0.5, 0.55), (0.5, 0.85)], WHITE)
        p.poly([(0.7, 0.55), (0.5, 0.55), (0.5, 0.85)], WHITE)
        p.disc(0.5, 0.83, 0.035, BLACK)
        p.disc(0.4, 0.5, 0.03, BLACK)
        p.disc(0.6, 0.5, 0.03, BLACK)
    elif kind == "Trapper":  # a bear's head
        brown = rgb("#7a4a26")
        p.disc(0.3, 0.3, 0.1, brown)
        p.disc(0.7, 0.3, 0.1, brown)
        p.disc(0.5, 0.55, 0.28, brown)
        p.ellipse(0.5, 0.66, 0.12, 0.09, rgb("#c8966a"))
        p.disc(0.5, 0.62, 0.04, BLACK)
        p.disc(0.4, 0.48, 0.03, BLACK)
        p.disc(0.6, 0.48, 0.03, BLACK)
    else:  # Warden: a stag's head with antlers
        tan = rgb("#b07a40")
        antler = rgb("#f0e0c0")
        for s in (-1, 1):
            p.poly([(0.5 + s * 0.1, 0.34), (0.5 + s * 0.3, 0.1), (0.5 + s * 0.33, 0.12), (0.5 + s * 0.14, 0.38)], antler)
            p.poly([(0.5 + s * 0.2, 0.23), (0.5 + s * 0.12, 0.08), (0.5 + s * 0.15, 0.07), (0.5 + s * 0.23, 0.2)], antler)
        p.ellipse(0.5, 0.5, 0.17, 0.2, tan)
        p.ellipse(0.5, 0.72, 0.1, 0.14, tan)
        p.disc(0.5, 0.83, 0.04, BLACK)
        p.disc(0.42, 0.48, 0.03, BLACK)
        p.disc(0.58, 0.48, 0.03, BLACK)
    return p


AVATARS = [("Hunter", "#2f6a4a"), ("Ranger", "#4a6a8a"), ("Tracker", "#3a3f5a"),
           ("Scout", "#2a5a3a"), ("Trapper", "#6a8a4a"), ("Warden", "#5a3a5a")]

# --- Guns: a side silhouette per gun type, in the colour of a skin -----------------------------------

GUN_SHAPES = {
    # Boxes and polygons in a 2:1 frame (units of the width), muzzle to the right.
    "MP5": [("rect", 0.2, 0.18, 0.72, 0.3), ("rect", 0.72, 0.21, 0.9, 0.25), ("poly", [(0.44, 0.3), (0.5, 0.3), (0.52, 0.44), (0.46, 0.44)]),
            ("poly", [(0.28, 0.3), (0.35, 0.3), (0.33, 0.42), (0.26, 0.42)]), ("rect", 0.08, 0.2, 0.2, 0.24)],
    "Shotgun": [("rect", 0.3, 0.2, 0.62, 0.28), ("rect", 0.62, 0.2, 0.95, 0.24), ("rect", 0.55, 0.25, 0.85, 0.29),
                ("poly", [(0.05, 0.22), (0.3, 0.2), (0.3, 0.3), (0.08, 0.36)]), ("rect", 0.36, 0.28, 0.4, 0.36)],
    "Ak_47": [("rect", 0.26, 0.18, 0.68, 0.27), ("rect", 0.68, 0.2, 0.95, 0.23), ("poly", [(0.5, 0.27), (0.57, 0.27), (0.64, 0.44), (0.58, 0.46)]),
              ("poly", [(0.32, 0.27), (0.38, 0.27), (0.36, 0.4), (0.3, 0.4)]), ("poly", [(0.05, 0.2), (0.26, 0.19), (0.26, 0.27), (0.06, 0.34)])],
    "AWP": [("rect", 0.22, 0.2, 0.62, 0.28), ("rect", 0.62, 0.215, 0.97, 0.245), ("rect", 0.34, 0.1, 0.58, 0.16),
            ("rect", 0.4, 0.16, 0.44, 0.2), ("poly", [(0.03, 0.2), (0.22, 0.2), (0.22, 0.3), (0.06, 0.36)]), ("rect", 0.3, 0.28, 0.34, 0.38)],
}
SKINS = ["#2e3236", "#4a5a2e", "#c8b48a", "#3a4a6a", "#b08a20"]  # steel, olive, desert, navy, gold


def gun(kind, colour, size=128):
    p = Picture(size, size // 2)
    for shape in GUN_SHAPES[kind]:
        if shape[0] == "rect":
            p.rect(*shape[1:], rgb(colour))
        else:
            p.poly(shape[1], rgb(colour))
    return p


def skin(kind, level, size=64):
    """A gun's skin: its colour as a swatch, with stripes that grow with its level."""
    p = Picture(size, size, rgb(SKINS[level]))
    for i in range(level):
        y = 0.15 + i * 0.2
        p.poly([(0, y), (1, y - 0.3), (1, y - 0.22), (0, y + 0.08)], rgb("#ffffff", 0.18))
    return p


def pack(kind, size=96):
    """A gun pack's icon: the gun on a crate-coloured tile; "All" shows two crossed, "Unlocked" a tick."""
    p = Picture(size, size)
    p.rect(0.04, 0.04, 0.96, 0.96, rgb("#6a4a2a"))
    p.rect(0.1, 0.1, 0.9, 0.9, rgb("#8a6236"))
    if kind == "Unlocked":
        p.poly([(0.22, 0.52), (0.32, 0.42), (0.44, 0.56), (0.7, 0.28), (0.8, 0.38), (0.44, 0.76)], rgb("#60d060"))
        return p
    guns = ["MP5", "Shotgun", "Ak_47", "AWP"] if kind == "All" else [kind]
    for i, g in enumerate(guns):
        y_off = 0.22 + (0.15 * i if kind == "All" else 0.16)
        for shape in GUN_SHAPES[g]:
            if shape[0] == "rect":
                x0, y0, x1, y1 = shape[1:]
                p.rect(0.1 + x0 * 0.8, y_off + y0 * 0.8 - 0.12, 0.1 + x1 * 0.8, y_off + y1 * 0.8 - 0.12, GUNMETAL)
            else:
                p.poly([(0.1 + x * 0.8, y_off + y * 0.8 - 0.12) for x, y in shape[1]], GUNMETAL)
    return p


def daily(kind, size=96):
    """A daily reward: a pack of a gun, or a stack of coins."""
    if kind != "Coins":
        p = pack(kind, size)
        p.rect(0.1, 0.78, 0.9, 0.9, GOLD)  # a ribbon that marks it as a gift
        return p
    p = Picture(size, size)
    for i, (cx, cy) in enumerate([(0.35, 0.62), (0.65, 0.62), (0.5, 0.38)]):
        p.disc(cx, cy, 0.22, GOLD_DARK)
        p.disc(cx, cy, 0.18, GOLD)
        p.rect(cx - 0.03, cy - 0.1, cx + 0.03, cy + 0.1, GOLD_DARK)
    return p


def bullet(size=64):
    p = Picture(size, size)
    p.rect(0.3, 0.42, 0.62, 0.58, rgb("#c08a30"))
    p.ellipse(0.62, 0.5, 0.16, 0.08, rgb("#b0b4b8"))
    p.rect(0.26, 0.4, 0.3, 0.6, rgb("#a07020"))
    return p


# --- Backgrounds: small, stretched over the screen ----------------------------------------------------


def background(top, bottom, hills, w=96, h=54):
    p = Picture(w, h)
    t, b = rgb(top), rgb(bottom)
    for y in range(h):
        f = y / (h - 1)
        c = tuple(t[i] + (b[i] - t[i]) * f for i in range(3)) + (1.0,)
        for x in range(w):
            p.px[y * w + x] = list(c)
    p.ellipse(0.25, 0.62, 0.45, 0.14, rgb(hills))
    p.ellipse(0.8, 0.6, 0.4, 0.12, rgb(hills, 0.8))
    return p


def sprite_file(name):
    return name.lower().replace(" ", "_") + ".png"


def pictures():
    out = {"Coin": coin(), "Level Stars": stars(), "Level Lock": lock(), "Level Glow": glow(),
           "Menu Sound On": sound(True), "Menu Sound Off": sound(False), "Pause": pause(),
           "Crosshair": crosshair(), "Scope Reticle": scope_reticle(), "Night Vision": night_vision(), "Loading Bullet": bullet()}
    for way in ("Right", "Down", "Up"):
        out[f"Pointer {way}"] = pointer(way)
    for name, back in AVATARS:
        out[f"Avatar {name}"] = avatar(name, back, 128)
        out[f"Avatar {name} Icon"] = avatar(name, back, 48)
    for kind in GUN_SHAPES:
        for level in range(5):
            out[f"{kind} {level}"] = skin(kind, level)
        out[f"Gun {kind}"] = gun(kind, SKINS[0])
    for name, kind in [("Pack MP5", "MP5"), ("Pack SG", "Shotgun"), ("Pack AR", "Ak_47"), ("Pack Sniper", "AWP"),
                       ("Pack All", "All"), ("Pack Unlocked", "Unlocked")]:
        out[name] = pack(kind)
    for name, kind in [("Daily MP5 Pack", "MP5"), ("Daily Shotgun Pack", "Shotgun"), ("Daily AK 47 Pack", "Ak_47"),
                       ("Daily Sniper Pack", "AWP"), ("Daily Coins", "Coins")]:
        out[name] = daily(kind)
    for name, top, bottom, hills in [("Menu Background", "#20402a", "#0c1a10", "#16301c"),
                                     ("Start Background", "#28502e", "#0e2012", "#1a3a20"),
                                     ("Loading Background", "#1a2a3a", "#0a1018", "#142232"),
                                     ("Levels Background", "#3a5a2a", "#142010", "#2a4a1e"),
                                     ("Shop Background", "#3a2a1a", "#140e08", "#2a1e12")]:
        out[name] = background(top, bottom, hills)
    return out


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, picture in sorted(pictures().items()):
        path = os.path.join(OUT, sprite_file(name))
        data = picture.png()
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for path in stale:
        print(f"{os.path.relpath(path, ROOT)} differs from what tools/images/draw.py draws; run it again")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
