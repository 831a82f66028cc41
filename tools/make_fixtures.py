#!/usr/bin/env python3
"""Makes the small font files the tests use, from DejaVu Sans (and, for the
styles of a family, its Bold, Oblique and Bold Oblique beside it, and DejaVu
Sans Mono for a face of other outlines; Debian's Noto fonts for faces of one
script each).

Every file gets face names of its own, so that no font of the machine can be
taken for it.

  make_fixtures.py DEJAVU_SANS_TTF OUTPUT_FOLDER         the fonts of the tests
  make_fixtures.py DEJAVU_SANS_TTF OUTPUT_FOLDER --many N [FAMILY]
                                                           N fonts for benchmarks, named
                                                           FAMILY 00000 on ("Mivora Bench")
  make_fixtures.py DEJAVU_SANS_TTF OUTPUT_FOLDER --families N
                                                           N families of four style files
                                                           each, "Mivora Bench Family 00000"
                                                           on, named as a foundry names them
  make_fixtures.py DEJAVU_SANS_TTF OUTPUT_FOLDER --hostile malformed and outsized fonts
"""
import random
import struct
import sys
import zipfile
from pathlib import Path

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._n_a_m_e import NameRecord
from fontTools.ttLib.ttCollection import TTCollection

JAPANESE_CODE_PAGE_BIT = 17  # ulCodePageRange1: JIS/Japan (code page 932)
GLYPHS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-"


def make_font(source, family, japanese):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=GLYPHS)
    subsetter.subset(font)

    name = font["name"]
    postscript = family.replace(" ", "")
    for record in list(name.names):
        if record.nameID in (16, 17, 21, 22):  # typographic names would override the family
            name.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (2, "Book"), (3, f"{postscript};fixture"),
                          (4, family), (6, postscript)):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    if japanese:
        os2.ulCodePageRange1 |= 1 << JAPANESE_CODE_PAGE_BIT
    else:
        os2.ulCodePageRange1 &= ~(1 << JAPANESE_CODE_PAGE_BIT)
    return font


def make_symbol_font(source, family):
    """A symbol font, as pictograph fonts come: its characters in the private
    area at U+F020 on (what a symbol font's bytes 0x20 on map to), the symbol
    character set in OS/2, no Latin or Japanese text of its own."""
    font = make_font(source, family, False)
    cmap = font["cmap"]
    mapping = cmap.getBestCmap()
    symbols = {0xF000 + code: glyph for code, glyph in mapping.items() if 0x20 <= code <= 0xFF}
    table = next(table for table in cmap.tables if table.format == 4)
    table.platformID, table.platEncID = 3, 0
    table.cmap = symbols
    cmap.tables = [table]
    os2 = font["OS/2"]
    os2.ulCodePageRange1 = 1 << 31  # the symbol character set
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex, os2.usLastCharIndex = min(symbols), max(symbols)
    return font


NOTO = Path("/usr/share/fonts/truetype/noto")
SCRIPTS = (  # fixture, Noto font, the code points kept: one script's letters only
    ("script-thai.ttf", "NotoSansThai-Regular.ttf", range(0x0E01, 0x0E5C)),
    ("script-hebrew.ttf", "NotoSansHebrew-Regular.ttf", range(0x05D0, 0x05EB)),
    ("script-symbols.ttf", "NotoSansSymbols2-Regular.ttf", range(0x2190, 0x2C00)),
)


def make_script_faces(out):
    """Faces of one script each, from Debian's Noto fonts, with names of their
    own that they have no letters to draw: a row shows a sample in its script."""
    for file_name, source, kept in SCRIPTS:
        font = TTFont(NOTO / source)
        options = subset.Options()
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=list(kept))
        subsetter.subset(font)
        family = "Mivora Fixture " + file_name[len("script-"):-len(".ttf")].capitalize()
        name = font["name"]
        for record in list(name.names):
            if record.nameID in (1, 2, 3, 4, 6, 16, 17, 21, 22):
                name.removeNames(nameID=record.nameID)
        postscript = family.replace(" ", "")
        for name_id, text in ((1, family), (2, "Regular"), (3, f"{postscript};fixture"),
                              (4, family), (6, postscript)):
            name.setName(text, name_id, 3, 1, 0x409)
        font.save(out / file_name)


