"""Latency of a grid failure, and start-up times.

From the moment upsim flips the grid-failure bit (its control socket answered `grid off`) to:
  - the grid-failure row committed in events_and_failures (the application's "event row … committed" log line),
  - the in-application notice (the AppNotifier's "app notice: gridFailure" line),
  - the e-mail accepted by a local SMTP server (aiosmtpd on 127.0.0.1, STARTTLS and AUTH as a real provider).
The e-mail settings live in the protected store, so this runs inside a private D-Bus session with an unlocked
keyring (tests/core/storage/run_in_keyring_session.sh). The application verifies the server's certificate against
the system's trusted CAs: it runs in a mount namespace of its own whose CA bundle also holds the throwaway
certificate of the local server, and nothing else on the machine changes.

Start-up: process start to the first frame of the shown window (Xvfb) and to the first published reading, and
the time from a UPS being attached (upsim `connect`) to the first published reading.

Run inside the keyring session:  latency.py BUILD_DIR WORKDIR RESULT_JSON [TRIALS]
"""
import email
import email.policy
import json
import logging
import random
import shutil
import socket
import ssl
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import RunError, Upsim, Voltara, Xvfb, ensure_binaries, percentile, wait_for  # noqa: E402

GRID_FAILURE_ALERT = "Falha na rede elétrica"
GRID_FAILURE_TITLE = "Falha na rede elétrica!"
# The alerts a user who ticks every box of the e-mail screen gets for power events.
EVERY_ALERT = ["criticalFailure", "gridFailure", "gridReestablished", "inputVoltage", "frequency", "power",
               "temperature", "overload", "lowBattery", "outOfBattery"]


class SmtpSink:
    """An SMTP server on 127.0.0.1 that requires STARTTLS before AUTH, takes any login and notes when each message
    was accepted, with its HTML part. `delay` holds back the answer to DATA, like a distant provider."""

    def __init__(self, workdir):
        import asyncio

        from aiosmtpd.controller import Controller
        from aiosmtpd.smtp import AuthResult

        self.cert = str(Path(workdir) / "smtp-cert.pem")
        key = str(Path(workdir) / "smtp-key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", key,
                        "-out", self.cert], check=True, capture_output=True)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.cert, key)
        self.received = []
        self.delay = 0.0
        self._lock = threading.Lock()
        sink = self

        class Handler:
            async def handle_DATA(self, server, session, envelope):
                message = email.message_from_bytes(envelope.content, policy=email.policy.default)
                body = message.get_body(preferencelist=("html", "plain"))
                if sink.delay:
                    await asyncio.sleep(sink.delay)
                with sink._lock:
                    sink.received.append((time.time(), body.get_content() if body is not None else ""))
                return "250 Message accepted"

        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.controller = Controller(Handler(), hostname="127.0.0.1", port=self.port, tls_context=context,
                                     require_starttls=True, auth_required=True, auth_require_tls=True,
                                     authenticator=lambda *args: AuthResult(success=True))
        self.controller.start()

    def first(self, text, after):
        with self._lock:
            for at, html in self.received:
                if at >= after and text in html:
                    return at
        return None

    def stop(self):
        self.controller.stop()


def trusting_wrapper(workdir, extra_cert):
    """A command prefix that runs a program in a private mount namespace whose CA bundle also trusts `extra_cert`."""
    system_bundle = Path("/etc/ssl/certs/ca-certificates.crt")
    bundle = Path(workdir) / "ca-bundle.crt"
    bundle.write_text(system_bundle.read_text() + "\n" + Path(extra_cert).read_text())
    script = f'mount --bind "$1" {system_bundle} && shift && exec "$@"'
    return ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c", script, "sh", str(bundle)]


def seed_email_settings(home, port, alerts):
    """The e-mail channel on, for `alerts`, with the server account in the keyring (as the settings screens
    would store them)."""
    account = {"server": "127.0.0.1", "port": port, "username": "alerts@voltara.test", "password": "bench-password",
               "ssl": False, "recipients": ["ops@voltara.test"]}
    subprocess.run(["secret-tool", "store", "--label", "voltara/email_server_key", "user", "email_server_key",
                    "server", "voltara", "type", "plaintext"], input=json.dumps(account, separators=(",", ":")),
                   text=True, check=True)
    lines = ["[General]", "email_alerts_enabled_key=true", "", "[email_selected_fields]"]
    lines += [f"{i}={name}" for i, name in enumerate(alerts, 1)] + [f"size={len(alerts)}", ""]
    Path(home).mkdir(parents=True, exist_ok=True)
    (Path(home) / "settings.ini").write_text("\n".join(lines))


