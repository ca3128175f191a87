#!/usr/bin/env python3
"""Mail through real servers: messages composed by mkutil go out through the SMTP server
with `mkutil smtp send`, come back from the POP3 server with `mkutil pop3 fetch`, and must
be filed exactly as the In-box files the sent messages themselves (header block, display
text, flags, attachments saved byte for byte, the pet in the guest queue).

usage: mail_servers_test.py MKUTIL ENVFILE WORKDIR  (ENVFILE written by mail_servers.sh)
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

MKUTIL, ENVFILE, WORKBASE = sys.argv[1:4]
if not os.path.exists(ENVFILE):
    print("mail servers not running; skipped")
    sys.exit(77)
env = dict(line.strip().split("=", 1) for line in open(ENVFILE) if "=" in line)
POP, SMTP = env["MK_POP3_PORT"], env["MK_SMTP_PORT"]
ADDRESS = env["MK_MAIL_USER"] + "@" + env["MK_MAIL_DOMAIN"]
os.makedirs(WORKBASE, exist_ok=True)
WORK = tempfile.mkdtemp(dir=WORKBASE)
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def run(*args, ok=True):
    p = subprocess.run([MKUTIL, *args], capture_output=True, timeout=120)
    if ok and p.returncode != 0:
        raise SystemExit(f"mkutil {' '.join(args)} failed: {p.stderr.decode(errors='replace')}")
    return p


def compose(name, language, fields):
    path = os.path.join(WORK, name + ".json")
    with open(path, "w") as f:
        json.dump({k: v.decode("latin-1") if isinstance(v, bytes) else v for k, v in fields.items()}, f)
    out = os.path.join(WORK, name + ".eml")
    run("--system-lang", str(language), "mail", "compose", path, out)
    return out


def to_wire(composed):
    """What the SMTP dialogue delivers: every line ended with CR LF, dot-stuffing removed."""
    lines = re.split(rb"\r\n|\r|\n", composed.split(b"\0")[0])
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join((l[1:] if l.startswith(b".") else l) + b"\r\n" for l in lines)


def send(*messages, ok=True):
    p = run("smtp", "send", "--server", "127.0.0.1", "--port", SMTP, "--from", "owner@mosskit.test",
            *messages, ok=ok)
    return p, json.loads(p.stdout)


def fetch(folder, *options, password_file=env["MK_MAIL_PASSWORD_FILE"], ok=True):
    p = run("pop3", "fetch", "--server", "127.0.0.1", "--port", POP, "--user", env["MK_MAIL_USER"],
            "--password-file", password_file, "--attachments", os.path.join(folder, "attach"),
            *options, folder, ok=ok)
    return p, json.loads(p.stdout)


# Server trace lines the delivery adds in front of the header block.
TRACE = re.compile(rb"^(Return-Path|X-Original-To|Delivered-To|Received):")


def filed(folder):
    """Entries of the In-box with their header block (trace lines left out) and display text."""
    drawer = os.path.join(folder, "In-box")
    listing = json.loads(run("drawer", "list", drawer, "In-box").stdout)
    data = open(os.path.join(drawer, "In-box.mkm"), "rb").read()
    out = []
    for i, e in enumerate(listing):
        header = data[e["start"]:e["body_start"]]
        lines = header.split(b"\r\n")
        kept, skipping = [], False
        for line in lines:
            if line[:1] in (b" ", b"\t") and skipping:
                continue
            skipping = bool(TRACE.match(line))
            if not skipping:
                kept.append(line)
        entry = {k: v for k, v in e.items() if k not in ("start", "body_start", "id")}
        entry["header"] = b"\r\n".join(kept)
        # The notice of a saved attachment names the folder it went to.
        entry["text"] = run("drawer", "show", drawer, "In-box", str(i)).stdout.replace(
            os.path.join(folder, "attach").encode(), b"ATTACHMENTS")
        out.append(entry)
    return out


def expected(name, messages):
    """What the In-box files for the messages as sent."""
    folder = os.path.join(WORK, name)
    os.makedirs(os.path.join(folder, "In-box"))
    wires = []
    for i, m in enumerate(messages):
        wire = os.path.join(WORK, f"{name}-{i}.wire")
        with open(wire, "wb") as f:
            f.write(to_wire(open(m, "rb").read()))
        wires.append(wire)
    run("drawer", "store-received", os.path.join(folder, "In-box"), "In-box", *wires,
        "--attachments", os.path.join(folder, "attach"))
    return folder


def same_folder_files(a, b):
    def files(root):
        found = {}
        for d, _, names in os.walk(root):
            for n in names:
                found[os.path.relpath(os.path.join(d, n), root)] = open(os.path.join(d, n), "rb").read()
        return found
    return files(a) == files(b), sorted(files(a)), sorted(files(b))


# Whatever an earlier test left in the mailbox goes first.
fetch(os.path.join(WORK, "leftovers"))

# The messages: plain, Japanese, carrying the pet, with attachments.
sjis = "こんにちは、ペットです。\r\n".encode("cp932")
binary = bytes(range(256)) * 40
attach1 = os.path.join(WORK, "all-bytes.bin")
open(attach1, "wb").write(binary)
attach2 = os.path.join(WORK, "notes.txt")
open(attach2, "wb").write(b"line one\r\n.line two\r\n" * 50)
run("pet", "new", "BEAR", os.path.join(WORK, "pet.mkc"))
run("pet", "encode", os.path.join(WORK, "pet.mkc"), os.path.join(WORK, "pet.txt"))
pet_text = open(os.path.join(WORK, "pet.txt"), "rb").read()
owner = b"owner@mosskit.test"
to = ("Test Box <" + ADDRESS + ">").encode()
plain = compose("plain", 1033, {"from_name": b"Owner", "from_address": owner, "to": to,
                                "cc": ADDRESS.encode() + b" (copy)", "subject": b"Plain mail",
                                "body": b"Hello,\r\n.a line with a dot\r\n..two dots\r\n.\r\nend\r\n"})
japanese = compose("japanese", 1041, {"from_address": owner, "to": ADDRESS.encode(),
                                      "subject": "日本語の件名".encode("cp932"),
                                      "body": b"\x1bF80" + sjis * 30})
pet = compose("pet", 1041, {"from_address": owner, "to": ADDRESS.encode(), "subject": b"pet",
                            "body": b"\x1bF80" + sjis, "carries_pet": True, "pet_text": pet_text,
                            "kind": 1})
attached = compose("attached", 1033, {"from_address": owner, "to": ADDRESS.encode(),
                                      "subject": b"files", "body": b"two files\r\n",
                                      "attachments": [attach1, attach2]})
sent = [plain, japanese, pet, attached]

_, summary = send(*sent)
check("smtp accepted", summary["accepted"], 4)
check("smtp result", summary["result"], "ok")

want = expected("want", sent)

# APOP, mail left on the server, unread only: everything the first time...
got1 = os.path.join(WORK, "got1")
_, first = fetch(got1, "--apop", "--leave", "--unread-only")
check("first fetch", (first["fetched"], first["guests"], first["result"]), (4, 1, "ok"))
check("last unique id kept", first["last_uid"] != "", True)
for i, (g, w) in enumerate(zip(filed(got1), filed(want))):
    for key in w:
        check(f"message {i} filed as sent: {key}", g.get(key), w[key])
check("messages filed", len(filed(got1)), len(filed(want)))
check("attachments byte for byte", same_folder_files(os.path.join(got1, "attach"),
                                                     os.path.join(want, "attach"))[0], True)
check("an attachment saved", any(open(os.path.join(d, n), "rb").read() == binary
                                 for d, _, ns in os.walk(os.path.join(got1, "attach")) for n in ns),
      True)
check("pet flag", [e["pet"] for e in filed(got1)], [0, 0, 1, 0])

# ...nothing the second time, and only what is new after that.
_, again = fetch(got1, "--apop", "--leave", "--unread-only")
check("second fetch", (again["fetched"], again["last_uid"]), (0, first["last_uid"]))
send(plain)
_, newer = fetch(got1, "--apop", "--leave", "--unread-only")
check("only the new mail", newer["fetched"], 1)
check("last unique id moves", newer["last_uid"] != first["last_uid"], True)

# USER/PASS, all mail, deleted after fetching: five, then an empty mailbox.
got2 = os.path.join(WORK, "got2")
_, all_mail = fetch(got2)
check("fetch and delete", all_mail["fetched"], 5)
_, empty = fetch(got2)
check("mailbox emptied", empty["fetched"], 0)

# Failures exit non-zero and carry the server's reply.
bad = os.path.join(WORK, "wrong-password")
open(bad, "w").write("not the password\n")
p, refused = fetch(os.path.join(WORK, "got3"), "--apop", password_file=bad, ok=False)
check("wrong password exit", p.returncode != 0, True)
check("wrong password reply", refused["result"].startswith("login refused: -ERR"), True)
stranger = compose("stranger", 1033, {"from_address": owner, "to": b"nobody@mosskit.test",
                                      "subject": b"x", "body": b"x\r\n"})
p, rejected = send(stranger, ok=False)
check("unknown recipient exit", p.returncode != 0, True)
check("unknown recipient reply", rejected["last_reply"][:1], "5")

if failures:
    print("\n".join(failures))
    sys.exit(1)
shutil.rmtree(WORK, ignore_errors=True)
print("mail through real servers: ok")
