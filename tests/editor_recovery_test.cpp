// The editor's recovery copy: it follows the typing within seconds, never
// more often than once a second; a kill loses only what came after the last
// copy, and the next start gives the rest back; a termination signal loses
// nothing; the copy goes once the message is saved or left on purpose.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kiosk/kiosk_start.h"
#include "messages/recovery_file.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/editor_test_support.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using editor_test::EditorScenario;

// The recovery copy in the scenario's folder, read back; nothing when there is none.
std::optional<RecoveredMessage> copy_in(const Scenario& s) {
  if (!s.has_file(recovery_file_name)) return std::nullopt;
  return decode_recovery_file(s.file(recovery_file_name));
}

std::string line_of(const Document& document, int line) {
  return document.line_text[static_cast<size_t>(first_line_slot + line - 1)];
}

// Keys at virtual times, and looks at the folder in between, in time order.
class Timeline {
 public:
  void key(double at, std::string key) { events_.push_back({at, std::move(key), {}}); }
  void type(double from, double gap, std::string_view text) {
    for (char c : text) {
      key(from, std::string(1, c));
      from += gap;
    }
  }
  void look(double at, std::function<void()> what) { events_.push_back({at, {}, std::move(what)}); }
  void give_to(Scenario& s) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    for (Event& e : events_) {
      if (!e.look) {
        s.key_at(e.at, e.key);
        continue;
      }
      s.platform().add_key_from_at(e.at, [look = std::move(e.look)](const Screen&) {
        look();
        return extended_key(1);  // a key nothing acts on
      });
    }
  }

 private:
  struct Event {
    double at;
    std::string key;
    std::function<void()> look;
  };
  std::vector<Event> events_;
};

TEST(RecoveryCopy, FollowsTheTypingWithinTwoSecondsAndNeverMoreOftenThanOnceASecond) {
  EditorScenario s;
  const std::string text = "THE QUICK BROWN FOX JUMPS OVER";
  constexpr double first_key = 10, gap = 0.25;
  const double last_key = first_key + gap * static_cast<double>(text.size() - 1);
  Timeline timeline;
  timeline.type(first_key, gap, text);

  struct Look {
    double at;
    std::optional<std::string> copied;
    ino_t file = 0;
  };
  std::vector<Look> looks;
  for (double at = first_key + 0.05; at < last_key + 8; at += 0.1) {
    timeline.look(at, [&s, &looks, at] {
      Look look{at, std::nullopt, 0};
      if (const auto copy = copy_in(s)) {
        look.copied = line_of(copy->document, 1);
        struct stat status {};
        ::stat((s.folder() / std::string(recovery_file_name)).c_str(), &status);
        look.file = status.st_ino;
      }
      looks.push_back(look);
    });
  }
  timeline.give_to(s);
  s.run_editor();
  ASSERT_FALSE(looks.empty());

  auto typed_by = [&](double at) {
    const double keys = std::floor((at - first_key) / gap) + 1;
    return text.substr(0, static_cast<size_t>(std::clamp(keys, 0.0, double(text.size()))));
  };
  std::vector<double> writes;  // when a new copy was first seen
  ino_t last_file = 0;
  for (const Look& look : looks) {
    SCOPED_TRACE("at " + std::to_string(look.at));
    const std::string copied = look.copied.value_or("");
    EXPECT_EQ(copied, typed_by(look.at).substr(0, copied.size())) << "what was typed, in order";
    EXPECT_GE(copied.size(), typed_by(look.at - 2.01).size()) << "at most two seconds behind";
    if (look.file != last_file) writes.push_back(look.at);
    last_file = look.file;
  }
  for (size_t i = 1; i < writes.size(); ++i)
    EXPECT_GE(writes[i] - writes[i - 1], 1.0 - 0.1) << "writes at " << writes[i];
  ASSERT_FALSE(writes.empty());
  EXPECT_LE(writes.back(), last_key + 2.1) << "no write once the copy holds everything";
  EXPECT_EQ(looks.back().copied, text);
}

