#!/usr/bin/env python3
"""Messages composed by `mkutil mail compose` read back by Python's standard email
package: subjects, addresses, bodies, attachments and the pet part must arrive as meant.

usage: compose_interop_test.py MKUTIL WORKDIR
"""
import base64
import email
import email.header
import email.policy
import email.utils
import json
import os
import re
import subprocess
import sys

MKUTIL, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)

F80, F86, F88 = b"\x1bF80", b"\x1bF86", b"\x1bF88"
failures = []
raw_headers = {}


def check(case, what, got, want):
    if got != want:
        failures.append(f"{case}: {what}: got {got!r}, want {want!r}")


def as_json_text(data: bytes) -> str:
    # mkutil's convention: each byte is the character of the same code.
    return data.decode("latin-1")


def to_wire(composed: bytes) -> bytes:
    """What a receiving server stores: the SMTP client ends every line (CR, LF or CR LF)
    with CR LF, and the server takes the dot-stuffing off again."""
    lines = re.split(rb"\r\n|\r|\n", composed)
    if lines and lines[-1] == b"":
        lines.pop()
    lines = [line[1:] if line.startswith(b".") else line for line in lines]
    return b"".join(line + b"\r\n" for line in lines)


def compose(name, language, fields):
    path = os.path.join(WORK, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({k: as_json_text(v) if isinstance(v, bytes) else v for k, v in fields.items()}, f)
    out = os.path.join(WORK, name + ".eml")
    subprocess.run([MKUTIL, "--system-lang", str(language), "mail", "compose", path, out],
                   check=True)
    with open(out, "rb") as f:
        composed = f.read()
    check(name, "no NUL byte at the end", composed.endswith(b"\0"), False)
    wire = to_wire(composed)
    raw_headers[name] = wire[:wire.find(b"\r\n\r\n") + 2]
    return email.message_from_bytes(wire, policy=email.policy.compat32)


def decoded_header(msg, key):
    return str(email.header.make_header(email.header.decode_header(msg[key])))


def raw_header_bytes(name, key):
    # 8-bit header bytes as they stand on the wire (the parsed header would re-encode them).
    found = re.search(rb"(?m)^" + key.encode() + rb": (.*?)\r$", raw_headers[name])
    return found.group(1) if found else None


def common_checks(name, msg):
    check(name, "Mime-Version", msg["Mime-Version"], "1.0")
    check(name, "Date parses", email.utils.parsedate_to_datetime(msg["Date"]) is not None, True)
    check(name, "Message-ID form",
          bool(re.fullmatch(r"<\d{14}\.[0-9a-f]{16}@[A-Za-z0-9.-]+>", msg["Message-ID"])), True)
    check(name, "X-Mailer", msg["X-Mailer"], "MossKit for Windows ver. 2.11")
    for part in msg.walk():
        check(name, "defects of " + part.get_content_type(), part.defects, [])


def text_parts(msg):
    return [p for p in msg.walk() if p.get_content_type() == "text/plain"]


def sample_bytes(n):
    return bytes((i * 131 + i // 251) & 0xFF for i in range(n))


# Plain English mail.
msg = compose("plain", 1033, {
    "from_name": b"Taro Yamada", "from_address": b"taro@example.org", "to": b"hana@example.net",
    "cc": b"jiro@example.net", "subject": b"Lunch on Friday", "body": b"Hi Hana,\r\n.see you\r\n",
    "signature": b"-- \r\nTaro", "priority": 3, "kind": 0, "carries_pet": False,
    "pet_text": b"", "attachments": []})
common_checks("plain", msg)
check("plain", "subject", decoded_header(msg, "Subject"), "Lunch on Friday")
check("plain", "from", email.utils.parseaddr(msg["From"]), ("Taro Yamada", "taro@example.org"))
check("plain", "to", msg["To"], "hana@example.net")
check("plain", "cc", msg["Cc"], "jiro@example.net")
check("plain", "charset", msg.get_content_charset(), "us-ascii")
check("plain", "body", msg.get_payload(decode=True), b"Hi Hana,\r\n.see you\r\n\r\n-- \r\nTaro\r\n")
check("plain", "no X-Priority", msg["X-Priority"], None)

# Accented Latin-1 text without a marker.
msg = compose("latin1", 1031, {
    "from_name": b"Ren\xe9", "from_address": b"rene@example.de", "to": b"a@example.de",
    "subject": b"Caf\xe9", "body": b"Gr\xfc\xdfe aus K\xf6ln\r\n", "signature": b"", "priority": 5})
common_checks("latin1", msg)
check("latin1", "charset", msg.get_content_charset(), "iso-8859-1")
check("latin1", "transfer encoding", msg["Content-Transfer-Encoding"], "8bit")
check("latin1", "body", msg.get_payload(decode=True).decode("iso-8859-1"), "Grüße aus Köln\r\n\r\n\r\n")
check("latin1", "X-Priority", msg["X-Priority"], "5")

# Japanese mail: Shift_JIS in, ISO-2022-JP on the wire.
sjis = "テスト、日本語のメールです。".encode("cp932")
halfwidth = "ｶﾀｶﾅ".encode("cp932")
msg = compose("japanese", 1041, {
    "from_name": "山田太郎".encode("cp932"), "from_address": b"taro@example.jp",
    "to": b"hana@example.jp", "subject": "テスト" .encode("cp932") + halfwidth,
    "body": F80 + sjis + b"\r\n" + halfwidth + b"\r\n", "signature": "太郎".encode("cp932")})
common_checks("japanese", msg)
check("japanese", "subject", decoded_header(msg, "Subject"), "テストカタカナ")
check("japanese", "from", decoded_header(msg, "From"), "taro@example.jp (山田太郎)")
check("japanese", "charset", msg.get_content_charset(), "iso-2022-jp")
check("japanese", "body", msg.get_payload(decode=True).decode("iso-2022-jp"),
      "テスト、日本語のメールです。\r\nカタカナ\r\n\r\n太郎\r\n")
long_subject = ("長い件名" * 8).encode("cp932")  # 64 bytes: spaced and folded
msg = compose("japanese-long", 1041, {"from_address": b"taro@example.jp", "to": b"x@example.jp",
                                      "subject": long_subject, "body": F80 + sjis})
common_checks("japanese-long", msg)
check("japanese-long", "subject without the spacing",
      decoded_header(msg, "Subject").replace(" ", ""), "長い件名" * 8)
check("japanese-long", "header lines", max(len(l) for l in msg.as_bytes().split(b"\n")) <= 78, True)

# Big5 on a Traditional-Chinese system: raw local bytes in the headers, 8bit body.
big5 = "中文郵件測試".encode("big5")
msg = compose("big5", 1028, {
    "from_address": b"lee@example.tw", "to": b"wang@example.tw", "subject": "你好".encode("big5"),
    "body": F88 + big5 + b"\r\n", "signature": "李".encode("big5")})
common_checks("big5", msg)
check("big5", "charset", msg.get_content_charset(), "big5")
check("big5", "subject bytes", raw_header_bytes("big5", "Subject").decode("big5"), "你好")
check("big5", "body", msg.get_payload(decode=True).decode("big5"), "中文郵件測試\r\n\r\n李\r\n")

# GB2312 body.
gb = "简体中文".encode("gb2312")
msg = compose("gb2312", 2052, {"from_address": b"z@example.cn", "to": b"w@example.cn",
                              "subject": b"hello", "body": F86 + gb})
common_checks("gb2312", msg)
check("gb2312", "charset", msg.get_content_charset(), "gb2312")
check("gb2312", "body", msg.get_payload(decode=True).decode("gb2312"), "简体中文\r\n\r\n")

# Mixed character sets: markers travel in the text for MossKit peers.
mixed = F80 + "日本".encode("cp932") + b"\r\n" + F88 + "中文".encode("big5")
msg = compose("mixed", 1041, {"from_address": b"a@example.jp", "to": b"b@example.jp",
                             "subject": b"mixed", "body": mixed, "signature": b"sig"})
common_checks("mixed", msg)
check("mixed", "charset", msg.get_content_charset(), "iso-8859-1")
check("mixed", "body", msg.get_payload(decode=True), mixed + b"\r\n" + F80 + b"sig\r\n")

# Multipart with the pet. (The CR LF before each delimiter belongs to the delimiter.)
record = sample_bytes(300)
pet_text = base64.b64encode(record)
pet_text = b"\r".join(pet_text[i:i + 76] for i in range(0, len(pet_text), 76)) + b"\r"
msg = compose("pet", 1041, {"from_address": b"taro@example.jp", "to": b"hana@example.jp",
                           "subject": b"pet", "body": F80 + sjis, "signature": b"sig",
                           "carries_pet": True, "pet_text": pet_text, "kind": 1})
common_checks("pet", msg)
check("pet", "multipart", msg.get_content_type(), "multipart/mixed")
check("pet", "kind header", msg["X-MossKit-Message"], "1")
parts = list(msg.walk())[1:]
check("pet", "part types", [p.get_content_type() for p in parts],
      ["text/plain", "application/x-mosskit", "text/plain"])
check("pet", "pet name", parts[1].get_filename(), "temp.mkd")
check("pet", "pet description", parts[1]["Content-Description"],
      "Following data is used by MossKit(tm) mailer for its PetData.0x411")
check("pet", "pet record", parts[1].get_payload(decode=True), record)
check("pet", "text", parts[0].get_payload(decode=True).decode("iso-2022-jp"),
      "テスト、日本語のメールです。\r\n")
check("pet", "signature", parts[2].get_payload(decode=True), b"sig\r\n")

# Attachments of 0 bytes, 57 bytes (one full line) and 1 MiB.
files = {"empty.bin": b"", "line.bin": sample_bytes(57), "big.bin": sample_bytes(1 << 20)}
for name, data in files.items():
    with open(os.path.join(WORK, name), "wb") as f:
        f.write(data)
msg = compose("attachments", 1033, {
    "from_address": b"taro@example.org", "to": b"hana@example.net", "subject": b"files",
    "body": b"Three files.", "signature": b"Taro",
    "attachments": [os.path.join(WORK, n) for n in files]})
common_checks("attachments", msg)
attached = [p for p in msg.walk() if p.get_content_type() == "application/octet-stream"]
check("attachments", "names", [p.get_filename() for p in attached], list(files))
for part, (name, data) in zip(attached, files.items()):
    check("attachments", name, part.get_payload(decode=True), data)
check("attachments", "text", text_parts(msg)[0].get_payload(decode=True), b"Three files.\r\n")

# A tool cannot ask the user: a missing file and a non-ASCII name give up.
for name, path in (("missing", os.path.join(WORK, "nowhere.bin")),
                   ("non-ascii", os.path.join(WORK, "caf\xe9.bin"))):
    if name == "non-ascii":
        with open(path.encode("latin-1"), "wb") as f:
            f.write(b"x")
    spec = os.path.join(WORK, name + ".json")
    with open(spec, "w", encoding="utf-8") as f:
        json.dump({"to": "a@b", "attachments": [path]}, f)
    result = subprocess.run([MKUTIL, "mail", "compose", spec, os.path.join(WORK, name + ".eml")],
                            capture_output=True)
    check(name, "exit status", result.returncode != 0, True)

for failure in failures:
    print("FAIL", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
