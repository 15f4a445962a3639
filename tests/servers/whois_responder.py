#!/usr/bin/python3
"""A WHOIS responder for the tests: serves one query on loopback.

Binds 127.0.0.1 (or --bind ::1) on a free port, prints the port on the first line of its
output, reads one query line, checks it, writes the recorded answer and
closes. Options shape the answer: in chunks, with pauses, not at all,
without closing or with a reset.
"""
import argparse
import socket
import struct
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answer", help="file whose bytes are the answer")
    parser.add_argument("--size", type=int, default=0, help="repeat the answer file up to this many bytes")
    parser.add_argument("--expect", help="the query text the line must carry (CR LF follows it)")
    parser.add_argument("--record", help="file that receives the query bytes as read")
    parser.add_argument("--chunk", type=int, default=0, help="write the answer in pieces of this many bytes")
    parser.add_argument("--pause", type=float, default=0.0, help="seconds between pieces")
    parser.add_argument("--never", action="store_true", help="read the query but never answer")
    parser.add_argument("--hold", action="store_true", help="keep the connection open after the answer")
    parser.add_argument("--reset", action="store_true", help="end the connection with a reset after the answer")
    parser.add_argument("--bind", default="127.0.0.1", help="loopback address to listen on")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (0: a free one)")
    args = parser.parse_args()

    answer = b""
    if args.answer:
        with open(args.answer, "rb") as f:
            answer = f.read()
    if args.size and answer:
        answer = (answer * (args.size // len(answer) + 1))[: args.size]

    family = socket.AF_INET6 if ":" in args.bind else socket.AF_INET
    server = socket.socket(family, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.bind, args.port))
    server.listen(1)
    print(server.getsockname()[1], flush=True)

    conn, _ = server.accept()
    server.close()
    query = b""
    while not query.endswith(b"\r\n") and len(query) < 4096:
        data = conn.recv(4096)
        if not data:
            break
        query += data
    if args.record:
        with open(args.record, "wb") as f:
            f.write(query)
    if args.expect is not None and query != args.expect.encode("latin-1") + b"\r\n":
        answer = b"responder: unexpected query " + repr(query).encode() + b"\r\n"

    try:
        if not args.never:
            step = args.chunk or max(len(answer), 1)
            for start in range(0, len(answer), step):
                conn.sendall(answer[start : start + step])
                if args.pause:
                    time.sleep(args.pause)
        if args.reset:
            conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        elif args.never or args.hold:
            # Wait for the client to give up.
            while conn.recv(4096):
                pass
    except (BrokenPipeError, ConnectionResetError):
        pass  # the client closed first
    conn.close()


if __name__ == "__main__":
    sys.exit(main())
