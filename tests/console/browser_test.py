#!/usr/bin/env python3
"""The console in a real Chromium, as an operator uses it: log in; create a
message of three lines, preview it and save it, and see a sign running a
kiosk show of the same folder (a child msgshow --quickshow under Xvfb) draw
it at its next step; see two signs on the fleet page with their pictures;
give an alert for the one sign from the fleet page with the keyboard, see the
sign show it within seconds, and end it;
save a schedule with a bad line and be told which, with nothing saved.

Usage: browser_test.py MSGSHOW [SCREENSHOT_FOLDER]. Exits 77 (skipped) where
Chromium, its driver, Selenium, Xvfb or ImageMagick's import is missing."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import console_support as support  # noqa: E402

DISPLAYS = support.span_from_environment("MSGSHOW_TEST_DISPLAYS", 150, 159)
NEW_MESSAGE = "NEWMSG"
SIGN = "kiosk"
# The master screen colour of the new message, which fills the sign's screen.
LT_MAGENTA, LT_MAGENTA_RGB = "13", "#FF55FF"
# The alert's message fills the screen with red, a colour no other message has.
ALERT, RED_RGB = "ALERT", "#AA0000"


def skip(why):
    print("skipped: " + why)
    sys.exit(support.SKIP)


def needed():
    for program in ("chromium", "chromedriver", "Xvfb", "import"):
        if shutil.which(program) is None:
            skip(program + " is not installed (scripts/install-deps installs it)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("python3-selenium is not installed (scripts/install-deps installs it)")


def browser(download_folder):
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    options = Options()
    options.binary_location = shutil.which("chromium")
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", "--window-size=1000,900",
                     "--user-data-dir=" + download_folder]:
        options.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


def display_in_use(number):
    """True when the display's lock names a process that lives."""
    try:
        with open("/tmp/.X%d-lock" % number) as lock:
            os.kill(int(lock.read().strip()), 0)
        return True
    except (OSError, ValueError):
        return False


def start_xvfb():
    for number in DISPLAYS:
        if display_in_use(number):
            continue
        process = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "640x480x24",
                                    "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return process, ":%d" % number
            if process.poll() is not None:
                break
            time.sleep(0.1)
        process.kill()
        process.wait()
    skip("no free X display of :%d to :%d" % (DISPLAYS[0], DISPLAYS[-1]))


def screen_colours(display):
    """The colours of the X screen with their pixel counts."""
    done = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "-format", "%c",
                           "histogram:info:-"], capture_output=True, text=True, timeout=30)
    return done.stdout


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.25)
    raise AssertionError("waited %g s in vain for %s" % (seconds, what))


def click_to_load(driver, element):
    """Clicks a link or a button and waits for the page it loads: the old page
    carries a mark that the new one has not."""
    driver.execute_script("window.msgshowOldPage = true")
    element.click()

    def loaded():
        try:
            return driver.execute_script(
                "return !window.msgshowOldPage && document.readyState === 'complete'")
        except Exception:  # between the pages
            return False
    wait_for(loaded, 15, "the next page")


def write(folder, name, text, mode="w"):
    with open(os.path.join(folder, name), mode) as out:
        out.write(text)


