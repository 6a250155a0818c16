"""Starting `msgshow serve` on a folder of its own for the console's tests.

The server listens on a free port of 18400 to 18499 on the loopback (or of
MSGSHOW_TEST_PORTS, "FIRST-LAST", where several builds test at once); the tests
talk to it with http.client, and the browser test with Chromium.
"""

import http.client
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.parse



def span_from_environment(name, first, last):
    """The numbers first..last, or those MSGSHOW_TEST_...="FIRST-LAST" gives."""
    given = os.environ.get(name, "")
    if given:
        first, last = (int(number) for number in given.split("-"))
    return range(first, last + 1)


PORTS = span_from_environment("MSGSHOW_TEST_PORTS", 18400, 18499)
PASSWORD = "a console password"
SKIP = 77  # what ctest counts as skipped


def free_port(host="127.0.0.1"):
    for port in PORTS:
        with socket.socket() as probe:
            try:
                probe.bind((host, port))
                return port
            except OSError:
                continue
    raise RuntimeError("no free port in %d-%d" % (PORTS[0], PORTS[-1]))


def run_msgshow(binary, *arguments, stdin=None, cwd=None):
    return subprocess.run([binary, *arguments], input=stdin, capture_output=True, text=True,
                          cwd=cwd, timeout=60)


class Console:
    """A folder and `msgshow serve` on it; stop() ends the server."""

    def __init__(self, binary, folder=None, password=PASSWORD, extra=()):
        self.binary = binary
        # The folder lies in a parent of its own, so that a test can see that
        # nothing beside it was touched either.
        self.base = tempfile.mkdtemp(prefix="msgshow-console-")
        self.folder = folder or os.path.join(self.base, "work")
        os.makedirs(self.folder, exist_ok=True)
        if password is not None:
            done = run_msgshow(binary, "serve", "--set-password", "--folder", self.folder,
                               stdin=password + "\n" + password + "\n")
            assert done.returncode == 0, done.stderr
        self.process = None
        for _ in range(20):
            self.port = free_port()
            self.process = subprocess.Popen(
                [binary, "serve", "--folder", self.folder, "--listen",
                 "127.0.0.1:%d" % self.port, *extra],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            line = self.process.stdout.readline()
            if " is at " in line:
                self.url = line.strip().rsplit(" ", 1)[1].rstrip("/")
                return
            self.process.wait(10)
            error = self.process.stderr.read()
            self.process.stdout.close()
            self.process.stderr.close()
            if "cannot listen" not in error:
                raise RuntimeError("msgshow serve did not start: " + error)
        raise RuntimeError("msgshow serve found no free port")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
            self.process.stdout.close()
            self.process.stderr.close()

    def remove(self):
        self.stop()
        shutil.rmtree(self.base, ignore_errors=True)

    def connection(self, source="127.0.0.1", timeout=10):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout,
                                          source_address=(source, 0))

    def request(self, method, path, body=None, cookie=None, headers=None, source="127.0.0.1"):
        """Sends one request; returns (status, headers as a dict, body text)."""
        connection = self.connection(source)
        sent = dict(headers or {})
        if cookie:
            sent["Cookie"] = "msgshow_session=" + cookie
        if body is not None and not isinstance(body, (bytes, str)):
            body = urllib.parse.urlencode(body)
        if body is not None:
            sent.setdefault("Content-Type", "application/x-www-form-urlencoded")
        connection.request(method, path, body=body, headers=sent)
        response = connection.getresponse()
        data = response.read()
        found = {name.lower(): value for name, value in response.getheaders()}
        connection.close()
        return response.status, found, data.decode("utf-8", "replace")

    def log_in(self, password=PASSWORD, source="127.0.0.1"):
        """The session cookie after a login, or None when it was refused."""
        status, headers, _ = self.request("POST", "/login", {"password": password}, source=source)
        cookie = headers.get("set-cookie", "")
        match = re.match(r"msgshow_session=([0-9a-f]+);", cookie)
        return match.group(1) if status == 303 and match else None

    def token(self, cookie, path="/fleet"):
        """The token the forms of a page carry."""
        _, _, page = self.request("GET", path, cookie=cookie)
        return re.search(r'name="token" value="([0-9a-f]+)"', page).group(1)


def folder_state(base):
    """Every file and folder below `base` with its size and time."""
    state = {}
    for root, folders, files in os.walk(base):
        for name in folders + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            state[path] = (info.st_size, info.st_mtime_ns)
    return state
