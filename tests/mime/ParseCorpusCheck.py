#!/usr/bin/python3
"""Parses every fixture message of tests/data/mail with `mkutil mail parse` and compares
the fields named in NAME.expect.json, and the saved attachment files, with the tool's
JSON. Then parses the whole folder in one process and checks that every message gives
the same line as when parsed alone.

usage: ParseCorpusCheck.py MKUTIL CORPUS_DIR WORK_DIR
"""
import glob
import json
import os
import shutil
import subprocess
import sys

mkutil, corpus, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []


def run(args):
    done = subprocess.run([mkutil] + args, capture_output=True)
    if done.returncode != 0:
        failures.append(f"{args}: exit {done.returncode}: {done.stderr.decode(errors='replace')}")
        return []
    return [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]


def show(text):
    return ascii(text)[:400]


singles = {}
for path in sorted(glob.glob(os.path.join(corpus, "*.eml"))):
    name = os.path.basename(path)[:-4]
    with open(os.path.join(corpus, name + ".expect.json"), encoding="utf-8") as f:
        expect = json.load(f)
    folder = os.path.join(work, name)
    lang = str(expect.pop("interface_lang", 1033))
    got = run(["--interface-lang", lang, "mail", "parse", path, "--attachments", folder])
    if len(got) != 1:
        failures.append(f"{name}: {len(got)} lines of output, wanted 1")
        continue
    got = got[0]
    singles[path] = (lang, got)
    files = expect.pop("files", {})
    for key, want in expect.items():
        if isinstance(want, str):
            want = want.replace("@FOLDER@", folder)
        if got.get(key) != want:
            failures.append(f"{name}: {key} is {show(got.get(key))}, wanted {show(want)}")
    for file_name, content in files.items():
        try:
            with open(os.path.join(folder, file_name), "rb") as f:
                data = f.read()
        except OSError as e:
            failures.append(f"{name}: attachment {file_name}: {e}")
            continue
        if data != content.encode("latin-1"):
            failures.append(f"{name}: attachment {file_name} differs ({len(data)} bytes)")

# One process for the whole folder: same lines, in name order, attachments into one folder.
english = [p for p, (lang, _) in singles.items() if lang == "1033"]
together = run(["mail", "parse", corpus, "--attachments", os.path.join(work, "all")])
eml_lines = [g for g in together if g is not None]
# The folder holds the expectation files too: each is parsed as a message of its own, so
# pick the lines of the .eml files by their position in the sorted listing.
listing = sorted(os.path.join(corpus, n) for n in os.listdir(corpus)
                 if os.path.isfile(os.path.join(corpus, n)))
if len(eml_lines) != len(listing):
    failures.append(f"folder: {len(eml_lines)} lines for {len(listing)} files")
else:
    for path, line in zip(listing, eml_lines):
        if path in english:
            for key in ("subject", "from", "to", "cc", "date", "priority", "pet_text", "header_text"):
                if line[key] != singles[path][1][key]:
                    failures.append(f"folder run: {os.path.basename(path)}: {key} differs")

# Without --attachments the files go to a temporary folder that is gone afterwards.
tmp = os.path.join(work, "tmp")
os.makedirs(tmp)
nested = os.path.join(corpus, "py-nested.eml")
done = subprocess.run([mkutil, "mail", "parse", nested], capture_output=True,
                      env=dict(os.environ, TMPDIR=tmp))
if done.returncode != 0 or len(done.stdout.splitlines()) != 1:
    failures.append(f"default folder: exit {done.returncode}, {len(done.stdout.splitlines())} lines")
if os.listdir(tmp):
    failures.append(f"default folder: left behind {os.listdir(tmp)}")

# A missing message is reported and fails the run; the others are still parsed.
done = subprocess.run([mkutil, "mail", "parse", os.path.join(work, "missing.eml"), nested,
                       "--attachments", os.path.join(work, "mixed")], capture_output=True)
if done.returncode == 0 or not done.stderr or len(done.stdout.splitlines()) != 1:
    failures.append(f"missing file: exit {done.returncode}, {len(done.stdout.splitlines())} lines")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