// A new message from the start: the title, the menu's third button, the
// master format as configured, then HELLO on line 1 and WORLD on line 2 by
// virtual second 13; the copy of both is written two seconds later. LOST is
// typed on line 2 at second 20, and whatever ends the program comes at 21.
void type_a_message(Scenario& s, Timeline& timeline) {
  s.pass_title();
  timeline.key(8, keys::down);
  timeline.key(8.5, keys::down);
  timeline.key(9, keys::enter);
  timeline.key(11, keys::escape);
  timeline.type(12, 0.1, "HELLO");
  timeline.key(12.5, keys::enter);
  timeline.type(12.6, 0.1, "WORLD");
  timeline.type(20, 0.1, "LOST");
}
constexpr double program_ends_at = 21;

FileList files_of(const std::filesystem::path& folder) {
  FileList files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.push_back({entry.path().filename().string(),
                     {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  return files;
}

const std::string configuration = config_file(1, 1, 14, 1, 1, "none");

TEST(RecoveryCopy, AKillLosesOnlyTheTypingAfterTheLastCopyAndTheNextStartGivesTheRestBack) {
  Scenario killed({{"config32.dat", configuration}});
  Timeline timeline;
  type_a_message(killed, timeline);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  timeline.look(program_ends_at, [&] {
    // Mid-edit, with LOST typed but not yet copied: tell the test, then wait
    // for the kill.
    if (::write(ready[1], "k", 1) != 1) _exit(2);
    for (;;) ::pause();
  });
  timeline.give_to(killed);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    killed.run(run_startup);
    _exit(1);  // the run was to be killed before it ended
  }
  ::close(ready[1]);  // a child that ends early ends the read below
  char signal_byte = 0;
  const bool mid_edit = ::read(ready[0], &signal_byte, 1) == 1;
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(mid_edit) << "the run ended before the kill";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  Scenario next(files_of(killed.folder()));
  next.pass_title();
  std::string offer, name_line, question;
  next.platform().add_key_from_at(6, [&](const Screen&) {
    offer = next.text_at(8, 5, 57);
    name_line = next.text_at(9, 5, 16);
    question = next.text_at(11, 5, 36);
    return std::string("y");
  });
  next.run(run_startup);
  EXPECT_EQ(offer, "A message was left unsaved when the program last stopped.");
  EXPECT_EQ(name_line, "Message: Unnamed");
  EXPECT_EQ(question, "Open It In The Editor? (Y)es or (N)o");

  // The editor shows the message as the copy held it, on the line being edited.
  const Document& document = next.state().document;
  ASSERT_EQ(document.line_text.size(), static_cast<size_t>(document_slots)) << "no editor";
  EXPECT_EQ(line_of(document, 1), "HELLO");
  EXPECT_EQ(line_of(document, 2), "WORLD");
  EXPECT_EQ(line_of(document, 3), "");
  EXPECT_EQ(next.state().editor.current_line, first_line_slot + 1);
  EXPECT_EQ(next.text_at(14, 3, 5), "HELLO");
  EXPECT_EQ(next.text_at(15, 3, 5), "WORLD");
  EXPECT_EQ(next.text_at(1, 7, 7), "Unnamed");
}

TEST(RecoveryCopy, ATerminationSignalWhileEditingLosesNothing) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    Scenario s({{"config32.dat", configuration}});
    Timeline timeline;
    type_a_message(s, timeline);
    timeline.give_to(s);
    s.platform().deliver_signal_at(program_ends_at, signal);
    EXPECT_EQ(s.run(run_startup), termination_status(signal));
    const auto copy = copy_in(s);
    ASSERT_TRUE(copy);
    EXPECT_EQ(line_of(copy->document, 1), "HELLO");
    EXPECT_EQ(line_of(copy->document, 2), "WORLDLOST");
  }
}

