#!/usr/bin/python3
"""Mail parsing benchmark, run by hand: throughput (MB/s) and peak memory of
`mkutil mail parse` beside Python's email package and GMime 3 on the same corpus.

A corpus of mixed messages (plain, quoted-printable, base64 text, ISO-2022-JP, nested
multiparts, attachments, AppleDouble, pet mail) of at least --size-mb megabytes is written
into a temporary folder, each parser reads every message in one process, and the figures
and ratios are printed. A single message of --big-mb megabytes then shows that memory
stays proportional to the message.

usage: mail_parse_bench.py --mkutil BIN [--gmime BIN] [--size-mb 50] [--big-mb 100]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from email import policy
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

CRLF_POLICY = policy.compat32.clone(linesep="\r\n")

PYTHON_PARSER = r"""
import os, sys
from email import message_from_binary_file, policy
parts = decoded = 0
for folder in sys.argv[1:]:
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            msg = message_from_binary_file(f, policy=policy.default)
        for part in msg.walk():
            parts += 1
            if not part.is_multipart():
                decoded += len(part.get_payload(decode=True) or b"")
print("parts", parts, "decoded", decoded)
"""


def templates(rng):
    """Message bytes with a placeholder "XNAMEX" where each copy puts its own name."""
    out = []
    text = ("The quick brown fox jumps over the lazy dog. " * 2 + "\n") * 40

    m = MIMEText(text, "plain", "us-ascii")
    m["Subject"] = "plain XNAMEX"
    out.append(m)

    m = MIMEText(("Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e, na\u00efve fa\u00e7ade. " * 3 + "\n") * 60,
                 "plain", "iso-8859-1")
    m["Subject"] = "latin XNAMEX"
    out.append(m)

    m = MIMEText(("\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb\u672c\u6587\u3067\u3059\u3002" * 4 + "\n") * 60,
                 "plain", "iso-2022-jp")
    m["Subject"] = "jis XNAMEX"
    out.append(m)

    m = MIMEText(("Gr\u00fc\u00dfe \u2014 \u4f60\u597d \u2014 \u043f\u0440\u0438\u0432\u0435\u0442 " * 4 + "\n") * 60,
                 "plain", "utf-8")
    m["Subject"] = "utf8 XNAMEX"
    out.append(m)

    for size in (20_000, 150_000, 600_000):
        outer = MIMEMultipart("mixed")
        outer["Subject"] = "attachment XNAMEX"
        alt = MIMEMultipart("alternative")
        alt.attach(MIMEText(text, "plain", "us-ascii"))
        alt.attach(MIMEText("<html><body><p>" + text + "</p></body></html>", "html", "utf-8"))
        outer.attach(alt)
        blob = MIMEApplication(rng.randbytes(size), "octet-stream")
        blob.add_header("Content-Disposition", "attachment", filename="XNAMEX.bin")
        blob.set_param("name", "XNAMEX.bin")
        outer.attach(blob)
        out.append(outer)

    apple_head = (b"\x00\x05\x16\x07\x00\x02\x00\x00" + b"\0" * 16 + b"\x00\x01"
                  + (3).to_bytes(4, "big") + (38).to_bytes(4, "big") + (14).to_bytes(4, "big")
                  + b"XNAMEX.jpg\0\0\0\0")
    outer = MIMEMultipart("mixed")
    outer["Subject"] = "apple XNAMEX"
    outer.attach(MIMEText("See the picture.\n", "plain", "us-ascii"))
    double = MIMEMultipart("appledouble")
    double.attach(MIMEApplication(apple_head, "applefile"))
    double.attach(MIMEApplication(rng.randbytes(80_000), "octet-stream"))
    outer.attach(double)
    out.append(outer)

    outer = MIMEMultipart("mixed")
    outer["Subject"] = "pet XNAMEX"
    outer["X-Mailer"] = "MossKit for Linux ver. 2.11"
    outer.attach(MIMEText("A visit!\n", "plain", "us-ascii"))
    pet = MIMEApplication(rng.randbytes(3000), "x-mosskit")
    pet.set_param("name", "temp.mkd")
    pet["Content-Description"] = "used by MossKit(tm) 0x409"
    outer.attach(pet)
    out.append(outer)

    result = []
    for m in out:
        m["From"] = "Sender <sender@example.org>"
        m["To"] = "owner@example.net"
        m["Date"] = "Sat, 12 Dec 2026 10:00:00 +0900"
        result.append(m.as_bytes(policy=CRLF_POLICY))
    return result


def write_corpus(folder, size_mb, rng):
    msgs = templates(rng)
    total, i = 0, 0
    while total < size_mb * 1_000_000:
        data = msgs[i % len(msgs)].replace(b"XNAMEX", b"m%06d" % i)
        with open(os.path.join(folder, "%06d.eml" % i), "wb") as f:
            f.write(data)
        total += len(data)
        i += 1
    return total, i


def write_big(path, size_mb, rng):
    outer = MIMEMultipart("mixed")
    outer["Subject"] = "big"
    outer.attach(MIMEText("big attachment follows\n", "plain", "us-ascii"))
    blob = MIMEApplication(rng.randbytes(size_mb * 1_000_000 * 3 // 4), "octet-stream")
    blob.add_header("Content-Disposition", "attachment", filename="big.bin")
    outer.attach(blob)
    data = outer.as_bytes(policy=CRLF_POLICY)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def measure(cmd):
    """Wall seconds and peak resident memory (MB) of one child process. GNU time reports
    the peak: its own fork is small, whereas a child forked straight from this script
    would count the script's memory too."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    err = done.stderr.decode(errors="replace").strip().splitlines()
    if done.returncode != 0 or not err:
        sys.exit(f"{cmd[0]} failed ({done.returncode}): {err}")
    return seconds, int(err[-1]) / 1024


