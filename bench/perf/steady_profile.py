"""Where the time of a steady run goes: the application with its window hidden (Xvfb) polling upsim, sampled
with perf for a while after start-up, and its system calls counted with strace. Writes a text report.

The application is nearly idle (a poll a second), so perf samples at a high rate to gather enough of them.
"""
import subprocess
import time
from pathlib import Path

from harness import RunError, Upsim, Voltara, Xvfb, which


def run(binaries, workdir, seconds, report_path, progress=print):
    workdir = Path(workdir)
    for program in ("perf", "strace"):
        which(program)
    xvfb = Xvfb()
    ups = Upsim(binaries["upsim"], workdir, "profile")
    app = Voltara(binaries["voltara"], workdir / "home", ups.ports, args=["--hidden"], platform="xcb",
                  display=xvfb.display, log_readings=False)
    try:
        app.wait_started()
        app.wait_log(lambda m: m == "UPS connected", 60, "the UPS to be connected")
        time.sleep(30)
        progress(f"profile: sampling the hidden application for {seconds} s")
        data = workdir / "perf.data"
        before = app.cpu_seconds()
        record = subprocess.run(["perf", "record", "-F", "10000", "-g", "-p", str(app.pid), "-o", str(data), "--",
                                 "sleep", str(seconds)], capture_output=True, text=True)
        used = app.cpu_seconds() - before
        if record.returncode != 0:
            raise RunError("perf record failed: " + record.stderr[-500:])
        sections = [f"CPU used while sampling: {used:.2f} s in {seconds} s ({used / seconds * 100:.3f} % of one "
                    "core; perf's own sampling adds to it)\n"]
        for title, sort in (("by library", "dso"), ("by function", "dso,sym")):
            report = subprocess.run(["perf", "report", "-i", str(data), "--no-children", "--sort", sort, "--stdio",
                                     "-g", "none", "--percent-limit", "0.7"], capture_output=True, text=True)
            lines = [l for l in report.stdout.splitlines() if l.strip() and not l.startswith("#")]
            sections.append(f"== samples {title} ==\n" + "\n".join(lines[:40]) + "\n")
        threads = subprocess.run(["perf", "report", "-i", str(data), "--no-children", "--sort", "comm", "--stdio",
                                  "-g", "none"], capture_output=True, text=True)
        sections.append("== samples by thread ==\n" + "\n".join(
            l for l in threads.stdout.splitlines() if l.strip() and not l.startswith("#")) + "\n")
        progress("profile: counting system calls for 30 s")
        subprocess.run(["timeout", "-s", "INT", "30", "strace", "-f", "-c", "-p", str(app.pid), "-o",
                        str(workdir / "strace.txt")], capture_output=True, text=True)
        if (workdir / "strace.txt").exists():
            sections.append("== system calls in 30 s (all threads) ==\n" + (workdir / "strace.txt").read_text())
        Path(report_path).write_text("\n".join(sections))
        return report_path
    finally:
        app.stop()
        ups.stop()
        xvfb.stop()
