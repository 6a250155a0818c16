#!/usr/bin/env python3
"""The console over raw HTTP: nothing without the password, no change without
the session's token, no name that the program's rules refuse, no body larger
than a page sends, wrong passwords slowed, and slow clients that cannot stop
a logged-in user. Usage: http_test.py MSGSHOW [unittest arguments]."""

import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import console_support as support  # noqa: E402

BINARY = None

PAGES = ["/", "/fleet", "/alert", "/messages", "/messages/CAFE", "/messages/CAFE/delete",
         "/pictures/CAFE.png", "/signs/hall.png", "/new-message", "/preview.png", "/shows",
         "/shows/fileco32.dat", "/new-show", "/schedules", "/schedules/schedule.txt",
         "/new-schedule"]


class Console(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.console = support.Console(BINARY)
        cls.folder = cls.console.folder
        with open(os.path.join(cls.folder, "schedule.txt"), "w") as schedule:
            schedule.write("Mon-Fri 07:00-11:00 CAFE\n")
        os.makedirs(os.path.join(cls.folder, "signs"), exist_ok=True)
        with open(os.path.join(cls.folder, "signs", "hall.png"), "wb") as picture:
            picture.write(b"\x89PNG not really")
        # Files a name cut at its NUL or a path out of the folder would reach.
        with open(os.path.join(cls.folder, "CAFE.M32"), "rb") as cafe:
            message = cafe.read()
        for target in (os.path.join(cls.folder, "CA.M32"),
                       os.path.join(cls.console.base, "CAFE.M32")):
            with open(target, "wb") as copy:
                copy.write(message)
        cls.cookie = cls.console.log_in()
        assert cls.cookie, "the right password logs in"

    @classmethod
    def tearDownClass(cls):
        cls.console.remove()

    def request(self, *arguments, **named):
        return self.console.request(*arguments, **named)

    def test_every_page_and_file_is_refused_without_a_login(self):
        for path in PAGES:
            for cookie in (None, "0" * 64, "not-a-session"):
                status, headers, body = self.request("GET", path, cookie=cookie)
                self.assertIn(status, (303, 403), path)
                if status == 303:
                    self.assertEqual(headers["location"], "/login", path)
                self.assertNotIn("CAFE", body, path)
                self.assertNotIn("PNG", body, path)
        # The stylesheet and the login form are all there is to see.
        self.assertEqual(self.request("GET", "/login")[0], 200)
        self.assertEqual(self.request("GET", "/console.css")[0], 200)
        before = support.folder_state(self.console.base)
        for path, form in [("/editor", {"action": "save", "name": "NEW", "lines": "0"}),
                           ("/messages/CAFE/delete", {}),
                           ("/shows", {"file": "fileco32.dat", "m": "CAFE", "order": "2",
                                       "mode": "1"}),
                           ("/schedules", {"file": "schedule.txt", "text": "OFF\n"}),
                           ("/alert", {"message": "CAFE"}), ("/alert/end", {}),
                           ("/logout", {})]:
            self.assertEqual(self.request("POST", path, form)[0], 403, path)
        self.assertEqual(support.folder_state(self.console.base), before)

    def test_the_pages_answer_a_logged_in_session(self):
        for path in PAGES:
            status, _, _ = self.request("GET", path, cookie=self.cookie)
            self.assertIn(status, (200, 303, 404), path)
        status, headers, body = self.request("GET", "/pictures/CAFE.png", cookie=self.cookie)
        self.assertEqual((status, headers["content-type"]), (200, "image/png"))
        self.assertEqual(self.request("GET", "/pictures/CAFE.png", cookie=self.cookie,
                                      headers={"If-None-Match": headers["etag"]})[0], 304)

    def test_every_answer_carries_the_safety_headers(self):
        for path, cookie in [("/login", None), ("/fleet", self.cookie), ("/fleet", None),
                             ("/console.css", None), ("/pictures/CAFE.png", self.cookie)]:
            _, headers, _ = self.request("GET", path, cookie=cookie)
            policy = headers["content-security-policy"]
            self.assertIn("default-src 'none'", policy)
            self.assertIn("frame-ancestors 'none'", policy)
            self.assertNotIn("http", policy)
            self.assertEqual(headers["x-frame-options"], "DENY")
            self.assertEqual(headers["x-content-type-options"], "nosniff")

    def test_a_change_without_the_sessions_token_is_refused(self):
        token = self.console.token(self.cookie)
        other = self.console.log_in()
        other_token = self.console.token(other)
        self.assertNotEqual(token, other_token)
        before = support.folder_state(self.console.base)
        form = {"action": "save", "name": "NOTOKEN", "lines": "1", "k1": "t", "t1": "hi"}
        for sent in (None, "", "0" * len(token), other_token, token + "0"):
            body = dict(form)
            if sent is not None:
                body["token"] = sent
            status, _, _ = self.request("POST", "/editor", body, cookie=self.cookie)
            self.assertEqual(status, 403, sent)
        # A form posted from a page of another site, even with the token.
        status, _, _ = self.request("POST", "/editor", dict(form, token=token), cookie=self.cookie,
                                    headers={"Origin": "http://evil.example"})
        self.assertEqual(status, 403)
        self.assertEqual(support.folder_state(self.console.base), before)
        status, headers, _ = self.request("POST", "/editor", dict(form, token=token),
                                          cookie=self.cookie)
        self.assertEqual((status, headers["location"]), (303, "/messages/NOTOKEN?saved=1"))
        self.assertTrue(os.path.exists(os.path.join(self.folder, "NOTOKEN.M32")))

    def test_names_the_rules_refuse_touch_no_file(self):
        token = self.console.token(self.cookie)
        long_name = "A" * 300
        bad = ["../CAFE", "..%2FCAFE", "%2e%2e", "%2e%2e%2fschedule", "CA%00FE", long_name,
               "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", ".", "CAFE%2F..%2F..%2Fx", "A%20B"]
        before = support.folder_state(self.console.base)
        for name in bad:
            for path in ["/messages/%s" % name, "/messages/%s/delete" % name,
                         "/pictures/%s.png" % name, "/shows/%s.SHW" % name,
                         "/schedules/schedule-%s.txt" % name, "/signs/%s.png" % name]:
                status, _, body = self.request("GET", path, cookie=self.cookie)
                self.assertIn(status, (400, 404), path)
                self.assertNotIn("root:", body)
            status, _, _ = self.request("POST", "/messages/%s/delete" % name,
                                        "token=" + token, cookie=self.cookie)
            self.assertIn(status, (400, 404), name)
        decoded = ["../CAFE", "..", "CA\0FE", long_name, "../../x", "CAFE/..", " CAFE"]
        for name in decoded:
            for form in [
                {"action": "save", "name": name, "lines": "1", "k1": "t", "t1": "x"},
                {"action": "replace", "name": name, "lines": "1", "k1": "t", "t1": "x"},
                {"file": name + ".SHW", "m": "CAFE", "order": "2", "mode": "1"},
                {"name": name, "m": "CAFE", "order": "2", "mode": "1"},
                {"file": "fileco32.dat", "m": name, "order": "2", "mode": "1"},
                {"file": "schedule-%s.txt" % name, "text": "OFF\n"},
                {"sign": name, "text": "OFF\n"},
                {"message": name},
                {"message": "CAFE", "sign": name},
            ]:
                path = ("/shows" if "m" in form else "/schedules" if "text" in form
                        else "/alert" if "message" in form else "/editor")
                status, _, _ = self.request("POST", path, dict(form, token=token),
                                            cookie=self.cookie)
                self.assertIn(status, (400, 404), (path, form))
        self.assertEqual(support.folder_state(self.console.base), before)

    def alert_file(self):
        """alert.txt of the folder as its keys, or None when there is none."""
        try:
            with open(os.path.join(self.folder, "alert.txt")) as alert:
                return dict(line.rstrip("\n").split(": ", 1) for line in alert)
        except FileNotFoundError:
            return None

    def give(self, form, token=None, cookie=None):
        return self.request("POST", "/alert", [("token", token or self.console.token(self.cookie))]
                            + form, cookie=cookie or self.cookie)

    def test_an_alert_given_and_ended_from_the_fleet_is_the_one_msgshow_alert_writes(self):
        # The same alert from the command line, in a folder of its own.
        other = tempfile.mkdtemp(prefix="msgshow-alert-")
        self.addCleanup(shutil.rmtree, other, True)
        shutil.copy(os.path.join(self.folder, "CAFE.M32"), other)
        for form, arguments in [
                ([("message", "CAFE"), ("for", "1h30m"), ("sign", "hall"), ("sign", "cafe"),
                  ("sign", "hall")], ["--for", "1h30m", "--sign", "hall", "--sign", "cafe"]),
                ([("message", "cafe"), ("for", "")], [])]:
            status, headers, _ = self.give(form)
            self.assertEqual((status, headers["location"]), (303, "/fleet?alert=given"), form)
            given = self.alert_file()
            done = support.run_msgshow(BINARY, "alert", "CAFE.M32", *arguments, cwd=other)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(other, "alert.txt")) as alert:
                written = dict(line.rstrip("\n").split(": ", 1) for line in alert)
            self.assertEqual(list(given), list(written), "the same keys in the same order")
            for key in ("message", "signs"):
                self.assertEqual(given[key], written[key], key)
            self.assertEqual(given["until"] == "ended", written["until"] == "ended")
            _, _, page = self.request("GET", "/fleet?alert=given", cookie=self.cookie)
            self.assertIn("Alert given.", page)
            self.assertIn("In force: CAFE", page)
            self.assertIn("the signs hall cafe" if arguments else "every sign", page)
        self.assertEqual((given["until"], given["signs"]), ("ended", "*"))
        # The fleet page's End button: its form posts the token to /alert/end.
        self.assertRegex(page, r'<form method="post" action="/alert/end"><input type="hidden" '
                               r'name="token" value="[0-9a-f]+"><button[^>]*>End alert</button>')
        token = self.console.token(self.cookie)
        status, headers, _ = self.request("POST", "/alert/end", {"token": token},
                                          cookie=self.cookie)
        self.assertEqual((status, headers["location"]), (303, "/fleet?alert=ended"))
        self.assertIsNone(self.alert_file())
        status, headers, _ = self.request("POST", "/alert/end", {"token": token},
                                          cookie=self.cookie)
        self.assertEqual((status, headers["location"]), (303, "/fleet?alert=none"))
        self.assertIn("No alert is in force.",
                      self.request("GET", "/fleet", cookie=self.cookie)[2])

    def test_the_fleet_page_says_which_sign_shows_an_alert_and_which_rehearses(self):
        import datetime
        now = datetime.datetime.now().astimezone().isoformat(timespec="seconds")
        path = os.path.join(self.folder, "signs", "door.txt")
        with open(path, "w") as status:
            status.write("sign: door\nversion: msgshow\nshow: fileco32.dat\nmessage: FIRE\n"
                         "since: %s\nalert: FIRE\nrehearsal: yes\nwritten: %s\n" % (now, now))
        self.addCleanup(os.remove, path)
        page = self.request("GET", "/fleet", cookie=self.cookie)[2]
        self.assertIn("showing the alert FIRE", page)
        self.assertIn("<dt>Rehearsal</dt>", page)

    def test_an_alert_is_given_and_ended_only_with_a_login_and_the_sessions_token(self):
        token = self.console.token(self.cookie)
        other_token = self.console.token(self.console.log_in())
        before = support.folder_state(self.console.base)
        for cookie, sent in [(None, token), ("0" * 64, token), (self.cookie, None),
                             (self.cookie, ""), (self.cookie, other_token),
                             (self.cookie, token + "0")]:
            form = {"message": "CAFE"} if sent is None else {"message": "CAFE", "token": sent}
            self.assertEqual(self.request("POST", "/alert", form, cookie=cookie)[0], 403)
        self.assertEqual(support.folder_state(self.console.base), before)
        self.assertEqual(self.give([("message", "CAFE")], token)[0], 303)
        given = support.folder_state(self.console.base)
        try:
            for cookie, sent in [(None, token), (self.cookie, None), (self.cookie, other_token)]:
                form = {} if sent is None else {"token": sent}
                self.assertEqual(self.request("POST", "/alert/end", form, cookie=cookie)[0], 403)
            self.assertEqual(support.folder_state(self.console.base), given, "still in force")
        finally:
            self.request("POST", "/alert/end", {"token": token}, cookie=self.cookie)

    def test_a_bad_alert_is_said_on_the_page_and_writes_nothing(self):
        before = support.folder_state(self.console.base)
        cases = [
            ([("message", "../x")], 400, "The message must be a message name"),
            ([("message", "A" * 300)], 400, "The message must be a message name"),
            ([("message", "CA\0FE")], 400, "The message must be a message name"),
            ([], 400, "The message must be a message name"),
            ([("message", "NOPE")], 409, "NOPE.M32"),
            ([("message", "CAFE"), ("for", "10x")], 400, "For needs a duration such as 90s"),
            ([("message", "CAFE"), ("for", "0s")], 400, "For needs a duration"),
            ([("message", "CAFE"), ("for", "367d")], 400, "(at most a year)"),
            ([("message", "CAFE"), ("for", " 10m")], 400, "For needs a duration"),
            ([("message", "CAFE"), ("sign", "../x")], 400, "A sign needs a name of 1 to 63"),
            ([("message", "CAFE"), ("sign", "")], 400, "A sign needs a name"),
        ]
        for form, status, said in cases:
            got, _, page = self.give(form)
            self.assertEqual(got, status, form)
            self.assertIn("No alert was given:", page, form)
            self.assertIn(said, page, form)
            self.assertNotIn("root:", page)
        # What was typed is offered again.
        _, _, page = self.give([("message", "CAFE"), ("for", "10x")])
        self.assertIn('<option selected>CAFE</option>', page)
        self.assertIn('value="10x"', page)
        self.assertEqual(support.folder_state(self.console.base), before)

    def test_an_oversized_body_is_refused(self):
        token = self.console.token(self.cookie)
        before = support.folder_state(self.console.base)
        # Announced too large: refused before a byte of it is read.
        for path in ("/login", "/editor", "/shows", "/schedules", "/alert", "/alert/end"):
            connection = self.console.connection()
            connection.putrequest("POST", path)
            connection.putheader("Cookie", "msgshow_session=" + self.cookie)
            connection.putheader("Content-Type", "application/x-www-form-urlencoded")
            connection.putheader("Content-Length", str(64 * 1024 * 1024))
            connection.endheaders()
            self.assertEqual(connection.getresponse().status, 413, path)
            connection.close()
        # Sent too large: the editor takes the largest form its page makes and no more.
        body = ("token=%s&action=save&name=BIG&lines=1&k1=t&t1=%s" %
                (token, "x" * (1 << 20))).encode()
        connection = self.console.connection()
        connection.putrequest("POST", "/editor")
        connection.putheader("Cookie", "msgshow_session=" + self.cookie)
        connection.putheader("Content-Type", "application/x-www-form-urlencoded")
        connection.putheader("Content-Length", str(len(body)))
        connection.endheaders()
        try:
            connection.send(body)
        except OSError:
            pass  # the server stops reading once it has answered
        self.assertEqual(connection.getresponse().status, 413)
        connection.close()
        # Sent in chunks without a length.
        connection = self.console.connection()
        connection.putrequest("POST", "/login")
        connection.putheader("Content-Type", "application/x-www-form-urlencoded")
        connection.putheader("Transfer-Encoding", "chunked")
        connection.endheaders()
        chunk = b"x" * 4096
        for _ in range(4):
            connection.send(b"%x\r\n%s\r\n" % (len(chunk), chunk))
        connection.send(b"0\r\n\r\n")
        self.assertEqual(connection.getresponse().status, 413)
        connection.close()
        # A change that is not a form.
        status, _, _ = self.request("POST", "/editor", "token=" + token, cookie=self.cookie,
                                    headers={"Content-Type": "multipart/form-data"})
        self.assertEqual(status, 415)
        self.assertEqual(support.folder_state(self.console.base), before)

    def test_a_burst_of_wrong_passwords_is_slowed(self):
        # From an address of its own, so the other tests' logins are not held up.
        source = "127.0.0.3"
        statuses = [self.console.request("POST", "/login", {"password": "wrong %d" % k},
                                         source=source)[0] for k in range(5)]
        self.assertEqual(statuses, [403] * 5)
        status, headers, body = self.console.request("POST", "/login",
                                                     {"password": support.PASSWORD},
                                                     source=source)
        self.assertEqual(status, 429, "even the right password waits")
        self.assertNotIn("set-cookie", headers)
        first_wait = int(headers["retry-after"])
        self.assertGreaterEqual(first_wait, 1)
        self.assertIn("try again in", body)
        self.assertNotIn(support.PASSWORD, body)
        time.sleep(first_wait + 0.2)
        self.assertEqual(self.console.request("POST", "/login", {"password": "wrong"},
                                              source=source)[0], 403)
        status, headers, _ = self.console.request("POST", "/login", {"password": "wrong"},
                                                  source=source)
        self.assertEqual(status, 429)
        self.assertGreater(int(headers["retry-after"]), first_wait, "the wait grows")
        # Another address is not held up.
        self.assertIsNotNone(self.console.log_in(source="127.0.0.4"))

    def test_slow_connections_held_open_do_not_stop_a_logged_in_user(self):
        slow = []
        try:
            for _ in range(200):
                sock = socket.socket()
                sock.bind(("127.0.0.2", 0))
                sock.settimeout(5)
                try:
                    sock.connect(("127.0.0.1", self.console.port))
                    sock.send(b"GET /fleet HTTP/1.1\r\nHost: x\r\n")
                except OSError:
                    pass  # refused past the limit for one address: what we want
                slow.append(sock)
            started = time.monotonic()
            for round in range(3):
                for sock in slow:
                    try:
                        sock.send(b"X-Slow: %d\r\n" % round)
                    except OSError:
                        pass
                for path in ("/fleet", "/messages", "/pictures/CAFE.png"):
                    status, _, _ = self.request("GET", path, cookie=self.cookie)
                    self.assertEqual(status, 200, path)
            self.assertLess(time.monotonic() - started, 20)
            self.assertIsNotNone(self.console.log_in())
        finally:
            for sock in slow:
                sock.close()

    def test_delete_asks_first_and_removes_every_case_of_the_name(self):
        token = self.console.token(self.cookie)
        for name in ("GONE.M32", "gone.m32", "Gone.M32"):
            shutil.copy(os.path.join(self.folder, "CAFE.M32"), os.path.join(self.folder, name))
        status, _, page = self.request("GET", "/messages/GONE/delete", cookie=self.cookie)
        self.assertEqual(status, 200)
        self.assertIn("Are you sure you want to delete GONE?", page)
        self.assertEqual(len([n for n in os.listdir(self.folder) if n.lower() == "gone.m32"]), 3)
        status, headers, _ = self.request("POST", "/messages/GONE/delete", {"token": token},
                                          cookie=self.cookie)
        self.assertEqual((status, headers["location"]), (303, "/messages?deleted=GONE"))
        self.assertEqual([n for n in os.listdir(self.folder) if n.lower() == "gone.m32"], [])
        # A read-only one keeps them all, and the page says which and why.
        for name in ("KEPT.M32", "kept.m32"):
            shutil.copy(os.path.join(self.folder, "CAFE.M32"), os.path.join(self.folder, name))
        os.chmod(os.path.join(self.folder, "kept.m32"), 0o444)
        status, _, page = self.request("POST", "/messages/KEPT/delete", {"token": token},
                                       cookie=self.cookie)
        self.assertEqual(status, 409)
        self.assertIn("Could not delete kept.m32. The file is read-only.", page)
        self.assertEqual(len([n for n in os.listdir(self.folder) if n.lower() == "kept.m32"]), 2)

    def test_a_read_only_message_is_refused_in_the_programs_words(self):
        token = self.console.token(self.cookie)
        target = os.path.join(self.folder, "LOCKED.M32")
        shutil.copy(os.path.join(self.folder, "CAFE.M32"), target)
        os.chmod(target, 0o444)
        before = support.folder_state(self.console.base)
        status, _, page = self.request(
            "POST", "/editor", {"token": token, "action": "save", "name": "LOCKED",
                                "loaded": "LOCKED", "lines": "1", "k1": "t", "t1": "changed"},
            cookie=self.cookie)
        self.assertEqual(status, 409)
        self.assertIn("LOCKED.M32 is read-only.", page)
        self.assertEqual(support.folder_state(self.console.base), before)

    def test_the_password_is_never_written_in_the_clear(self):
        with open(os.path.join(self.folder, ".msgshow-console-password")) as stored:
            text = stored.read()
        self.assertTrue(text.startswith("$argon2id$"))
        self.assertNotIn(support.PASSWORD, text)
        mode = os.stat(os.path.join(self.folder, ".msgshow-console-password")).st_mode & 0o777
        self.assertEqual(mode, 0o600)


