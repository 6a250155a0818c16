/*
 * Checks the codec for message files: a format record as 26 characters of fixed-width fields, a
 * whole document as CR LF lines, and the .M32 files that hold them. The encoded order is the last
 * used slot, a text and a record for each slot from 7 up to it, the master's text and record, then
 * the font. Most tests build a document with fields_of and document_with, encode it, and compare
 * the bytes or decode them into a second document. The on-disk tests send the same bytes through a
 * FileLayer rooted in a temporary folder, and the last test reads the stored samples.
 */
#include "messages/message_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "messages/line_layout.h"
#include "messages/marker_lines.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

const std::string pad = std::string(1, pad_character);

// Fields are numbered from 1, so entry 0 stays 0, and a short list leaves the rest 0:
// fields_of({1, 14}) sets only entries 1 and 2. Each value is cut to 16 bits without a range
// check.
FormatRecord fields_of(std::initializer_list<int> values) {
  FormatRecord record{};
  int column = 1;
  for (int v : values) record[column++] = static_cast<int16_t>(v);
  return record;
}

// In text this is " 114021100  0  0  0 0 0011", with field widths 2, 2, six of 1, three of 3, two
// of 2 and three of 1.
const FormatRecord master_format = fields_of({1, 14, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1});

TEST(FormatRecord, TheFourExampleRecordsComeOutExactlyAndReadBack) {
  struct Case {
    FormatRecord fields;
    std::string record;
  };
  const Case cases[] = {
      {master_format, " 114021100  0  0  0 0 0011"},
      {fields_of({1, 14, 1, 1, 2, 3, 0, 0, 0, 1, 99, 1, 5, 0, 1, 1}), " 114112300  0  1 99 1 5011"},
      {fields_of({0, 15, 0, 1, 1, 1, 1, 0, 12, 0, 0, 0, 0, 0, 1, 1}), " 015011110 12  0  0 0 0011"},
      {fields_of({0, 15, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}), " 015011111  0  0  0 0 0011"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_format_record(c.fields), c.record);
    EXPECT_EQ(parse_format_record(c.record), c.fields) << c.record;
  }
}

// Widths are minimums when writing. Neighbouring fields may touch with no blank between, as 999
// and 640 do here, so a record can be read only by position and never by splitting at blanks.
TEST(FormatRecord, EdgeValuesKeepTheirWidths) {
  // -1 and 640 in the 3-wide fields, 33 in a 2-wide field, 15 in a colour.
  const FormatRecord fields = fields_of({15, 0, 1, 3, 2, 4, 0, 0, 999, 640, -1, 33, 32, 1, 2, 1});
  const std::string record = format_format_record(fields);
  EXPECT_EQ(record, "15 0132400999640 -13332121");
  EXPECT_EQ(parse_format_record(record), fields);
  // A value of 10 in a 1-wide field is written with all its digits.
  EXPECT_EQ(format_format_record(fields_of({1, 14, 10, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1})),
            " 1141021100  0  0  0 0 0011");
}

TEST(FormatRecord, ParsingTakesEachFieldFromItsPositions) {
  struct Case {
    std::string record;
    FormatRecord fields;
  };
  // In the last case the 10 pushes everything after it one place right. Field 3 reads "1", field 4
  // "0", field 5 the "2" meant for field 4, and so on. The last field takes all that remains, so
  // it reads "11" as 11 instead of stopping after one digit.
  const Case cases[] = {
      {"", FormatRecord{}},
      // A short record gives 0 for the missing fields.
      {" 114", fields_of({1, 14})},
      // Characters that are not digits read as 0.
      {"xx14ab2100  0  0  0 0 0011", fields_of({0, 14, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1})},
      // A value too wide for its field shifts the later ones; they read as found.
      {" 1141021100  0  0  0 0 0011",
       fields_of({1, 14, 1, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 11})},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_format_record(c.record), c.fields) << c.record;
}

// A document with the given line slots, the master format and a font.
struct Line {
  // Line n of a message sits in slot n + 6. The slot indexes the document's tables unchecked, so
  // it must lie inside them.
  int slot;
  std::string text;
  FormatRecord fields;
};

