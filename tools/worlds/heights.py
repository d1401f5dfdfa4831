"""The two landscapes as height functions, and the 16-bit greyscale PNGs written from them.

The mission builder places every creature and start pose on the same heights that the PNG holds, so
what the player stands on, what the creatures walk on and what the bullets strike agree.
"""

import math
import struct
import zlib

SIZE = 1024.0        # metres along X and Z; the terrain object sits at (-SIZE/2, 0, -SIZE/2)
CELLS = 128          # 129 by 129 heights, 8 m apart
TOP = 60.0           # the height of white in the image


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def river_x(z):
    """The jungle river's middle runs north to south on the east side of the hunting plain."""
    return 360.0 + 25.0 * math.sin(z / 90.0)


def jungle(x, z):
    plain = 12.0 + 0.6 * math.sin(x / 95.0) * math.cos(z / 120.0)
    edge = max(abs(x), abs(z))
    hills = 30.0 * smoothstep(400.0, 500.0, edge) * (0.7 + 0.3 * math.sin(x / 40.0 + z / 55.0))
    # Knolls in the north-west, off the hunting lines.
    knoll = 9.0 * math.exp(-((x + 380) ** 2 + (z - 20) ** 2) / (2 * 30.0 ** 2))
    d = abs(x - river_x(z))
    bed = -5.0 * (1.0 - smoothstep(8.0, 22.0, d))
    return plain + hills + knoll + bed


LAKE = (330.0, -330.0, 80.0)  # the arctic lake's centre and radius


def arctic(x, z):
    plain = 14.0 + 0.5 * math.sin(x / 110.0 + 1.0) * math.cos(z / 130.0)
    edge = max(abs(x), abs(z))
    ridge = 35.0 * smoothstep(400.0, 500.0, edge) * (0.75 + 0.25 * math.cos(x / 37.0 - z / 61.0))
    lx, lz, lr = LAKE
    d = math.hypot(x - lx, z - lz)
    basin = -3.0 * (1.0 - smoothstep(lr - 10.0, lr + 15.0, d))
    return plain + ridge + basin


WATER_LEVEL = 9.5     # the river's surface
ICE_LEVEL = 11.4      # the frozen lake's surface


def grid(height):
    """Heights at the grid points, quantised as the PNG stores them (rows along Z)."""
    rows = []
    for r in range(CELLS + 1):
        z = -SIZE / 2 + r * SIZE / CELLS
        row = []
        for c in range(CELLS + 1):
            x = -SIZE / 2 + c * SIZE / CELLS
            v = round(max(0.0, min(TOP, height(x, z))) / TOP * 65535)
            row.append(v)
        rows.append(row)
    return rows


def sample(rows, x, z):
    """The height the terrain's triangles give at a point, near enough: bilinear on the grid."""
    fx = (x + SIZE / 2) / SIZE * CELLS
    fz = (z + SIZE / 2) / SIZE * CELLS
    c = min(CELLS - 1, max(0, int(fx)))
    r = min(CELLS - 1, max(0, int(fz)))
    tx, tz = fx - c, fz - r
    h00, h10 = rows[r][c], rows[r][c + 1]
    h01, h11 = rows[r + 1][c], rows[r + 1][c + 1]
    v = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz
    return v / 65535 * TOP


def write_png(path, rows):
    raw = b"".join(b"\x00" + b"".join(struct.pack(">H", v) for v in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    width, height = len(rows[0]), len(rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
