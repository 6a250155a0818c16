/*
 * Works out where a line of text is drawn and re-pads text when its justification changes.
 * compute_line_layout reads justify and underline from the record and writes its results back into
 * that record, so both settings must be in place before the call. aligned_line_text returns new
 * text and touches no record, so columns computed before a re-alignment have to be computed again
 * for its result.
 */
#include "messages/line_layout.h"

#include <algorithm>

namespace msgshow {
namespace {

constexpr int character_cell_width = 20;
constexpr int centring_width = 620;  // screen width less one cell

std::string_view without_leading_pads(std::string_view text) {
  size_t pads = 0;
  while (pads < text.size() && pads < static_cast<size_t>(line_positions) &&
         text[pads] == pad_character) {
    ++pads;
  }
  return text.substr(pads);
}

}  // namespace

void compute_line_layout(std::string_view text, FormatRecord& format) {
  const int length = static_cast<int>(text.size());
  // The first position that does not hold a pad; a position past the end of
  // the text counts as not a pad, and a line of 32 pads gives 33.
  int first = 1;
  while (first <= line_positions && first <= length && text[first - 1] == pad_character) ++first;
  format[field::first_column] = static_cast<int16_t>(first);
  format[field::last_column] = static_cast<int16_t>(length);

  const bool centred = format[field::justify] == justification::centred;
  // The span is counted one cell short, which the 620 makes up for: 5 characters from column 1
  // give (620 - 80) / 2 = 270.
  const int x = centred ? (centring_width - character_cell_width * (length - first)) / 2
                        : character_cell_width * first - character_cell_width;
  if (format[field::underline] == 1) {
    // Uses x before the centred start is moved right by 1, so the 5 characters above end at 270 +
    // 100 - 1 = 369.
    const int end = x + character_cell_width * (length - first + 1);
    format[field::underline_end_x] = static_cast<int16_t>(end - 1);
  }
  format[field::start_x] = static_cast<int16_t>(centred ? x + 1 : x);
}

std::string aligned_line_text(std::string_view text, int justify) {
  if (justify == justification::right) {
    // Without the floor at 0, a text over 32 characters would turn a negative count into a huge
    // string length.
    const int pads = std::max(0, line_positions - static_cast<int>(text.size()));
    return std::string(pads, pad_character) + std::string(text);
  }
  const std::string_view bare = without_leading_pads(text);
  if (justify != justification::centred) return std::string(bare);
  const std::string_view kept = bare.substr(0, line_positions);
  const int pads = (line_positions - static_cast<int>(kept.size())) / 2;
  return std::string(pads, pad_character) + std::string(kept);
}

}  // namespace msgshow
