#!/usr/bin/env python3
"""Builds the pets' letter packages from the readable stories in ENU/ and JPN/.

Each <kind>.txt holds one kind's letters in one language:

    # a comment
    sex I ぼく わたし          $I becomes the first word for a male pet, the second for a female
    === ordinary               the pieces of the story, in order
    ---
    &#Subject                  line 1: recipient mark and subject
    body lines...
    === special
    --- 1                      special letter 1 (numbers 1 to 10)
    ...

Inside any line, {his words|her words} picks by the pet's sex. Trailing blank lines of an
entry are dropped, and every entry gets the unused last line the program expects. Each
kind gives four packages (ordinary and special, male and female), named as the language
strings name them, written to OUT/Letters/<LANG>/.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGS = {"ENU": "cp1252", "JPN": "iso2022_jp"}
MARKS = {"ENU": ("&#", "&%"), "JPN": ("■", "●")}
# File stem per kind, then the span of deliveries the ordinary story is spread over.
KINDS = {
    "BEAR": ("Bear", 600), "KAME": ("Kame", 800), "RABI": ("Rabbit", 500),
    "CAT": ("Cat", 600), "MECA": ("Meca", 600), "HAM": ("Hamster", 450),
    "PENG": ("Penguin", 600), "DOGY": ("Dog", 700),
}
SPECIAL_NUMBERS = (1, 2, 7, 8, 9, 10)
SPECIAL_COUNT = 10
SEX_CHOICE = re.compile(r"\{([^{}|]*)\|([^{}|]*)\}")


class SourceError(Exception):
    pass


def parse(path):
    """The story file as {"ordinary": [lines...], "special": {k: lines}, "words": {...}}."""
    story = {"ordinary": [], "special": {}, "words": {}}
    section = None
    entry = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            where = f"{path}:{number}"
            if line.startswith("#"):
                continue
            if line.startswith("sex "):
                parts = line.split()
                if len(parts) != 4:
                    raise SourceError(f"{where}: sex NAME MALE FEMALE")
                story["words"][parts[1]] = (parts[2], parts[3])
                continue
            if line.startswith("==="):
                section = line[3:].strip()
                if section not in ("ordinary", "special"):
                    raise SourceError(f"{where}: unknown section {section!r}")
                entry = None
                continue
            if line.startswith("---"):
                if section is None:
                    raise SourceError(f"{where}: entry outside a section")
                entry = []
                if section == "ordinary":
                    story["ordinary"].append(entry)
                else:
                    k = int(line[3:].strip())
                    if not 1 <= k <= SPECIAL_COUNT or k in story["special"]:
                        raise SourceError(f"{where}: bad or repeated special number {k}")
                    story["special"][k] = entry
                continue
            if entry is None:
                if line.strip():
                    raise SourceError(f"{where}: text outside an entry")
                continue
            entry.append(line)
    return story


def for_sex(line, sex, words):
    line = SEX_CHOICE.sub(lambda m: m.group(1 + sex), line)
    for name, pair in words.items():
        line = line.replace("$" + name, pair[sex])
    if "{" in line or "}" in line or "$" in line:
        raise SourceError(f"unresolved sex choice in {line!r}")
    return line


def entry_bytes(lines, sex, words, lang, where):
    lines = [for_sex(l, sex, words) for l in lines]
    while lines and not lines[-1].strip():
        lines.pop()
    if not lines or not lines[0].startswith(MARKS[lang]):
        raise SourceError(f"{where}: line 1 must start with a recipient mark")
    encoded = []
    for line in lines:
        try:
            # One line at a time, so every line of ISO-2022-JP ends back in ASCII.
            encoded.append(line.encode(LANGS[lang]))
        except UnicodeEncodeError as e:
            raise SourceError(f"{where}: {e}: {line!r}")
    # The last line of an entry is never sent: an empty one closes every entry.
    return b"\r\n".join(encoded) + b"\r\n\r\n"


def write_package(mkutil, work, out, name, entries):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    files = []
    for i, data in enumerate(entries, 1):
        file = f"entry-{i:03d}.txt"
        with open(os.path.join(folder, file), "wb") as f:
            f.write(data)
        files.append(file)
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump({"kind": "letters", "packed": False, "entries": files}, f, indent=1)
    subprocess.run([mkutil, "pack", "letters", folder, os.path.join(out, name)], check=True)


def build(mkutil, out_root, work_root):
    for lang in LANGS:
        out = os.path.join(out_root, "Letters", lang)
        work = os.path.join(work_root, lang)
        os.makedirs(out, exist_ok=True)
        for kind, (stem, span) in KINDS.items():
            path = os.path.join(HERE, lang, kind.lower() + ".txt")
            story = parse(path)
            pieces = story["ordinary"]
            if not 1 <= len(pieces) <= span:
                raise SourceError(f"{path}: the story needs 1 to {span} pieces")
            missing = [k for k in SPECIAL_NUMBERS if k not in story["special"]]
            if missing:
                raise SourceError(f"{path}: special letters missing: {missing}")
            for sex, letter in ((0, "M"), (1, "F")):
                words = story["words"]
                ordinary = [entry_bytes(p, sex, words, lang, f"{path} piece {i}")
                            for i, p in enumerate(pieces, 1)]
                write_package(mkutil, work, out, f"{stem}Letters{letter}.lt", ordinary)
                # Numbers the program never asks for still need an entry to keep the
                # others at their places: a bare header.
                special = [entry_bytes(story["special"].get(k, [MARKS[lang][0]]), sex, words,
                                       lang, f"{path} special {k}")
                           for k in range(1, SPECIAL_COUNT + 1)]
                write_package(mkutil, work, out, f"{stem}Special{letter}.lt", special)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mkutil", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    try:
        build(args.mkutil, args.out, args.work)
    except SourceError as e:
        print(f"build_letters: {e}", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("letters\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
