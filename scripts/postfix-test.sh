#!/usr/bin/env bash
# Starts (or finds running) a private Postfix for the tests, configured as
# hardened mail servers are, listening on a free loopback port and
# delivering every message to one Maildir; a second port takes submission
# as mail providers do: STARTTLS required, then a login checked by a private
# Dovecot. The certificates come from tests/servers/make-certs.sh (the
# tests trust its authority). Everything lives under the folder given as
# $1; the machine's own mail set-up is not used. Dovecot also takes
# XOAUTH2 and OAUTHBEARER logins, asking an authorization server on the
# loopback port printed last whether the token is active (the tests start
# that server, tests/servers/oauth_server.py, on that port).
# A second submission port offers XOAUTH2 but not OAUTHBEARER, as some
# providers do.
# Prints "<port> <maildir> <submission port> <certificate folder> <user:password> <introspection port>
# <XOAUTH2-only submission port>".
# "scripts/postfix-test.sh <dir> stop" stops it again.
set -euo pipefail
dir=$(realpath -m "$1")
conf=$dir/etc
maildir=$dir/mail/inbox/
certs=$dir/certs
login=desk@reporter.example:submission-Pa55
export MAIL_CONFIG=$conf

if [ "${2:-}" = stop ]; then
    [ -f "$conf/main.cf" ] && postfix -c "$conf" stop >/dev/null 2>&1 || true
    [ -f "$dir/dovecot/dovecot.conf" ] && dovecot -c "$dir/dovecot/dovecot.conf" stop >/dev/null 2>&1 || true
    exit 0
fi

if [ -f "$dir/port" ] && [ -f "$dir/introspection-port" ] && postfix -c "$conf" status >/dev/null 2>&1; then
    echo "$(cat "$dir/port") $maildir $(cat "$dir/submission-port") $certs $login $(cat "$dir/introspection-port") $(cat "$dir/xoauth2-port")"
    exit 0
fi

