// Signs that share a folder tell it how they are doing in signs/NAME.txt,
// and `msgshow signs` lists them: how long ago each was seen, its show and
// message, its last problem, and which have gone silent.

#include "kiosk/signs_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kiosk/sign_status.h"
#include "services/time/local_time_text.h"
#include "shell/command_line.h"
#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using namespace kiosk_test;

// Must be a Monday, as the schedule used below has a window for Mon.
constexpr CalendarDate monday{2026, 12, 21};
constexpr double noon = 12 * 3600.0;

// The wall clock's seconds at a virtual time of a run that starts at noon.
int64_t moment(double virtual_seconds) {
  // Goes through the written text and back, so it has the same whole seconds and local offset as
  // the times a sign writes.
  return *parse_iso_time(iso_time_text(local_time_after({monday, noon}, virtual_seconds)));
}

// A sign of that name showing RED from noon on Monday in `folder`, or in its
// own folder when none is given.
struct Sign : KioskShow {
  // The name is put into the start options after the rig is built, so it has to be there before
  // the first run; the status file is named after it.
  Sign(const std::string& name, double start = noon) : KioskShow({"RED"}, start) {
    rig.headless().set_start_date(monday);
    put("RED.M32", message_in(red));
    rig.state().kiosk.start.sign_name = name;
  }
  // Redirects only where files are looked up. status() uses the same directory, so from then on it
  // reads from the shared folder.
  void use_folder_of(const Sign& other) {
    rig.program().files.working_directory = other.rig.folder();
  }
  // Gives an empty string while there is no file yet, which watch_writes takes as nothing written.
  std::string status() {
    std::ifstream in(rig.program().files.working_directory / "signs" / (sign_name() + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string sign_name() { return rig.program().state.kiosk.start.sign_name; }
};

struct Listing {
  // 0 when the signs were listed, 1 when the folder has no signs folder in it, 2 for an unknown
  // option.
  int status;
  std::string out, errors;
};
// The present moment is passed in, so a test chooses how old each status appears without waiting.
Listing list(const std::filesystem::path& folder, int64_t now,
             std::vector<std::string> arguments = {}) {
  FileLayer files;
  files.working_directory = folder;
  std::ostringstream out, errors;
  const int status = list_signs(arguments, files, now, out, errors);
  return {status, out.str(), errors.str()};
}

TEST(Signs, TwoSignsOfOneFolderAreListedAndOneFallsSilentWhenItsRunEnds) {
  Sign lobby("lobby"), cafe("cafe");
  cafe.use_folder_of(lobby);
  // The runs follow one another, but each has its own virtual clock starting at noon, so both
  // signs last wrote at about 60 s and are 40 s old at 100 s. The list goes by name, not by who
  // ran first.
  ASSERT_TRUE(lobby.run_for(100));
  ASSERT_TRUE(cafe.run_for(100));
  // Each wrote a minute into its run, at the message step after it.
  EXPECT_TRUE(std::regex_match(
      list(lobby.rig.folder(), moment(100)).out,
      std::regex("cafe: seen 4[01] s ago, show fileco32.dat, message RED, no problem\n"
                 "lobby: seen 4[01] s ago, show fileco32.dat, message RED, no problem\n")));

  // The cafe runs on for another 200 seconds; the lobby's run has ended.
  Sign cafe_again("cafe", noon + 100);
  // This run covers 100 to 300 s on the common time scale. The lobby's last write at about 60 s is
  // then 240 s old, past the three minutes after which a sign counts as silent.
  cafe_again.use_folder_of(lobby);
  ASSERT_TRUE(cafe_again.run_for(200));
  // The cafe wrote within the last minute, the lobby four minutes ago.
  EXPECT_TRUE(std::regex_match(
      list(lobby.rig.folder(), moment(300)).out,
      std::regex("cafe: seen [1-5]?[0-9] s ago, show fileco32.dat, message RED, no problem\n"
                 "lobby: SILENT, seen 4 min ago, show fileco32.dat, message RED, no problem\n")));
  const std::string json = list(lobby.rig.folder(), moment(300), {"--json"}).out;
  EXPECT_TRUE(std::regex_search(
      json, std::regex(R"(\{"sign":"lobby","damaged":false,"silent":true,"seconds_ago":24[01],)")))
      << json;
  EXPECT_NE(json.find(R"({"sign":"cafe","damaged":false,"silent":false,"seconds_ago":)"),
            std::string::npos)
      << json;
}

// When each status was written, as virtual seconds, and what it said.
struct Writes {
  std::vector<double> at;
  std::vector<std::string> texts;
};
Writes watch_writes(Sign& sign, double seconds) {
  Writes writes;
  sign.also_at_every_poll([&] {
    const std::string text = sign.status();
    if (!text.empty() && (writes.texts.empty() || text != writes.texts.back())) {
      writes.at.push_back(sign.rig.headless().elapsed());
      writes.texts.push_back(text);
    }
  });
  EXPECT_TRUE(sign.run_for(seconds));
  return writes;
}

// The value of a key in a status file's text.
std::string field(const std::string& text, const std::string& key) {
  // The colon is part of the search, so "problem" does not match the "problem at" line. A missing
  // key gives "(none)", which differs from a key with an empty value.
  const size_t at = text.find(key + ": ");
  if (at == std::string::npos) return "(none)";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(Signs, AStatusIsWrittenAtTheStartAtEachChangeAndOtherwiseOnceAMinute) {
  Sign sign("hall", 7 * 3600.0 - 30);
  sign.put("GREEN.M32", message_in(green));
  sign.put("BREAKFST.SHW", show_of({"GREEN"}));
  sign.put("schedule.txt", "Mon 07:00-11:00 BREAKFST\n");
  const Writes writes = watch_writes(sign, 160);
  ASSERT_EQ(writes.at.size(), 4u);
  EXPECT_LT(writes.at[0], 1.0);
  EXPECT_NEAR(writes.at[1], 30.5, 1.0);  // the window begins at 07:00
  EXPECT_NEAR(writes.at[2], writes.at[1] + 60, 1.0);
  EXPECT_NEAR(writes.at[3], writes.at[2] + 60, 1.0);
  const std::string& first = writes.texts[0];
  EXPECT_EQ(field(first, "sign"), "hall");
  EXPECT_EQ(field(first, "version") + "\n", version_text());
  EXPECT_EQ(field(first, "show"), "fileco32.dat");
  EXPECT_EQ(field(first, "since"), field(first, "written"));
  EXPECT_EQ(field(first, "since").substr(0, 19), "2026-12-21T06:59:30");
  // Written once the first message of the start, and of the change, is on the screen.
  EXPECT_EQ(field(first, "message"), "RED");
  EXPECT_EQ(field(writes.texts[1], "show"), "BREAKFST.SHW");
  EXPECT_EQ(field(writes.texts[1], "message"), "GREEN");
  const std::string& later = writes.texts[3];
  EXPECT_EQ(field(later, "show"), "BREAKFST.SHW");
  EXPECT_EQ(field(later, "message"), "GREEN");
  EXPECT_EQ(field(later, "window"), "07:00-11:00 BREAKFST");
  EXPECT_EQ(field(later, "since"), field(writes.texts[1], "written"));
  EXPECT_NEAR(*parse_iso_time(field(later, "written")) - *parse_iso_time(field(first, "written")),
              150, 3);
}

// The minute between writes is measured on a clock that midnight does not
// set back.
TEST(Signs, TheStatusIsRewrittenOnceAMinuteAcrossMidnight) {
  Sign sign("hall", 24 * 3600.0 - 40);
  const Writes writes = watch_writes(sign, 200);
  ASSERT_EQ(writes.at.size(), 4u);
  for (size_t k = 0; k < writes.at.size(); ++k) EXPECT_NEAR(writes.at[k], 60.0 * k, 1.0) << k;
  EXPECT_EQ(field(writes.texts[3], "written").substr(0, 19), "2026-12-22T00:02:20");
  EXPECT_EQ(field(writes.texts[3], "since").substr(0, 19), "2026-12-21T23:59:20");
}

TEST(Signs, AMessageOrAnIntervalThatHoldsTheScreenForMinutesKeepsTheStatusFresh) {
  struct Case {
    const char* what;
    std::string message;
    std::string show;
  };
  // The show file's numbers: CONTINUOUS, in list order, one message, no count
  // or time, an interval of 5 minutes with a Blank Screen.
  const std::string five_minutes_blank =
      " 1 \r\n 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n 0 \r\n 1 \r\n\r\nRED\r\n";
  const Case cases[] = {
      {"a PAUSE of five minutes",
       show_test::MessageBuilder(red, 15).line({.screen_colour = red}).pause(300).file_bytes(),
       show_of({"RED"})},
      {"an interval of five minutes", message_in(red), five_minutes_blank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sign sign("hall");
    sign.rig.headless().set_poll_step(0.01);  // a Blank Screen polls for its whole length
    sign.put("RED.M32", c.message);
    sign.put("fileco32.dat", c.show);
    const Writes writes = watch_writes(sign, 150);
    ASSERT_EQ(writes.at.size(), 3u);
    EXPECT_NEAR(writes.at[1], 60, 1.0);
    EXPECT_NEAR(writes.at[2], 120, 1.0);
    EXPECT_EQ(field(writes.texts[2], "message"), "RED");
  }
}

TEST(Signs, AFileProblemIsWrittenAtOnceAndTheSameOneAgainWaitsForTheMinute) {
  Sign sign("hall");
  // GONE.M32 is not in the folder, so the show fails on it after RED and meets the same problem on
  // each pass.
  sign.put("fileco32.dat", show_of({"RED", "GONE"}));
  const Writes writes = watch_writes(sign, 70);
  ASSERT_EQ(writes.at.size(), 3u);
  EXPECT_EQ(field(writes.texts[0], "problem"), "");
  EXPECT_NEAR(writes.at[1], 1.0, 0.5);
  EXPECT_NE(field(writes.texts[1], "problem").find("GONE.M32"), std::string::npos)
      << writes.texts[1];
  EXPECT_NEAR(*parse_iso_time(field(writes.texts[1], "problem at")), moment(1), 1);
  EXPECT_EQ(field(writes.texts[1], "message"), "RED");  // still on screen
  EXPECT_NEAR(writes.at[2], 61, 1.0);
  // The repeats caused no write of their own, yet the time of the problem moved on with them: the
  // write a minute later gives the latest occurrence, not the first.
  EXPECT_GT(*parse_iso_time(field(writes.texts[2], "problem at")),
            *parse_iso_time(field(writes.texts[1], "problem at")) + 50);
}

// The running show's file or the schedule gone or turned into something that
// is no file: the show goes on, and the problem is said once on stderr and
// in the status at once.
TEST(Signs, AShowFileOrScheduleThatCannotBeReadIsSaidOnceAndInTheStatusAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string says;
  };
  const Case cases[] = {
      {"the show file deleted", [](const fs::path& f) { fs::remove(f / "fileco32.dat"); },
       "cannot open fileco32.dat: no such file"},
      {"the show file replaced by a FIFO",
       [](const fs::path& f) {
         fs::remove(f / "fileco32.dat");
         mkfifo((f / "fileco32.dat").c_str(), 0644);
       },
       "cannot open fileco32.dat: a FIFO, not a regular file"},
      {"a FIFO as the schedule",
       [](const fs::path& f) { mkfifo((f / "schedule.txt").c_str(), 0644); },
       "cannot open schedule.txt: a FIFO, not a regular file"},
      {"a folder as the schedule",
       [](const fs::path& f) { fs::create_directory(f / "schedule.txt"); },
       "cannot open schedule.txt: a folder, not a regular file"},
      {"a link loop as the schedule",
       [](const fs::path& f) { fs::create_symlink("schedule.txt", f / "schedule.txt"); },
       "cannot open schedule.txt: a link loop"},
      {"a link that leads nowhere as the schedule",
       [](const fs::path& f) { fs::create_symlink("gone.txt", f / "schedule.txt"); },
       "cannot open schedule.txt: a link that leads nowhere"},
      {"a device as the schedule",
       [](const fs::path& f) { fs::create_symlink("/dev/null", f / "schedule.txt"); },
       "cannot open schedule.txt: a link to a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sign sign("hall");
    sign.put("BLUE.M32", message_in(blue));
    sign.put("fileco32.dat", show_of({"RED", "BLUE"}));
    sign.at(2.0, [&] { c.change(sign.rig.folder()); });
    testing::internal::CaptureStderr();
    const Writes writes = watch_writes(sign, 8);
    const std::string said = testing::internal::GetCapturedStderr();
    const size_t first = said.find(c.says);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(c.says, first + 1), std::string::npos) << "said more than once: " << said;
    size_t k = 0;
    while (k < writes.texts.size() && field(writes.texts[k], "problem").find(c.says) != 0) ++k;
    if (k == writes.texts.size()) {
      ADD_FAILURE() << "never in the status";
      continue;
    }
    EXPECT_LT(writes.at[k], 3.5);
    // RED and BLUE in turn all along.
    EXPECT_EQ(sign.colour_at(6.5) == red ? blue : red, sign.colour_at(7.5));
  }
}

// Runs the same show with and without a writable signs folder and compares the colours. In 130 s
// writes fall due at the start and at about 60 and 120 s, so the colour at 129.5 s comes after
// several failed ones.
TEST(Signs, AStatusThatCannotBeWrittenChangesNothingOfTheShow) {
  const auto colours_seen = [](bool blocked) {
    Sign sign("hall");
    // A plain file of that name keeps the folder from being created.
    if (blocked) sign.put("signs", "a file where the folder would be");
    sign.put("fileco32.dat", show_of({"RED", "BLUE"}));
    sign.put("BLUE.M32", message_in(blue));
    EXPECT_TRUE(sign.run_for(130));
    // Makes sure that the block took effect, and that the other run did create the folder.
    EXPECT_EQ(std::filesystem::is_directory(sign.rig.folder() / "signs"), !blocked);
    return std::pair(sign.colours(), sign.colour_at(129.5));
  };
  EXPECT_EQ(colours_seen(true), colours_seen(false));
}

// signs/ as a link to a folder outside the working folder: nothing is
// written there, and that is said once.
TEST(Signs, ASignsFolderThatIsALinkGetsNothingAndIsSaidOnce) {
  namespace fs = std::filesystem;
  TemporaryFolder outside("msgshow-outside");
  std::ofstream(outside.path() / "hall.txt") << "outside";
  fs::permissions(outside.path() / "hall.txt", fs::perms::owner_read | fs::perms::owner_write);
  Sign sign("hall");
  fs::create_directory_symlink(outside.path(), sign.rig.folder() / "signs");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(sign.run_for(130));
  const std::string said = testing::internal::GetCapturedStderr();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(outside.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"hall.txt"});
  std::ifstream in(outside.path() / "hall.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
  EXPECT_EQ(fs::status(outside.path() / "hall.txt").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(said,
            "msgshow: cannot use signs/: a link, not a folder of the working folder (the show "
            "goes on)\n");
}

TEST(Signs, DamagedAndOddStatusFilesAreListedAsSuch) {
  TemporaryFolder folder("msgshow-signs");
  std::filesystem::create_directory(folder.path() / "signs");
  const auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / "signs" / name, std::ios::binary) << text;
  };
  const int64_t now = *parse_iso_time("2026-12-21T12:00:00+00:00");
  put("just3min.txt",
      "show: A.SHW\nmessage: \"Q\"\nproblem: X.M32: cannot open\n"
      "problem at: 2026-12-21T11:50:00+00:00\nwritten: 2026-12-21T11:57:00+00:00\n");
  put("gone.txt", "show: OFF\nwritten: 2026-12-21T12:56:59+01:00\n");
  put("broken.txt", "this is no status\n");
  put("huge.txt", std::string(100000, 'x'));
  put("not a sign.txt", "written: 2026-12-21T11:57:00+00:00\n");
  put("notes.md", "written: 2026-12-21T11:57:00+00:00\n");
  std::filesystem::create_directory(folder.path() / "signs" / "folder.txt");

  const Listing text = list(folder.path(), now);
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out,
            "broken: damaged status file\n"
            "folder: damaged status file\n"
            "gone: SILENT, seen 3 min ago, show OFF, no problem\n"
            "huge: damaged status file\n"
            "just3min: seen 3 min ago, show A.SHW, message \"Q\", last problem "
            "2026-12-21T11:50:00+00:00: X.M32: cannot open\n");
  const Listing json = list(folder.path(), now, {"--json"});
  // A damaged sign carries every key, null where it is not known.
  const std::string damaged =
      R"("damaged":true,"silent":null,"seconds_ago":null,"clock_ahead_seconds":null,)"
      R"("written":null,"version":null,"show":null,"message":null,"since":null,)"
      R"("window":null,"problem":null,"problem_at":null,"alert":null,"rehearsal":null})";
  EXPECT_EQ(
      json.out.rfind(R"([{"sign":"broken",)" + damaged + R"(,{"sign":"folder",)" + damaged, 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find(R"({"sign":"gone","damaged":false,"silent":true,"seconds_ago":181,)"
                          R"("clock_ahead_seconds":0,"written":"2026-12-21T12:56:59+01:00",)"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find(R"("message":"\"Q\"")"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 3), "}]\n");

  EXPECT_EQ(list(folder.path(), now, {"--yaml"}).status, 2);
}

// For a monitoring check: 0 only when every sign listed is fresh and whole.
TEST(Signs, TheExitStatusIsZeroOnlyWhenEverySignIsFreshAndWhole) {
  const int64_t now = *parse_iso_time("2026-12-21T12:00:00+00:00");
  const std::string fresh = "show: A.SHW\nwritten: 2026-12-21T11:59:00+00:00\n";
  const std::string silent = "show: A.SHW\nwritten: 2026-12-21T11:50:00+00:00\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // in signs/; none: no signs/
    int status;
  };
  const Case cases[] = {
      {"no signs/", {}, 1},
      {"an empty signs/", {{"notes.md", "x"}}, 0},
      {"fresh signs", {{"cafe.txt", fresh}, {"hall.txt", fresh}}, 0},
      {"a silent sign", {{"cafe.txt", fresh}, {"hall.txt", silent}}, 1},
      {"a damaged sign", {{"cafe.txt", fresh}, {"hall.txt", "nothing"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder("msgshow-signs");
    if (std::string(c.what) != "no signs/")
      std::filesystem::create_directory(folder.path() / "signs");
    for (const auto& [name, text] : c.files)
      std::ofstream(folder.path() / "signs" / name, std::ios::binary) << text;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}})
      EXPECT_EQ(list(folder.path(), now, arguments).status, c.status);
  }
  const Listing help = list(".", now, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_NE(
      help.out.find("Exit status: 0 when every sign listed is fresh and whole, 1 when one is"),
      std::string::npos)
      << help.out;
}

// Only the real signs/ of the folder is read: a link to a folder elsewhere is
// refused, as is a status file that is a link.
TEST(Signs, OnlyTheRealSignsFolderIsRead) {
  TemporaryFolder folder("msgshow-signs"), outside("msgshow-outside");
  const int64_t now = *parse_iso_time("2026-12-21T12:00:00+00:00");
  std::ofstream(outside.path() / "hall.txt") << "written: 2026-12-21T11:59:00+00:00\n";
  std::filesystem::create_directory_symlink(outside.path(), folder.path() / "signs");
  const Listing linked = list(folder.path(), now);
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(linked.out, "");
  EXPECT_EQ(linked.errors,
            "msgshow signs: cannot use signs/: a link, not a folder of the working folder\n");

  std::filesystem::remove(folder.path() / "signs");
  std::filesystem::create_directory(folder.path() / "signs");
  std::filesystem::create_symlink(outside.path() / "hall.txt",
                                  folder.path() / "signs" / "hall.txt");
  EXPECT_EQ(list(folder.path(), now).out, "hall: damaged status file\n");
}

// A status dated in the future comes from a sign whose clock runs ahead: it
// is said, and the sign is judged by when its file last changed here.
TEST(Signs, ASignWhoseClockRunsAheadIsSaidAndStillFallsSilent) {
  TemporaryFolder folder("msgshow-signs");
  std::filesystem::create_directory(folder.path() / "signs");
  const int64_t now = wall_clock_seconds();
  const auto status_at = [&](const std::string& name, int64_t written, int64_t changed) {
    const std::filesystem::path path = folder.path() / "signs" / (name + ".txt");
    const std::time_t whole = static_cast<std::time_t>(written);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    std::ofstream(path) << "show: A.SHW\nwritten: " << text << "\n";
    // The time of change, as a sync engine sets it; the inode's own stays now.
    const timespec times[2] = {{static_cast<time_t>(changed), 0},
                               {static_cast<time_t>(changed), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  status_at("running", now + 30 * 60, now + 30 * 60);  // synced with the sign's time of change
  status_at("stopped", now + 20 * 60, now - 10 * 60);  // last changed ten minutes ago
  EXPECT_EQ(list(folder.path(), now).out,
            "running: seen 0 s ago, clock ahead by 30 min, show A.SHW, no problem\n"
            "stopped: SILENT, seen 10 min ago, clock ahead by 30 min, show A.SHW, no problem\n");
  EXPECT_NE(list(folder.path(), now, {"--json"})
                .out.find(R"("sign":"running","damaged":false,"silent":false,"seconds_ago":0,)"
                          R"("clock_ahead_seconds":1800,)"),
            std::string::npos);
}

}  // namespace
}  // namespace msgshow
