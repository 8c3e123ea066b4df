#!/usr/bin/env python3
"""The CJK face cut to the characters of the app's own texts (the text files and
the databases' texts), for the first screen in Chinese, Japanese or Korean; the
whole face follows after it for anything else (a typed message, a song's tags).

    subset-cjk.py FACE.ttc OUT.ttf RESOURCE_FOLDER
"""
import glob
import logging
import os
import sqlite3
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


def texts(folder):
    chars = set()
    for name in sorted(glob.glob(os.path.join(folder, "*.txt"))):
        with open(name, encoding="utf-8") as f:
            chars |= set(f.read())
    for name in sorted(glob.glob(os.path.join(folder, "*.sqlite"))):
        db = sqlite3.connect(f"file:{name}?mode=ro", uri=True)
        try:
            tables = [t for (t,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
            for table in tables:
                quoted = '"' + table.replace('"', '""') + '"'
                for row in db.execute(f"SELECT * FROM {quoted}"):
                    for value in row:
                        if isinstance(value, str):
                            chars |= set(value)
        finally:
            db.close()
    return chars


def main():
    # Tables it cannot cut (a font editor's timestamps) are dropped, as they should be.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    face_file, out, folder = sys.argv[1:]
    chars = texts(folder)
    if not chars:
        sys.exit(f"subset-cjk: no texts in {folder}")
    # The app opens the collection's first face only.
    font = TTCollection(face_file).fonts[0]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    # Written whole or not at all: a half-written face would be packaged.
    font.save(out + ".part")
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
