#!/usr/bin/env bash
# POP3 receiving speed: fetches the same mailbox from the local test Dovecot with
# `mkutil pop3 fetch`, fetchmail and getmail6 (each writing to local files) and prints
# messages per second, MB/s and peak memory of each. Not run by the test command.
#
#   pop3_fetch.sh [MKUTIL]    (default: build/transport-rel/bin/mkutil; needs root)
#
# Two mailboxes: 5,000 messages of about 5 KB and 50 of about 2 MB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
mkutil=${1:-$root/build/transport-rel/bin/mkutil}
servers=$root/tests/transport/mail_servers.sh
[ -x "$mkutil" ] || { echo "no mkutil at $mkutil" >&2; exit 2; }
for tool in fetchmail getmail; do
  command -v $tool >/dev/null || {
    echo "installing fetchmail and getmail6" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends fetchmail getmail6 >/dev/null
  }
done

work=$(mktemp -d /tmp/mk-pop3-bench.XXXXXX)
chmod 755 "$work"
envfile=$work/servers.env
trap '"$servers" stop "$envfile"; rm -rf "$work"' EXIT
"$servers" start "$envfile"
# shellcheck disable=SC1090
. "$envfile"
password=$(cat "$MK_MAIL_PASSWORD_FILE")
maildir=$MK_MAIL_DIR/mail/$MK_MAIL_USER/Maildir
owner=$(stat -c %u:%g "$MK_MAIL_DIR/mail/$MK_MAIL_USER")

# Writes COUNT messages of about SIZE bytes into a template folder, once per mailbox.
make_mailbox() {
  local count=$1 size=$2 out=$3
  mkdir -p "$out"
  python3 - "$count" "$size" "$out" <<'PY'
import base64, os, random, sys
count, size, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rnd = random.Random(7)
for i in range(count):
    head = (f"From: sender{i}@example.org\r\nTo: mktestmail@mosskit.test\r\n"
            f"Subject: message {i}\r\nDate: Sun, 13 Dec 2026 06:00:00 +0000\r\n"
            f"Message-ID: <{i}.bench@example.org>\r\nMime-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=US-ASCII\r\n\r\n")
    raw = bytes(rnd.getrandbits(8) for _ in range(size * 3 // 4))
    text = base64.b64encode(raw).decode()
    body = "\r\n".join(text[j:j + 76] for j in range(0, len(text), 76))
    with open(os.path.join(out, f"{1700000000 + i}.M{i}P1.bench:2,"), "w", newline="") as f:
        f.write(head + body + "\r\n")
PY
}

fill() {  # puts a template mailbox in place of whatever the server holds
  rm -rf "$maildir"
  mkdir -p "$maildir/new" "$maildir/tmp"
  cp -r "$1" "$maildir/cur"
  chown -R "$owner" "$maildir"
}

# Runs a command under /usr/bin/time and prints "seconds peak_kB".
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>&1 || {
    cat "$work/out" >&2; return 1; }
  cat "$work/time"
}

run_mkutil() {
  rm -rf "$work/mk"; mkdir -p "$work/mk"
  measure "$mkutil" pop3 fetch --server 127.0.0.1 --port "$MK_POP3_PORT" --user "$MK_MAIL_USER" \
    --password-file "$MK_MAIL_PASSWORD_FILE" "$work/mk"
}

run_fetchmail() {
  rm -f "$work/fm.bsmtp"
  cat >"$work/fetchmailrc" <<RC
set no syslog
poll 127.0.0.1 service $MK_POP3_PORT protocol pop3 no uidl
  user "$MK_MAIL_USER" password "$password" is root here fetchall nokeep sslproto ""
RC
  chmod 600 "$work/fetchmailrc"
  FETCHMAILHOME=$work measure fetchmail -f "$work/fetchmailrc" --bsmtp "$work/fm.bsmtp" -s
}

run_getmail() {
  rm -rf "$work/gm"; mkdir -p "$work/gm/Maildir"/{new,cur,tmp}
  cat >"$work/gm/getmailrc" <<RC
[retriever]
type = SimplePOP3Retriever
server = 127.0.0.1
port = $MK_POP3_PORT
username = $MK_MAIL_USER
password = $password

[destination]
type = Maildir
path = $work/gm/Maildir/

[options]
delete = true
read_all = true
verbose = 0
RC
  # getmail will not deliver as root: it runs as the mailbox's user.
  chown -R "$MK_MAIL_USER" "$work/gm"
  measure runuser -u "$MK_MAIL_USER" -- getmail --rcfile "$work/gm/getmailrc" --getmaildir "$work/gm"
}

printf '%-10s %-9s %8s %8s %9s %10s\n' mailbox client seconds msgs/s MB/s peak_MB
for box in "5000 5000" "50 2000000"; do
  set -- $box
  count=$1
  template=$work/template-$1
  make_mailbox "$1" "$2" "$template"
  mb=$(du -sb "$template" | awk '{print $1 / 1e6}')
  for client in mkutil fetchmail getmail; do
    fill "$template"
    read -r secs kb < <("run_$client")
    left=$(find "$maildir/cur" "$maildir/new" -type f | wc -l)
    [ "$left" -eq 0 ] || echo "warning: $client left $left messages on the server" >&2
    awk -v b="$count x $2" -v c="$client" -v s="$secs" -v n="$count" -v mb="$mb" -v kb="$kb" \
      'BEGIN { if (s <= 0) s = 0.01; printf "%-10s %-9s %8.2f %8.1f %9.2f %10.1f\n", b, c, s, n / s, mb / s, kb / 1024 }'
  done
done