def best_of(runs, cmd, before=None):
    results = []
    for _ in range(runs):
        if before:
            before()
        results.append(measure(cmd))
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mkutil", required=True)
    ap.add_argument("--gmime", help="bench_gmime_parse binary (optional)")
    ap.add_argument("--size-mb", type=int, default=50)
    ap.add_argument("--big-mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=2)
    args = ap.parse_args()

    rng = random.Random(1)
    work = tempfile.mkdtemp(prefix="mk_parse_bench_")
    scratch_root = "/dev/shm" if os.path.isdir("/dev/shm") else work
    attach = tempfile.mkdtemp(prefix="mk_parse_bench_attach_", dir=scratch_root)
    try:
        corpus = os.path.join(work, "corpus")
        os.makedirs(corpus)
        total, count = write_corpus(corpus, args.size_mb, rng)
        mb = total / 1_000_000
        print(f"corpus: {count} messages, {mb:.1f} MB")

        def clear_attachments():
            shutil.rmtree(attach, ignore_errors=True)

        rows = []
        ours = best_of(args.runs, [args.mkutil, "mail", "parse", corpus, "--attachments", attach],
                       clear_attachments)
        rows.append(("mkutil mail parse", ours))
        python = best_of(args.runs, ["/usr/bin/python3", "-c", PYTHON_PARSER, corpus])
        rows.append(("python email", python))
        if args.gmime:
            rows.append(("gmime 3", best_of(args.runs, [args.gmime, corpus])))

        print(f"{'parser':<20}{'seconds':>10}{'MB/s':>10}{'peak MB':>10}")
        for name, (seconds, peak) in rows:
            print(f"{name:<20}{seconds:>10.2f}{mb / seconds:>10.1f}{peak:>10.1f}")
        for name, (seconds, peak) in rows[1:]:
            print(f"ratio to {name}: throughput x{seconds / ours[0]:.2f}, peak memory x{ours[1] / peak:.2f}")

        big = os.path.join(work, "big.eml")
        big_size = write_big(big, args.big_mb, rng) / 1_000_000
        clear_attachments()
        seconds, peak = measure([args.mkutil, "mail", "parse", big, "--attachments", attach])
        print(f"one {big_size:.0f} MB message: {seconds:.2f} s, peak {peak:.0f} MB "
              f"({peak / big_size:.2f} x the message)")
        if args.gmime:
            seconds, peak = measure([args.gmime, big])
            print(f"  gmime 3 on it: {seconds:.2f} s, peak {peak:.0f} MB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(attach, ignore_errors=True)


if __name__ == "__main__":
    main()
