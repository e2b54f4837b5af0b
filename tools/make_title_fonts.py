#!/usr/bin/env python3
"""Writes data/tmSrb.fon, the six proportional fonts of LOKR's title screen, from the
serif bold bitmap fonts of the X11 75-dpi font collection (Debian package xfonts-75dpi,
/usr/share/fonts/X11/75dpi/timB*-ISO8859-1.pcf.gz; see data/licenses/xfonts-serif.txt).

The PCF files are read here (python3 standard library only) and written in LOKR's own
font format, which data/FONTS.txt describes. Codes 32..126 are kept.

Usage: tools/make_title_fonts.py [output.fon]
Running it again with the same fonts writes the same bytes.
"""

import gzip
import os
import struct
import sys
import zlib

FONT_DIR = "/usr/share/fonts/X11/75dpi"
# Loaded fonts 1..6, smallest first; the title screen uses font 4 for its credits and
# menu lines and font 6 for the version line.
SOURCES = [
    ("timB08-ISO8859-1.pcf.gz", "Serif Bold 8"),
    ("timB10-ISO8859-1.pcf.gz", "Serif Bold 10"),
    ("timB12-ISO8859-1.pcf.gz", "Serif Bold 12"),
    ("timB14-ISO8859-1.pcf.gz", "Serif Bold 14"),
    ("timB18-ISO8859-1.pcf.gz", "Serif Bold 18"),
    ("timB24-ISO8859-1.pcf.gz", "Serif Bold 24"),
]
FIRST_CODE, LAST_CODE = 32, 126

MAGIC = b"LKFN"
VERSION = 1
FILE_HEADER = 16
DIRECTORY_ENTRY = 8
FONT_HEADER = 32
GLYPH_ENTRY = 6
NAME_BYTES = 24

# PCF table types and format bits.
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_BYTE_MSB = 1 << 2
PCF_BIT_MSB = 1 << 3
PCF_COMPRESSED_METRICS = 0x100


class Reader:
    """Integers of one PCF table in the byte order its format names."""

    def __init__(self, data, offset):
        self.data = data
        self.pos = offset
        (self.format,) = struct.unpack_from("<I", data, offset)
        self.pos += 4
        self.order = ">" if self.format & PCF_BYTE_MSB else "<"

    def get(self, code):
        (value,) = struct.unpack_from(self.order + code, self.data, self.pos)
        self.pos += struct.calcsize(code)
        return value


def read_pcf(path):
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x01fcp":
        sys.exit(f"{path}: not a PCF font")
    (count,) = struct.unpack_from("<I", data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
        tables[kind] = offset

    # Metrics: left bearing, right bearing, advance, ascent, descent per glyph.
    r = Reader(data, tables[PCF_METRICS])
    metrics = []
    if r.format & PCF_COMPRESSED_METRICS:
        for _ in range(r.get("H")):
            metrics.append(tuple(r.get("B") - 0x80 for _ in range(5)))
    else:
        for _ in range(r.get("I")):
            m = tuple(r.get("h") for _ in range(5))
            r.get("H")  # attributes
            metrics.append(m)

    # Bitmaps: rows padded to 1 << (format & 3) bytes.
    r = Reader(data, tables[PCF_BITMAPS])
    glyph_count = r.get("I")
    offsets = [r.get("I") for _ in range(glyph_count)]
    sizes = [r.get("I") for _ in range(4)]
    pad = 1 << (r.format & 3)
    unit = 1 << ((r.format >> 4) & 3)
    bits = data[r.pos:r.pos + sizes[r.format & 3]]
    bit_msb = bool(r.format & PCF_BIT_MSB)
    byte_msb = bool(r.format & PCF_BYTE_MSB)

    def row_bytes(raw):
        raw = bytearray(raw)
        if bit_msb != byte_msb and unit > 1:
            for i in range(0, len(raw), unit):
                raw[i:i + unit] = raw[i:i + unit][::-1]
        if not bit_msb:
            raw = bytearray(int(f"{b:08b}"[::-1], 2) for b in raw)
        return raw

    glyphs = []
    for index, (lsb, rsb, advance, ascent, descent) in enumerate(metrics):
        width = rsb - lsb
        stride = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for y in range(ascent + descent):
            start = offsets[index] + y * stride
            rows.append(row_bytes(bits[start:start + stride]))
        glyphs.append((lsb, width, advance, ascent, descent, rows))

    # Encodings: code -> glyph index.
    r = Reader(data, tables[PCF_BDF_ENCODINGS])
    min2, max2, min1, max1 = (r.get("h") for _ in range(4))
    r.get("h")  # default character
    encoding = {}
    for byte1 in range(min1, max1 + 1):
        for byte2 in range(min2, max2 + 1):
            index = r.get("H")
            if index != 0xFFFF:
                encoding[(byte1 << 8) | byte2] = index

    # Font ascent and descent from the accelerators.
    r = Reader(data, tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS)))
    r.pos += 8  # eight flag bytes
    font_ascent = r.get("i")
    font_descent = r.get("i")
    return glyphs, encoding, font_ascent, font_descent


