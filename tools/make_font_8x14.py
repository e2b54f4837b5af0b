#!/usr/bin/env python3
"""Writes src/platform/font_8x14_data.cpp, the 8x14 code page 437 font of the graphics
text cells, from the Terminus Font console fonts (SIL Open Font License 1.1) that the
Debian package console-setup-linux installs in /usr/share/consolefonts.

Each code 0..255 is mapped to its Unicode character (the control codes 1..31 and 127 to
their usual pictures) and looked up in the fonts' Unicode tables, the first font first.

Usage: tools/make_font_8x14.py [output.cpp]   (python3, standard library only)
Running it again with the same fonts writes the same bytes.
"""

import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
# FullGreek has the double box-drawing lines and the pictures of the control codes (the
# smaller fonts stand in single lines and arrows for them); Uni2 adds the few Latin
# letters FullGreek leaves out.
SOURCES = ["FullGreek-Terminus14.psf.gz", "Uni2-Terminus14.psf.gz"]
HEIGHT = 14

# Pictures of the control codes 0..31 (0 is blank).
CONTROL_PICTURES = [
    None, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
# Close stand-ins tried when a font lacks the usual character.
ALTERNATES = {
    0x25BA: [0x25B6],  # black right-pointing pointer -> triangle
    0x25C4: [0x25C0],  # black left-pointing pointer -> triangle
}


def unicode_of(code):
    if code < 32:
        return CONTROL_PICTURES[code]
    if code == 127:
        return 0x2302  # house
    return ord(bytes([code]).decode("cp437"))


def load_psf(path):
    """Glyphs (lists of row bytes) and the Unicode table {code point: glyph index}."""
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":  # PSF version 1: always 8 pixels wide
        mode, size = data[2], data[3]
        count = 512 if mode & 1 else 256
        if size != HEIGHT or not mode & 2:
            sys.exit(f"{path}: not an 8x{HEIGHT} font with a Unicode table")
        glyphs = [list(data[4 + i * size:4 + (i + 1) * size]) for i in range(count)]
        pos = 4 + count * size
        table = {}
        for index in range(count):
            in_sequences = False
            while True:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    break
                if u == 0xFFFE:
                    in_sequences = True  # combining sequences follow; not needed here
                elif not in_sequences:
                    table.setdefault(u, index)
        return glyphs, table
    if data[:4] == b"\x72\xb5\x4a\x86":  # PSF version 2
        _, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data, 0)
        if height != HEIGHT or width != 8 or size != HEIGHT or not flags & 1:
            sys.exit(f"{path}: not an 8x{HEIGHT} font with a Unicode table")
        glyphs = [list(data[header + i * size:header + (i + 1) * size]) for i in range(count)]
        pos = header + count * size
        table = {}
        index, in_sequences, text = 0, False, bytearray()
        while pos < len(data) and index < count:
            b = data[pos]
            pos += 1
            if b in (0xFE, 0xFF):
                if text and not in_sequences:
                    for ch in text.decode("utf-8"):
                        table.setdefault(ord(ch), index)
                text = bytearray()
                if b == 0xFF:
                    index, in_sequences = index + 1, False
                else:
                    in_sequences = True
            elif not in_sequences:
                text.append(b)
        return glyphs, table
    sys.exit(f"{path}: not a PSF font")


def build_table():
    fonts = [load_psf(os.path.join(FONT_DIR, name)) for name in SOURCES]
    table, origin, missing, taken = [], [], [], {}
    for code in range(256):
        u = unicode_of(code)
        glyph, used = None, None
        if u is not None:
            for candidate in [u] + ALTERNATES.get(u, []):
                for name, (glyphs, uni) in zip(SOURCES, fonts):
                    if candidate in uni:
                        glyph, used = glyphs[uni[candidate]], candidate
                        # A glyph that serves two codes is a font's stand-in, not the
                        # character itself (the blanks 32 and 255 alike).
                        key = (name, uni[candidate])
                        if key in taken and code != 255:
                            sys.exit(f"codes {taken[key]} and {code} share a glyph of {name}")
                        taken[key] = code
                        break
                if glyph is not None:
                    break
            if glyph is None:
                missing.append(code)
        table.append(glyph or [0] * HEIGHT)
        origin.append(used)
    if missing:
        sys.exit(f"no glyph for codes {missing}")
    return table, origin


def write_cpp(table, origin, out):
    lines = [
        "// Generated by tools/make_font_8x14.py from the Terminus Font console fonts",
        f"// {', '.join(SOURCES)} (SIL Open Font License 1.1, see",
        "// data/licenses/Terminus-OFL.txt). Do not edit; run the script again instead.",
        "// One glyph of 14 rows per code page 437 code; the leftmost pixel is the most",
        "// significant bit.",
        '#include "platform/font_8x14.h"',
        "",
        "namespace lokr {",
        "",
        "// clang-format off",
        "const std::array<Glyph8x14, 256> kFont8x14 = {{",
    ]
    for code, (rows, u) in enumerate(zip(table, origin)):
        cells = ", ".join(f"0x{r:02X}" for r in rows)
        name = "blank" if u is None else f"U+{u:04X}"
        lines.append(f"    {{{cells}}},  // {code:3d} {name}")
    lines += ["}};", "// clang-format on", "", "}  // namespace lokr", ""]
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "src", "platform", "font_8x14_data.cpp")
    table, origin = build_table()
    write_cpp(table, origin, out)


if __name__ == "__main__":
    main()