free_port() { /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
submission=$(free_port)
introspection=$(free_port)
xoauth2=$(free_port)
mkdir -p "$conf" "$dir/spool/private" "$dir/data" "$dir/mail" "$certs" "$dir/dovecot/run" "$dir/dovecot/state"
rm -f "$certs"/*
"$(dirname "$0")/../tests/servers/make-certs.sh" "$certs"
chmod 644 "$certs"/*.key

# The login Postfix asks Dovecot about, on a socket inside Postfix's queue.
echo "${login%%:*}:{PLAIN}${login#*:}::::::" >"$dir/dovecot/users"
cat >"$dir/dovecot/dovecot.conf" <<DOVECOT
base_dir = $dir/dovecot/run
state_dir = $dir/dovecot/state
protocols =
listen = 127.0.0.1
log_path = $dir/dovecot.log
ssl = no
auth_mechanisms = plain login xoauth2 oauthbearer
disable_plaintext_auth = no
passdb {
  driver = passwd-file
  mechanisms = plain login
  args = scheme=PLAIN $dir/dovecot/users
}
passdb {
  driver = oauth2
  mechanisms = xoauth2 oauthbearer
  args = $dir/dovecot/oauth2.conf
}
userdb {
  driver = static
  args = uid=nobody gid=nogroup home=/nonexistent
}
service auth {
  unix_listener $dir/spool/private/auth {
    mode = 0666
  }
}
DOVECOT
cat >"$dir/dovecot/oauth2.conf" <<OAUTH2
introspection_mode = post
introspection_url = http://127.0.0.1:$introspection/introspect
username_attribute = username
active_attribute = active
active_value = true
timeout_msecs = 10000
OAUTH2
dovecot -c "$dir/dovecot/dovecot.conf" stop >/dev/null 2>&1 || true
dovecot -c "$dir/dovecot/dovecot.conf" </dev/null >/dev/null 2>&1
chown nobody:nogroup "$dir/mail"
nobody_uid=$(id -u nobody)
nobody_gid=$(id -g nobody)

cat >"$conf/main.cf" <<MAIN
compatibility_level = 3.6
queue_directory = $dir/spool
data_directory = $dir/data
mail_owner = postfix
setgid_group = postdrop
myhostname = norvex-test.localdomain
mydestination =
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
mynetworks = 127.0.0.0/8
relay_domains =
alias_maps =
alias_database =
local_recipient_maps =
maillog_file = $dir/postfix.log
maillog_file_prefixes = $dir
smtpd_banner = \$myhostname ESMTP
# Hardened as public servers are.
smtpd_forbid_bare_newline = reject
smtpd_forbid_bare_newline_exclusions =
strict_rfc821_envelopes = yes
smtpd_helo_required = yes
smtpd_recipient_restrictions = permit_mynetworks, reject
# Every recipient's mail goes to one Maildir.
virtual_mailbox_domains = static:all
virtual_mailbox_base = $dir/mail
virtual_mailbox_maps = static:inbox/
virtual_uid_maps = static:$nobody_uid
virtual_gid_maps = static:$nobody_gid
virtual_minimum_uid = 1
# TLS for the submission port.
smtpd_tls_cert_file = $certs/good.pem
smtpd_tls_key_file = $certs/good.key
smtpd_tls_loglevel = 1
MAIN

cat >"$conf/master.cf" <<MASTER
127.0.0.1:$port inet n - n - - smtpd
127.0.0.1:$submission inet n - n - - smtpd
  -o smtpd_tls_security_level=encrypt
  -o smtpd_sasl_auth_enable=yes
  -o smtpd_sasl_type=dovecot
  -o smtpd_sasl_path=private/auth
  -o smtpd_client_restrictions=permit_sasl_authenticated,reject
  -o smtpd_recipient_restrictions=permit_sasl_authenticated,reject
127.0.0.1:$xoauth2 inet n - n - - smtpd
  -o smtpd_tls_security_level=encrypt
  -o smtpd_sasl_auth_enable=yes
  -o smtpd_sasl_type=dovecot
  -o smtpd_sasl_path=private/auth
  -o smtpd_sasl_mechanism_filter=plain,login,xoauth2
  -o smtpd_client_restrictions=permit_sasl_authenticated,reject
  -o smtpd_recipient_restrictions=permit_sasl_authenticated,reject
pickup    unix  n       -       n       60      1       pickup
tlsmgr    unix  -       -       n       1000?   1       tlsmgr
cleanup   unix  n       -       n       -       0       cleanup
qmgr      unix  n       -       n       300     1       qmgr
rewrite   unix  -       -       n       -       -       trivial-rewrite
bounce    unix  -       -       n       -       0       bounce
defer     unix  -       -       n       -       0       bounce
trace     unix  -       -       n       -       0       bounce
verify    unix  -       -       n       -       1       verify
flush     unix  n       -       n       1000?   0       flush
proxymap  unix  -       -       n       -       -       proxymap
showq     unix  n       -       n       -       -       showq
error     unix  -       -       n       -       -       error
retry     unix  -       -       n       -       -       error
discard   unix  -       -       n       -       -       discard
virtual   unix  -       n       n       -       -       virtual
anvil     unix  -       -       n       -       1       anvil
scache    unix  -       -       n       -       1       scache
postlog   unix-dgram n  -       n       -       1       postlogd
MASTER

postfix -c "$conf" set-permissions >/dev/null 2>&1 || true
postfix -c "$conf" check >/dev/null 2>&1
postfix -c "$conf" start >/dev/null 2>&1
echo "$port" >"$dir/port"
echo "$submission" >"$dir/submission-port"
echo "$introspection" >"$dir/introspection-port"
echo "$xoauth2" >"$dir/xoauth2-port"
# Wait until the server answers.
for _ in $(seq 50); do
    /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1).close()" 2>/dev/null && break
    sleep 0.1
done
echo "$port $maildir $submission $certs $login $introspection $xoauth2"