Document document_with(const std::vector<Line>& lines, int font = 1) {
  Document document;
  clear_document(document);
  for (const Line& line : lines) {
    document.line_text[line.slot] = line.text;
    document.line_format[line.slot] = line.fields;
  }
  // Set after the lines, so the master format holds whatever slots the caller listed.
  document.line_format[master_slot] = master_format;
  document.master_font = static_cast<int16_t>(font);
  return document;
}

// Fields 12 and 13 are the first and last column of the text, here 1 to 5 as for "HELLO". Other
// tests give this record to texts of other lengths, which works because encoding writes the stored
// fields and does not work them out again.
const FormatRecord left_line = fields_of({1, 14, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 5, 0, 1, 1});
// An empty line has a first column one past its last: 1 and 0 here, 33 and 32 in the
// right-justified record below.
const FormatRecord underlined_empty = fields_of({1, 14, 1, 1, 1, 1, 0, 0, 0, 0, -1, 1, 0, 0, 1, 1});
const FormatRecord right_empty = fields_of({4, 15, 0, 3, 2, 4, 0, 0, 0, 640, 0, 33, 32, 0, 1, 2});
const MarkerLine pause_marker = pause_line(5);

TEST(MessageFile, AMessageOfOneLineIsExactlyTheseBytes) {
  const Document document = document_with({{7, "HELLO", left_line}}, 3);
  EXPECT_EQ(encode_message_file(document),
            " 7 \r\n"
            "HELLO\r\n"
            " 114011100  0  0  0 1 5011\r\n"
            " \r\n"
            " 114021100  0  0  0 0 0011\r\n"
            " 3 \r\n");
}

TEST(MessageFile, WritingThenReadingGivesBackEverySlotTheMasterAndTheFont) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    // The slot that should come back as the last one. Trailing slots with empty text are dropped
    // even when their format is set, so 10 falls away in the second case despite its PAUSE format.
    // Pad characters count as text and keep their slot. With no lines the result is 6, one below
    // the first line slot.
    int last_slot;
  };
  std::vector<Line> full;
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    full.push_back({slot, "LINE " + std::to_string(slot - 6), left_line});
  }
  // The literal is split after \x9c because a hex escape takes every hex digit that follows, and
  // would swallow the 5.
  const std::vector<Case> cases = {
      {"no lines", {}, 6},
      {"trailing empty slots",
       {{7, "ONE", left_line},
        {8, "TWO", left_line},
        {9, "", left_line},
        {10, "", pause_marker.format}},
       8},
      {"empty slots between lines",
       {{7, "ONE", left_line}, {8, "", right_empty}, {9, "", left_line}, {10, "FOUR", left_line}},
       10},
      {"a slot of only pad characters", {{7, std::string(32, pad_character), right_empty}}, 7},
      {"an empty underlined line between lines",
       {{7, "ONE", left_line}, {8, "", underlined_empty}, {9, "THREE", left_line}},
       9},
      {"an empty right-justified line",
       {{7, std::string(32, pad_character), right_empty}, {8, "X", left_line}},
       8},
      {"pad characters, marker texts and accented letters",
       {{7,
         pad + pad +
             "CAF\x82 \x9c"
             "5",
         left_line},
        {8, pause_marker.text, pause_marker.format},
        {9, "\x80\xa5\xae\xaf\xab", left_line}},
       9},
      {"999 lines", full, last_line_slot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Document written = document_with(c.lines, 4);
    Document read;
    read.line_text.assign(3, "stale");  // reading replaces whatever was there
    decode_message_file(encode_message_file(written), read);

    EXPECT_EQ(read.message_last_index, c.last_slot);
    EXPECT_EQ(read.master_font, 4);
    EXPECT_EQ(read.line_format[master_slot], master_format);
    EXPECT_EQ(read.line_text[master_slot], " ");
    ASSERT_EQ(read.line_text.size(), static_cast<size_t>(document_slots));
    ASSERT_EQ(read.line_format.size(), static_cast<size_t>(document_slots));
    // Slots below the first line and those after the last stored one must come back empty, with
    // zeroed formats, even where the written document had a format. An empty slot between lines
    // keeps its format.
    for (int slot = 0; slot < master_slot; ++slot) {
      const bool stored = slot >= first_line_slot && slot <= c.last_slot;
      EXPECT_EQ(read.line_text[slot], stored ? written.line_text[slot] : "") << slot;
      EXPECT_EQ(read.line_format[slot], stored ? written.line_format[slot] : FormatRecord{})
          << slot;
    }
  }
}