def make_lenient_pair(source, out):
    """Two files whose faces a reader of name tables could mix up: the first
    names its family in Shift-JIS with a byte pair that is no character, which
    the font table reads leniently (as "Mivora Lenient ・"), and in Mac Roman as
    something else; the second's English family is that lenient text, and its
    Japanese family, which a Japanese system shows, a name of its own."""
    lenient = make_font(source, "Mivora Fixture Lenient", False)
    name = lenient["name"]
    name.names = [record for record in name.names
                  if not (record.nameID in (1, 4) and record.platformID == 3)]
    for name_id in (1, 4):
        record = NameRecord()
        record.platformID, record.platEncID, record.langID, record.nameID = 3, 2, 0x411, name_id
        record.string = b"Mivora Lenient \x85\x40"
        name.names.append(record)
    lenient.save(out / "sjis-lenient.ttf")
    # The same with a German family of a font every machine here has installed
    # beside it, which the font table does not show for this file.
    lenient["name"].setName("DejaVu Sans", 1, 3, 1, 0x407)
    lenient.save(out / "sjis-lenient-german.ttf")

    shadow = make_font(source, "Mivora Fixture Shadow", False)
    name = shadow["name"]
    name.names = [record for record in name.names
                  if not (record.nameID in (1, 4) and record.platformID == 1)]
    name.setName("Mivora Lenient \u30fb", 1, 3, 1, 0x409)
    name.setName("ミボラ シャドウ", 1, 3, 1, 0x411)
    shadow.save(out / "sjis-shadow.ttf")


STYLES = (  # file suffix, style name, weight, italic, DejaVu Sans file of those outlines
    ("regular", "Regular", 400, False, "DejaVuSans.ttf"),
    ("bold", "Bold", 700, False, "DejaVuSans-Bold.ttf"),
    ("italic", "Italic", 400, True, "DejaVuSans-Oblique.ttf"),
    ("bolditalic", "Bold Italic", 700, True, "DejaVuSans-BoldOblique.ttf"),
)


def make_style(source, family, style, weight, italic, japanese):
    """One style of a family as a designer's family comes: the family name
    (ID 1) shared, the style (ID 2) and the full name (ID 4) its own, and the
    weight and slant in the OS/2 and head tables."""
    font = make_font(source, family, japanese)
    postscript = f"{family}-{style}".replace(" ", "")
    for name_id, text in ((2, style), (3, f"{postscript};fixture"), (4, f"{family} {style}"),
                          (6, postscript)):
        font["name"].setName(text, name_id, 3, 1, 0x409)
        font["name"].setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    bold = weight >= 700
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (1 if italic else 0) | (
        0b100000 if bold else 0) | (0b1000000 if not bold and not italic else 0)
    font["head"].macStyle = (1 if bold else 0) | (2 if italic else 0)
    font["post"].italicAngle = -11.0 if italic else 0.0
    return font


def make_styles(source, out):
    """A family in four style files, and one in two collections of two styles each."""
    folder = Path(source).parent
    for suffix, style, weight, italic, outlines in STYLES:
        make_style(folder / outlines, "Mivora Fixture Styles", style, weight, italic,
                   True).save(out / f"styles-{suffix}.ttf")
    # A Regular of no vertical writing beside a Bold of it: the Bold's only
    # new face name is its vertical one.
    for suffix, style, weight, italic, outlines in STYLES[:2]:
        make_style(folder / outlines, "Mivora Fixture Plainstyle", style, weight, italic,
                   suffix == "bold").save(out / f"plainstyle-{suffix}.ttf")
    for name, members in (("suite.ttc", STYLES[:2]), ("suite-italic.ttc", STYLES[2:])):
        collection = TTCollection()
        collection.fonts = [make_style(folder / outlines, "Mivora Fixture Suite", style, weight,
                                       italic, False)
                            for _, style, weight, italic, outlines in members]
        collection.save(out / name)


def make_cff_font(family):
    """A small OpenType font with PostScript outlines, drawn here: one triangle for A."""
    builder = FontBuilder(1000, isTTF=False)
    glyphs = [".notdef", "A", "space"]
    builder.setupGlyphOrder(glyphs)
    builder.setupCharacterMap({ord("A"): "A", ord(" "): "space"})
    outlines = {}
    for glyph in glyphs:
        pen = T2CharStringPen(600, None)
        if glyph != "space":
            pen.moveTo((50, 0))
            pen.lineTo((300, 700))
            pen.lineTo((550, 0))
            pen.closePath()
        outlines[glyph] = pen.getCharString()
    postscript = family.replace(" ", "")
    builder.setupCFF(postscript, {"FullName": family}, outlines, {})
    builder.setupHorizontalMetrics({glyph: (600, 50) for glyph in glyphs})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular",
                            "uniqueFontIdentifier": f"{postscript};fixture",
                            "fullName": family, "psName": postscript})
    builder.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    return builder.font


