#!/usr/bin/env python3
"""Writes q2tools_zh_CN.ts and q2tools_zh_TW.ts from catalogue.tsv.

catalogue.tsv is the one place where translations are edited. Columns (tab separated, first
line is the header): row, English, zh_CN, zh_TW, note. "row" is the catalogue row number,
"version" for the version text and "extra" for program texts without a row; it is only
informative. Cells may use the escapes \\n (line break), \\t (tab) and \\\\ (backslash).
A text that appears on several rows (for example "Name") is one message and must carry the
same translations on each of them.

    make_ts.py            regenerate both .ts files next to catalogue.tsv
    make_ts.py --check    only report whether the .ts files are up to date (exit 1 if not)
    make_ts.py --scan DIR...
                          list the texts that C++ sources under DIR pass to q2::Msg as
                          literals and that the table lacks (shown but not yet translated)
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
I18N_DIR = os.path.dirname(HERE)
TSV_PATH = os.path.join(I18N_DIR, "catalogue.tsv")
CONTEXT = "Q2"
LANGUAGES = (("zh_CN", 2, "q2tools_zh_CN.ts"), ("zh_TW", 3, "q2tools_zh_TW.ts"))
HEADER = ["row", "English", "zh_CN", "zh_TW", "note"]
# "&" followed by a letter or digit marks a keyboard accelerator; "&&" is a literal "&".
ACCELERATOR = re.compile(r"(?<!&)&(?!&)[0-9A-Za-z]")


class TableError(Exception):
    pass


def unescape(cell):
    out = []
    i = 0
    while i < len(cell):
        ch = cell[i]
        if ch == "\\" and i + 1 < len(cell):
            nxt = cell[i + 1]
            if nxt in "nt\\":
                out.append({"n": "\n", "t": "\t", "\\": "\\"}[nxt])
                i += 2
                continue
        out.append(ch)
        i += 1
    return "".join(out)


def read_table(path):
    """Returns the unique messages in first-appearance order: (english, zh_CN, zh_TW, note)."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].rstrip("\r").split("\t") != HEADER:
        raise TableError(f"{path}:1: header must be: " + "\t".join(HEADER))
    messages = {}
    order = []
    errors = []
    for number, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != len(HEADER):
            errors.append(f"{path}:{number}: {len(cells)} columns, expected {len(HEADER)}")
            continue
        row, english, zh_cn, zh_tw, note = (unescape(c) for c in cells)
        where = f"{path}:{number} (row {row})"
        if not english or not zh_cn.strip() or not zh_tw.strip():
            errors.append(f"{where}: empty text")
            continue
        if ACCELERATOR.search(english):
            for lang, text in (("zh_CN", zh_cn), ("zh_TW", zh_tw)):
                if not ACCELERATOR.search(text):
                    errors.append(f"{where}: {lang} text lacks the accelerator of {english!r}")
        if english in messages:
            seen = messages[english]
            if (seen[1], seen[2]) != (zh_cn, zh_tw):
                errors.append(f"{where}: {english!r} is translated differently on an earlier row")
            if note and not seen[3]:
                messages[english] = (seen[0], seen[1], seen[2], note)
            continue
        messages[english] = (english, zh_cn, zh_tw, note)
        order.append(english)
    if errors:
        raise TableError("\n".join(errors))
    return [messages[e] for e in order]


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def render_ts(messages, language, column):
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!DOCTYPE TS>",
        f'<TS version="2.1" language="{language}" sourcelanguage="en">',
        "<context>",
        f"    <name>{CONTEXT}</name>",
    ]
    for message in messages:
        out.append("    <message>")
        out.append(f"        <source>{xml_text(message[0])}</source>")
        if message[3]:
            out.append(f"        <extracomment>{xml_text(message[3])}</extracomment>")
        out.append(f"        <translation>{xml_text(message[column - 1])}</translation>")
        out.append("    </message>")
    out += ["</context>", "</TS>", ""]
    return "\n".join(out)


LITERALS = r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)'
# q2::Msg("...") and the "Q2" context spelled out; adjacent literals are joined as C++ does.
USES = [
    re.compile(r"\bMsg\s*\(\s*" + LITERALS + r"\)"),
    re.compile(r'\b(?:QT_TRANSLATE_NOOP|translate)\s*\(\s*"Q2"\s*,\s*' + LITERALS + r"[,)]"),
]
C_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\", "?": "?"}


def c_literals(text):
    out = []
    for body in re.findall(r'"((?:[^"\\]|\\.)*)"', text):
        out.append(re.sub(r"\\(.)", lambda m: C_ESCAPES.get(m.group(1), m.group(0)), body))
    return "".join(out)


def scan(messages, folders):
    """Lists texts that the C++ sources pass to q2::Msg (or name in the "Q2" context) as
    literals and that the table lacks. Texts built at run time cannot be found this way."""
    known = {m[0] for m in messages}
    missing = {}
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    source = f.read()
                for pattern in USES:
                    for match in pattern.finditer(source):
                        text = c_literals(match.group(1))
                        if text not in known:
                            line = source.count("\n", 0, match.start()) + 1
                            missing.setdefault(text, f"{path}:{line}")
    for text, where in sorted(missing.items()):
        print(f"{where}: {text!r}")
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--scan", nargs="+", metavar="DIR")
    args = parser.parse_args()
    try:
        messages = read_table(TSV_PATH)
        if args.scan:
            return scan(messages, args.scan)
        stale = []
        for language, column, name in LANGUAGES:
            path = os.path.join(I18N_DIR, name)
            text = render_ts(messages, language, column)
            current = None
            if os.path.exists(path):
                with open(path, encoding="utf-8", newline="") as f:
                    current = f.read()
            if current == text:
                continue
            if args.check:
                stale.append(name)
            else:
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
                print(f"wrote {name}: {len(messages)} messages")
        if stale:
            print("out of date (run tools/make_ts.py): " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    except TableError as error:
        print(error, file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
