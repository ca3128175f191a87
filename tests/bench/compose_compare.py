#!/usr/bin/env python3
"""Compose benchmark: one message with a 10 MiB attachment, composed by `mkutil mail
compose`, by Python's standard email package and by GMime 3. Prints the median wall time,
the median processor time (user + system, steadier on a busy machine) and the peak memory
(maximum resident set) of each, and our ratios to the others. mkutil syncs its output to
disk before it renames it into place; the others only write.

usage: compose_compare.py MKUTIL GMIME_COMPOSE [RUNS]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

MKUTIL, GMIME = sys.argv[1], sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5

PYTHON_COMPOSER = r'''
import sys
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
attachment, out = sys.argv[1], sys.argv[2]
msg = MIMEMultipart()
msg["From"] = "taro@example.org (Taro)"
msg["To"] = "hana@example.net"
msg["Subject"] = "A large file"
msg.attach(MIMEText("Here is the file.\r\n"))
with open(attachment, "rb") as f:
    part = MIMEApplication(f.read(), Name="big.bin")
part["Content-Disposition"] = 'attachment; filename="big.bin"'
msg.attach(part)
msg.attach(MIMEText("Taro\r\n"))
with open(out, "wb") as f:
    f.write(msg.as_bytes())
'''


def measure(command):
    """Median wall and processor seconds, and the largest peak resident set (KiB)."""
    walls, cpus, peaks = [], [], []
    for _ in range(RUNS):
        result = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M"] + command,
                                capture_output=True, text=True, check=True)
        wall, user, system, kib = result.stderr.strip().splitlines()[-1].split()
        walls.append(float(wall))
        cpus.append(float(user) + float(system))
        peaks.append(int(kib))
    return statistics.median(walls), statistics.median(cpus), max(peaks)


with tempfile.TemporaryDirectory(prefix="mk-compose-bench-") as work:
    attachment = os.path.join(work, "big.bin")
    with open(attachment, "wb") as f:
        f.write(os.urandom(10 << 20))
    description = os.path.join(work, "mail.json")
    with open(description, "w") as f:
        json.dump({"from_name": "Taro", "from_address": "taro@example.org",
                   "to": "hana@example.net", "subject": "A large file",
                   "body": "Here is the file.\r\n", "signature": "Taro",
                   "attachments": [attachment]}, f)
    python_script = os.path.join(work, "compose.py")
    with open(python_script, "w") as f:
        f.write(PYTHON_COMPOSER)

    rows = [
        ("mkutil mail compose", measure([MKUTIL, "mail", "compose", description,
                                         os.path.join(work, "ours.eml")])),
        ("Python email", measure(["/usr/bin/python3", python_script, attachment,
                                  os.path.join(work, "python.eml")])),
        ("GMime 3", measure([GMIME, attachment, os.path.join(work, "gmime.eml")])),
    ]

ours_wall, ours_cpu, ours_peak = rows[0][1]


def ratio(a, b):
    return a / b if b else float("nan")


print(f"compose, 10 MiB attachment, median of {RUNS} runs (ratios: ours / theirs)")
print(f"{'composer':<22}{'wall s':>8}{'cpu s':>8}{'peak MiB':>10}"
      f"{'wall ratio':>12}{'cpu ratio':>11}{'memory ratio':>14}")
for name, (wall, cpu, kib) in rows:
    print(f"{name:<22}{wall:>8.3f}{cpu:>8.3f}{kib / 1024:>10.1f}"
          f"{ratio(ours_wall, wall):>12.2f}{ratio(ours_cpu, cpu):>11.2f}{ratio(ours_peak, kib):>14.2f}")