TEST(RecoveryCopy, ATerminationSignalWithNothingUnsavedWritesNoCopy) {
  using show_test::MessageBuilder;
  const std::string message = MessageBuilder(2, 15).line({.text = "SHOWN"}).pause(30).file_bytes();
  const struct {
    const char* where;
    Entry entry;
    std::vector<std::string> keys;
  } cases[] = {
      {"the editor just opened", create_message, {keys::escape}},
      {"the editor after a save",
       create_message,
       {keys::escape, "A", keys::shift_f(9), "D", "E", "M", "O", keys::enter}},
      {"a kiosk show", start_kiosk_show, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Scenario s({{"config32.dat", configuration},
                {"SHOWN.M32", message},
                {"fileco32.dat",
                 " 1 \r\n 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n"
                 "\r\nSHOWN\r\n"}});
    clear_document(s.state().document);
    for (const std::string& key : c.keys) s.keys(key);
    s.platform().deliver_signal_at(30, SIGTERM);
    EXPECT_EQ(s.run(c.entry), termination_status(SIGTERM));
    EXPECT_FALSE(s.has_file(recovery_file_name));
  }
}

TEST(RecoveryCopy, GoesOnceTheMessageIsSavedOrLeftOnPurpose) {
  const struct {
    const char* how;
    std::vector<std::string> keys;  // after HI has been copied
  } cases[] = {
      {"saved", {keys::shift_f(9), "D", "E", "M", "O", keys::enter}},
      {"left without saving", {keys::escape, "N"}},
      {"saved on leaving", {keys::escape, "Y", "D", "E", "M", "O", keys::enter}},
      {"erased and left at once", {keys::backspace, keys::backspace, keys::escape}},
      {"erased, and the copy follows", {keys::backspace, keys::backspace}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    EditorScenario s;
    Timeline timeline;
    timeline.type(1, 0.1, "HI");
    bool copied = false;
    timeline.look(4, [&] { copied = s.has_file(recovery_file_name); });
    double at = 5;
    for (const std::string& key : c.keys) timeline.key(at += 0.1, key);
    timeline.give_to(s);
    s.run_editor();
    EXPECT_TRUE(copied);
    EXPECT_FALSE(s.has_file(recovery_file_name));
  }
}

TEST(RecoveryCopy, ASaveThatFailsKeepsTheCopyAndASavedMessageIsCopiedUnderItsName) {
  EditorScenario failed;
  Timeline timeline;
  timeline.type(1, 0.1, "HI");
  timeline.look(4, [&] { failed.program().files.fault = InjectedFault{FileOperation::open, 0}; });
  timeline.key(5, keys::shift_f(9));
  timeline.type(5.1, 0.1, "DEMO");
  timeline.key(5.5, keys::enter);
  timeline.key(6, keys::enter);  // the disk-error box
  timeline.give_to(failed);
  failed.run_editor();
  ASSERT_TRUE(copy_in(failed));
  EXPECT_EQ(line_of(copy_in(failed)->document, 1), "HI");
  EXPECT_FALSE(failed.has_file("DEMO.M32"));

  EditorScenario saved;
  saved.keys(keys::shift_f(9), "D", "E", "M", "O", keys::enter, "!");
  saved.run_editor();
  const auto copy = copy_in(saved);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->message_name, "DEMO");
  EXPECT_EQ(line_of(copy->document, 1), "!");
}

// The folder refuses writes while it is read-only, as a full disk would.
void set_writable(const std::filesystem::path& folder, bool writable) {
  using std::filesystem::perms;
  std::filesystem::permissions(
      folder, writable
                  ? perms::owner_all | perms::group_read | perms::group_exec
                  : perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec);
}

size_t times_said(const std::string& said) {
  size_t times = 0;
  for (size_t at = said.find("recovery copy"); at != std::string::npos;
       at = said.find("recovery copy", at + 1))
    ++times;
  return times;
}

// A copy that cannot be written is said once, on stderr and on a row of its
// own that moves nothing else on the editor's screen; a copy written again
// takes the notice away, and only then is a new failure said again.
TEST(RecoveryCopy, ACopyThatCannotBeWrittenIsSaidOnceWhereTheOperatorSeesIt) {
  struct Seen {
    std::vector<uint8_t> pixels;
    std::string notice;
    Colours colours{};
  };
  constexpr double first_failure = 3.5, still_failing = 5.5, written_again = 7.5,
                   failing_again = 11;
  auto run = [](bool failing, std::map<double, Seen>& seen) {
    EditorScenario s;
    Timeline timeline;
    timeline.type(1, 0.1, "HI");  // a copy is due at 3, 5, 7 and 10.6
    timeline.type(4, 0.1, "J");
    timeline.type(8.6, 0.1, "K");
    if (failing) {
      timeline.look(1.5, [&] { set_writable(s.folder(), false); });
      timeline.look(6.5, [&] { set_writable(s.folder(), true); });
      timeline.look(8, [&] { set_writable(s.folder(), false); });
    }
    for (double at : {first_failure, still_failing, written_again, failing_again}) {
      timeline.look(at, [&, at] {
        seen[at] = {{s.screen().pixels.begin(), s.screen().pixels.end()},
                    s.text_at(5, 1, 32),
                    s.colours_at(5, 1)};
      });
    }
    timeline.give_to(s);
    testing::internal::CaptureStderr();
    s.run_editor();
    set_writable(s.folder(), true);
    return testing::internal::GetCapturedStderr();
  };
  std::map<double, Seen> plain, failing;
  EXPECT_EQ(run(false, plain), "");
  const std::string said = run(true, failing);

  EXPECT_EQ(times_said(said), 2u) << said;
  EXPECT_NE(said.find("read-only"), std::string::npos) << "why it cannot be written: " << said;
  const std::string notice = "Recovery copy cannot be written!";
  const std::string blank(notice.size(), ' ');
  for (const auto& [at, expected] : std::map<double, std::string>{{first_failure, notice},
                                                                  {still_failing, notice},
                                                                  {written_again, blank},
                                                                  {failing_again, notice}}) {
    SCOPED_TRACE("at " + std::to_string(at));
    EXPECT_EQ(plain[at].notice, blank);
    EXPECT_EQ(failing[at].notice, expected);
    if (expected == notice) {
      EXPECT_EQ(failing[at].colours, (Colours{12, 0}));
    }
    // Every pixel outside the notice's cells is as it is without the failure.
    const Rect notice_cells{0, 4 * 16, 8 * static_cast<int>(notice.size()) - 1, 5 * 16 - 1};
    ASSERT_EQ(plain[at].pixels.size(), failing[at].pixels.size());
    int moved = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const bool in_notice = x >= notice_cells.x1 && x <= notice_cells.x2 &&
                               y >= notice_cells.y1 && y <= notice_cells.y2;
        const size_t i = static_cast<size_t>(y * screen_width + x);
        if (!in_notice && plain[at].pixels[i] != failing[at].pixels[i]) ++moved;
      }
    }
    EXPECT_EQ(moved, 0);
  }
}

// Stopped from outside with a copy that cannot be written: that is said too.
TEST(RecoveryCopy, ATerminationSignalWhoseCopyCannotBeWrittenSaysSo) {
  EditorScenario s;
  Timeline timeline;
  timeline.type(1, 0.1, "HI");
  timeline.look(1.5, [&] { set_writable(s.folder(), false); });
  timeline.give_to(s);
  s.platform().deliver_signal_at(2, SIGTERM);
  testing::internal::CaptureStderr();
  EXPECT_EQ(s.run(create_message), termination_status(SIGTERM));
  const std::string said = testing::internal::GetCapturedStderr();
  set_writable(s.folder(), true);
  EXPECT_EQ(times_said(said), 1u) << said;
  EXPECT_FALSE(s.has_file(recovery_file_name));
}

}  // namespace
}  // namespace msgshow
