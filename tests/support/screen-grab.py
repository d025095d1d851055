#!/usr/bin/env python3
# The screen as the host sees it, as a PNG: one GetImage of the root window
# of $PELTRA_SCREEN_DISPLAY, or of $DISPLAY without it (the X server's own
# picture of the screen, every window in it, composed by the desktop's
# compositing manager where it has one). On a Wayland desktop of
# tests/support/on-desktop.sh the client's display is the compositor's
# XWayland, whose root holds no picture; the compositor draws its output on
# the screen of PELTRA_SCREEN_DISPLAY.
#   screen-grab.py OUT.png
# Not `xwd -root`: on our virtual desktops it left out windows the screen
# showed (dialogs over the login and live windows came out missing on mutter
# and black on openbox while the X server's picture had them whole).
import ctypes, os, struct, sys, zlib
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
screen = os.environ.get("PELTRA_SCREEN_DISPLAY") or None
d = ctypes.c_void_p(x.XOpenDisplay(screen.encode() if screen else None))
if not d:
    sys.exit("screen-grab: cannot open display %s" % (screen or os.environ.get("DISPLAY", "")))
root = x.XDefaultRootWindow(d)
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]; x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
W = x.XDisplayWidth(d, 0); H = x.XDisplayHeight(d, 0)
img = x.XGetImage(d, root, 0, 0, W, H, 0xffffffff, 2).contents
bpl = img.bytes_per_line; step = img.bits_per_pixel // 8
buf = ctypes.string_at(img.data, bpl * H)
rows = []
for y in range(H):
    row = buf[y * bpl:y * bpl + W * step]
    rgb = bytearray(W * 3); rgb[0::3] = row[2::step]; rgb[1::3] = row[1::step]; rgb[2::3] = row[0::step]
    rows.append(b"\0" + bytes(rgb))
def chunk(k, b):
    return struct.pack(">I", len(b)) + k + b + struct.pack(">I", zlib.crc32(k + b) & 0xffffffff)
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(b"".join(rows), 3)) + chunk(b"IEND", b""))
