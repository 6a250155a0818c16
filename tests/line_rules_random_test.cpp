// The line rules written out step by step, one column at a time as an operator
// would work them, and compared with the program's helpers on many random
// lines: the master format's re-alignment, the editor's re-alignment, the
// derived fields the preview stores, and the colour steps of F2 and F3.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "messages/line_layout.h"
#include "services/cycle.h"

namespace msgshow {
namespace {

constexpr char pad = pad_character;

bool is_pad_at(const std::string& text, int column) {
  return column <= static_cast<int>(text.size()) && text[column - 1] == pad;
}

// A line of 0 to 32 positions of pads, blanks and letters, with at least one
// character that is not a pad when it is not empty.
std::string random_line(std::mt19937& random) {
  std::uniform_int_distribution<int> length_of(0, line_positions);
  std::uniform_int_distribution<int> kind_of(0, 3);
  std::uniform_int_distribution<int> letter_of('A', 'Z');
  const int length = length_of(random);
  std::string text;
  for (int i = 0; i < length; ++i) {
    const int kind = kind_of(random);
    text += kind == 0 ? pad : kind == 1 ? ' ' : static_cast<char>(letter_of(random));
  }
  if (!text.empty() && text.find_first_not_of(pad) == std::string::npos) text.back() = 'Z';
  return text;
}

struct Realigned {
  std::string text;
  FormatRecord format;
};

// Re-aligning a line when the master format is left.
Realigned master_realignment(const std::string& text, FormatRecord format, int justify) {
  int f = 1;
  while (f <= 32 && is_pad_at(text, f)) ++f;
  int l = 0;
  for (int column = 32; column >= 1; --column) {
    if (column <= static_cast<int>(text.size()) && text[column - 1] != pad) {
      l = column;
      break;
    }
  }
  const int n = l - f + 1;
  const std::string kept = text.substr(static_cast<size_t>(f - 1), static_cast<size_t>(n));
  std::string result;
  int underline_end = 0;
  format[field::justify] = static_cast<int16_t>(justify);
  if (justify == 1) {
    result = kept;
    format[field::first_column] = 1;
    format[field::last_column] = static_cast<int16_t>(n);
    format[field::start_x] = 1;
    underline_end = 20 * n - 1;
  } else if (justify == 2) {
    const int p = (32 - n) / 2;
    result = std::string(static_cast<size_t>(p), pad) + kept;
    format[field::first_column] = static_cast<int16_t>(p + 1);
    format[field::last_column] = static_cast<int16_t>(p + n);
    format[field::start_x] = static_cast<int16_t>(320 - 10 * n);
    underline_end = format[field::start_x] + 20 * n - 1;
  } else {
    result = std::string(static_cast<size_t>(32 - n), pad) + kept;
    format[field::first_column] = static_cast<int16_t>(33 - n);
    format[field::last_column] = 32;
    format[field::start_x] = static_cast<int16_t>(20 * format[field::first_column] - 19);
    underline_end = 639;
  }
  if (format[field::underline] == 1)
    format[field::underline_end_x] = static_cast<int16_t>(underline_end);
  return {result, format};
}

// Re-aligning the current line in the editor.
std::string editor_realignment(const std::string& text, int justify) {
  if (justify == 3) return std::string(32 - text.size(), pad) + text;
  std::string bare = text;
  int removed = 0;
  while (!bare.empty() && bare[0] == pad && removed < 32) {
    bare.erase(0, 1);
    ++removed;
  }
  if (justify == 1) return bare;
  const int p = (32 - static_cast<int>(bare.size())) / 2;
  return std::string(static_cast<size_t>(p), pad) + bare.substr(0, 32);
}

// The fields the preview of the current line stores once it is drawn through.
FormatRecord preview_fields(const std::string& text, FormatRecord format) {
  const int length = static_cast<int>(text.size());
  int f = 1;
  while (f <= 32 && is_pad_at(text, f)) ++f;
  format[field::first_column] = static_cast<int16_t>(f);
  format[field::last_column] = static_cast<int16_t>(length);
  const bool centred = format[field::justify] == 2;
  const int x = centred ? (620 - 20 * (length - f)) / 2 : 20 * f - 20;
  if (centred) format[field::start_x] = static_cast<int16_t>(x + 1);
  if (format[field::underline] == 1) {
    const int e = x + 20 * (length - f + 1);
    format[field::underline_end_x] = static_cast<int16_t>(e - 1);
  }
  if (!centred) format[field::start_x] = static_cast<int16_t>(x);
  return format;
}

FormatRecord random_format(std::mt19937& random, int justify) {
  std::uniform_int_distribution<int> any(-5, 700);
  FormatRecord format{};
  for (int setting = 1; setting <= format_field_bound; ++setting) {
    format[setting] = static_cast<int16_t>(any(random));
  }
  format[field::underline] = static_cast<int16_t>(any(random) % 2);
  format[field::justify] = static_cast<int16_t>(justify);
  return format;
}

TEST(LineRulesOnRandomLines, MasterFormatRealignmentKeepsTheCharactersFromTheFirstToTheLastNonPad) {
  std::mt19937 random(20261221);
  for (int i = 0; i < 3000; ++i) {
    std::string text = random_line(random);
    if (text.empty()) continue;  // the master format leaves empty lines as they are
    const int justify = 1 + i % 3;
    const FormatRecord before = random_format(random, 1 + (i / 3) % 3);
    const Realigned expected = master_realignment(text, before, justify);
    FormatRecord format = before;
    realign_line(text, format, justify);
    ASSERT_EQ(text, expected.text) << i;
    ASSERT_EQ(format, expected.format) << i;
  }
}

TEST(LineRulesOnRandomLines, EditorRealignmentPutsPadsInFrontByJustification) {
  std::mt19937 random(1221);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = random_line(random);
    const int justify = 1 + i % 3;
    ASSERT_EQ(aligned_line_text(text, justify), editor_realignment(text, justify)) << i;
  }
}

TEST(LineRulesOnRandomLines, PreviewStoresTheColumnsAndPixelsOfItsCharacters) {
  std::mt19937 random(3003);
  for (int i = 0; i < 3000; ++i) {
    const int justify = 1 + i % 3;
    const std::string text = editor_realignment(random_line(random), justify);
    const FormatRecord before = random_format(random, justify);
    FormatRecord format = before;
    compute_line_layout(text, format);
    ASSERT_EQ(format, preview_fields(text, before)) << i;
  }
}

// F2 and F3 in the editor: + 1, once more past the other colour, 16 to 0, and
// once more past it again; on the master format screen: + 1, 16 to 0, and
// past the other colour with 16 to 0 again. Both give the same colour.
TEST(LineRulesOnRandomLines, ColourStepsSkipTheOtherColourOnBothScreens) {
  for (int colour = 0; colour <= 15; ++colour) {
    for (int other = 0; other <= 15; ++other) {
      int editor = colour + 1;
      if (editor == other) ++editor;
      if (editor == 16) editor = 0;
      if (editor == other) ++editor;
      int master = colour + 1;
      if (master == 16) master = 0;
      if (master == other) {
        ++master;
        if (master == 16) master = 0;
      }
      EXPECT_EQ(next_colour_skipping(colour, other), editor) << colour << " " << other;
      if (colour != other) {
        EXPECT_EQ(editor, master) << colour << " " << other;
      }
    }
  }
}

}  // namespace
}  // namespace msgshow
