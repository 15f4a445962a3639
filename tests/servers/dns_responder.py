#!/usr/bin/python3
"""A DNS server for the tests on a free loopback UDP port (dnslib).

Prints the port on the first line once it listens. The zone is a file of
lines "NAME TYPE VALUE" (A, AAAA, CNAME, TXT), answered with every record of
the name asked, CNAMEs followed within the zone as far as they go (a loop is
answered as it stands). Names below "silent." are never answered, names below
"junk." get bytes that are no DNS message; any other name is NXDOMAIN.
Every query's name and type are appended to --log when given.
"""
import argparse
import socket
import sys

from dnslib import CNAME, QTYPE, RCODE, RR, TXT, A, AAAA, DNSRecord

KINDS = {"A": A, "AAAA": AAAA, "CNAME": CNAME, "TXT": TXT}


def read_zone(path):
    zone = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[1] in KINDS:
                zone.setdefault(parts[0].lower().rstrip(".") + ".", []).append((parts[1], parts[2].strip()))
    return zone


def answer(query, zone):
    reply = query.reply()
    name = str(query.q.qname).lower()
    qtype = QTYPE[query.q.qtype]
    if name not in zone:
        reply.header.rcode = RCODE.NXDOMAIN
        return reply
    seen = set()
    while name in zone and name not in seen:
        seen.add(name)
        records = zone[name]
        cnames = [value for kind, value in records if kind == "CNAME"]
        if cnames and qtype != "CNAME":
            reply.add_answer(RR(name, QTYPE.CNAME, rdata=CNAME(cnames[0]), ttl=60))
            name = cnames[0].lower().rstrip(".") + "."
            continue
        for kind, value in records:
            if kind == qtype:
                reply.add_answer(RR(name, getattr(QTYPE, kind), rdata=KINDS[kind](value), ttl=60))
        break
    return reply


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zone")
    parser.add_argument("--log")
    args = parser.parse_args()
    zone = read_zone(args.zone)
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    print(sock.getsockname()[1], flush=True)
    while True:
        data, peer = sock.recvfrom(4096)
        try:
            query = DNSRecord.parse(data)
        except Exception:
            continue
        name = str(query.q.qname).lower()
        if args.log:
            with open(args.log, "a", encoding="utf-8") as log:
                log.write("%s %s\n" % (name, QTYPE[query.q.qtype]))
        if name.endswith("silent."):
            continue
        if name.endswith("junk."):
            sock.sendto(data[:2] + b"\x81\x80\xff\xff\x00\x07junk", peer)
            continue
        sock.sendto(answer(query, zone).pack(), peer)


if __name__ == "__main__":
    sys.exit(main())
