#!/usr/bin/env python3
"""Makes the sample word list tools/sample/words.tsv from the Albanian ("sq")
translation catalogs that Debian packages install under
/usr/share/locale/sq/LC_MESSAGES/.

Each catalog gives English source strings (msgid) with their Albanian
translations (msgstr). Only clean words and short phrases are kept: no format
specifiers, no markup, no context or plural entries, one to four words made of
letters, blanks, apostrophes and hyphens, at most 50 characters on either side.
Keyboard accelerators ("_" and "&") and a trailing colon, ellipsis or full stop
are removed first.

The output is sorted and the same for the same catalogs: English<TAB>Albanian,
UTF-8, one pair a line. Python 3 standard library only.

    python3 tools/make_sample_data.py [--locale-dir DIR] [--output FILE]
"""

import argparse
import os
import re
import struct
import sys
import unicodedata

# Catalogs in the order they are read; when two catalogs give the same English
# word, the first one read wins. Names (countries, languages, currencies,
# scripts) come first, then interface words. Each entry: catalog file name,
# Debian package that ships it, and whether its strings are proper names.
CATALOGS = [
    ("iso_3166-1.mo", "iso-codes", True),
    ("iso_3166-3.mo", "iso-codes", True),
    ("iso_639-2.mo", "iso-codes", True),
    ("iso_639-3.mo", "iso-codes", True),
    ("iso_639-5.mo", "iso-codes", True),
    ("iso_4217.mo", "iso-codes", True),
    ("iso_15924.mo", "iso-codes", True),
    ("glib20.mo", "libglib2.0-data", False),
    ("gtk20.mo", "libgtk2.0-common", False),
    ("gtk20-properties.mo", "libgtk2.0-common", False),
    ("xkeyboard-config.mo", "xkb-data", False),
    ("shared-mime-info.mo", "shared-mime-info", False),
    ("PackageKit.mo", "packagekit", False),
    ("Linux-PAM.mo", "libpam-runtime", False),
    ("shadow.mo", "login", False),
    ("xdg-user-dirs.mo", "xdg-user-dirs", False),
    ("gdk-pixbuf.mo", "libgdk-pixbuf2.0-common", False),
    ("gstreamer-1.0.mo", "libgstreamer1.0-0", False),
    ("at-spi2-core.mo", "at-spi2-common", False),
    ("software-properties.mo", "software-properties-common", False),
    ("python-apt.mo", "python-apt-common", False),
]

MAX_CHARS = 50
MAX_WORDS = 4
MO_MAGIC = 0x950412DE


def read_mo(path):
    """Returns the (msgid, msgstr) pairs of a GNU .mo file, as stored."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        raise ValueError(f"{path}: too short for a message catalog")
    for endian in ("<", ">"):
        if struct.unpack(endian + "I", data[:4])[0] == MO_MAGIC:
            break
    else:
        raise ValueError(f"{path}: not a GNU message catalog")
    _revision, count, originals, translations = struct.unpack(endian + "4I", data[4:20])

    def string_at(table, index):
        length, offset = struct.unpack(endian + "2I", data[table + 8 * index:table + 8 * index + 8])
        if offset + length > len(data):
            raise ValueError(f"{path}: string {index} runs past the end of the file")
        return data[offset:offset + length].decode("utf-8")

    return [(string_at(originals, i), string_at(translations, i)) for i in range(count)]


# A printf or Python format, a brace placeholder, or a shell-style variable.
FORMAT_RE = re.compile(r"%|\{[^}]*\}|\$\{?\w")
MARKUP_RE = re.compile(r"<[^>]*>|&[#\w]+;")
TRAILING_RE = re.compile(r"(?:\s*(?::|\.\.\.|\u2026|\.))+$")
ACCELERATOR_RE = re.compile(r"[_&](?=\w)")


def clean(text):
    """The text as a dictionary word or phrase, or None when it is not one."""
    if not text or FORMAT_RE.search(text) or MARKUP_RE.search(text):
        return None
    text = ACCELERATOR_RE.sub("", text)
    text = text.replace("\u2019", "'")
    text = TRAILING_RE.sub("", text)
    text = " ".join(text.split())
    if not text or len(text) > MAX_CHARS or len(text.split(" ")) > MAX_WORDS:
        return None
    for ch in text:
        if ch in " '-":
            continue
        # Latin letters only: the dictionary's fonts and search rules are made for them.
        if not ch.isalpha() or "LATIN" not in unicodedata.name(ch, ""):
            return None
    if not text[0].isalpha() or not text[-1].isalpha():
        return None
    return text


def pairs_of(entries, names):
    """The clean (English, Albanian) pairs of one catalog, in msgid order.

    Fuzzy entries never reach a compiled catalog (msgfmt leaves them out);
    an empty translation is dropped by clean()."""
    out = []
    for msgid, msgstr in sorted(entries):
        # The header, context entries ("ctxt\x04id") and plural entries ("one\0many").
        if not msgid or "\x04" in msgid or "\0" in msgid or "\0" in msgstr:
            continue
        english = clean(msgid)
        albanian = clean(msgstr)
        if english is None or albanian is None:
            continue
        # An untranslated string is no dictionary entry, unless it is a name
        # that both languages write alike ("Angola").
        if english.casefold() == albanian.casefold() and not names:
            continue
        out.append((english, albanian))
    return out


def sort_key(pair):
    english, albanian = pair
    return (english.casefold(), english, albanian.casefold(), albanian)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--locale-dir", default="/usr/share/locale/sq/LC_MESSAGES")
    parser.add_argument("--output", default=os.path.join(here, "sample", "words.tsv"))
    args = parser.parse_args(argv)

    seen = set()
    kept = []
    per_package = {}
    for catalog, package, names in CATALOGS:
        path = os.path.join(args.locale_dir, catalog)
        if not os.path.exists(path):
            print(f"skipped {catalog}: not installed", file=sys.stderr)
            continue
        added = 0
        for english, albanian in pairs_of(read_mo(path), names):
            key = english.casefold()
            if key in seen:
                continue
            seen.add(key)
            kept.append((english, albanian))
            added += 1
        per_package[package] = per_package.get(package, 0) + added
        print(f"{catalog:24} {package:28} {added:5}", file=sys.stderr)

    kept.sort(key=sort_key)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        for english, albanian in kept:
            f.write(f"{english}\t{albanian}\n")

    for package, added in sorted(per_package.items(), key=lambda item: (-item[1], item[0])):
        print(f"{package:28} {added:5}")
    print(f"{len(kept)} pairs written to {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