def make_many(source, out, count, prefix="Mivora Bench"):
    font = make_font(source, prefix, False)
    stem = prefix.split()[-1].lower()
    for number in range(count):
        family = f"{prefix} {number:05d}"
        for name_id in (1, 3, 4, 6):
            text = family.replace(" ", "") if name_id == 6 else family
            font["name"].setName(text, name_id, 3, 1, 0x409)
            font["name"].setName(text, name_id, 1, 0, 0)
        font.save(out / f"{stem}{number:05d}.ttf")


def make_families(source, out, count):
    """Families of four style files each, named FAMILY-Bold.ttf and so on, so
    that a folder's order brings a family's Bold before its Regular."""
    folder = Path(source).parent
    for _, style, weight, italic, outlines in STYLES:
        font = make_style(folder / outlines, "Mivora Bench Family", style, weight, italic, False)
        file_style = style.replace(" ", "")
        for number in range(count):
            family = f"Mivora Bench Family {number:05d}"
            postscript = f"{family}-{file_style}".replace(" ", "")
            for name_id, text in ((1, family), (3, f"{postscript};bench"),
                                  (4, f"{family} {style}"), (6, postscript)):
                font["name"].setName(text, name_id, 3, 1, 0x409)
                font["name"].setName(text, name_id, 1, 0, 0)
            font.save(out / f"family{number:05d}-{file_style}.ttf")


def collection_of(font_file, count, family_prefix):
    """A TTC of count faces that share every table but their names."""
    source = TTFont(font_file)
    tags = sorted(source.keys())
    tags = [tag for tag in tags if tag != "GlyphOrder"]
    shared = {tag: source.reader[tag] for tag in tags if tag != "name"}
    names = []
    table = source["name"]
    table.names = [record for record in table.names if record.nameID <= 6]  # no licence texts
    for number in range(count):
        family = f"{family_prefix} {number:04d}"
        for name_id in (1, 3, 4, 6):
            text = family.replace(" ", "") if name_id == 6 else family
            table.setName(text, name_id, 3, 1, 0x409)
            table.setName(text, name_id, 1, 0, 0)
        names.append(table.compile(source))
    directory_size = 12 + 16 * len(tags)
    header_size = 12 + 4 * count
    data = bytearray()
    shared_at = {}
    data_start = header_size + directory_size * count

    def pad(blob):
        return blob + b"\0" * (-len(blob) % 4)

    for tag, blob in shared.items():
        shared_at[tag] = (data_start + len(data), len(blob))
        data += pad(blob)
    name_at = []
    for blob in names:
        name_at.append((data_start + len(data), len(blob)))
        data += pad(blob)
    out = bytearray(b"ttcf" + struct.pack(">HHI", 1, 0, count))
    for number in range(count):
        out += struct.pack(">I", header_size + directory_size * number)
    entries = len(tags)
    search = 2 ** (entries.bit_length() - 1)
    for number in range(count):
        out += struct.pack(">IHHHH", 0x00010000, entries, search * 16,
                           entries.bit_length() - 1, entries * 16 - search * 16)
        for tag in tags:
            offset, length = name_at[number] if tag == "name" else shared_at[tag]
            out += struct.pack(">4sIII", tag.encode("latin-1"), 0, offset, length)
    return bytes(out + data)


def name_table(records, storage):
    """A name table of (platform, encoding, language, name ID, length, offset)
    records and the string storage they point into."""
    head = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    return head + b"".join(struct.pack(">6H", *record) for record in records) + storage


def bomb_storage():
    """One string as long as a record can name: a family name, then more."""
    text = "Mivora Hostile Bomb " + "b" * 40000
    return text.encode("utf-16-be")[:65535]


def tables_of(font_file):
    """The tables of a font but its name, as (tag, bytes)."""
    font = TTFont(font_file)
    return [(tag, font.reader[tag]) for tag in sorted(font.reader.keys()) if tag != "name"]