def grid_failure_trials(binaries, workdir, label, alerts, trials, sink, wrapper, progress):
    """`trials` grid failures at random moments of the second; per trial the delays in ms."""
    workdir = Path(workdir) / label
    workdir.mkdir(parents=True)
    ups = Upsim(binaries["upsim"], workdir, "ups")
    home = workdir / "home"
    seed_email_settings(home, sink.port, alerts)
    app = Voltara(binaries["voltara"], home, ups.ports, wrapper=wrapper)
    rows = []
    try:
        app.wait_started()
        app.wait_log(lambda m: m.startswith("status:"), 60, "the first reading")
        # The failure observer needs the battery charge, which the estimator has after its first readings.
        time.sleep(5)
        for trial in range(trials):
            time.sleep(random.uniform(0.0, 1.0))
            before = time.time()
            ups.ctl("grid off")
            flipped = (before + time.time()) / 2
            notice = app.wait_log(lambda m: m == "app notice: gridFailure", 20, "the grid-failure notice", flipped)
            row = app.wait_log(lambda m: m.startswith("event row") and m.endswith("/ " + GRID_FAILURE_ALERT), 20,
                               "the grid-failure row", flipped)
            first_row = app.log.first(lambda m: m.startswith("event row"), flipped)
            reading = app.log.first(lambda m: m.startswith("status:") and bits(m) & 0x80, flipped)
            mailed = None
            if "gridFailure" in alerts:
                mailed = wait_for(lambda: sink.first(GRID_FAILURE_TITLE, flipped), 20, what="the e-mail")
            rows.append({
                "reading_ms": (reading[0] - flipped) * 1000 if reading else None,
                "first_row_ms": (first_row[0] - flipped) * 1000,
                "row_ms": (row[0] - flipped) * 1000,
                "notice_ms": (notice[0] - flipped) * 1000,
                "email_ms": (mailed - flipped) * 1000 if mailed else None,
            })
            progress(f"latency {label} trial {trial + 1}/{trials}: row {rows[-1]['row_ms']:.0f} ms, notice "
                     f"{rows[-1]['notice_ms']:.0f} ms, e-mail "
                     + (f"{rows[-1]['email_ms']:.0f} ms" if mailed else "-"))
            time.sleep(1.0)
            back = time.time()
            ups.ctl("grid on")
            app.wait_log(lambda m: m == "app notice: gridReestablished", 20, "the grid-return notice", back)
            # Let the e-mails of the return go out before the next failure.
            time.sleep(1.5)
    finally:
        app.stop()
        ups.stop()
    return rows


def bits(message):
    """The status bits of a "status: … bits N" log line."""
    try:
        return int(message.rsplit("bits", 1)[1])
    except (IndexError, ValueError):
        return 0


def start_up(binaries, workdir, launches, progress):
    """Process start to the first frame (window shown on Xvfb) and to the first published reading."""
    workdir = Path(workdir) / "start"
    workdir.mkdir(parents=True)
    ups = Upsim(binaries["upsim"], workdir, "ups")
    xvfb = Xvfb()
    frames, readings = [], []
    try:
        home = workdir / "home"  # the first launch creates the data directory, the others find it
        for launch in range(launches):
            app = Voltara(binaries["voltara"], home, ups.ports, platform="xcb", display=xvfb.display)
            try:
                frame = app.wait_log(lambda m: m == "first frame", 60, "the first frame")
                reading = app.wait_log(lambda m: m.startswith("status:"), 60, "the first reading")
                frames.append((frame[0] - app.started_at) * 1000)
                readings.append((reading[0] - app.started_at) * 1000)
            finally:
                app.stop()
            progress(f"start-up {launch + 1}/{launches}: first frame {frames[-1]:.0f} ms, first reading "
                     f"{readings[-1]:.0f} ms")
            time.sleep(1)
    finally:
        xvfb.stop()
        ups.stop()
    return {"first_frame_ms": frames, "first_reading_ms": readings}


def attach(binaries, workdir, trials, progress):
    """A UPS attached to a running application (upsim `connect`) to the first published reading."""
    workdir = Path(workdir) / "attach"
    workdir.mkdir(parents=True)
    ups = Upsim(binaries["upsim"], workdir, "ups")
    ups.ctl("disconnect")
    app = Voltara(binaries["voltara"], workdir / "home", ups.ports)
    delays = []
    try:
        app.wait_started()
        for trial in range(trials):
            time.sleep(random.uniform(2.0, 3.0))
            ups.ctl("connect")
            attached = time.time()
            reading = app.wait_log(lambda m: m.startswith("status:"), 30, "the first reading", attached)
            delays.append((reading[0] - attached) * 1000)
            progress(f"attach {trial + 1}/{trials}: first reading after {delays[-1]:.0f} ms")
            gone = time.time()
            ups.ctl("disconnect")
            app.wait_log(lambda m: m == "UPS disconnected", 30, "the link to drop", gone)
    finally:
        app.stop()
        ups.stop()
    return {"attach_to_reading_ms": delays}


def summary(values):
    values = [v for v in values if v is not None]
    return {"p50": percentile(values, 0.5), "p99": percentile(values, 0.99), "max": max(values),
            "min": min(values), "n": len(values)}


def run(build, workdir, trials=20, progress=print):
    binaries = ensure_binaries(build)
    for program in ("secret-tool", "unshare", "openssl"):
        if not shutil.which(program):
            raise RunError(f"{program} not found: run scripts/install-deps")
    logging.getLogger("mail.log").setLevel(logging.ERROR)  # aiosmtpd warns of its own deprecations per login
    sink = SmtpSink(workdir)
    wrapper = trusting_wrapper(workdir, sink.cert)
    results = {"trials": trials}
    series = (("grid-only", ["gridFailure", "gridReestablished"], 0.0), ("every-alert", EVERY_ALERT, 0.0),
              ("every-alert-slow-smtp", EVERY_ALERT, 0.5))
    try:
        for label, alerts, delay in series:
            sink.delay = delay
            rows = grid_failure_trials(binaries, workdir, label, alerts, trials, sink, wrapper, progress)
            results[label] = {key: summary([r[key] for r in rows]) for key in rows[0] if key != "email_ms"}
            results[label]["email_ms"] = summary([r["email_ms"] for r in rows])
            results[label]["raw"] = rows
    finally:
        sink.stop()
    startup = start_up(binaries, workdir, 5, progress)
    results["start"] = {key: summary(values) for key, values in startup.items()}
    results["start"]["raw"] = startup
    attached = attach(binaries, workdir, 10, progress)
    results["attach"] = summary(attached["attach_to_reading_ms"])
    results["attach"]["raw"] = attached["attach_to_reading_ms"]
    return results


if __name__ == "__main__":
    build_dir, work, out = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    Path(out).write_text(json.dumps(run(build_dir, work, count, lambda text: print(text, flush=True)), indent=1))