TEST(MessageFile, EmptyEdgeLinesAreWrittenWithTheirEdgeValues) {
  // Slot 7 has no text, yet it is written because slot 8 holds pads and so counts as used.
  const Document document =
      document_with({{7, "", underlined_empty}, {8, std::string(32, pad_character), right_empty}});
  EXPECT_EQ(encode_message_file(document),
            " 8 \r\n"
            "\r\n"
            " 114111100  0  0 -1 1 0011\r\n" +
                std::string(32, pad_character) +
                "\r\n"
                " 415032400  0640  03332012\r\n"
                " \r\n"
                " 114021100  0  0  0 0 0011\r\n"
                " 1 \r\n");
}

TEST(MessageFile, BadBytesFailAndLeaveNoPartialDocument) {
  // Three lines give the cuts somewhere to fall. The count of 1006 replaces the real count line
  // and leaves the rest intact, so only the range of the count can make that case fail.
  const std::string good = encode_message_file(
      document_with({{7, "ONE", left_line}, {8, "TWO", left_line}, {9, "THREE", left_line}}));
  const std::string cases[] = {
      "",
      good.substr(0, good.find("TWO")),                   // ends inside the slot records
      good.substr(0, good.rfind(" 1 \r\n")),              // the font line is missing
      " 1006 \r\n" + good.substr(good.find("\r\n") + 2),  // past the last line slot
      " 30000 \r\n",
  };
  for (const std::string& bytes : cases) {
    // Filled afresh for each case, so the checks below show that a failed decode also drops what
    // the document held before, not only the part just read.
    Document document = document_with({{7, "OLD", left_line}}, 2);
    EXPECT_THROW(decode_message_file(bytes, document), DiskError) << bytes;
    EXPECT_EQ(document.line_text[7], "");
    EXPECT_EQ(document.line_format[master_slot], FormatRecord{});
    EXPECT_EQ(document.master_font, 0);
  }
}

// A file cut anywhere before its end is not the message, even where the lines
// it still holds would parse; what follows a whole file is ignored.
TEST(MessageFile, AFileCutShortIsRefusedWhereverItEnds) {
  const std::string whole = encode_message_file(document_with({{7, "ONE", left_line}}, 3));
  // Every proper prefix is tried, including the one that lacks just the final line feed: a font
  // number without its complete line end is refused too.
  for (size_t size = 0; size < whole.size(); ++size) {
    Document document;
    EXPECT_THROW(decode_message_file(whole.substr(0, size), document), DiskError) << size;
  }
  // Nor is a message whose font line holds no number.
  const std::string before_font = whole.substr(0, whole.rfind(" 3 \r\n"));
  for (const char* font_line : {"\r\n", "  \r\n", "x3\r\n", "-\r\n"}) {
    Document document;
    EXPECT_THROW(decode_message_file(before_font + font_line, document), DiskError) << font_line;
  }
  for (const char* after : {"", "\r\n", "MORE"}) {
    Document document;
    decode_message_file(whole + after, document);
    EXPECT_EQ(document.master_font, 3) << after;
  }
}

TEST(MessageFile, ACountWithoutDigitsOrBelowTheFirstSlotReadsOnlyTheMasterLines) {
  const std::string master_lines = " \r\n" + format_format_record(master_format) + "\r\n 2 \r\n";
  // None of these counts reaches slot 7, so no line records are read and the next line is already
  // the master's. Unlike the font line, a count without digits is not an error.
  for (const char* count : {"", "  ", "x9", "-3", " 0 "}) {
    Document document;
    decode_message_file(std::string(count) + "\r\n" + master_lines, document);
    EXPECT_EQ(document.line_format[master_slot], master_format) << count;
    EXPECT_EQ(document.master_font, 2);
    EXPECT_EQ(document.line_text[7], "");
    // The exact index is left open: a count of -3 may come back as -3 or as 0.
    EXPECT_LE(document.message_last_index, 0);
  }
}

