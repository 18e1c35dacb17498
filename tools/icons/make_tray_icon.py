# Draws the tray icon (a green disc with a white bolt) into a Windows icon file with 16, 32 and 48 pixel images.
import struct, sys

BOLT = [(0.58, 0.10), (0.26, 0.56), (0.48, 0.56), (0.40, 0.90), (0.74, 0.42), (0.52, 0.42), (0.62, 0.10)]

def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]; xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit

def pixel(size, px, py):
    # 4x4 supersampling for smooth edges
    disc = bolt = 0
    for sy in range(4):
        for sx in range(4):
            x = (px + (sx + 0.5) / 4) / size
            y = (py + (sy + 0.5) / 4) / size
            if (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.48 ** 2:
                disc += 1
                if inside(BOLT, x, y):
                    bolt += 1
    alpha = disc * 255 // 16
    if disc == 0:
        return (0, 0, 0, 0)
    w = bolt / disc
    r = int(0x00 * (1 - w) + 255 * w); g = int(0xB2 * (1 - w) + 255 * w); b = int(0x6B * (1 - w) + 255 * w)
    return (b, g, r, alpha)

def dib(size):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for py in reversed(range(size)):
        rows += b''.join(bytes(pixel(size, px, py)) for px in range(size))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + b'\0' * mask_row * size

sizes = [16, 32, 48]
images = [dib(s) for s in sizes]
out = struct.pack('<HHH', 0, 1, len(sizes))
offset = 6 + 16 * len(sizes)
for s, img in zip(sizes, images):
    out += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(img), offset)
    offset += len(img)
out += b''.join(images)
open(sys.argv[1], 'wb').write(out)
