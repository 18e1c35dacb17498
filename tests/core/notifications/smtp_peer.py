"""A real SMTP server for the e-mail tests: AUTH over TLS only, implicit TLS ("smtps") or STARTTLS required.

Usage: smtp_peer.py MODE CERT KEY OUTDIR. Prints "READY <port>" once it accepts connections, writes every
delivered message to OUTDIR as JSON and exits when its standard input closes (the test ended or died).
"""
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

ACCOUNTS = {b"alerts@voltara.test": b"right-password", b"other@voltara.test": b"other-password"}


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("unknown"):
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        html = message.get_body(preferencelist=("html",))
        text = message.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "html": html.get_content() if html is not None else None,
            "text": text.get_content() if text is not None else None,
            "tls": session.ssl is not None,
            "login": getattr(session, "voltara_login", None),
        }
        name = os.path.join(self.outdir, "%03d.json" % len(os.listdir(self.outdir)))
        with open(name + ".tmp", "w", encoding="utf-8") as out:
            json.dump(record, out)
        os.rename(name + ".tmp", name)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and ACCOUNTS.get(auth_data.login) == auth_data.password
    if ok:
        session.voltara_login = auth_data.login.decode()
    return AuthResult(success=ok, handled=False)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    mode, cert, key, outdir = sys.argv[1:5]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    port = free_port()
    options = dict(authenticator=authenticator, auth_required=True, auth_require_tls=True)
    if mode == "smtps":
        # The whole session is TLS here, but the server cannot tell, so it must not hold AUTH back for STARTTLS.
        options["auth_require_tls"] = False
        controller = Controller(Handler(outdir), hostname="127.0.0.1", port=port, ssl_context=context,
                                **options)
    else:
        controller = Controller(Handler(outdir), hostname="127.0.0.1", port=port, tls_context=context,
                                require_starttls=True, **options)
    controller.start()
    print("READY %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
