// A show reads a message file again only when the file has changed, and looks
// a name up in the folder again only when the folder has changed; a changed
// message is drawn at its next turn all the same. The program's reads are
// counted from outside, with inotify on the folder.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/screens.h"
#include "tests/kiosk_test_support.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;
using show_test::ShowRig;

// A message of one line on its master colour; every colour gives the same size.
std::string message_in(int colour) {
  return show_test::MessageBuilder(colour, 15).line({.screen_colour = colour}).file_bytes();
}

// The files a program opened to read in a folder, by name, and how often it
// opened the folder itself (a listing), as inotify saw them. Like events that
// follow one another are merged until they are taken in, so they are taken in
// at every poll of the program.
class FolderReads {
 public:
  explicit FolderReads(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_NOWRITE) < 0)
      throw std::runtime_error("no inotify watch on " + folder.string());
  }
  ~FolderReads() { ::close(fd_); }
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  // Takes in the events so far.
  void collect() {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    for (ssize_t got; (got = ::read(fd_, buffer.data(), buffer.size())) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->len == 0) {
          ++listings;
        } else if ((event->mask & IN_ISDIR) == 0) {
          ++reads[event->name];
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  std::map<std::string, int> reads;
  int listings = 0;

 private:
  int fd_;
};

// Makes a file's (or the folder's) time of change lie an hour back, so that it
// has settled: a file changed moments ago is read at every turn.
void settle(const fs::path& path, std::chrono::nanoseconds extra = {}) {
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(path, hour_ago + extra);
}

// Sets a show in list order, COUNTED, without an interval.
void set_show(ShowRig& rig, const std::vector<std::string>& names, int count) {
  ShowSettings& show = rig.state().show;
  show.show_names = names;
  show.show_order = ShowOrder::alphabetical;
  show.show_length_mode = ShowLength::counted;
  show.show_count_times = count;
  show.show_running = true;
  show.show_start_time = rig.headless().time_of_day();
}

// The master colour each message of a COUNTED show was drawn on (bottom right
// corner), and a change made once message `change_at` is on the screen; the
// folder's reads are taken in at every poll.
class Trace {
 public:
  Trace(ShowRig& rig, FolderReads& reads, int change_at = 0, std::function<void()> change = {}) {
    rig.on_poll([this, &rig, &reads, change_at, change = std::move(change)]() mutable {
      reads.collect();
      const ShowSettings& show = rig.state().show;
      const auto n = static_cast<size_t>(show.messages_shown);
      const int colour = rig.pixel(639, 479);
      if (n == 0 || n > static_cast<size_t>(show.show_count_times) || colour == 0) return;
      colours.resize(std::max(colours.size(), n));
      colours[n - 1] = colour;
      if (change && n == static_cast<size_t>(change_at)) {
        change();
        change = {};
      }
    });
  }
  std::vector<int> colours;
};

TEST(ShowMessageReads, AMessageWhoseFileHasNotChangedIsNotReadAgain) {
  ShowRig rig;
  rig.write_file("QUICK.M32", message_in(1));
  rig.write_file("other.m32", message_in(2));  // the show names it OTHER
  rig.write_file("arial.F32", show_test::test_font_file());
  for (const char* name : {"QUICK.M32", "other.m32", "arial.F32"}) settle(rig.folder() / name);
  settle(rig.folder());
  set_show(rig, {"QUICK", "OTHER"}, 40);
  FolderReads reads(rig.folder());
  Trace trace(rig, reads);

  EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
  reads.collect();
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i) expected.insert(expected.end(), {1, 2});
  EXPECT_EQ(trace.colours, expected);
  EXPECT_EQ(reads.reads["QUICK.M32"], 1);
  EXPECT_EQ(reads.reads["other.m32"], 1);
  EXPECT_LE(reads.listings, 1) << "the name in another case is looked up once";
}

