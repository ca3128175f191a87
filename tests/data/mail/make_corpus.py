#!/usr/bin/python3
"""Writes the received-mail fixture corpus and, beside each message, what the parser must
make of it (NAME.expect.json, bytes as the characters of the same code).

Messages named py-* are written by Python's standard email package; the others are
written byte by byte in the styles of other mail programs. Expected texts are produced
here with Python's own codecs, independently of the parser under test.

Run from anywhere: /usr/bin/python3 tests/data/mail/make_corpus.py
"""
import base64
import json
import os
from email import policy
from email.charset import Charset, BASE64, QP
from email.header import Header
from email.message import Message
from email.mime.application import MIMEApplication
from email.mime.image import MIMEImage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = b"\r\n"
# The notice texts mkutil uses; the folder part of the notice varies and is checked
# by the test with a placeholder.
NOTICE_1 = b'MossKit>>>>>The attached file "'
NOTICE_2 = b'" was saved.'
NOTICE_3 = b" is the folder of saved attachments."


def latin(b):
    return b.decode("latin-1")


def notice(name):
    # "@FOLDER@" stands for the attachments folder the tool was given.
    return (CRLF + NOTICE_1 + name + NOTICE_2 + CRLF + b"MossKit>>>>>@FOLDER@" + NOTICE_3 + CRLF)


def write(name, message_bytes, expect):
    with open(os.path.join(HERE, name + ".eml"), "wb") as f:
        f.write(message_bytes)
    fields = {k: (latin(v) if isinstance(v, bytes) else v) for k, v in expect.items()}
    with open(os.path.join(HERE, name + ".expect.json"), "w", encoding="utf-8") as f:
        json.dump(fields, f, indent=1, sort_keys=True, ensure_ascii=True)
        f.write("\n")


def as_bytes(msg):
    return msg.as_bytes(policy=policy.compat32.clone(linesep="\r\n"))


def base_headers(msg, subject):
    msg["From"] = "Sender <sender@example.org>"
    msg["To"] = "owner@example.net"
    msg["Date"] = "Sat, 12 Dec 2026 10:00:00 +0900"
    if subject is not None:
        msg["Subject"] = subject


# --- written by Python's email package -------------------------------------------------

def py_plain():
    msg = MIMEText("Hello,\nplain ASCII text.\n", "plain", "us-ascii")
    base_headers(msg, "Plain hello")
    msg["Cc"] = "copy@example.net"
    msg["X-Priority"] = "2"
    write("py-plain", as_bytes(msg), {
        "subject": b"Plain hello", "from": b"Sender <sender@example.org>",
        "cc": b"copy@example.net", "priority": 7,  # another mailer's 2 is stored as 7
        "display_text": b"Hello,\r\nplain ASCII text.\r\n\r\n", "attachments": []})


def py_latin1_qp():
    cs = Charset("iso-8859-1")
    cs.body_encoding = QP
    msg = MIMEText("", "plain")
    msg.set_payload("Caf\u00e9 cr\u00e8me = tasty\n", cs)
    # Python writes "=?iso-8859-1?q?": only the upper-case Q form is decoded, so this
    # Subject stays as it came.
    base_headers(msg, Header("Caf\u00e9", "iso-8859-1"))
    raw = as_bytes(msg)
    write("py-latin1-qp", raw, {
        "subject": raw_subject(raw),
        "display_text": "Caf\u00e9 cr\u00e8me = tasty\r\n\r\n".encode("latin-1")})


def py_utf8_base64():
    cs = Charset("utf-8")
    cs.body_encoding = BASE64
    msg = MIMEText("", "plain")
    msg.set_payload("Gr\u00fc\u00dfe aus M\u00fcnchen \u2014 \u65e5\u672c\n", cs)
    base_headers(msg, "utf-8 body")
    write("py-utf8-base64", as_bytes(msg), {
        "subject": b"utf-8 body",
        # UTF-8 bodies stay UTF-8 here; they are converted when the mail is opened.
        "display_text": "Gr\u00fc\u00dfe aus M\u00fcnchen \u2014 \u65e5\u672c\r\n\r\n".encode("utf-8")})