def sfnt_file(faces, blobs):
    """A font file (one face) or a collection of the faces, each a list of
    (tag, blob index, length or None) whose blobs are laid out once, shared."""
    count = len(faces)
    collection = count > 1
    header_size = 12 + 4 * count if collection else 0
    directories = [12 + 16 * len(face) for face in faces]
    data_start = header_size + sum(directories)
    at, data = [], bytearray()
    for blob in blobs:
        at.append(data_start + len(data))
        data += blob + b"\0" * (-len(blob) % 4)
    out = bytearray()
    if collection:
        out += b"ttcf" + struct.pack(">HHI", 1, 0, count)
        offset = header_size
        for size in directories:
            out += struct.pack(">I", offset)
            offset += size
    for face in faces:
        out += struct.pack(">IHHHH", 0x00010000, len(face), 16, 0, 0)
        for tag, blob, length in sorted(face):
            out += struct.pack(">4sIII", tag.encode("latin-1"), 0, at[blob],
                               len(blobs[blob]) if length is None else length)
    return bytes(out + data)


def make_name_bombs(base, out):
    """Small files whose name tables claim far more than the files hold."""
    tables = tables_of(base)
    storage = bomb_storage()
    family = (3, 1, 0x409, 1, len(storage), 0)
    # One name table of 5,460 family records, every one naming all of one string.
    bomb = name_table([family] * 5460, storage)
    blobs = [blob for _, blob in tables] + [bomb]
    face = [(tag, n, None) for n, (tag, _) in enumerate(tables)] + [("name", len(tables), None)]
    (out / "name-bomb.ttf").write_bytes(sfnt_file([face], blobs))
    # 10,000 faces naming that one table, each with a length one larger.
    faces = [[("head", 0, None), ("name", 1, len(bomb) + n)] for n in range(10000)]
    head = dict(tables)["head"]
    (out / "name-bomb-lengths.ttc").write_bytes(sfnt_file(faces, [head, bomb + b"\0" * 10000]))
    # 200 faces, each a name table of its own of 26 family records, all
    # naming one string that their tables share.
    per_face = 26
    table_size = 6 + 12 * per_face
    records = bytearray()
    for number in range(200):
        to_storage = table_size * (200 - number)
        records += struct.pack(">HHH", 0, per_face, to_storage)
        records += struct.pack(">6H", *family) * per_face
    shared = bytes(records) + storage
    faces = [[("head", 0, None), ("name", 1, None)] for _ in range(200)]
    whole = sfnt_file(faces, [head, shared])
    # Each face's name table starts at its own header inside the shared block.
    shared_at = whole.index(bytes(records[:6]))
    patched = bytearray(whole)
    for number, directory in enumerate(_directories(whole, 200)):
        name_record = directory + 12 + 16  # its second table record, "name"
        struct.pack_into(">II", patched, name_record + 8, shared_at + table_size * number,
                         len(shared) - table_size * number)
    (out / "name-bomb-faces.ttc").write_bytes(bytes(patched))


def make_odd_faces(source, out, randomness):
    """Fonts the table takes whose faces draw nothing a row could show: an
    ascent of zero, of the most its fields hold, or below zero; glyphs without
    outlines; glyph data of random bytes."""
    def with_ascent(family, ascent, win_ascent):
        font = make_font(source, family, False)
        font["hhea"].ascent = ascent
        font["OS/2"].sTypoAscender = ascent
        font["OS/2"].usWinAscent = win_ascent
        return font

    with_ascent("Mivora Hostile Ascent Zero", 0, 0).save(out / "ascent-zero.ttf")
    with_ascent("Mivora Hostile Ascent Huge", 32767, 65535).save(out / "ascent-huge.ttf")
    with_ascent("Mivora Hostile Ascent Below", -1500, 0).save(out / "ascent-below.ttf")
    empty = make_font(source, "Mivora Hostile No Ink", False)
    glyphs = empty["glyf"]
    for glyph in glyphs.keys():
        glyphs[glyph] = type(glyphs[glyph])()  # no contours
    empty.save(out / "no-ink.ttf")
    broken = make_font(source, "Mivora Hostile Broken Glyphs", False)
    broken.save(out / "broken-glyphs.ttf")
    data = bytearray((out / "broken-glyphs.ttf").read_bytes())
    tables = TTFont(out / "broken-glyphs.ttf").reader.tables
    glyf = tables["glyf"]
    data[glyf.offset:glyf.offset + glyf.length] = randomness.randbytes(glyf.length)
    (out / "broken-glyphs.ttf").write_bytes(bytes(data))


def _directories(collection, count):
    return [struct.unpack_from(">I", collection, 12 + 4 * n)[0] for n in range(count)]