// However the file is replaced, even within the same second and with the same
// size, the message drawn at its next turn is the new one; a file that stays as
// it is after that is not read again.
TEST(ShowMessageReads, AChangedMessageIsReadAtItsNextTurn) {
  struct Case {
    const char* how;
    std::function<void(ShowRig&)> change;
    int reads;  // of QUICK.M32 over the whole show
  };
  const auto same_time_as_before = [](ShowRig& rig, const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(rig.folder() / "QUICK.M32"));
  };
  const Case cases[] = {
      {"renamed into place, same size and time",
       [&](ShowRig& rig) {
         rig.write_file("QUICK.new", message_in(4));
         same_time_as_before(rig, rig.folder() / "QUICK.new");
         fs::rename(rig.folder() / "QUICK.new", rig.folder() / "QUICK.M32");
       },
       2},
      {"written in place, same size, a nanosecond later",
       [](ShowRig& rig) {
         const auto before = fs::last_write_time(rig.folder() / "QUICK.M32");
         rig.write_file("QUICK.M32", message_in(4));
         fs::last_write_time(rig.folder() / "QUICK.M32", before + std::chrono::nanoseconds(1));
       },
       2},
      {"written in place, same time, another size",
       [&](ShowRig& rig) {
         const auto before = fs::last_write_time(rig.folder() / "QUICK.M32");
         rig.write_file("QUICK.M32", show_test::MessageBuilder(4, 15)
                                         .line({.text = "AB", .screen_colour = 4})
                                         .file_bytes());
         fs::last_write_time(rig.folder() / "QUICK.M32", before);
       },
       2},
      {"written just now", [](ShowRig& rig) { rig.write_file("QUICK.M32", message_in(4)); },
       1 + 15},  // not settled yet: read at every turn from then on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ShowRig rig;
    rig.write_file("QUICK.M32", message_in(1));
    rig.write_file("arial.F32", show_test::test_font_file());
    settle(rig.folder() / "QUICK.M32");
    settle(rig.folder() / "arial.F32");
    settle(rig.folder());
    set_show(rig, {"QUICK"}, 20);
    FolderReads reads(rig.folder());
    Trace trace(rig, reads, 5, [&] { c.change(rig); });

    EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
    reads.collect();
    std::vector<int> expected(5, 1);
    expected.resize(20, 4);
    EXPECT_EQ(trace.colours, expected);
    EXPECT_EQ(reads.reads["QUICK.M32"], c.reads);
  }
}

// A name in another case than its file's stands for the file under the name
// itself once one comes; a name without a file fails as it always did, and
// the folder is not listed again for it while the folder stays as it is.
TEST(ShowMessageReads, TheFolderIsLookedAtAgainOnlyWhenItHasChanged) {
  ShowRig rig;
  rig.write_file("other.m32", message_in(2));
  rig.write_file("arial.F32", show_test::test_font_file());
  settle(rig.folder() / "other.m32");
  settle(rig.folder() / "arial.F32");
  settle(rig.folder());
  set_show(rig, {"OTHER"}, 12);
  FolderReads reads(rig.folder());
  Trace trace(rig, reads, 6, [&] {
    rig.write_file("OTHER.M32", message_in(4));
    settle(rig.folder() / "OTHER.M32");
  });
  EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
  std::vector<int> expected(6, 2);
  expected.resize(12, 4);
  EXPECT_EQ(trace.colours, expected);

  // A kiosk show skips a message without a file, round after round, and
  // looks at its show file, here in capitals, at every message.
  kiosk_test::KioskShow k({"QUICK", "GONE"});
  k.put("QUICK.M32", message_in(1));
  fs::rename(k.rig.folder() / "fileco32.dat", k.rig.folder() / "FILECO32.DAT");
  for (const char* name : {"QUICK.M32", "FILECO32.DAT", "config32.dat", "arial.F32"})
    settle(k.rig.folder() / name);
  settle(k.rig.folder());
  FolderReads kiosk_reads(k.rig.folder());
  for (double at = 0; at < 30; at += 0.05) k.at(at, [&] { kiosk_reads.collect(); });
  testing::internal::CaptureStderr();
  EXPECT_TRUE(k.run_for(30));
  testing::internal::GetCapturedStderr();
  kiosk_reads.collect();
  EXPECT_GE(k.first_seen(kiosk_test::blue), 0) << "QUICK is shown";
  // Once when the kiosk start checks that the show has a message it can show,
  // once for the show.
  EXPECT_EQ(kiosk_reads.reads["QUICK.M32"], 2);
  EXPECT_LE(kiosk_reads.listings, 4) << "listed for GONE and the show file once each, not at "
                                        "every round";
}

}  // namespace
}  // namespace msgshow