def py_iso2022jp():
    text = "\u3053\u3093\u306b\u3061\u306f\u3001\u4e16\u754c\n"
    msg = MIMEText(text, "plain", "iso-2022-jp")
    base_headers(msg, Header("\u30c6\u30b9\u30c8", "iso-2022-jp"))
    write("py-iso2022jp", as_bytes(msg), {
        "subject": "\u30c6\u30b9\u30c8".encode("shift_jis"),
        "display_text": text.replace("\n", "\r\n").encode("shift_jis") + CRLF})


def raw_subject(raw):
    return raw.split(b"Subject: ", 1)[1].split(CRLF, 1)[0]


def py_chinese(name, codec, subject):
    # Python labels its encoded words with its codec names ("big5_tw", "eucgb2312_cn"),
    # a family this mailer does not decode: the Subject stays as it came. Base64 bodies
    # keep Python's bare LF line ends; the parser adds CR LF after the text.
    text = "\u4f60\u597d\uff0c\u4e16\u754c\n"
    msg = MIMEText(text, "plain", codec)
    base_headers(msg, Header(subject, codec))
    raw = as_bytes(msg)
    write(name, raw, {"subject": raw_subject(raw), "display_text": text.encode(codec) + CRLF})


def py_big5():
    py_chinese("py-big5", "big5", "\u6e2c\u8a66")


def py_gb2312():
    py_chinese("py-gb2312", "gb2312", "\u6d4b\u8bd5")


PDF = b"%PDF-1.4\n" + bytes(range(256)) * 3 + b"\n%%EOF\n"
PNG = b"\x89PNG\r\n\x1a\n" + bytes(range(200))


def py_nested():
    # Fixed boundaries keep the fixture the same from one run of this script to the next.
    outer = MIMEMultipart("mixed", boundary="===============0000000000000000001==")
    base_headers(outer, "Nested parts")
    alt = MIMEMultipart("alternative", boundary="===============0000000000000000002==")
    alt.attach(MIMEText("Plain version\n", "plain", "us-ascii"))
    alt.attach(MIMEText("<p>HTML version</p>\n", "html", "utf-8"))
    outer.attach(alt)
    pdf = MIMEApplication(PDF, "pdf")
    pdf.add_header("Content-Disposition", "attachment", filename="report.pdf")
    pdf.set_param("name", "report.pdf")
    outer.attach(pdf)
    img = MIMEImage(PNG, "png")
    img.add_header("Content-Disposition", "attachment", filename="../../escape.png")
    outer.attach(img)
    empty = MIMEApplication(b"", "octet-stream")
    empty.add_header("Content-Disposition", "attachment", filename="empty.bin")
    outer.attach(empty)
    write("py-nested", as_bytes(outer), {
        "subject": b"Nested parts",
        "display_text": b"Plain version\r\n\r\n" + b"<p>HTML version</p>\n\r\n"
        + notice(b"report.pdf") + notice(b"invalid_filename") + notice(b"empty.bin"),
        "attachments": ["report.pdf", "invalid_filename", "empty.bin"],
        "files": {"report.pdf": latin(PDF), "invalid_filename": latin(PNG), "empty.bin": ""}})


# --- written in the styles of other mail programs --------------------------------------

def lines(*parts):
    return CRLF.join(parts) + CRLF


