#!/usr/bin/env bash
# Test mail servers for the transport tests: a POP3 server (Dovecot, APOP with a plain
# password) and an SMTP server (Postfix) that delivers mail for the domain
# "mosskit.test" into the mailboxes the POP3 server serves. Both listen on loopback
# ports chosen at run time and keep every file in one temporary folder, so two runs can
# go on side by side.
#
#   mail_servers.sh start ENVFILE   starts both, writes their ports and folder to ENVFILE
#   mail_servers.sh stop ENVFILE    stops both and removes the folder and ENVFILE
#
# ENVFILE holds shell assignments: MK_POP3_PORT, MK_SMTP_PORT, MK_MAIL_USER (the mailbox
# is MK_MAIL_USER@mosskit.test), MK_MAIL_PASSWORD_FILE, MK_MAIL_DIR. Without root or
# without the servers installed, start exits 77 (tests are then skipped).
set -euo pipefail

action=${1:-}
envfile=${2:-}
[ -n "$action" ] && [ -n "$envfile" ] || { echo "usage: $0 start|stop ENVFILE" >&2; exit 2; }

domain=mosskit.test
user=mktestmail
password=moss-secret-42

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

stop() {
  [ -f "$envfile" ] || return 0
  # shellcheck disable=SC1090
  . "$envfile"
  if [ -n "${MK_MAIL_DIR:-}" ] && [ -d "$MK_MAIL_DIR" ]; then
    postfix -c "$MK_MAIL_DIR/postfix" stop >/dev/null 2>&1 || true
    if [ -f "$MK_MAIL_DIR/dovecot/run/master.pid" ]; then
      kill "$(cat "$MK_MAIL_DIR/dovecot/run/master.pid")" 2>/dev/null || true
    fi
    # Give both masters a moment to take their children down before the files go.
    for _ in $(seq 50); do
      pgrep -f "$MK_MAIL_DIR/" >/dev/null 2>&1 || break
      sleep 0.1
    done
    rm -rf "$MK_MAIL_DIR"
  fi
  rm -f "$envfile"
}

