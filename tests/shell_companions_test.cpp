/*
 * Drives the companion programs, the set-up form and the menu picture, through scripted keys and
 * checks the resulting screen, the configuration file, the sounds and the recorded command lines.
 * Keys are queued before a program is started, because the form runs inside the call and takes
 * them as it goes. A script that leaves the form with Enter or Esc lets the call return. One that
 * runs dry raises ScriptFinished while the form is still open, which is how the tests get to look
 * at its screen. The configuration file carries state from one form run to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "companions/command_line.h"
#include "companions/menu_art.h"
#include "companions/setup_form.h"
#include "editor/format_vocabulary.h"
#include "services/keys.h"
#include "services/password_hash.h"
#include "shell/screens.h"
#include "tests/shell_test_support.h"

namespace msgshow {
namespace {

// Calls the command runner directly, without the shell's menus, on the scenario's own platform,
// screen and files. What the program draws or writes can therefore be read from the same scenario
// afterwards, and a DiskError or ScriptFinished raised inside passes through to the test.
void start(Scenario& s, std::string_view command_line) {
  Program& p = s.program();
  run_command_line(p.platform, p.screen, p.files, command_line);
}

TEST(CommandLine, KnownProgramsAreFoundWhateverTheCaseAndUnknownOnesCannotStart) {
  Scenario s;
  // The picture program returns without needing a key and leaves both the graphics mode and the
  // picture behind for its caller.
  start(s, "VGAINT32.EXE /VGA /W00 /DIS");
  EXPECT_EQ(s.screen().mode, DisplayMode::graphics);
  EXPECT_TRUE(area_as_painted(s.screen(), *painted_menu_art(), {0, 0, 639, 479}));
  s.keys(keys::escape);
  // The queued Esc belongs to this run. It ends the form without a save, so no file may appear.
  start(s, "Setup32.Exe");
  EXPECT_FALSE(s.has_file("config32.dat"));
  EXPECT_THROW(start(s, "format.com c:"), DiskError);
  EXPECT_THROW(start(s, ""), DiskError);
  // Refused commands are recorded too, even the empty one, and each stands as it was given, with
  // its own case and arguments.
  const std::vector<std::string> started = {"VGAINT32.EXE /VGA /W00 /DIS", "Setup32.Exe",
                                            "format.com c:", ""};
  EXPECT_EQ(s.platform().command_lines(), started);
}

// The form's lines, in order: justification, screen colour, text colour,
// speed, font, password; each value is shown by its name.
struct SetupForm : ::testing::Test {
  Scenario s;
  // Keys must be queued before this call. If they include no Enter that saves and no Esc, the form
  // is still waiting when they run out and the call throws ScriptFinished.
  void run_form() { start(s, "setup32.exe"); }
  // Values start at column 36. The length is the caller's, so a longer one also checks the blanks
  // that pad a name or follow the cursor.
  std::string value_on(int row, size_t length) { return s.text_at(row, 36, int(length)); }
};

TEST_F(SetupForm, ShowsTheDefaultsByNameAndTheKeysThatWork) {
  EXPECT_THROW(run_form(), ScriptFinished);
  EXPECT_EQ(value_on(9, 6), "Center");
  EXPECT_EQ(value_on(11, 10), "Blue      ");
  EXPECT_EQ(value_on(13, 10), "Yellow    ");
  EXPECT_EQ(value_on(15, 4), "100%");
  EXPECT_EQ(value_on(17, 7), "HELV   ");
  EXPECT_EQ(s.text_at(3, 33, 14), "msgshow set-up");
  std::string help;
  // The help rows are joined before the search, so a key's name may stand on any of the five rows.
  for (int row = 24; row <= 28; ++row) help += s.text_at(row, 1, 80);
  for (std::string_view key : {"Up/Down", "Left/Right", "Backspace", "Enter", "Esc"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
}

TEST_F(SetupForm, ArrowsChooseTheLineAndChangeItsValueWithWrapAround) {
  s.keys(keys::left, keys::left, keys::left);               // justify 2, 1, 3, 2
  s.keys(keys::down, keys::right, keys::right);             // screen colour 1 to 3
  s.keys(keys::down, keys::left, keys::left, keys::left);   // text colour 14 to 11
  s.keys(keys::down, keys::left);                           // speed 1 wraps to 4
  s.keys(keys::down, keys::down, keys::down, keys::right);  // past the password: justify 3
  s.keys(keys::up, keys::up, keys::right, keys::right);     // font 1 to 3
  s.keys(keys::enter);
  run_form();
  // The values are saved in the order of the form's lines, with the password last and in quotes.
  // An unset password is written as the word none.
  EXPECT_EQ(s.file("config32.dat"), "3,3,11,4,3,\"none\"\r\n");
}

TEST_F(SetupForm, PasswordIsTypedHiddenAndAQuoteIsRefused) {
  // Five steps down lead from the first line, justification, to the sixth, the password.
  for (int i = 0; i < 5; ++i) s.keys(keys::down);
  // Four letters less one for Backspace leave three. The left arrow and the function key must
  // neither change the text nor add an asterisk, and the quote must not be taken as a fourth
  // character.
  s.keys("a", "b", "c", "d", keys::backspace, keys::left, keys::f(2), "\"");
  EXPECT_THROW(run_form(), ScriptFinished);
  EXPECT_EQ(value_on(19, 4), "*** ");  // three asterisks and the block cursor
  // The cursor's cell is checked by pixels. Cells are 8 by 16 and counted from 1, so column 39
  // starts at x = 304 and row 19 at y = 288. Three asterisks from column 36 fill 36 to 38, which
  // puts the cursor at 39.
  EXPECT_TRUE(s.all_pixels(38 * 8, 18 * 16, 39 * 8 - 1, 19 * 16 - 1, 11));
  EXPECT_EQ(s.text_at(22, 16, 42), "A password may not contain a double quote.");
  // One sound for the whole script, so the other keys without effect pass in silence.
  EXPECT_EQ(s.platform().sounds().size(), 1u);
  // The whole screen is searched, since the typed letters must not show up outside the password
  // line either.
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(s.text_at(row, 1, 80).find("abc"), std::string::npos) << row;
  }
}

TEST_F(SetupForm, TheQuoteNoticeGoesAtTheNextKey) {
  for (int i = 0; i < 5; ++i) s.keys(keys::down);
  // The letter after the refused quote has two effects: it clears the notice and is itself taken
  // into the password.
  s.keys("\"", "a");
  EXPECT_THROW(run_form(), ScriptFinished);
  EXPECT_EQ(s.text_at(22, 16, 42), std::string(42, ' '));
  EXPECT_EQ(value_on(19, 2), "* ");  // the typed letter and the block cursor
}

TEST_F(SetupForm, PasswordIsCutAtFourteenCharactersAndStoredAsTheHashOfItsCapitals) {
  s.keys(keys::up);  // wraps to the password line
  // Sixteen characters are typed. The first fourteen, "open sesame 12", are kept and the closing
  // "34" is dropped.
  for (char c : std::string("open sesame 1234")) s.keys(std::string(1, c));
  s.keys(keys::enter);
  run_form();
  const std::string file = s.file("config32.dat");
  const size_t quote = file.find('"');
  ASSERT_NE(quote, std::string::npos);
  // Takes what stands between the first and the last quote of the file. The numbers before the
  // password hold no quotes, so this is the whole stored text.
  const std::string stored = file.substr(quote + 1, file.rfind('"') - quote - 1);
  EXPECT_TRUE(is_password_hash(stored));
  EXPECT_TRUE(password_matches(stored, "OPEN SESAME 12"));
  // The full phrase must fail, which proves the cut. The lower-case one must fail too, which
  // proves that capitals were hashed and that matching does not fold case.
  EXPECT_FALSE(password_matches(stored, "OPEN SESAME 1234"));
  EXPECT_FALSE(password_matches(stored, "open sesame 12"));
}

TEST_F(SetupForm, StartsOnTheCurrentConfigurationAndKeepsItsPassword) {
  const std::string stored = hash_password("SECRET");
  s.write_file("config32.dat", "3,4,5,2,3,\"" + stored + "\"\r\n");
  EXPECT_THROW(run_form(), ScriptFinished);
  // Each value has to appear under the name its number selects. The first entry spells out the
  // pair type, from which the type of the braced ones after it is deduced.
  for (const auto& [row, name] : {std::pair{9, justify_names[3]},
                                  {11, colour_names[4]},
                                  {13, colour_names[5]},
                                  {15, speed_names[2]},
                                  {17, font_names[3]}}) {
    EXPECT_EQ(value_on(row, name.size()), name) << row;
  }
  EXPECT_EQ(value_on(19, 11), "(unchanged)");

  // A new run reads the file again, so it starts from justification 3 and not from the form's
  // defaults.
  s.keys(keys::right, keys::enter);  // justify 3 wraps to 1; the password stays
  run_form();
  // The kept hash is written back character for character. Hashing it again would lock out the old
  // password.
  EXPECT_EQ(s.file("config32.dat"), "1,4,5,2,3,\"" + stored + "\"\r\n");
}

TEST_F(SetupForm, AKeptPasswordStaysUntilATypedOneOrBackspaceReplacesIt) {
  struct Case {
    std::vector<std::string> keys;  // on the password line
    std::string typed;              // the password saved, or empty for none
  };
  const Case cases[] = {
      {{}, "OLD"},
      {{"n", "e", "w"}, "NEW"},
      {{keys::backspace}, ""},
  };
  for (const Case& c : cases) {
    // Each case has its own scenario, so no file or leftover key reaches the next one.
    Scenario t;
    t.write_file("config32.dat", "2,1,14,1,1,\"" + hash_password("OLD") + "\"\r\n");
    // Up from the first line wraps round to the password line, where the case's keys are typed.
    t.keys(keys::up);
    for (const std::string& key : c.keys) t.keys(key);
    t.keys(keys::enter);
    start(t, "setup32.exe");
    const std::string file = t.file("config32.dat");
    const size_t quote = file.find('"');
    const std::string password = file.substr(quote + 1, file.rfind('"') - quote - 1);
    // Backspace on a kept password removes it as a whole, so the file says none. Typed letters
    // replace it instead of being added to it: "new" after "OLD" matches "NEW".
    if (c.typed.empty()) {
      EXPECT_EQ(password, "none");
    } else {
      EXPECT_TRUE(password_matches(password, c.typed));
    }
  }
}

TEST_F(SetupForm, UnreadableOrOutOfRangeValuesKeepTheirDefaults) {
  // Each field is judged by itself: 9 is no justification and becomes 2, 12 is a valid screen
  // colour and stays, x becomes text colour 14, and the missing speed and font become 1.
  s.write_file("config32.dat", "9,12,x\r\n");
  s.keys(keys::enter);
  run_form();
  EXPECT_EQ(s.file("config32.dat"), "2,12,14,1,1,\"none\"\r\n");
}

TEST(SetupOnly, TheFormRunsAloneAndTheProgramEndsWithIt) {
  // Here the form is the whole program: a save ends it with exit code 0, and its command line is
  // the single one recorded. Down and right raise the screen colour from 2 to 3 and leave the
  // other fields alone.
  Scenario s(FileList{{"config32.dat", "1,2,3,4,4,\"none\"\r\n"}});
  s.keys(keys::down, keys::right, keys::enter);
  EXPECT_EQ(s.run(run_setup_only), 0);
  EXPECT_EQ(s.file("config32.dat"), "1,3,3,4,4,\"none\"\r\n");
  EXPECT_EQ(s.platform().command_lines(), std::vector<std::string>{"setup32.exe"});
}

TEST_F(SetupForm, EscLeavesWithoutWritingAndKeepsAnExistingFile) {
  // The content is no valid configuration, yet the form opens on its defaults. Esc discards the
  // changed justification, and the file keeps its old text.
  s.write_file("config32.dat", "old");
  s.keys(keys::right, keys::escape);
  run_form();
  EXPECT_EQ(s.file("config32.dat"), "old");
}

TEST_F(SetupForm, AFailedSaveIsShownInTheFormWhichStaysOpen) {
  struct Case {
    const char* name;
    bool read_only;  // else the write itself fails
    std::string reason;
  };
  const Case cases[] = {
      {"a full disk", false, "cannot write config32.dat: injected failure"},
      {"a read-only file", true, "cannot replace config32.dat: the file is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario t;
    t.write_file("config32.dat", "old");
    const auto path = t.program().files.working_directory / "config32.dat";
    if (c.read_only) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    } else {
      // Makes the write itself fail, whereas the read-only case is refused because of the file's
      // permissions. Both must end in the same notice with a different reason.
      t.program().files.fault = InjectedFault{FileOperation::write, 0};
    }
    t.keys(keys::enter);
    EXPECT_THROW(start(t, "setup32.exe"), ScriptFinished) << "the form waits for the next key";
    EXPECT_EQ(t.text_at(22, 16, 32), "The settings could not be saved:");
    EXPECT_EQ(t.text_at(23, 16, static_cast<int>(c.reason.size())), c.reason);
    // A failed save must leave the previous content whole, neither emptied nor half written.
    EXPECT_EQ(t.file("config32.dat"), "old");
    EXPECT_EQ(t.platform().sounds().size(), 1u);

    // Once the cause is gone, a save ends the form.
    if (c.read_only) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    // The injected fault is not reset, so it must strike one write and let this one pass. The old
    // text still gives the defaults, from which right moves justification from 2 to 3.
    t.keys(keys::right, keys::enter);
    start(t, "setup32.exe");
    EXPECT_EQ(t.file("config32.dat"), "3,1,14,1,1,\"none\"\r\n");
  }
}

// Each button shows its label, drawn and inverted, in two colours that differ.
TEST(MenuArt, ButtonsCarryTheirLabelsAndReadWellDrawnAndInverted) {
  const auto art = painted_menu_art();
  const std::string_view labels[] = {"Show Messages", "Change Message", "Create Message", "Exit"};
  for (int button = 0; button < 4; ++button) {
    const Rect area = menu_button_areas[button];
    // The face colour is sampled three pixels in from the corner, inside the outline and clear of
    // the label. Pixels of another colour within the outline then count as label.
    int face = art->pixel(area.x1 + 3, area.y1 + 3), label_pixels = 0;
    for (int y = area.y1 + 1; y < area.y2; ++y) {
      for (int x = area.x1 + 1; x < area.x2; ++x) {
        if (art->pixel(x, y) != face) ++label_pixels;
      }
    }
    // The limit grows with the label, at 20 pixels a character: "Exit" needs more than 80 and
    // "Show Messages" more than 260. An empty or barely drawn button fails.
    EXPECT_GT(label_pixels, 20 * int(labels[button].size())) << labels[button];
    EXPECT_NE(face, 15 - face);  // never the same colour inverted
  }
  // Nothing of a button leaks into the gap between buttons 3 and 4.
  for (int x = 195; x <= 436; ++x) ASSERT_NE(art->pixel(x, 319), art->pixel(198, 296)) << x;
  // The key help is read from a painted screen rather than from the picture, so graphics mode must
  // be set before painting.
  Scenario s;
  set_graphics_mode(s.program().screen);
  paint_menu_art(s.program().screen);
  EXPECT_NE(s.text_at(26, 13, 55).find("Up/Down"), std::string::npos);
  EXPECT_NE(s.text_at(26, 13, 55).find("Enter"), std::string::npos);
  EXPECT_NE(s.text_at(26, 13, 55).find("Esc"), std::string::npos);
  // The room for the logo holds nothing but its panel's outline.
  EXPECT_TRUE(s.all_pixels(100, 45, 540, 225, 0));
}

}  // namespace
}  // namespace msgshow