TEST(MessageFile, LineRecordsLandOnlyInsideTheGivenTables) {
  LineReader reader("FIRST\r\n 114\r\nSECOND\r\n 215\r\nTHIRD\r\n 316\r\n");
  std::vector<std::string> text(3);
  std::vector<FormatRecord> format(3);
  read_line_record(reader, 1, text, format);
  // The record must still be consumed. Otherwise the next call would put "SECOND" into slot 2,
  // where "THIRD" is expected.
  read_line_record(reader, 3, text, format);  // past the tables: read, not placed
  read_line_record(reader, 2, text, format);
  EXPECT_EQ(text, (std::vector<std::string>{"", "FIRST", "THIRD"}));
  EXPECT_EQ(format[1], fields_of({1, 14}));
  EXPECT_EQ(format[2], fields_of({3, 16}));
  EXPECT_TRUE(reader.at_end());
  EXPECT_THROW(read_line_record(reader, 0, text, format), DiskError);
}

class MessageFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() /
        ("msgshow_messages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The test name keeps the tests apart, but the seed can repeat between runs, so leftovers of
    // an earlier run are cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    files.working_directory = folder;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Reads past the FileLayer, so an injected fault can't affect it, and in binary, so CR LF
  // arrives untranslated. A missing file gives an empty string.
  std::string bytes_of(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder;
  FileLayer files;
};

TEST_F(MessageFileOnDisk, WritesNameDotM32AndReadsItBack) {
  // Slot 8 is not given, so it is stored as an empty line to keep "DAILY" in slot 9.
  const Document written = document_with({{7, "OPEN", left_line}, {9, "DAILY", left_line}}, 2);
  write_message_file(files, " SHOP ", written);
  EXPECT_EQ(bytes_of("SHOP.M32"), encode_message_file(written));

  Document read;
  read_message_file(files, "SHOP    ", read);
  EXPECT_EQ(read.message_last_index, 9);
  EXPECT_EQ(read.line_text[9], "DAILY");
  EXPECT_EQ(read.master_font, 2);
}

TEST_F(MessageFileOnDisk, MissingFilesAndUnsafeNamesFail) {
  Document document;
  EXPECT_THROW(read_message_file(files, "NOTHERE", document), DiskError);
  for (const char* name : {"../SHOP", "A/B", "", "TOOLONGNAME"}) {
    EXPECT_THROW(write_message_file(files, name, document_with({})), DiskError) << name;
    EXPECT_THROW(read_message_file(files, name, document), DiskError) << name;
  }
  EXPECT_TRUE(fs::is_empty(folder));
  // The parent folder is where "../SHOP" would have landed.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "SHOP.M32"));
}

TEST_F(MessageFileOnDisk, AFailedWriteLeavesThePreviousFileUnchanged) {
  write_message_file(files, "SHOP", document_with({{7, "OLD", left_line}}));
  const std::string before = bytes_of("SHOP.M32");
  // Each stage is failed in turn. A writer that truncated SHOP.M32 in place could pass the open
  // case but would lose the old bytes in the write case.
  for (FileOperation failing : {FileOperation::open, FileOperation::write, FileOperation::rename}) {
    files.fault = InjectedFault{failing, 0};
    EXPECT_THROW(write_message_file(files, "SHOP", document_with({{7, "NEW", left_line}})),
                 DiskError);
    files.fault.reset();
    EXPECT_EQ(bytes_of("SHOP.M32"), before);
  }
}

// The largest message the editor can make fits the limit; one byte more than
// the limit is refused before anything is read.
TEST_F(MessageFileOnDisk, AFileLargerThanTheLargestMessageIsRefused) {
  std::vector<Line> full;
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    // Pads fill all 32 positions and count as text, so no slot is dropped. Each line takes 34
    // bytes of text and 28 of record, so 999 lines with the count, master and font lines come to
    // 61982 bytes.
    full.push_back({slot, std::string(32, pad_character), right_empty});
  }
  write_message_file(files, "FULL", document_with(full, 4));
  EXPECT_LE(fs::file_size(folder / "FULL.M32"), largest_message_file_bytes);
  Document read;
  read_message_file(files, "FULL", read);
  EXPECT_EQ(read.message_last_index, last_line_slot);

  // A valid start, then more than any message can hold.
  std::string huge = bytes_of("FULL.M32");
  // The bytes still begin with a complete message, and decoding ignores what follows one, so only
  // the size check can refuse this file.
  huge.resize(largest_message_file_bytes + 1, '\n');
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // read below.
  std::ofstream(folder / "HUGE.M32", std::ios::binary) << huge;
  EXPECT_THROW(refuse_oversized_message_file(files, "HUGE.M32"), DiskError);
  EXPECT_THROW(read_message_file(files, "HUGE", read), DiskError);
  EXPECT_NO_THROW(refuse_oversized_message_file(files, "FULL.M32"));
}