start() {
  stop  # what a killed earlier run may have left
  if [ "$(id -u)" -ne 0 ] || ! command -v dovecot >/dev/null || ! command -v postfix >/dev/null; then
    echo "mail_servers: needs root with dovecot-pop3d and postfix installed; skipping" >&2
    exit 77
  fi
  # Dovecot refuses to serve mail owned by root: the mailbox belongs to a user of its own.
  if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null || id "$user" >/dev/null
  fi
  local uid gid dir pop smtp
  uid=$(id -u "$user")
  gid=$(id -g "$user")
  dir=$(mktemp -d /tmp/mk-mailservers.XXXXXX)
  # The servers' own processes (auth, delivery) run as other users and must get in.
  chmod 755 "$dir"
  pop=$(free_port)
  smtp=$(free_port)
  while [ "$smtp" = "$pop" ]; do smtp=$(free_port); done

  mkdir -p "$dir/mail/$user" "$dir/dovecot/run" "$dir/postfix" "$dir/spool" "$dir/data"
  chown -R "$uid:$gid" "$dir/mail"
  chown postfix "$dir/data"
  printf '%s\n' "$password" >"$dir/password"
  printf '%s:{PLAIN}%s:%s:%s::%s\n' "$user" "$password" "$uid" "$gid" "$dir/mail/$user" >"$dir/dovecot/users"
  chmod 644 "$dir/password" "$dir/dovecot/users"

  cat >"$dir/dovecot/dovecot.conf" <<CONF
base_dir = $dir/dovecot/run
state_dir = $dir/dovecot/state
instance_name = mk-$pop
protocols = pop3
listen = 127.0.0.1
log_path = $dir/dovecot/dovecot.log
ssl = no
auth_mechanisms = plain apop
disable_plaintext_auth = no
login_greeting = MossKit test POP3 server ready
mail_location = maildir:~/Maildir
first_valid_uid = $uid
last_valid_uid = $uid
pop3_uidl_format = %08Xu%08Xv
passdb {
  driver = passwd-file
  args = scheme=PLAIN $dir/dovecot/users
}
userdb {
  driver = passwd-file
  args = $dir/dovecot/users
}
service pop3-login {
  inet_listener pop3 {
    address = 127.0.0.1
    port = $pop
  }
  inet_listener pop3s {
    port = 0
  }
}
service anvil {
  chroot =
}
service stats {
  unix_listener stats-reader {
    mode = 0666
  }
  unix_listener stats-writer {
    mode = 0666
  }
}
CONF
  mkdir -p "$dir/dovecot/state"

  cat >"$dir/postfix/main.cf" <<CONF
compatibility_level = 3.6
queue_directory = $dir/spool
data_directory = $dir/data
command_directory = /usr/sbin
daemon_directory = /usr/lib/postfix/sbin
shlib_directory = /usr/lib/postfix
meta_directory = /etc/postfix
mail_owner = postfix
setgid_group = postdrop
myhostname = mail.$domain
mydomain = $domain
mydestination =
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
mynetworks = 127.0.0.0/8
relayhost =
smtpd_banner = \$myhostname ESMTP test server
maillog_file = $dir/postfix.log
maillog_file_prefixes = $dir
virtual_mailbox_domains = $domain
virtual_mailbox_base = $dir/mail
virtual_mailbox_maps = texthash:$dir/postfix/mailboxes
virtual_uid_maps = static:$uid
virtual_gid_maps = static:$gid
virtual_minimum_uid = 1
message_size_limit = 0
virtual_mailbox_limit = 0
smtpd_helo_required = no
biff = no
CONF
  printf '%s@%s %s/Maildir/\n' "$user" "$domain" "$user" >"$dir/postfix/mailboxes"
  cat >"$dir/postfix/master.cf" <<CONF
127.0.0.1:$smtp inet n - n - - smtpd
pickup    unix n - n 60 1 pickup
cleanup   unix n - n - 0 cleanup
qmgr      unix n - n 300 1 qmgr
rewrite   unix - - n - - trivial-rewrite
bounce    unix - - n - 0 bounce
defer     unix - - n - 0 bounce
trace     unix - - n - 0 bounce
verify    unix - - n - 1 verify
flush     unix n - n 1000? 0 flush
proxymap  unix - - n - - proxymap
smtp      unix - - n - - smtp
relay     unix - - n - - smtp
error     unix - - n - - error
retry     unix - - n - - error
discard   unix - - n - - discard
local     unix - n n - - local
virtual   unix - n n - - virtual
anvil     unix - - n - 1 anvil
scache    unix - - n - 1 scache
showq     unix n - n - - showq
postlog   unix-dgram n - n - 1 postlogd
CONF

  {
    echo "MK_POP3_PORT=$pop"
    echo "MK_SMTP_PORT=$smtp"
    echo "MK_MAIL_USER=$user"
    echo "MK_MAIL_DOMAIN=$domain"
    echo "MK_MAIL_PASSWORD_FILE=$dir/password"
    echo "MK_MAIL_DIR=$dir"
  } >"$envfile"

  # The daemons must not hold the caller's output open (ctest waits for it to close).
  if ! dovecot -c "$dir/dovecot/dovecot.conf" </dev/null >"$dir/dovecot-start.log" 2>&1; then
    cat "$dir/dovecot-start.log" "$dir/dovecot/dovecot.log" >&2 || true
    stop; exit 1
  fi
  if ! postfix -c "$dir/postfix" start </dev/null >"$dir/postfix-start.log" 2>&1; then
    cat "$dir/postfix-start.log" >&2 || true
    stop; exit 1
  fi
  # Both answer on their ports before the tests begin.
  for _ in $(seq 300); do
    if python3 - "$pop" "$smtp" <<'PY' 2>/dev/null; then return 0; fi
import socket, sys
for port in sys.argv[1:]:
    with socket.create_connection(("127.0.0.1", int(port)), timeout=2) as s:
        if not s.recv(200):
            raise SystemExit(1)
PY
    sleep 0.1
  done
  echo "mail_servers: servers did not come up" >&2
  cat "$dir/dovecot/dovecot.log" "$dir/postfix.log" >&2 2>/dev/null || true
  stop; exit 1
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop ENVFILE" >&2; exit 2 ;;
esac