class Run:
    def __init__(self, binary, shots):
        self.binary, self.shots = binary, shots
        self.console = support.Console(binary)
        self.folder = self.console.folder
        self.processes = []
        self.profile = tempfile.mkdtemp(prefix="msgshow-chromium-")
        self.driver = None

    def shot(self, name):
        if self.shots:
            height = self.driver.execute_script("return document.body.scrollHeight")
            self.driver.set_window_size(1000, max(600, min(height + 120, 4000)))
            self.driver.save_screenshot(os.path.join(self.shots, name + ".png"))
            self.driver.set_window_size(1000, 900)

    def compose(self, name, text):
        done = support.run_msgshow(self.binary, "compose", os.path.join(self.folder, name),
                                   stdin=text)
        assert done.returncode == 0, done.stderr

    def start_sign(self):
        """A sign of this folder: msgshow --quickshow in Xvfb, its show BASE then NEWMSG."""
        self.compose("BASE.M32", "msgshow message  FONT: HELV\nMASTER: Center White on Blue\n"
                                 "Double | The sign runs\nPAUSE 1\n")
        write(self.folder, "fileco32.dat",
              "".join(" %d \r\n" % v for v in (1, 2, 2, 0, 0, 0, 0, 0, 0)) + "\r\n"
              "BASE    \r\n%-8s\r\n" % NEW_MESSAGE)
        write(self.folder, "config32.dat", "2, 4, 15, 1, 1, \"none\"\r\n")
        xvfb, display = start_xvfb()
        self.processes.append(xvfb)
        environment = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        self.processes.append(subprocess.Popen(
            [self.binary, "--folder", self.folder, "--quickshow", "--sign", SIGN],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.display = display
        wait_for(lambda: os.path.exists(os.path.join(self.folder, "signs", SIGN + ".txt")), 30,
                 "the sign's status")

    def log_in(self):
        from selenium.webdriver.common.by import By
        d = self.driver
        d.get(self.console.url + "/fleet")
        assert d.current_url.endswith("/login"), "the fleet asks for the login first"
        field = d.find_element(By.NAME, "password")
        field.send_keys(support.PASSWORD)
        self.shot("01-login")
        click_to_load(d, d.find_element(By.CSS_SELECTOR, "button[type=submit]"))
        wait_for(lambda: d.current_url.endswith("/fleet"), 10, "the fleet after the login")

    def create_message(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import Select
        d = self.driver
        click_to_load(d, d.find_element(By.LINK_TEXT, "Messages"))
        click_to_load(d, d.find_element(By.LINK_TEXT, "New message"))
        d.find_element(By.NAME, "name").send_keys(NEW_MESSAGE)
        Select(d.find_element(By.NAME, "mb")).select_by_value(LT_MAGENTA)
        for _ in range(2):
            click_to_load(d, d.find_element(By.CSS_SELECTOR, "button[value=add]"))
        texts = ["Now serving", "number 42", "at desk 3"]
        for k, text in enumerate(texts, 1):
            d.find_element(By.NAME, "t%d" % k).send_keys(text)
            Select(d.find_element(By.NAME, "b%d" % k)).select_by_value(LT_MAGENTA)
        Select(d.find_element(By.NAME, "z1")).select_by_visible_text("Double")
        click_to_load(d, d.find_element(By.CSS_SELECTOR, "button[value=preview]"))
        picture = d.find_element(By.CSS_SELECTOR, "img[alt='Preview of the message']")
        wait_for(lambda: d.execute_script("return arguments[0].naturalWidth", picture) == 640, 10,
                 "the preview picture")
        assert not os.path.exists(os.path.join(self.folder, NEW_MESSAGE + ".M32")), \
            "Preview saves nothing"
        self.shot("02-preview")
        click_to_load(d, d.find_element(By.CSS_SELECTOR, "button[value=save]"))
        assert NEW_MESSAGE + ".M32 saved." in d.page_source
        self.shot("03-saved")
        done = support.run_msgshow(self.binary, "text",
                                   os.path.join(self.folder, NEW_MESSAGE + ".M32"))
        for text in texts:
            assert "| " + text in done.stdout, done.stdout
        assert done.stdout.count("| ") == 3, done.stdout

    def see_the_sign_draw_it(self):
        wait_for(lambda: LT_MAGENTA_RGB in screen_colours(self.display).upper(), 60,
                 "the sign to draw " + NEW_MESSAGE)

    def see_the_fleet(self):
        from selenium.webdriver.common.by import By
        # The second sign reports from another machine of the folder.
        write(os.path.join(self.folder, "signs"), "hall.txt",
              "sign: hall\nversion: msgshow 0.1.0\nshow: fileco32.dat\nmessage: BASE\n"
              "since: 2026-12-21T07:00:01+01:00\nwindow: \nproblem: \nproblem at: \n"
              "written: %s\n" % time.strftime("%Y-%m-%dT%H:%M:%S+00:00", time.gmtime()))
        # The pictures each sign writes of its screen.
        for sign, message in ((SIGN, NEW_MESSAGE), ("hall", "BASE")):
            done = support.run_msgshow(self.binary, "render",
                                       os.path.join(self.folder, message + ".M32"),
                                       os.path.join(self.folder, "signs", sign + ".png"))
            assert done.returncode == 0, done.stderr
        d = self.driver
        click_to_load(d, d.find_element(By.LINK_TEXT, "Fleet"))
        cards = d.find_elements(By.CSS_SELECTOR, "li.card")
        names = [card.find_element(By.TAG_NAME, "h2").text for card in cards]
        assert names == ["hall", SIGN], names
        for card in cards:
            assert "showing" in card.text, card.text
            picture = card.find_element(By.CSS_SELECTOR, "img.picture")
            wait_for(lambda: d.execute_script("return arguments[0].naturalWidth", picture) == 640,
                     10, "the picture of " + card.text)
        assert "refresh" in d.find_element(By.CSS_SELECTOR, "meta[http-equiv]").get_attribute(
            "http-equiv")
        self.shot("04-fleet")

    def give_and_end_an_alert(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        self.compose(ALERT + ".M32", "msgshow message  FONT: HELV\nMASTER: Center Yellow on Red\n"
                                     "Double | Fire drill\nPAUSE 1\n")
        d = self.driver
        click_to_load(d, d.find_element(By.LINK_TEXT, "Give an alert…"))
        d.find_element(By.NAME, "message").send_keys(ALERT)
        d.find_element(By.NAME, "for").send_keys("10m")
        d.find_element(By.CSS_SELECTOR, "input[name=sign][value=%s]" % SIGN).send_keys(Keys.SPACE)
        self.shot("05-alert-form")
        d.execute_script("window.msgshowOldPage = true")
        d.find_element(By.CSS_SELECTOR, "main button.danger").send_keys(Keys.ENTER)
        wait_for(lambda: "Alert given." in d.page_source, 15, "the fleet after the alert")
        card = d.find_element(By.CSS_SELECTOR, ".card.alert").text
        assert "In force: " + ALERT in card and "the sign " + SIGN in card, card
        with open(os.path.join(self.folder, "alert.txt")) as alert:
            text = alert.read()
        assert "message: %s\n" % ALERT in text and "signs: %s\n" % SIGN in text, text
        wait_for(lambda: RED_RGB in screen_colours(self.display).upper(), 15,
                 "the sign to show the alert")
        self.shot("06-alert-given")
        click_to_load(d, d.find_element(By.XPATH, "//button[text()='End alert']"))
        assert "Alert ended." in d.page_source
        assert not os.path.exists(os.path.join(self.folder, "alert.txt"))
        wait_for(lambda: RED_RGB not in screen_colours(self.display).upper(), 15,
                 "the sign to leave the alert")

    def save_a_bad_schedule(self):
        from selenium.webdriver.common.by import By
        d = self.driver
        click_to_load(d, d.find_element(By.LINK_TEXT, "Schedules"))
        click_to_load(d, d.find_element(By.LINK_TEXT, "New schedule"))
        area = d.find_element(By.NAME, "text")
        area.clear()
        area.send_keys("Mon-Fri 07:00-11:00 BASE\nMun 09:00-10:00 " + NEW_MESSAGE +
                       "\ndefault BASE\n")
        click_to_load(d, d.find_element(By.CSS_SELECTOR, "main button.primary"))
        faults = d.find_element(By.CSS_SELECTOR, ".faults").text
        assert "line 2" in faults and "Mun" in faults, faults
        assert "line 1" not in faults and "line 3" not in faults, faults
        assert "Nothing was saved" in faults
        assert not os.path.exists(os.path.join(self.folder, "schedule.txt"))
        self.shot("07-bad-schedule")

    def run(self):
        self.start_sign()
        self.driver = browser(self.profile)
        self.driver.implicitly_wait(5)
        self.log_in()
        self.create_message()
        self.see_the_sign_draw_it()
        self.see_the_fleet()
        self.give_and_end_an_alert()
        self.save_a_bad_schedule()

    def close(self):
        if self.driver:
            self.driver.quit()
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if hasattr(self, "display"):
            # Xvfb ended by a signal may leave its lock behind.
            lock = "/tmp/.X%s-lock" % self.display[1:]
            try:
                with open(lock) as held:
                    if int(held.read().strip()) == self.processes[0].pid:
                        os.remove(lock)
            except (OSError, ValueError):
                pass
        self.console.remove()
        shutil.rmtree(self.profile, ignore_errors=True)


def main():
    needed()
    binary = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    run = Run(binary, shots)
    try:
        run.run()
    finally:
        run.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