class Starting(unittest.TestCase):
    def test_without_a_stored_password_the_console_refuses_to_start_and_says_how(self):
        folder = tempfile.mkdtemp(prefix="msgshow-console-")
        done = support.run_msgshow(BINARY, "serve", "--folder", folder, "--listen",
                                   "127.0.0.1:%d" % support.free_port())
        self.assertEqual(done.returncode, 1)
        self.assertIn("msgshow serve --set-password", done.stderr)
        self.assertFalse(os.path.exists(os.path.join(folder, ".msgshow-console-password")))

    def test_what_a_write_cut_short_left_is_removed_at_the_start(self):
        folder = tempfile.mkdtemp(prefix="msgshow-console-")
        stale = ["..msgshow-console-password.Ab12Cd", ".schedule.txt.Ab12Cd",
                 ".schedule-hall.txt.Zz99aa", ".LUNCH.SHW.Qq11Ww"]
        kept = [".notes.txt.Ab12Cd", ".schedule-a..b.txt.Ab12Cd"]
        for name in stale + kept:
            with open(os.path.join(folder, name), "w") as out:
                out.write("cut short")
            os.utime(os.path.join(folder, name), (time.time() - 120, time.time() - 120))
        with open(os.path.join(folder, ".schedule.txt.Fresh1"), "w") as out:
            out.write("still being written")
        support.run_msgshow(BINARY, "serve", "--folder", folder)
        left = set(os.listdir(folder))
        self.assertFalse(left & set(stale))
        self.assertTrue(set(kept + [".schedule.txt.Fresh1"]) <= left)

    def test_a_short_or_mistyped_password_is_not_stored(self):
        folder = tempfile.mkdtemp(prefix="msgshow-console-")
        for typed in ("short\nshort\n", "long enough\nlong enougH\n", ""):
            done = support.run_msgshow(BINARY, "serve", "--set-password", "--folder", folder,
                                       stdin=typed)
            self.assertEqual(done.returncode, 1, typed)
            self.assertNotIn("long enough", done.stdout + done.stderr)
        self.assertFalse(os.path.exists(os.path.join(folder, ".msgshow-console-password")))

    def test_under_tls_the_cookie_is_secure(self):
        if subprocess.run(["sh", "-c", "command -v openssl"], capture_output=True).returncode:
            self.skipTest("openssl is not installed")
        keys = tempfile.mkdtemp(prefix="msgshow-tls-")
        certificate, key = os.path.join(keys, "cert.pem"), os.path.join(keys, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=localhost", "-keyout", key, "-out", certificate],
                       check=True, capture_output=True)
        console = support.Console(BINARY, extra=("--tls-cert", certificate, "--tls-key", key))
        try:
            self.assertTrue(console.url.startswith("https://"))
            import http.client
            context = ssl.create_default_context(cafile=certificate)
            context.check_hostname = False
            connection = http.client.HTTPSConnection("127.0.0.1", console.port, context=context,
                                                     timeout=10)
            connection.request("POST", "/login", body="password=" + support.PASSWORD.replace(" ", "+"),
                               headers={"Content-Type": "application/x-www-form-urlencoded"})
            response = connection.getresponse()
            self.assertEqual(response.status, 303)
            self.assertIn("; Secure", response.getheader("Set-Cookie"))
            connection.close()
            # Plain HTTP to the TLS port gets nothing.
            with self.assertRaises(Exception):
                status, _, _ = console.request("GET", "/login")
                if status:
                    raise OSError(status)
        finally:
            console.remove()


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
