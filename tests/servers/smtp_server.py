#!/usr/bin/python3
"""A recording SMTP server for the tests, on loopback.

Binds a free port and prints "PORT <n>" on its first output line. Each
accepted message is written to OUT/msg-<n>.eml (the content as received,
transparency dots removed) and OUT/msg-<n>.envelope (HELO name, sender and
recipients, one a line); every command line is appended to OUT/commands.log.

Behaviours, for the failures the client must survive:
  --refuse VERB     answer VERB (EHLO, HELO, MAIL, RCPT, DATA, or END for the end of
                    the message data) with a 5xx reply
  --slow VERB=SEC   wait SEC seconds before handling VERB (GREETING too)
  --drop VERB       close the connection when VERB arrives (GREETING: at once)
  --hold-end        once the whole message and its end arrived, log "END" in
                    commands.log and never answer
  --multiline       answer HELO, MAIL, RCPT and the end of data in several lines
  --long-greeting   a greeting line of more than 5000 bytes
  --cert PEM --key PEM
                    STARTTLS with this certificate, required before MAIL
  --implicit-tls    the whole session inside TLS (needs --cert and --key)
  --login USER:PASSWORD
                    AUTH PLAIN and LOGIN offered (inside TLS) and required
  --only-login      of the two, offer AUTH LOGIN only
  --inject          answer STARTTLS with one more reply in the same write
  --no-8bitmime     EHLO does not offer 8BITMIME
"""
import argparse
import asyncio
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

VERBS = ("HELO", "EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT")


def multiline(text, opts):
    if not opts.multiline:
        return text
    code = text[:3]
    return f"{code}-first line of a longer answer\r\n{code}-second line\r\n{text}"


class Recorder:
    def __init__(self, opts):
        self.opts = opts
        self.count = 0

    async def handle_HELO(self, server, session, envelope, hostname):
        session.host_name = hostname
        return multiline("250 test-server", self.opts)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return multiline("250 2.1.0 Sender OK", self.opts)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        envelope.rcpt_tos.append(address)
        return multiline("250 2.1.5 Recipient OK", self.opts)

    async def handle_DATA(self, server, session, envelope):
        if self.opts.hold_end:
            with open(os.path.join(self.opts.out, "commands.log"), "a") as f:
                f.write("END\n")
            await asyncio.Event().wait()
        await pause(self.opts, "END")
        if "END" in self.opts.refuse:
            return "554 5.7.1 Test server refuses the message"
        self.count += 1
        base = os.path.join(self.opts.out, f"msg-{self.count}")
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".tmp", "w") as f:
            f.write("\n".join([session.host_name, envelope.mail_from] + envelope.rcpt_tos) + "\n")
        os.replace(base + ".tmp", base + ".envelope")
        return multiline("250 2.0.0 Message accepted", self.opts)


class Authenticator:
    def __init__(self, login):
        user, password = login.split(":", 1)
        self.expected = (user.encode(), password.encode())

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and (auth_data.login, auth_data.password) == self.expected:
            return AuthResult(success=True)
        # handled=False lets the server answer 535 itself.
        return AuthResult(success=False, handled=False)


async def pause(opts, verb):
    if verb in opts.slow:
        await asyncio.sleep(opts.slow[verb])


class TestSMTP(SMTP):
    def __init__(self, handler, opts, **kwargs):
        super().__init__(handler, **kwargs)
        self.opts = opts
        for verb in VERBS:
            self._smtp_methods[verb] = self.wrap(verb, self._smtp_methods[verb])

    def wrap(self, verb, original):
        opts = self.opts

        async def command(arg):
            with open(os.path.join(opts.out, "commands.log"), "a") as f:
                f.write(f"{verb} {arg}\n" if arg else f"{verb}\n")
            await pause(opts, verb)
            if opts.drop == verb:
                self.transport.close()
                return
            if verb in opts.refuse:
                await self.push(f"550 5.7.1 Test server refuses {verb}")
                return
            if verb == "STARTTLS" and opts.inject:
                # What an attacker in the middle would add before the handshake.
                self.transport.write(b"220 2.0.0 Ready to start TLS\r\n250 2.0.0 injected\r\n")
                return
            await original(arg)

        return command

    async def _handle_client(self):
        await pause(self.opts, "GREETING")
        if self.opts.drop == "GREETING":
            self.transport.close()
            return
        await super()._handle_client()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--slow", action="append", default=[])
    parser.add_argument("--drop")
    parser.add_argument("--hold-end", action="store_true")
    parser.add_argument("--multiline", action="store_true")
    parser.add_argument("--long-greeting", action="store_true")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit-tls", action="store_true")
    parser.add_argument("--login")
    parser.add_argument("--only-login", action="store_true")
    parser.add_argument("--inject", action="store_true")
    parser.add_argument("--no-8bitmime", action="store_true")
    parser.add_argument("--bind", default="127.0.0.1", help="loopback address to listen on")
    opts = parser.parse_args()
    opts.slow = {k: float(v) for k, v in (s.split("=", 1) for s in opts.slow)}
    hostname = "g" * 6000 if opts.long_greeting else "test-server"

    tls = None
    if opts.cert:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(opts.cert, opts.key)
    kwargs = dict(hostname=hostname, ident="ESMTP test", decode_data=opts.no_8bitmime)
    if opts.login:
        kwargs.update(authenticator=Authenticator(opts.login), auth_required=True)
        if opts.only_login:
            kwargs.update(auth_exclude_mechanism=["PLAIN"])
    if tls and not opts.implicit_tls:
        kwargs.update(tls_context=tls, require_starttls=True)
    if opts.implicit_tls:
        # The server cannot see that its transport is TLS.
        kwargs.update(auth_require_tls=False)

    loop = asyncio.new_event_loop()
    handler = Recorder(opts)
    server = loop.run_until_complete(loop.create_server(
        lambda: TestSMTP(handler, opts, loop=loop, **kwargs),
        opts.bind, 0, ssl=tls if opts.implicit_tls else None))
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
