#!/usr/bin/env python3
"""Writes the animated waiting spinner ":/login_error.gif" (42 x 42, 8 frames).

Run by hand: python3 make_gif.py src/resources/widgets
"""
import math
import struct
import sys

SIZE = 42
FRAMES = 8


def lzw_encode(pixels, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code = end + 1
    code_size = min_code_size + 1
    out, bit_buf, bit_len = bytearray(), 0, 0

    def emit(code):
        nonlocal bit_buf, bit_len
        bit_buf |= code << bit_len
        bit_len += code_size
        while bit_len >= 8:
            out.append(bit_buf & 0xFF)
            bit_buf >>= 8
            bit_len -= 8

    emit(clear)
    w = b""
    for p in pixels:
        wc = w + bytes([p])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if next_code < 4096:
            table[wc] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            next_code = end + 1
            code_size = min_code_size + 1
        w = bytes([p])
    if w:
        emit(table[w])
    emit(end)
    if bit_len:
        out.append(bit_buf & 0xFF)
    return bytes(out)


def frame_pixels(frame):
    # palette: 0 transparent, 1..8 white with falling brightness
    pix = []
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
            r = math.hypot(dx, dy)
            value = 0
            if 12 <= r <= 19:
                angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
                seg = int(angle // 45)
                if (angle % 45) < 30:
                    value = 1 + (seg - frame) % FRAMES
            pix.append(value)
    return pix


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    palette = [(0, 0, 0)] + [(255 - i * 22, 255 - i * 22, 255 - i * 22) for i in range(8)]
    palette += [(0, 0, 0)] * (16 - len(palette))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0xF3, 0, 0)
    for c in palette:
        data += bytes(c)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in range(FRAMES):
        data += b"\x21\xF9\x04\x09" + struct.pack("<H", 10) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        data += b"\x04"
        encoded = lzw_encode(frame_pixels(f), 4)
        for i in range(0, len(encoded), 255):
            chunk = encoded[i:i + 255]
            data += bytes([len(chunk)]) + chunk
        data += b"\x00"
    data += b"\x3B"
    with open(root + "/login_error.gif", "wb") as fh:
        fh.write(data)


if __name__ == "__main__":
    main()
