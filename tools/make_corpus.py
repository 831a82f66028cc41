#!/usr/bin/env python3
"""Makes the corpus on which registration in batches is held against one file at a time.

  make_corpus.py OUTPUT_FOLDER

From freely licensed fonts that Debian packages (fonts-dejavu-core,
fonts-noto-core, fonts-noto-cjk, fonts-ipafont-gothic and -mincho, fonts-wine)
it makes a few hundred files of every kind a load meets:
  - copies given family names of their own in every language record, so that
    none is installed already: styles of one family, scripts of every kind,
    Japanese fonts with Japanese names, the Noto CJK collections with Japanese,
    Korean and Chinese names of their own for every face;
  - the same with names a face cannot hold (over 31 characters), with names
    for the Mac only, and with names in Shift-JIS, as older Japanese fonts
    store them;
  - duplicates of installed fonts, as they are;
  - vertical-only fonts: a family loaded without, then with the Japanese code page;
  - collections that share names, and collections of styles of one family;
  - names the font table reads otherwise than their bytes say, and families
    whose names differ only in case;
  - bitmap fonts, and malformed files.
Fonts a machine lacks are left out. The CJK fonts are cut to a few glyphs
first, so that the corpus stays small.
"""
import logging
import random
import struct
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._n_a_m_e import NameRecord
from fontTools.ttLib.ttCollection import TTCollection

DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
NOTO = Path("/usr/share/fonts/truetype/noto")
NOTO_CJK = Path("/usr/share/fonts/opentype/noto")
IPA = [Path("/usr/share/fonts/opentype/ipafont-gothic"), Path("/usr/share/fonts/opentype/ipafont-mincho")]
WINE_FONTS = Path("/usr/share/wine/fonts")
JAPANESE_CODE_PAGE_BIT = 17
GLYPHS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 あいうえおアイウエオ漢字日本語한국어中文"

ENGLISH, JAPANESE, KOREAN = 0x409, 0x411, 0x412
CHINESE = (0x804, 0x404, 0xC04)  # simplified, traditional, Hong Kong
LOCALIZED = {JAPANESE: "ミボラ", KOREAN: "미보라", 0x804: "米波拉", 0x404: "米波拉繁", 0xC04: "米波拉港"}


def existing(*paths):
    return [path for path in paths if path.exists()]


def cut(font):
    """A font cut down to the corpus' few glyphs, its names and code pages kept."""
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=GLYPHS)
    subsetter.subset(font)
    return font


def rename(font, family, style=None, languages=(ENGLISH,)):
    """Gives the font family names of its own in every language record it has,
    and in the languages asked for."""
    name = font["name"]
    present = {record.langID for record in name.names if record.platformID == 3}
    style = style or (name.getDebugName(2) or "Regular")
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            name.removeNames(nameID=record.nameID, platformID=record.platformID,
                             platEncID=record.platEncID, langID=record.langID)
    for language in sorted(present | set(languages) | {ENGLISH}):
        local = family if language == ENGLISH else f"{LOCALIZED.get(language, 'Mivora')} {family}"
        for name_id, text in ((1, local), (4, f"{local} {style}"), (3, f"{family};{style};corpus")):
            name.setName(text, name_id, 3, 1, language)
    name.setName(family.replace(" ", "") + "-" + style.replace(" ", ""), 6, 3, 1, ENGLISH)
    name.setName(family, 1, 1, 0, 0)
    return font


def with_japanese_code_page(font, on):
    os2 = font["OS/2"]
    if on:
        os2.ulCodePageRange1 |= 1 << JAPANESE_CODE_PAGE_BIT
    else:
        os2.ulCodePageRange1 &= ~(1 << JAPANESE_CODE_PAGE_BIT)
    return font


