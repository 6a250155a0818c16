// The start-up offer of a recovery copy: what it says, its answers, and a
// damaged copy set aside where no listing takes it for a message.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "messages/name_list.h"
#include "messages/recovery_file.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/scenario.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::MessageBuilder;

// Starts the program in a folder holding a recovery copy, answers the offer with timed keys, and
// checks the screen, the folder and the last command line. Offer carries each run: its constructor
// passes the title, answer() queues a key that records the box and then the test's own keys, and
// run() plays them through run_startup. Call answer() before run(), and read `shown` only
// afterwards, as it is filled during the run.
constexpr double offer_up_at = 6;  // after the title's key gate at 4.6
const std::string menu_art = "vgaint32.exe /vga /w00 /dis";
const std::string changed_message_art = "change32.exe /W00 /VGA /DIS";

std::string demo_copy() {
  const std::string message =
      MessageBuilder(1, 14).line({.text = "HELLO"}).line({.text = "WORLD"}).file_bytes();
  // The slot passed here is the second line's, so the editor reopens on WORLD; a later test relies
  // on this when it types at the end of that line.
  return encode_recovery_file("DEMO", 1, first_line_slot + 1, message);
}

// SAVED.M32 is the one message a listing should find beside the copy. `more` is taken by value, so
// a caller's table of cases is not changed.
FileList with_copy(const std::string& copy, FileList more = {}) {
  more.push_back({"config32.dat", config_file(1, 1, 14, 1, 1, "none")});
  more.push_back({"SAVED.M32", MessageBuilder(1, 14).line({.text = "HI"}).file_bytes()});
  more.push_back({std::string(recovery_file_name), copy});
  return more;
}

// Reads the screen when the offer is up and answers with the keys; keys the
// test gives after them follow.
struct Offer {
  explicit Offer(const FileList& files) : s(files) { s.pass_title(); }
  void answer(const std::vector<std::string>& keys) {
    // The callback holds `this`, so the Offer must stay where it is from answer() until run() has
    // finished.
    s.platform().add_key_from_at(offer_up_at, [this](const Screen&) {
      for (int row = 8; row <= 11; ++row) shown.push_back(s.text_at(row, 5, 70));
      return std::string("x");  // a key the offer drops
    });
    for (const std::string& key : keys) s.keys(key);
  }
  void run() { s.run(run_startup); }
  // The last command line tells which screen the run ended on; it is empty when none was drawn.
  std::string last_command() {
    const auto& lines = s.platform().command_lines();
    return lines.empty() ? std::string() : lines.back();
  }
  Scenario s;
  std::vector<std::string> shown;  // rows 8 to 11 of the box
};

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(RecoveryOffer, SaysWhichMessageAndWhenItWasLastChanged) {
  Offer offer(with_copy(demo_copy()));
  std::tm local{};
  local.tm_year = 2024 - 1900;
  // Months count from 0, so 4 is May, which the offer shows month first as 05-01-2024.
  local.tm_mon = 4;
  local.tm_mday = 1;
  local.tm_hour = 14;
  local.tm_min = 3;
  // A negative value lets mktime work out whether summer time applies, so 14:03 holds in the
  // machine's own time zone.
  local.tm_isdst = -1;
  const timespec changed[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (offer.s.folder() / std::string(recovery_file_name)).c_str(),
                        changed, 0),
            0);
  offer.answer({});
  offer.run();
  ASSERT_EQ(offer.shown.size(), 4u);
  EXPECT_EQ(trimmed(offer.shown[0]), "A message was left unsaved when the program last stopped.");
  EXPECT_EQ(trimmed(offer.shown[1]), "Message: DEMO     Last changed: 05-01-2024 14:03");
  EXPECT_EQ(trimmed(offer.shown[3]), "Open It In The Editor? (Y)es or (N)o");
  EXPECT_EQ(offer.s.colours_at(9, 5), (Colours{11, 0}));
  // "Message: " takes nine columns from column 5, so the name starts at column 14.
  EXPECT_EQ(offer.s.colours_at(9, 14), (Colours{15, 0})) << "the name";
}

