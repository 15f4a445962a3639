#!/usr/bin/python3
"""An authorization server for the tests, on loopback: the authorization
code flow with PKCE (S256), refresh tokens, revocation and token
introspection (as a mail server's login checks tokens).

Prints the port on the first line of standard output once it listens.
GET  /authorize   approves at once: redirects to redirect_uri with a code and
                  the state (with --deny: error=access_denied).
POST /token       authorization_code (the verifier checked, each code once)
                  or refresh_token; answers JSON.
POST /revoke      token=REFRESH_TOKEN: it and its access tokens stop working.
POST /introspect  token=ACCESS_TOKEN: {"active": ..., "username": ...}.
POST /expire      every access token issued so far stops working (as when
                  its lifetime has passed), refresh tokens keep working.
--token-answer FILE answers /token with the file's bytes (status 200);
--hang-token accepts /token and never answers.
--access-token TEXT issues this text as every access token (for a mail
server that knows only one).
Every request (method, path, form fields) is appended to --log.
"""
import argparse
import base64
import hashlib
import http.server
import json
import secrets
import sys
import threading
import urllib.parse


class State:
    def __init__(self, user, expires_in):
        self.user = user
        self.expires_in = expires_in
        self.codes = {}     # code -> (client_id, redirect_uri, challenge)
        self.used_codes = set()
        self.refresh = {}   # refresh token -> revoked?
        self.access = {}    # access token -> (refresh token, active?)
        self.lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    state = None
    options = None

    def log_message(self, *args):
        pass

    def record(self, fields):
        if self.options.log:
            with open(self.options.log, "a", encoding="utf-8") as log:
                log.write("%s %s %s\n" % (self.command, urllib.parse.urlsplit(self.path).path,
                                          json.dumps(fields, sort_keys=True)))

    def answer(self, status, body, content_type="application/json", headers=()):
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(parts.query))
        self.record(query)
        if parts.path != "/authorize":
            return self.answer(404, {"error": "not_found"})
        redirect = query.get("redirect_uri", "")
        if query.get("response_type") != "code" or query.get("code_challenge_method") != "S256" \
                or not query.get("code_challenge") or not redirect.startswith("http://127.0.0.1:"):
            return self.answer(400, {"error": "invalid_request"})
        if self.options.deny:
            target = {"error": "access_denied", "error_description": "The user said no",
                      "state": query.get("state", "")}
        else:
            code = secrets.token_urlsafe(16)
            with self.state.lock:
                self.state.codes[code] = (query.get("client_id"), redirect, query["code_challenge"])
            target = {"code": code, "state": query.get("state", "")}
        self.answer(302, b"", "text/plain",
                    [("Location", redirect + "?" + urllib.parse.urlencode(target))])

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        fields = dict(urllib.parse.parse_qsl(self.rfile.read(length).decode()))
        self.record(fields)
        path = urllib.parse.urlsplit(self.path).path
        handler = {"/token": self.token, "/revoke": self.revoke, "/introspect": self.introspect,
                   "/expire": self.expire}.get(path)
        if handler is None:
            return self.answer(404, {"error": "not_found"})
        handler(fields)

    def issue(self, refresh, with_refresh):
        access = self.options.access_token or secrets.token_urlsafe(24)
        self.state.access[access] = (refresh, True)
        body = {"access_token": access, "token_type": "Bearer", "expires_in": self.state.expires_in}
        if with_refresh:
            body["refresh_token"] = refresh
        return body

    def token(self, fields):
        if self.options.hang_token:
            threading.Event().wait()
        if self.options.token_answer:
            with open(self.options.token_answer, "rb") as answer:
                return self.answer(200, answer.read())
        with self.state.lock:
            grant = fields.get("grant_type")
            if grant == "authorization_code":
                code = fields.get("code", "")
                if code in self.state.used_codes or code not in self.state.codes:
                    return self.answer(400, {"error": "invalid_grant",
                                             "error_description": "The code is unknown or was used already"})
                self.state.used_codes.add(code)
                client, redirect, challenge = self.state.codes.pop(code)
                verifier = fields.get("code_verifier", "").encode()
                expected = base64.urlsafe_b64encode(hashlib.sha256(verifier).digest()).rstrip(b"=").decode()
                if expected != challenge or fields.get("redirect_uri") != redirect \
                        or fields.get("client_id") != client:
                    return self.answer(400, {"error": "invalid_grant",
                                             "error_description": "The verifier does not match"})
                refresh = secrets.token_urlsafe(24)
                self.state.refresh[refresh] = False
                return self.answer(200, self.issue(refresh, True))
            if grant == "refresh_token":
                refresh = fields.get("refresh_token", "")
                if self.state.refresh.get(refresh, True):
                    return self.answer(400, {"error": "invalid_grant",
                                             "error_description": "Token has been expired or revoked."})
                return self.answer(200, self.issue(refresh, False))
        self.answer(400, {"error": "unsupported_grant_type"})

    def revoke(self, fields):
        with self.state.lock:
            refresh = fields.get("token", "")
            if refresh in self.state.refresh:
                self.state.refresh[refresh] = True
            for access, (owner, _) in list(self.state.access.items()):
                if owner == refresh:
                    self.state.access[access] = (owner, False)
        self.answer(200, {})

    def expire(self, fields):
        with self.state.lock:
            for access, (owner, _) in list(self.state.access.items()):
                self.state.access[access] = (owner, False)
        self.answer(200, {})

    def introspect(self, fields):
        with self.state.lock:
            owner, active = self.state.access.get(fields.get("token", ""), (None, False))
        if active and not self.state.refresh.get(owner, True):
            return self.answer(200, {"active": True, "username": self.state.user})
        self.answer(200, {"active": False})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", default="desk@reporter.example")
    parser.add_argument("--expires-in", type=int, default=3600)
    parser.add_argument("--log")
    parser.add_argument("--deny", action="store_true")
    parser.add_argument("--hang-token", action="store_true")
    parser.add_argument("--token-answer")
    parser.add_argument("--access-token")
    options = parser.parse_args()
    Handler.state = State(options.user, options.expires_in)
    Handler.options = options
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