def main():
    logging.disable(logging.WARNING)  # the subsetter's word on every table it drops
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    made = 0

    def save(font, file_name):
        nonlocal made
        font.save(out / file_name)
        made += 1

    # Styles of one family and fonts of many scripts, each as a family of its own.
    for number, source in enumerate(existing(*(DEJAVU / f for f in (
            "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
            "DejaVuSans-BoldOblique.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
            "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf")))):
        family = f"Mivora Corpus DejaVu {source.stem.split('-')[0][6:] or 'Sans'}"
        for copy in range(3):
            save(rename(cut(TTFont(source)), f"{family} {copy}"), f"dejavu-{number}-{copy}.ttf")
    noto = sorted(NOTO.glob("NotoSans*-Regular.ttf"))[:60] + sorted(NOTO.glob("NotoSerif*-Regular.ttf"))[:20]
    for number, source in enumerate(noto):
        for copy in range(2):
            save(rename(cut(TTFont(source)), f"Mivora Corpus Noto {number:03d} {copy}"),
                 f"noto-{number:03d}-{copy}.ttf")
    styles = existing(*(NOTO / f for f in ("NotoSans-Regular.ttf", "NotoSans-Bold.ttf",
                                            "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf")))
    for source in styles:
        save(rename(cut(TTFont(source)), "Mivora Corpus Noto Styles"), f"noto-styles-{source.stem}.ttf")
    # Collections whose members are styles of one family: the first adds the
    # family, the second only styles of it.
    for half, members in (("a", styles[:2]), ("b", styles[2:])):
        collection = TTCollection()
        collection.fonts = [rename(cut(TTFont(source)), "Mivora Corpus Noto Style Pairs")
                            for source in members]
        if collection.fonts:
            collection.save(out / f"noto-style-pairs-{half}.ttc")
            made += 1

    # Japanese fonts with names in Japanese too, and in the code page of older fonts.
    ipa = [path for folder in IPA for path in sorted(folder.glob("*.ttf"))]
    for number, source in enumerate(ipa):
        for copy in range(6):
            font = rename(cut(TTFont(source)), f"Mivora Corpus IPA {number} {copy}",
                          languages=(ENGLISH, JAPANESE))
            save(font, f"ipa-{number}-{copy}.ttf")
        font = cut(TTFont(source))
        rename(font, f"Mivora Corpus IPA Old {number}")
        font["name"].setName(f"ミボラ 旧 {number}", 1, 3, 2, JAPANESE)
        font["name"].removeNames(nameID=1, platformID=3, platEncID=1, langID=JAPANESE)
        save(font, f"ipa-old-{number}.ttf")

    # The Noto CJK collections, every face with Japanese, Korean and Chinese names of its own.
    for number, source in enumerate(sorted(NOTO_CJK.glob("Noto*CJK*.ttc"))):
        faces = len(TTCollection(source).fonts)
        for copy in range(2):
            collection = TTCollection()
            collection.fonts = [
                rename(cut(TTFont(source, fontNumber=face, lazy=True)),
                       f"Mivora Corpus CJK {number} {copy} {face}",
                       languages=(ENGLISH, JAPANESE, KOREAN) + CHINESE)
                for face in range(faces)]
            collection.save(out / f"cjk-{number}-{copy}.ttc")
            made += 1

    # Names longer than a face holds, and names for the Mac only.
    if noto:
        for copy in range(4):
            long_family = f"Mivora Corpus Long Family Name Beyond Every Face {copy}"
            save(rename(cut(TTFont(noto[0])), long_family), f"long-{copy}.ttf")
            font = rename(cut(TTFont(noto[1])), f"Mivora Corpus Mac {copy}")
            font["name"].names = [record for record in font["name"].names
                                  if record.platformID == 1 or record.nameID not in (1, 4, 16)]
            save(font, f"mac-{copy}.ttf")

    # A family without, then with, the Japanese code page: the second adds a vertical face only.
    if ipa:
        for copy in range(3):
            family = f"Mivora Corpus Tate {copy}"
            save(with_japanese_code_page(rename(cut(TTFont(ipa[0])), family), False), f"tate-{copy}-a.ttf")
            save(with_japanese_code_page(rename(cut(TTFont(ipa[0])), family), True), f"tate-{copy}-b.ttf")

    # Collections that share names with each other.
    if len(noto) > 3:
        for first, second in (("Shared A", "Shared B"), ("Shared B", "Shared C")):
            collection = TTCollection()
            collection.fonts = [rename(cut(TTFont(noto[2])), f"Mivora Corpus {first}"),
                                rename(cut(TTFont(noto[3])), f"Mivora Corpus {second}")]
            collection.save(out / f"shared-{first[-1]}{second[-1]}.ttc")
            made += 1

    # Names the font table reads otherwise than their bytes say: a collection
    # one of whose faces names its family in Shift-JIS with a byte pair that
    # is no character (the table reads it leniently, as "・"), beside a file
    # whose English family is that lenient reading; and families whose names
    # differ only in case.
    if len(noto) > 5:
        collection = TTCollection()
        plain = rename(cut(TTFont(noto[4])), "Mivora Corpus Lenient Plain")
        lenient = rename(cut(TTFont(noto[5])), "Mivora Corpus Lenient Written")
        lenient["name"].names = [record for record in lenient["name"].names
                                 if not (record.nameID in (1, 4) and record.platformID == 3)]
        for name_id in (1, 4):
            record = NameRecord()
            record.platformID, record.platEncID, record.langID = 3, 2, JAPANESE
            record.nameID, record.string = name_id, b"Mivora Corpus Lenient \x85\x40"
            lenient["name"].names.append(record)
        collection.fonts = [plain, lenient]
        collection.save(out / "lenient-pair.ttc")
        made += 1
        shown = rename(cut(TTFont(noto[6])), "Mivora Corpus Lenient \u30fb")
        shown["name"].removeNames(platformID=1)  # Mac Roman has no "・"
        save(shown, "lenient-shown.ttf")
        for number, family in enumerate(("Mivora Corpus Case", "MIVORA CORPUS CASE",
                                         "mivora corpus case")):
            save(rename(cut(TTFont(noto[number])), family), f"case-{number}.ttf")

    # Duplicates of installed fonts, as they are, and bitmap fonts.
    for source in existing(DEJAVU / "DejaVuSans.ttf", DEJAVU / "DejaVuSerif.ttf",
                           *(noto[4:9] if len(noto) > 9 else [])):
        (out / f"as-is-{source.name}").write_bytes(source.read_bytes())
        made += 1
    for source in sorted(WINE_FONTS.glob("*.fon"))[:6]:
        (out / source.name).write_bytes(source.read_bytes())
        made += 1

    # Malformed files.
    randomness = random.Random(2026)
    whole = (out / "dejavu-0-0.ttf").read_bytes() if (out / "dejavu-0-0.ttf").exists() else b""
    (out / "bad-zero.ttf").write_bytes(b"")
    (out / "bad-truncated.ttf").write_bytes(whole[:1500])
    (out / "bad-random.ttf").write_bytes(randomness.randbytes(20000))
    (out / "bad-past-end.ttc").write_bytes(b"ttcf" + struct.pack(">HHII", 1, 0, 1, 0x7FFFFFF0))
    (out / "bad-at-itself.ttc").write_bytes(b"ttcf" + struct.pack(">HHII", 1, 0, 1, 0) + whole[16:300])
    made += 5
    print(f"{made} files in {out}")


if __name__ == "__main__":
    main()
