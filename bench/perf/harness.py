"""Shared pieces of the performance and soak runs (scripts/bench, scripts/soak).

The simulated UPS (upsim) on its own port directory and control socket, the application in an isolated data
directory that never runs the real shutdown, a virtual X display, process figures from /proc, the application's
log with its millisecond times, and small statistics.
"""
import datetime
import math
import os
import re
import shutil
import signal
import socket
import subprocess
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
MB = 1_000_000


class RunError(RuntimeError):
    """A measurement that could not be taken (a process did not start, a peer did not answer)."""


def wait_for(predicate, timeout, interval=0.05, what="condition"):
    """Polls `predicate` until it returns a true value, which is returned; RunError after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RunError("timed out waiting for " + what)
        time.sleep(interval)


# --- processes -----------------------------------------------------------------------------------------------

def cpu_seconds(pid):
    """User plus system CPU time of a process (all its threads), in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory_kb(pid, field):
    """A memory figure of /proc/<pid>/status in kB: "VmRSS" (now) or "VmHWM" (peak)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RunError(f"no {field} for process {pid}")


def memory_breakdown(pid):
    """Resident memory by kind of mapping, in MB: the heap and anonymous pages, the software OpenGL of Mesa
    (llvmpipe, loaded where no GPU driver is, as under Xvfb), Qt's libraries and plug-ins, and the rest."""
    kinds = {}
    current = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            parts = line.split()
            if not parts[0].endswith(":"):
                name = parts[5] if len(parts) > 5 else "[anon]"
                if name.startswith("[") or name.startswith("/memfd:"):
                    current = "heap and anonymous"
                elif "libLLVM" in name or "/dri/" in name or "libgallium" in name:
                    current = "Mesa software OpenGL"
                elif "Qt6" in name or "/qt6/" in name:
                    current = "Qt libraries and plug-ins"
                else:
                    current = "other libraries and files"
            elif parts[0] == "Rss:":
                kinds[current] = kinds.get(current, 0) + int(parts[1]) * 1024 / MB
    return kinds


def alive(process):
    return process is not None and process.poll() is None


def stop_process(process, timeout=30):
    """SIGTERM, then SIGKILL after `timeout` seconds; returns the exit code."""
    if process is None:
        return None
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


class Xvfb:
    """A private virtual X display; `display` is its name (":N")."""

    def __init__(self, size="1920x1080x24"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            stop_process(self.process)
            raise RunError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        stop_process(self.process)


# --- the simulated UPS -----------------------------------------------------------------------------------------

class Upsim:
    """upsim on a port directory of its own, steered through its control socket. With `wire_log` every request
    is logged, so that the polls it answered can be counted."""

    def __init__(self, binary, workdir, name="upsim", args=(), wire_log=False):
        self.workdir = Path(workdir)
        self.ports = self.workdir / f"{name}-ports"
        self.ports.mkdir(parents=True, exist_ok=True)
        self.socket = str(self.workdir / f"{name}.sock")
        self.out_path = self.workdir / f"{name}.out"
        self.log_path = self.workdir / f"{name}.log"
        env = dict(os.environ)
        if wire_log:
            env["QT_LOGGING_RULES"] = "upsim.wire.debug=true"
        self._out = open(self.out_path, "w")
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [str(binary), "--ports", str(self.ports), "--name", name, "--control", self.socket, *args],
            stdin=subprocess.DEVNULL, stdout=self._out, stderr=self._log, env=env)
        self._ready_lines = 0
        self.port = self.wait_ready()

    def _ready(self):
        lines = [l for l in self.out_path.read_text().splitlines() if l.startswith("ready ")]
        return lines if len(lines) > self._ready_lines else None

    def wait_ready(self, timeout=10):
        lines = wait_for(lambda: self._ready() or (self.process.poll() is not None and ["dead"]), timeout,
                         what="upsim's ready line")
        if lines == ["dead"]:
            raise RunError("upsim ended: " + self.log_path.read_text()[-500:])
        self._ready_lines = len(lines)
        self.port = lines[-1].split(" ", 1)[1]
        return self.port

    def ctl(self, command, check=True):
        """Sends one scenario command; returns the answer line."""
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(5)
            s.connect(self.socket)
            s.sendall(command.encode() + b"\n")
            answer = b""
            while not answer.endswith(b"\n"):
                chunk = s.recv(4096)
                if not chunk:
                    break
                answer += chunk
        text = answer.decode(errors="replace").strip()
        if check and text.startswith("error"):
            raise RunError(f"upsim refused '{command}': {text}")
        return text

    def status(self):
        """The `status` answer as a dict (q1= holds the rest of the line)."""
        text = self.ctl("status")
        head, _, q1 = text.partition(" q1=")
        fields = dict(item.split("=", 1) for item in head.split() if "=" in item)
        fields["q1"] = q1
        return fields

    def requests(self, command="Q1"):
        """How many `command` requests were answered so far (needs `wire_log`)."""
        self._log.flush()
        needle = f'request "{command}" reply'
        with open(self.log_path, errors="replace") as log:
            return sum(1 for line in log if needle in line)

    def stop(self):
        if alive(self.process):
            try:
                self.ctl("quit", check=False)
                self.process.wait(5)
            except (OSError, subprocess.TimeoutExpired):
                pass
        stop_process(self.process)
        self._out.close()
        self._log.close()


# --- the application -------------------------------------------------------------------------------------------

LOG_LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) (\w+) ([\w.]+): (.*)$")