def make_hostile(source, out):
    """Files that look like fonts and are not, or are fonts of unusual size."""
    out.mkdir(parents=True, exist_ok=True)
    good = make_font(source, "Mivora Hostile Base", False)
    good.save(out / "base.ttf")
    whole = (out / "base.ttf").read_bytes()
    randomness = random.Random(1729)
    (out / "zero.ttf").write_bytes(b"")
    (out / "truncated.ttf").write_bytes(whole[:2000])
    for extension in ("ttf", "ttc", "fon"):
        (out / f"random.{extension}").write_bytes(randomness.randbytes(40000))
    (out / "past-end.ttc").write_bytes(b"ttcf" + struct.pack(">HHII", 1, 0, 1, 0x7FFFFFF0))
    (out / "at-itself.ttc").write_bytes(b"ttcf" + struct.pack(">HHII", 1, 0, 1, 0) + whole[16:200])
    (out / "faces-2000.ttc").write_bytes(collection_of(out / "base.ttf", 2000, "Mivora Many"))
    # As large as a name table's 16-bit offsets allow.
    huge = make_font(source, "Mivora Hostile Huge Name " + "x" * 1000, False)
    for number in range(1000):
        huge["name"].setName(f"extra name {number}", 256 + number, 3, 1, 0x409)
    huge.save(out / "huge-name.ttf")
    make_name_bombs(out / "base.ttf", out)
    make_odd_faces(source, out, randomness)
    (out / "x.ttf").mkdir(exist_ok=True)
    (out / "base.ttf").unlink()


def main():
    source, out = sys.argv[1], Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    if len(sys.argv) in (5, 6) and sys.argv[3] == "--many":
        make_many(source, out, int(sys.argv[4]), *sys.argv[5:])
        return
    if len(sys.argv) == 5 and sys.argv[3] == "--families":
        make_families(source, out, int(sys.argv[4]))
        return
    if len(sys.argv) == 4 and sys.argv[3] == "--hostile":
        make_hostile(source, out)
        return
    singles = {
        "one.ttf": ("Mivora Fixture One", False),
        "two.ttf": ("Mivora Fixture Two", False),
        "jp.ttf": ("Mivora Fixture JP", True),
        # The same face name without and with the Japanese code page: loaded in
        # this order, the second adds only its vertical face.
        "tate-plain.ttf": ("Mivora Fixture Tate", False),
        "tate-jp.ttf": ("Mivora Fixture Tate", True),
        # More than the 31 characters a face name holds.
        "long-name.ttf": ("Mivora Fixture Name Longer Than A Face Holds", False),
    }
    for file_name, (family, japanese) in singles.items():
        make_font(source, family, japanese).save(out / file_name)

    collection = TTCollection()
    collection.fonts = [make_font(source, f"Mivora Fixture Trio {letter}", True)
                        for letter in "ABC"]
    collection.save(out / "trio.ttc")

    # One face name in two files of other outlines: what draws it tells which file does.
    folder = Path(source).parent
    make_font(source, "Mivora Fixture Twin", False).save(out / "twin-sans.ttf")
    make_font(folder / "DejaVuSansMono.ttf", "Mivora Fixture Twin", False).save(
        out / "twin-mono.ttf")

    make_lenient_pair(source, out)
    make_script_faces(out)
    make_symbol_font(source, "Mivora Fixture Symbol").save(out / "symbol.ttf")
    make_styles(source, out)
    make_cff_font("Mivora Fixture Open").save(out / "open.otf")
    pair = TTCollection()
    pair.fonts = [make_cff_font(f"Mivora Fixture Open Pair {letter}") for letter in "AB"]
    pair.save(out / "pair.otc")

    (out / "not-a-font.ttf").write_text("This text file only carries a font's extension.\n")

    # Archives as users get them, stored without compression for the tests' decompressor.
    make_font(source, "Mivora Fixture Zipped", False).save(out / "zipped.ttf")
    make_font(source, "Mivora Fixture Zipped Deep", False).save(out / "zipped-deep.ttf")
    with zipfile.ZipFile(out / "sample.zip", "w", zipfile.ZIP_STORED) as archive:
        archive.write(out / "zipped.ttf", "zipped.ttf")
        archive.write(out / "zipped-deep.ttf", "sub/zipped-deep.ttf")
        archive.writestr("readme.txt", "Fonts for the tests.\n")
        archive.writestr("inner.zip", b"PK\x05\x06" + bytes(18))  # an empty archive inside


if __name__ == "__main__":
    main()