def euc_jp():
    text = "\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb"
    subject = base64.b64encode("\u4ef6\u540d".encode("euc_jp"))
    msg = lines(
        b"From: =?EUC-JP?B?" + base64.b64encode("\u592a\u90ce".encode("euc_jp")) + b"?= <t@example.jp>",
        b"To: owner@example.net",
        b"Subject: =?EUC-JP?B?" + subject + b"?=",
        b"Date: Mon, 7 Dec 2026 09:00:00 +0900",
        b"MIME-Version: 1.0",
        b"Content-Type: text/plain; charset=EUC-JP",
        b"Content-Transfer-Encoding: 8bit",
        b"",
        text.encode("euc_jp"))
    write("euc-jp", msg, {
        "subject": "\u4ef6\u540d".encode("shift_jis"),
        "from": "\u592a\u90ce".encode("shift_jis") + b" <t@example.jp>",
        "display_text": text.encode("shift_jis") + CRLF + CRLF})


def shift_jis():
    text = "\u30b7\u30d5\u30c8JIS\u306e\u672c\u6587\u3067\u3059"
    msg = lines(
        b"From: s@example.jp",
        b"To: owner@example.net",
        b"Subject: =?SHIFT_JIS?B?" + base64.b64encode("\u308c\u3093\u3089\u304f".encode("shift_jis")) + b"?=",
        b"X-Mailer: Another Mailer 4.0",
        b"X-Priority: 1 (Highest)",
        b"Content-Type: text/plain; charset=\"Shift_JIS\"",
        b"",
        text.encode("shift_jis"))
    write("shift_jis", msg, {
        "subject": "\u308c\u3093\u3089\u304f".encode("shift_jis"), "priority": 6,
        "has_mime_version": False, "x_mailer": b"Another Mailer 4.0",
        "display_text": text.encode("shift_jis") + CRLF + CRLF})


def raw_japanese_header():
    # Older Japanese mailers put raw EUC-JP bytes in the header; a Japanese-language
    # interface reads them as Shift_JIS, and the body (no charset) is detected too.
    msg = lines(
        b"From: old@example.jp",
        b"Subject: " + "\u53e4\u3044\u30e1\u30fc\u30e9".encode("euc_jp"),
        b"",
        "\u672c\u6587".encode("euc_jp"))
    write("raw-euc-header", msg, {
        "interface_lang": 1041, "subject": "\u53e4\u3044\u30e1\u30fc\u30e9".encode("shift_jis"),
        "display_text": "\u672c\u6587".encode("shift_jis") + CRLF + CRLF})


def chinese_words():
    # One value with a Big5 and a GB2312 word: only the first family found is decoded.
    big5 = base64.b64encode("\u6e2c\u8a66".encode("big5"))
    gb = base64.b64encode("\u6d4b\u8bd5".encode("gb2312"))
    body = "\u4e2d\u6587\u90f5\u4ef6".encode("big5")
    msg = lines(
        b"From: =?GB2312?B?" + base64.b64encode("\u5f20\u4e09".encode("gb2312")) + b"?= <z@example.cn>",
        b"Subject: =?BIG5?B?" + big5 + b"?= =?GB2312?B?" + gb + b"?=",
        b"MIME-Version: 1.0",
        b"Content-Type: text/plain; charset=big5",
        b"Content-Transfer-Encoding: 8bit",
        b"",
        body)
    write("chinese-words", msg, {
        "subject": "\u6e2c\u8a66".encode("big5") + b" =?GB2312?B?" + gb + b"?=",
        "from": "\u5f20\u4e09".encode("gb2312") + b" <z@example.cn>",
        "display_text": body + CRLF + CRLF})


def qp_soft_breaks():
    msg = lines(
        b"From: q@example.org",
        b"Subject: =?ISO-8859-1?Q?Gr=FC=DFe?= und mehr",
        b"MIME-Version: 1.0",
        b"Content-Type: text/plain; charset=ISO-8859-1",
        b"Content-Transfer-Encoding: quoted-printable",
        b"",
        b"Eine lange Zeile, die wei=",
        b"ter geht; Stra=DFe; =3d bleibt; =3D wird ein Gleichheitszeichen.")
    write("qp-soft-breaks", msg, {
        "subject": b"Gr\xfc\xdfe und mehr",
        "display_text": b"Eine lange Zeile, die weiter geht; Stra\xdfe; =3d bleibt; "
                        b"= wird ein Gleichheitszeichen.\r\n\r\n"})