TEST(RecoveryOffer, OpensTheCopyInTheEditorOrThrowsItAwayOnlyWhenAskedTwice) {
  // A first N or Escape only leads to a second question. There Y throws the copy away, while N or
  // Escape goes back to the offer, so n, n, Y opens it. Other keys leave the question standing.
  const struct {
    std::vector<std::string> keys;
    bool opened;
    bool kept;
  } cases[] = {
      {{"y"}, true, true},
      {{"N", "y"}, false, false},
      {{"n", "n", "Y"}, true, true},
      {{keys::escape, keys::escape, "y"}, true, true},
      {{"n", "x", keys::enter}, false, true},  // still asking whether to throw it away
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Offer offer(with_copy(demo_copy()));
    offer.answer(c.keys);
    offer.run();
    EXPECT_EQ(offer.s.has_file(recovery_file_name), c.kept);
    if (c.opened) {
      // The changed message's editor on the line that was being edited.
      EXPECT_EQ(offer.last_command(), changed_message_art);
      EXPECT_EQ(offer.s.text_at(1, 7, 4), "DEMO");
      EXPECT_EQ(offer.s.text_at(14, 3, 5), "HELLO");
      EXPECT_EQ(offer.s.text_at(15, 3, 5), "WORLD");
      EXPECT_EQ(offer.s.state().editor.editing_existing, 1);
    } else if (!c.kept) {
      EXPECT_EQ(offer.last_command(), menu_art);
    } else {
      // The second question stands on row 11, where the offer's own question was.
      EXPECT_EQ(trimmed(offer.s.text_at(11, 5, 70)), "Throw It Away For Good? (Y)es or (N)o");
    }
  }
}

TEST(RecoveryOffer, AnOpenedCopyIsKeptAsTheMessageIsEditedAndGoesWhenItIsLeft) {
  Offer offer(with_copy(demo_copy()));
  offer.answer({"y"});
  offer.s.key_at(10, "!");
  std::string copied;
  // The copy has to be read while the editor is still open, three seconds after the "!" is typed,
  // because it is gone once the run ends. The Escape returned here then starts leaving the editor,
  // and the N queued below follows it.
  offer.s.platform().add_key_from_at(13, [&](const Screen&) {
    copied = decode_recovery_file(offer.s.file(recovery_file_name))
                 .document.line_text[first_line_slot + 1];
    return keys::escape;
  });
  offer.s.keys("N");
  offer.run();
  EXPECT_EQ(copied, "WORLD!");
  EXPECT_FALSE(offer.s.has_file(recovery_file_name));
  EXPECT_EQ(offer.last_command(), menu_art);
}

TEST(RecoveryOffer, ADamagedCopyIsReportedAndSetAsideNeverOpened) {
  const std::string good = demo_copy();
  const struct {
    const char* what;
    FileList files;
    std::string bytes;
    const char* aside;
  } cases[] = {
      {"cut short", {}, good.substr(0, good.size() - 3), ".msgshow-recovery.damaged-1"},
      {"not a copy", {}, "HELLO\r\n", ".msgshow-recovery.damaged-1"},
      {"beside one set aside before",
       {{".msgshow-recovery.damaged-1", "older"}},
       good.substr(0, 40),
       ".msgshow-recovery.damaged-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Offer offer(with_copy(c.bytes, c.files));
    // The "y" would open a sound copy; here it must do nothing, and Enter moves on.
    offer.answer({"y", keys::enter});
    offer.run();
    ASSERT_EQ(offer.shown.size(), 4u);
    EXPECT_EQ(trimmed(offer.shown[0]),
              "The copy of a message left unsaved is damaged and cannot be opened.");
    EXPECT_EQ(trimmed(offer.shown[1]),
              "It is kept in the working folder as " + std::string(c.aside));
    EXPECT_FALSE(offer.s.has_file(recovery_file_name));
    ASSERT_TRUE(offer.s.has_file(c.aside));
    EXPECT_EQ(offer.s.file(c.aside), c.bytes);
    EXPECT_EQ(offer.last_command(), menu_art) << "Enter leads to the menu, not the editor";
    // Were the file set aside taken for a message, the listing would hold two names instead of
    // one.
    const CollectedNames collected = collect_message_names(offer.s.program().files);
    ASSERT_EQ(collected.names.size(), 1u);
    EXPECT_EQ(collected.names[0], "SAVED   ");
  }
}

}  // namespace
}  // namespace msgshow
