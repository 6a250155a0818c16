// Messages as text: the text of a message in the editor's words, the message
// file composed from such text, both round trips, and the faults of a text.

#include "messages/message_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/format_vocabulary.h"
#include "messages/message_file.h"
#include "services/files/files.h"
#include "services/keys.h"
#include "services/text/text_helpers.h"
#include "tests/editor_test_support.h"

namespace msgshow {
namespace {

using editor_test::Defaults;
using editor_test::EditorScenario;

std::string pads(int count) {
  return std::string(static_cast<size_t>(count), pad_character);
}

std::string name(std::string_view fixed_width) {
  return std::string(trim_blanks(fixed_width));
}

// A line's settings as the text shows them: each setting's name in its fixed
// width, one blank between.
struct Shown {
  int justify = justification::centred;
  int placement = 0;  // 1 top, 2 bottom
  int text_colour = 15;
  int screen_colour = 1;
  int speed = 1;
  int size = 1;
  int blink = 0;
  int underline = 0;
};

std::string settings(const Shown& s) {
  return std::string(position_names[s.justify][s.placement]) + " " +
         std::string(colour_names[s.text_colour]) + " on " +
         std::string(colour_names[s.screen_colour]) + " " + std::string(speed_names[s.speed]) +
         " " + std::string(size_names[s.size][s.blink]) + " " +
         (s.underline ? "Underline-On " : "Underline-Off");
}

std::string first_line(int font) {
  return "msgshow message  FONT: " + name(font_names[font]) + "\n";
}

std::string master_line(const Shown& s) {
  std::string line = "MASTER: " + settings(s);
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

std::string text_of_file(const std::string& bytes) {
  Document document;
  decode_message_file(bytes, document);
  return message_as_text(document);
}

// The file the text composes to; a failure lists the faults.
std::string composed(std::string_view text) {
  const ComposedMessage message = message_from_text(text);
  std::string faults;
  for (const TextFault& f : message.faults) faults += std::to_string(f.line) + ": " + f.what + "\n";
  EXPECT_EQ(faults, "") << text;
  return encode_message_file(message.document);
}

std::string lines(std::initializer_list<std::string_view> parts) {
  std::string bytes;
  for (std::string_view part : parts) (bytes += part) += "\r\n";
  return bytes;
}

// --- the text of a message ---------------------------------------------------

TEST(MessageText, ShowsEveryLineInTheEditorsWordsWithItsTextAfterTheBar) {
  const std::string file = lines({
      " 15 ",
      pads(14) + "Caf\x82",  // centred, pinned to the top, Double
      " 414022100  0281  01518021",
      pads(30) + "42",  // right, at the bottom, 50%, blinking, underlined
      " 7 0131300  06006393132112",
      "---------PAUSE 1 SECOND---------",
      " 015011110  1  0  0 0 0011",
      "--------PAUSE 12 SECONDS--------",
      " 015011110 12  0  0 0 0011",
      "----------CLEAR SCREEN----------",
      " 015011111  0  0  0 0 0011",
      pads(16),  // an empty centred line
      " 115021100  0321  01716011",
      "  Hi",  // left, starting with two blanks
      " 115011100  0  0  0 1 4011",
      "Hi",  // left, on the editor's first line
      " 115011100  0  0  0 1 2011",
      "\x9c\xab",  // £½
      " 115011100  0  0  0 1 2011",
      " ",
      " 115021100  0  0  0 0 0011",
      " 3 ",
  });
  const std::string expected =
      first_line(3) + master_line({}) +
      settings({.placement = 1, .text_colour = 14, .screen_colour = 4, .size = 2}) +
      " | Caf\u00e9\n" +
      settings({.justify = 3,
                .placement = 2,
                .text_colour = 0,
                .screen_colour = 7,
                .speed = 3,
                .blink = 1,
                .underline = 1}) +
      " | 42\n"
      "PAUSE 1 SECOND\n"
      "PAUSE 12 SECONDS\n"
      "CLEAR SCREEN\n" +
      settings({}) + " |\n" + settings({.justify = 1}) + " |   Hi\n" + settings({.justify = 1}) +
      " | Hi\n" + settings({.justify = 1}) + " | \u00a3\u00bd\n";
  EXPECT_EQ(text_of_file(file), expected);
}

// --- compose then text: the canonical form ------------------------------------

TEST(MessageText, ComposedTextComesBackInCanonicalForm) {
  struct Case {
    std::string text;
    std::string canonical;
  };
  const std::string header = first_line(4) + master_line({.text_colour = 14});
  const Case cases[] = {
      // Words in any case and order; settings left out take the master format.
      {"MSGSHOW Message font: feltpen\nmaster: center  " + lower_case(name(colour_names[14])) +
           "\ton " + upper_case(name(colour_names[1])) +
           "\n| Now serving\nunderline-on DOUBLE right | 42\non " + name(colour_names[0]) + " |x\n",
       header + settings({.text_colour = 14}) + " | Now serving\n" +
           settings({.justify = 3, .text_colour = 14, .size = 2, .underline = 1}) + " | 42\n" +
           settings({.text_colour = 14, .screen_colour = 0}) + " | x\n"},
      // Blank lines, comments and CR LF line ends are skipped; a font by number.
      {"\r\n# made by a script\r\nmsgshow message FONT: 4\r\n\r\nMASTER: " +
           name(colour_names[14]) + " on " + name(colour_names[1]) +
           " Center\r\n  # a comment\r\n|  two blanks\r\n",
       header + settings({.text_colour = 14}) + " |  two blanks\n"},
      // Markers in their own words.
      {header + "pause 5\nPause 1 seconds\nclear screen\n",
       header + "PAUSE 5 SECONDS\nPAUSE 1 SECOND\nCLEAR SCREEN\n"},
      // A trailing empty left line holds no text and is not stored, as in the
      // editor; an empty centred line holds its pads and is.
      {header + "| A\nLeft |\nCenter |\nLeft |\n",
       header + settings({.text_colour = 14}) + " | A\n" +
           settings({.justify = 1, .text_colour = 14}) + " |\n" + settings({.text_colour = 14}) +
           " |\n"},
      // A raw value that is what the layout gives anyway is left out.
      {header + "Left first_column=1 last_column=3 start_x=0 | abc\n",
       header + settings({.justify = 1, .text_colour = 14}) + " | abc\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_of_file(composed(c.text)), c.canonical) << c.text;
    EXPECT_EQ(text_of_file(composed(c.canonical)), c.canonical);
  }
}

// --- text then compose: the same bytes ----------------------------------------

// The file the editor saves as SAVED after the keys the function gives it.
std::string saved_by_editor(Defaults defaults, const std::function<void(EditorScenario&)>& edit) {
  EditorScenario s(defaults);
  edit(s);
  s.keys(keys::shift_f(9));
  s.type("SAVED");
  s.keys(keys::enter);
  s.run_editor();
  EXPECT_TRUE(s.has_file("SAVED.M32"));
  return s.has_file("SAVED.M32") ? s.file("SAVED.M32") : std::string();
}

std::vector<std::string> sample_files() {
  std::vector<std::string> files;
  FileLayer layer;
  layer.working_directory = std::filesystem::path(MSGSHOW_TEST_DATA_DIR) / "samples";
  for (const auto& entry : std::filesystem::directory_iterator(layer.working_directory)) {
    files.push_back(read_file(layer, entry.path().filename().string()));
  }
  EXPECT_FALSE(files.empty()) << "no samples in " << layer.working_directory;
  return files;
}

// A centred HELLO, a PAUSE and a CLEAR SCREEN line.
std::string typical_editor_file() {
  using namespace keys;
  return saved_by_editor({}, [](EditorScenario& s) {
    s.type("HELLO");
    s.keys(f(1), enter, f(7), "5", enter, f(8));
  });
}

std::vector<std::string> editor_files() {
  using namespace keys;
  return {
      typical_editor_file(),
      saved_by_editor({.justify = 2, .screen_colour = 4, .text_colour = 15, .speed = 2},
                      [](EditorScenario& s) {
                        s.type("Caf\x82 au lait");
                        s.keys(enter, enter, f(1), f(2), f(3), f(4), f(5), f(6), f(9), f(10));
                        s.type("right, every key");
                        s.keys(enter, shift_f(6), shift_f(7));
                        s.type("bottom");
                        s.keys(page_down);  // lines the editor never visits
                        s.type("after a jump");
                        s.keys(backspace, backspace, home, insert, insert);
                        s.type("on top");
                      }),
  };
}

// Files the reader takes that hold what the editor would never write.
std::vector<std::string> odd_files() {
  const std::string master = " \r\n 114021100  0  0  0 0 0011\r\n 1 \r\n";
  std::string every_byte;
  for (int c = 0; c < 256; ++c) {
    if (c != '\n') every_byte += static_cast<char>(c);
  }
  return {
      // Out-of-range settings, top and bottom together, a wide last field.
      " 7 \r\nodd\r\n99-9798765 -9-99 99-9-9199\r\n" + master,
      " 7 \r\nodd\r\n 0 0000000  0  0  0 0 0022\r\n" + master,
      " 7 \r\nodd\r\n 0 0000000  0  0  0 0 001-9\r\n" + master,
      // Derived fields that differ from the layout, and an empty line the
      // editor never visited in a centred message.
      " 9 \r\nshifted\r\n 114021100  0  5 17 1 7011\r\n\r\n 114021100  0  0  0 0 0011\r\n"
      "A\r\n 114021100  0  0  0 0 0011\r\n" +
          master,
      // Pads where no justification puts them, texts longer than a line.
      " 10 \r\n" + pads(3) + "L" + pads(2) + "\r\n 114011100  0  0  0 0 0011\r\n" + pads(40) +
          "X\r\n 114031100  0  0  0 0 0011\r\n" + std::string(70, 'W') +
          "\r\n 114021100  0  0  0 0 0011\r\n" + every_byte + "\r\n 114011100  0  0  0 0 0011\r\n" +
          master,
      // Marker lines that are not quite markers, and a PAUSE of 0 seconds.
      " 9 \r\n---------PAUSE 0 SECONDS--------\r\n 015011110  0  0  0 0 0011\r\n"
      "---------PAUSE 5 SECONDS--------\r\n 015011110  5  1  0 0 0011\r\n"
      "----------CLEAR SCREEN----------\r\n 415011111  0  0  0 0 0011\r\n" +
          master,
      // An odd master format, a font outside 1 to 4, no lines at all.
      " 6 \r\n \r\n-9 7987651999-99-99-9-9987\r\n 0 \r\n",
      " 6 \r\n \r\n 114021100  0  0  0 0 0011\r\n-32768 \r\n",
  };
}

TEST(MessageText, TextThenComposeGivesTheSameBytesForEveryFileTheProgramReads) {
  std::vector<std::string> files = sample_files();
  for (std::vector<std::string> more : {editor_files(), odd_files()}) {
    files.insert(files.end(), more.begin(), more.end());
  }
  for (const std::string& file : files) {
    const std::string text = text_of_file(file);
    EXPECT_EQ(composed(text), file) << text;
  }
}

// The widest text a message can have: 999 lines whose every setting needs its
// raw words and whose characters take three bytes of UTF-8 each, and one line
// as long as a message file can hold. Compose must read every such text.
TEST(MessageText, TheTextOfTheLargestMessagesFitsWhatComposeReads) {
  const std::string widest_record(26, '9');
  const std::string master = " \r\n" + widest_record + "\r\n-9 \r\n";
  const std::string wide_character = "\xb0";  // U+2591, three bytes of UTF-8
  std::string full = " 1005 \r\n";
  for (int line = 1; line <= 999; ++line) {
    for (int i = 0; i < line_positions; ++i) full += wide_character;
    full += "\r\n" + widest_record + "\r\n";
  }
  full += master;
  const size_t rest = std::string(" 7 \r\n\r\n\r\n").size() + widest_record.size() + master.size();
  const std::string one_long_line = " 7 \r\n" +
                                    std::string(largest_message_file_bytes - rest, '\xb0') +
                                    "\r\n" + widest_record + "\r\n" + master;
  for (const std::string& file : {full, one_long_line}) {
    ASSERT_LE(file.size(), largest_message_file_bytes);
    const std::string text = text_of_file(file);
    EXPECT_GT(text.size(), largest_message_text_bytes / 3);
    EXPECT_LE(text.size(), largest_message_text_bytes);
    EXPECT_EQ(composed(text), file);
  }
}

// A file the reader takes whose bytes are not those the writer makes of what it
// holds composes to the writer's bytes, not to its own.
TEST(MessageText, AFileInAnotherFormComposesToTheWritersBytesOfWhatItHolds) {
  const std::string files[] = {
      "7\nLF only\n 114021100  0  0  0 0 0011\n \n 114021100  0  0  0 0 0011\n 1\n",
      " 8 \r\nlast line empty\r\n 114021100  0  0  0 0 0011\r\n\r\n 114021100  0  0  0 0 0011\r\n"
      "master\r\n 1 4 2 1 1 0\r\n 1 and more\r\nafter the font\r\n",
  };
  for (const std::string& file : files) {
    Document document;
    decode_message_file(file, document);
    const std::string written = encode_message_file(document);
    EXPECT_NE(written, file);
    EXPECT_EQ(composed(text_of_file(file)), written);
  }
}

TEST(MessageText, FilesTheEditorWritesNeedOnlyTheEditorsWords) {
  std::vector<std::string> files = sample_files();
  files.push_back(typical_editor_file());
  for (const std::string& file : files) {
    const std::string text = text_of_file(file);
    EXPECT_EQ(text.find('='), std::string::npos) << text;
    EXPECT_EQ(text.find("Verbatim"), std::string::npos) << text;
  }
}

TEST(MessageText, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const std::string text = "msgshow message  FONT: HELV\nMASTER: Center\n| Now serving\n";
  const std::string mark = "\xef\xbb\xbf";
  EXPECT_EQ(composed(mark + text), composed(text));
  // Anywhere else it is a character without a glyph, as it always was.
  EXPECT_EQ(message_from_text(mark + mark + text).faults.size(), 1u);
  EXPECT_EQ(message_from_text(text + "| " + mark + "\n").faults.size(), 1u);
}

// --- compose: the file the editor saves ----------------------------------------

TEST(MessageText, ComposesTheFileTheEditorSavesForTheSameLines) {
  using namespace keys;
  const std::string edited =
      saved_by_editor({.justify = 2, .screen_colour = 1, .text_colour = 14}, [](EditorScenario& s) {
        s.type("HELLO");
        s.keys(enter, enter);
        s.type("WORLD");
        s.keys(f(6), f(5), f(2), enter);
        s.type("over there");
        s.keys(f(1), f(4), shift_f(7), enter, f(7), "5", enter, f(8));
      });
  const std::string text =
      "msgshow message FONT: HELV\n"
      "MASTER: Center " +
      name(colour_names[14]) + " on " + name(colour_names[1]) +
      "\n"
      "| HELLO\n"
      "|\n" +
      name(colour_names[15]) +
      " Double Underline-On | WORLD\n"
      "Right-Bottom 75% | over there\n"
      "PAUSE 5\n"
      "CLEAR SCREEN\n";
  EXPECT_EQ(composed(text), edited);
}

// --- faults ---------------------------------------------------------------------

TEST(MessageText, EveryFaultNamesItsLineAndWhatIsWrong) {
  struct Fault {
    int line;
    std::string says;
  };
  struct Case {
    std::string text;
    std::vector<Fault> faults;
  };
  const std::string header = "msgshow message  FONT: HELV\nMASTER: Center\n";
  std::string thousand_lines = header;
  for (int i = 0; i < 1000; ++i) thousand_lines += "| line\n";
  std::string too_large = header;
  for (int i = 0; i < 999; ++i) {
    too_large += "Left Verbatim last_column=99 | " + std::string(100, 'W') + "\n";
  }
  const Case cases[] = {
      {"", {{1, "empty"}}},
      {"a message\nMASTER:\n", {{1, "the first line is"}}},
      {"msgshow message FONT: COMIC\nMASTER:\n", {{1, "unknown font \"COMIC\""}}},
      {"msgshow message FONT: HELV\n", {{2, "ends before its master format"}}},
      {"msgshow message FONT: HELV\nCenter\n", {{2, "the second line is \"MASTER:\""}}},
      {header + "Centre Yelow on | x\n",
       {{3, "unknown word \"Centre\""},
        {3, "unknown word \"Yelow\""},
        {3, "\"on\" needs a colour"}}},
      {header + "| " + std::string(33, 'x') + "\n", {{3, "33 characters; a line holds 32"}}},
      {header + "| 5 \u20ac and \U0001F600\n",
       {{3, "\"\u20ac\" has no glyph in code page 437"},
        {3, "\"\U0001F600\" has no glyph in code page 437"}}},
      {header + "| caf\xe9\n", {{3, "not UTF-8"}}},
      {header + "| tab\there\n", {{3, "\"\t\" has no glyph"}}},
      {header + "| \u25d9\n", {{3, "\"\u25d9\" is the code that ends a line"}}},
      {header + "Center\n\nPAUSE 1000\nPAUSE five\nCLEAR\n",
       {{3, "text follows \"|\""},
        {5, "a PAUSE line is"},
        {6, "a PAUSE line is"},
        {7, "text follows \"|\""}}},
      {header + "start_x=1000 blink=x top=-1 | x\n",
       {{3, "start_x is a whole number from -99 to 999"},
        {3, "blink is a whole number from 0 to 9"},
        {3, "top is a whole number from 0 to 9"}}},
      {header + "Left Verbatim | " + std::string(100, 'W') + "\n",
       {{3, "last_column would be 100, which a message file cannot hold"}}},
      {thousand_lines, {{1002, "more than 999 lines"}}},
      {too_large, {{479, "larger than a message file can be"}}},
  };
  for (const Case& c : cases) {
    const std::vector<TextFault> found = message_from_text(c.text).faults;
    ASSERT_EQ(found.size(), c.faults.size()) << c.text.substr(0, 200);
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].line, c.faults[i].line) << found[i].what;
      EXPECT_NE(found[i].what.find(c.faults[i].says), std::string::npos)
          << found[i].what << " does not say " << c.faults[i].says;
    }
  }
}

}  // namespace
}  // namespace msgshow