def pixel(rows, x, y):
    return bool(rows[y][x // 8] & (0x80 >> (x % 8)))


def encode_font(path, name):
    glyphs, encoding, font_ascent, font_descent = read_pcf(path)
    # The line is tall enough for every kept glyph (some reach below the font's descent).
    for code in range(FIRST_CODE, LAST_CODE + 1):
        if code in encoding:
            _, _, _, ascent, descent, _ = glyphs[encoding[code]]
            font_ascent = max(font_ascent, ascent)
            font_descent = max(font_descent, descent)
    height = font_ascent + font_descent
    if not 1 <= height <= 64:
        sys.exit(f"{path}: height {height} out of range")
    entries, bitmap = [], bytearray()
    for code in range(FIRST_CODE, LAST_CODE + 1):
        if code not in encoding:
            entries.append(struct.pack("<BBbBH", 0, 0, 0, 0, 0))
            continue
        lsb, width, advance, ascent, descent, rows = glyphs[encoding[code]]
        if not (0 <= width <= 64 and -32 <= lsb <= 32 and 0 <= advance <= 255):
            sys.exit(f"{path}: glyph {code} has metrics out of range")
        stride = (width + 7) // 8
        offset = len(bitmap)
        # Every glyph has the font's full height; its rows sit at the baseline.
        for y in range(height):
            row = bytearray(stride)
            gy = y - (font_ascent - ascent)
            if 0 <= gy < ascent + descent:
                for x in range(width):
                    if pixel(rows, x, gy):
                        row[x // 8] |= 0x80 >> (x % 8)
            bitmap += row
        entries.append(struct.pack("<BBbBH", advance, width, lsb, 0, offset))
    if len(bitmap) > 0xFFFF:
        sys.exit(f"{path}: bitmap too large")
    header = struct.pack(f"<{NAME_BYTES}sBBBBHH", name.encode("ascii"), height, font_ascent,
                         FIRST_CODE, LAST_CODE, len(bitmap), 0)
    assert len(header) == FONT_HEADER
    return header + b"".join(entries) + bytes(bitmap)


def build():
    blocks = [encode_font(os.path.join(FONT_DIR, f), name) for f, name in SOURCES]
    offset = FILE_HEADER + DIRECTORY_ENTRY * len(blocks)
    directory = bytearray()
    for block in blocks:
        directory += struct.pack("<II", offset, len(block))
        offset += len(block)
    body = bytes(directory) + b"".join(blocks)
    length = FILE_HEADER + len(body)
    crc = zlib.crc32(body) & 0xFFFFFFFF
    return struct.pack("<4sHHII", MAGIC, VERSION, len(blocks), length, crc) + body


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "tmSrb.fon")
    data = build()
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
