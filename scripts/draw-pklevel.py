#!/usr/bin/env python3
# Draws the skin's PK tier pictures: ui/pklevel/<n>.png (tier shield),
# ui/pklevel/bg/bg<n>.png (strip behind it) and ui/pklevel/top/top<n>.png.
import struct, zlib, os, sys, math

def png(path, w, h, pix):
    raw = b''.join(b'\x00' + bytes(sum((pix(x, y) for x in range(w)), ())) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(data)

TIERS = {1: (0xC0, 0x7A, 0x45), 2: (0xA8, 0xB4, 0xC8), 3: (0xFF, 0xC8, 0x4A),
         4: (0x9B, 0x5C, 0xFF), 5: (0xFF, 0x4C, 0x88), 6: (0x16, 0x93, 0xFF)}

def mix(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)

def shield(c):
    n = 44
    def pix(x, y):
        u, v = (x + 0.5) / n, (y + 0.5) / n
        half = 0.40 if v < 0.55 else 0.40 * max(0.0, (1 - v) / 0.45)
        if v < 0.06 or abs(u - 0.5) > half:
            return (0, 0, 0, 0)
        edge = abs(u - 0.5) > half - 0.07 or v < 0.12
        d = math.hypot(u - 0.5, v - 0.45)
        if d < 0.13:
            return (255, 255, 255, 255)
        return mix(c, 0.7) + (255,) if edge else mix(c, 1.15 - 0.4 * v) + (255,)
    return pix

def strip(c):
    w, h = 112, 28
    def pix(x, y):
        r = h / 2
        cx = min(max(x + 0.5, r), w - r)
        if math.hypot(x + 0.5 - cx, y + 0.5 - r) > r:
            return (0, 0, 0, 0)
        return mix(c, 0.6 + 0.5 * x / w) + (220,)
    return pix

def top(rank):
    c = {1: (0xFF, 0xC8, 0x4A), 2: (0xC8, 0xD0, 0xDC), 3: (0xD0, 0x8A, 0x55)}[rank]
    w, h = 128, 40
    def pix(x, y):
        if y < 4 or y >= h - 4:
            return (0, 0, 0, 0)
        # a ribbon with notched ends and one bar per place
        notch = abs(y - h / 2) * 0.5
        if x < 10 - notch or x > w - 10 + notch:
            return (0, 0, 0, 0)
        bars = [64 + 12 * (i - (rank - 1) / 2) for i in range(rank)]
        if 12 <= y <= h - 12 and any(abs(x - b) < 3 for b in bars):
            return (255, 255, 255, 255)
        return mix(c, 1.1 - 0.3 * y / h) + (255,)
    return pix

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "ui")
for n, c in TIERS.items():
    png(f'{root}/pklevel/{n}.png', 44, 44, shield(c))
    png(f'{root}/pklevel/bg/bg{n}.png', 112, 28, strip(c))
for r in (1, 2, 3):
    png(f'{root}/pklevel/top/top{r}.png', 128, 40, top(r))
