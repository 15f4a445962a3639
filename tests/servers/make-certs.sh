#!/usr/bin/env bash
# Makes the certificates of the TLS tests in the folder $1:
#   ca.pem                     the test authority the tests trust
#   good.pem/.key              for localhost and 127.0.0.1, by the test authority
#   wrongname.pem/.key         for another name, by the test authority
#   expired.pem/.key           for localhost, by the test authority, expired
#   untrusted.pem/.key         for localhost, by an authority nobody trusts
set -euo pipefail
cd "$1"
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }
authority() { # name
    key "$1.key"
    openssl req -x509 -new -key "$1.key" -out "$1.pem" -subj "/CN=Norvex test authority $1" -days 2 2>/dev/null
}
leaf() { # name authority days names
    local first=${4%%,*}
    key "$1.key"
    openssl req -new -key "$1.key" -out "$1.csr" -subj "/CN=${first#*:}" 2>/dev/null
    printf 'subjectAltName=%s\n' "$4" >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days "$3" \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
    rm -f "$1.csr" "$1.ext"
}
authority ca
authority stranger
leaf good ca 2 "DNS:localhost,IP:127.0.0.1"
leaf wrongname ca 2 "DNS:mail.other.example"
leaf expired ca -1 "DNS:localhost,IP:127.0.0.1"
leaf untrusted stranger 2 "DNS:localhost,IP:127.0.0.1"