def log_time(text):
    """Seconds since the epoch of a log time ("yyyy-MM-dd HH:mm:ss.zzz", local time)."""
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S.%f").timestamp()


class LogTail:
    """Reads the application's log as it grows: each `read()` returns the new entries (time, level, category,
    message). Rotation is followed by starting over on the new file."""

    def __init__(self, path):
        self.path = Path(path)
        self.offset = 0
        self.inode = None
        self.entries = []
        self._partial = ""

    def read(self):
        try:
            stat = self.path.stat()
        except FileNotFoundError:
            return []
        if self.inode != stat.st_ino or stat.st_size < self.offset:
            self.inode, self.offset, self._partial = stat.st_ino, 0, ""
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        self.offset += len(data)
        text = self._partial + data.decode("utf-8", errors="replace")
        lines = text.split("\n")
        self._partial = lines.pop()
        fresh = []
        for line in lines:
            match = LOG_LINE.match(line)
            if match:
                fresh.append((log_time(match[1]), match[2], match[3], match[4]))
        self.entries.extend(fresh)
        return fresh

    def first(self, predicate, after=0.0):
        """The first entry at or after `after` whose message satisfies `predicate`, or None."""
        self.read()
        for entry in self.entries:
            if entry[0] >= after and predicate(entry[3]):
                return entry
        return None


def read_log(home):
    """Every entry of the application's log including the rotated files, oldest first."""
    logs = Path(home) / "logs"
    files = sorted(logs.glob("voltara.log.*"), key=lambda p: -int(p.suffix[1:])) + [logs / "voltara.log"]
    entries = []
    for path in files:
        if path.exists():
            for line in path.read_text(errors="replace").splitlines():
                match = LOG_LINE.match(line)
                if match:
                    entries.append((log_time(match[1]), match[2], match[3], match[4]))
    return entries


class Voltara:
    """The application in a data directory of its own (`home`), looking for ports in `ports` only. It never runs
    the real shutdown: VOLTARA_SHUTDOWN_COMMAND is echo. `wrapper` is a command prefix (e.g. a mount namespace)."""

    def __init__(self, binary, home, ports, args=(), platform="offscreen", display=None, env=None, wrapper=(),
                 log_readings=True):
        self.home = Path(home)
        (self.home / "config").mkdir(parents=True, exist_ok=True)
        environment = dict(os.environ)
        environment.update(VOLTARA_HOME=str(self.home), XDG_CONFIG_HOME=str(self.home / "config"),
                           BRISKO_VIRTUAL_PORTS=str(ports), VOLTARA_SHUTDOWN_COMMAND="echo",
                           QT_QPA_PLATFORM=platform)
        environment.pop("QT_LOGGING_RULES", None)
        if log_readings:
            # One "status: …" line per reading: what the latency and soak runs time and count. Off in the
            # application by default, and off for footprint runs, which measure the application as it ships.
            environment["QT_LOGGING_RULES"] = "voltara.readings.debug=true"
        if display:
            environment["DISPLAY"] = display
        else:
            environment.pop("DISPLAY", None)
        environment.update(env or {})
        self._stderr = open(self.home / "stderr.log", "w")
        self.started_at = time.time()
        self.process = subprocess.Popen([*wrapper, str(binary), *args], env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr)
        self.pid = self.process.pid
        self.log = LogTail(self.home / "logs" / "voltara.log")

    def wait_started(self, timeout=60):
        self.wait_log(lambda m: m.startswith("Voltara started"), timeout, "the application to start")

    def wait_log(self, predicate, timeout, what, after=None):
        """The first log entry of this run (or from `after` on) whose message satisfies `predicate`."""
        after = self.started_at - 1 if after is None else after

        def seen():
            if not alive(self.process):
                raise RunError(f"the application ended while waiting for {what}: "
                               + (self.home / "stderr.log").read_text()[-800:])
            return self.log.first(predicate, after)
        return wait_for(seen, timeout, what=what)

    def cpu_seconds(self):
        return cpu_seconds(self.pid)

    def rss_kb(self):
        return memory_kb(self.pid, "VmRSS")

    def hwm_kb(self):
        return memory_kb(self.pid, "VmHWM")

    def stop(self, timeout=30):
        code = stop_process(self.process, timeout)
        self._stderr.close()
        return code


def ensure_binaries(build):
    """The programs a run needs, from `build`/bin."""
    binaries = {name: Path(build) / "bin" / name for name in ("voltara", "upsim")}
    for path in binaries.values():
        if not path.exists():
            raise RunError(f"{path} is missing: build first")
    return binaries


def which(program):
    """A program's path; Network UPS Tools' own directory first (Debian's /usr/sbin/upsd is a wrapper that
    reads the system's nut.conf)."""
    nut = Path("/lib/nut") / program
    found = str(nut) if nut.exists() else shutil.which(program)
    if not found:
        raise RunError(f"{program} not found: run scripts/install-deps")
    return str(found)


# --- statistics ------------------------------------------------------------------------------------------------

def percentile(values, fraction):
    """The nearest-rank percentile: the smallest value with at least `fraction` of the values at or below it."""
    ordered = sorted(values)
    if not ordered:
        return math.nan
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[rank - 1]


def machine():
    """One line naming this machine: processor, cores, memory."""
    model = "unknown processor"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = re.sub(r"\s+", " ", line.split(":", 1)[1].strip())
                break
    with open("/proc/meminfo") as info:
        total_kb = int(info.readline().split()[1])
    return f"{model}, {os.cpu_count()} cores, {total_kb / 1024 / 1024:.0f} GiB"
