#!/usr/bin/python3
"""Serves the files of one folder on a free loopback port, over HTTP or,
with --tls, over HTTPS with a certificate for 127.0.0.1 made at start.

Prints the port on the first line of standard output once it listens.
GET /redirect?to=URL answers "302 Found" with Location URL.
--redirect PREFIX=URL (repeatable) answers a path that begins with PREFIX
with "301 Moved Permanently" to URL followed by the rest of the path.
GET /cut?bytes=N promises twice N bytes, sends N and closes: a dropped connection.
Every request's path and User-Agent are appended to --log when given.
"""
import argparse
import functools
import http.server
import os
import ssl
import subprocess
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    log_path = None
    redirects = []

    def do_GET(self):
        if self.log_path:
            with open(self.log_path, "a", encoding="utf-8") as log:
                log.write("%s\t%s\n" % (self.path, self.headers.get("User-Agent", "")))
        parts = urllib.parse.urlsplit(self.path)
        for prefix, base in self.redirects:
            if self.path.startswith(prefix):
                self.send_response(301)
                self.send_header("Location", base + self.path[len(prefix):])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        if parts.path == "/redirect":
            target = urllib.parse.parse_qs(parts.query).get("to", [""])[0]
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if parts.path == "/cut":
            size = int(urllib.parse.parse_qs(parts.query).get("bytes", ["0"])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(2 * size))
            self.end_headers()
            self.wfile.write(b"<" * size)
            self.close_connection = True
            return
        super().do_GET()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A client that stops reading (a size limit, a Stop) is not an error here.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--tls", metavar="CERT_FOLDER")
    parser.add_argument("--log")
    parser.add_argument("--redirect", action="append", default=[], metavar="PREFIX=URL")
    args = parser.parse_args()

    Handler.log_path = args.log
    Handler.redirects = [tuple(rule.split("=", 1)) for rule in args.redirect]
    handler = functools.partial(Handler, directory=args.root)
    server = Server(("127.0.0.1", 0), handler)
    if args.tls:
        cert, key = make_certificate(args.tls)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