TEST(SampleMessages, ReadBackAndTogetherUseEveryLineSettingAndFont) {
  FileLayer files;
  files.working_directory = fs::path(MSGSHOW_TEST_DATA_DIR) / "samples";
  std::set<int> fonts, justify, size, speed;
  bool top = false, bottom = false, underline = false, blink_then_pause = false;
  bool single_clear = false, double_clear = false;
  int samples = 0;
  for (const auto& entry : fs::directory_iterator(files.working_directory)) {
    if (entry.path().extension() != ".M32") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++samples;
    Document d;
    read_message_file(files, name, d);
    fonts.insert(d.master_font);
    ASSERT_GE(d.message_last_index, first_line_slot);
    // True after a blinking text line that is not pinned, until a CLEAR SCREEN or a pinned line
    // resets it. A PAUSE met while it is true shows that the samples cover blinking text held on
    // screen.
    bool blink_waiting = false;
    for (int slot = first_line_slot; slot <= d.message_last_index; ++slot) {
      const FormatRecord& f = d.line_format[slot];
      const std::string& text = d.line_text[slot];
      const auto is_clear = [&](int s) {
        return d.line_format[s][field::clear_marker] == flag::on;
      };
      if (f[field::marker] == flag::on) {
        EXPECT_EQ(text.size(), 32u) << slot;
        if (f[field::pause_seconds] > 0 && blink_waiting) blink_then_pause = true;
        if (is_clear(slot)) {
          blink_waiting = false;
          // Both lines of an adjacent pair count as double: with clears in 9 and 10, slot 9 looks
          // ahead and slot 10 looks back. Looking back from slot 7 reaches slot 6, which decoding
          // leaves zeroed.
          const bool pair =
              is_clear(slot - 1) || (slot < d.message_last_index && is_clear(slot + 1));
          (pair ? double_clear : single_clear) = true;
        }
        // A marker's record carries a justify, size and speed of its own, which would otherwise
        // count as settings used by a text line.
        continue;
      }
      // Text lines are stored as the editor leaves them.
      EXPECT_EQ(aligned_line_text(text, f[field::justify]), text) << slot;
      // The layout is worked out on a copy, so a difference means the stored derived fields don't
      // match the text and its settings.
      FormatRecord derived = f;
      compute_line_layout(text, derived);
      EXPECT_EQ(derived, f) << slot;
      justify.insert(f[field::justify]);
      size.insert(f[field::size]);
      speed.insert(f[field::speed]);
      top |= f[field::top] == 2;
      bottom |= f[field::bottom] == 2;
      underline |= f[field::underline] == 1;
      const bool pinned = f[field::top] == 2 || f[field::bottom] == 2;
      if (pinned) blink_waiting = false;
      if (!pinned && f[field::blink] == 1) blink_waiting = true;
    }
  }
  // Each sample has one font, so covering all four takes at least four files. The sets are
  // compared exactly, so a value outside the listed ones fails as well.
  EXPECT_GE(samples, 4);
  EXPECT_EQ(fonts, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(justify, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(size, (std::set<int>{1, 2}));
  EXPECT_EQ(speed, (std::set<int>{1, 2, 3, 4}));
  EXPECT_TRUE(top && bottom && underline);
  EXPECT_TRUE(blink_then_pause);
  EXPECT_TRUE(single_clear && double_clear);
}

}  // namespace
}  // namespace msgshow