def apple_header(name):
    entries = [(3, name), (9, b"\0" * 32)]
    head = b"\x00\x05\x16\x07" + b"\x00\x02\x00\x00" + b"\0" * 16 + len(entries).to_bytes(2, "big")
    offset = len(head) + 12 * len(entries)
    table, data = b"", b""
    for entry_id, payload in entries:
        table += entry_id.to_bytes(4, "big") + offset.to_bytes(4, "big") + len(payload).to_bytes(4, "big")
        offset += len(payload)
        data += payload
    return head + table + data


def b64_lines(data):
    text = base64.b64encode(data)
    return CRLF.join(text[i:i + 76] for i in range(0, len(text), 76))


def appledouble():
    jpeg = b"\xff\xd8\xff\xe0JFIF" + bytes(range(100)) + b"\xff\xd9"
    msg = lines(
        b"From: mac@example.com",
        b"Subject: AppleDouble picture",
        b"Mime-Version: 1.0",
        b"Content-Type: multipart/mixed; boundary=\"Apple-Mail-1\"",
        b"",
        b"--Apple-Mail-1",
        b"Content-Type: text/plain; charset=US-ASCII",
        b"",
        b"See the picture.",
        b"--Apple-Mail-1",
        b"Content-Type: multipart/appledouble; boundary=\"Apple-Mail-2\"",
        b"",
        b"--Apple-Mail-2",
        b"Content-Type: application/applefile; name=\"Holiday.jpg\"",
        b"Content-Transfer-Encoding: base64",
        b"",
        b64_lines(apple_header(b"Holiday.jpg")),
        b"",
        b"--Apple-Mail-2",
        b"Content-Type: image/jpeg; name=\"Holiday.jpg\"",
        b"Content-Transfer-Encoding: base64",
        b"",
        b64_lines(jpeg),
        b"--Apple-Mail-2--",
        b"",
        b"--Apple-Mail-1--")
    write("appledouble", msg, {
        "subject": b"AppleDouble picture",
        "display_text": b"See the picture.\r\n" + notice(b"Holiday.jpg"),
        "attachments": ["Holiday.jpg"], "files": {"Holiday.jpg": latin(jpeg)}})


def pet_mail():
    pet_text = b64_lines(b"PETRECORD" * 20)
    msg = lines(
        b"From: =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?= <pet@example.jp>",
        b"To: friend@example.net",
        b"Subject: Visiting",
        b"X-Mailer: MossKit for Linux ver. 2.11",
        b"X-Priority: 1",
        b"X-UIDL: abc123",
        b"MIME-Version: 1.0",
        b"Content-Type: multipart/mixed; boundary=\"mosskit-b\"",
        b"",
        b"--mosskit-b",
        b"Content-Type: text/plain; charset=ISO-2022-JP",
        b"Content-Transfer-Encoding: 7bit",
        b"",
        "\u3084\u3042".encode("iso-2022-jp"),
        b"--mosskit-b",
        b"Content-Type: application/x-mosskit; name=\"temp.mkd\"",
        b"Content-Transfer-Encoding: base64",
        b"Content-Description: used by MossKit(tm) 0x411",
        b"",
        pet_text,
        b"--mosskit-b--")
    write("pet-mail", msg, {
        "from": "\u30c6\u30b9\u30c8".encode("shift_jis") + b" <pet@example.jp>",
        "priority": 1, "x_uidl": b"abc123", "sender_is_mosskit": True,
        "sender_language": 1041, "pet_text": pet_text,
        "display_text": "\u3084\u3042".encode("shift_jis") + CRLF, "attachments": []})


for make in (py_plain, py_latin1_qp, py_utf8_base64, py_iso2022jp, py_big5, py_gb2312, py_nested,
             euc_jp, shift_jis, raw_japanese_header, chinese_words, qp_soft_breaks, appledouble, pet_mail):
    make()
