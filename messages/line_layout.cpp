#include "messages/line_layout.h"

#include <algorithm>

namespace msgshow {
namespace {

constexpr int character_cell_width = 20;
constexpr int centring_width = 620;  // screen width less one cell
constexpr int screen_right_edge = 639;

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
  const int x = centred ? (centring_width - character_cell_width * (length - first)) / 2
                        : character_cell_width * first - character_cell_width;
  if (format[field::underline] == 1) {
    const int end = x + character_cell_width * (length - first + 1);
    format[field::underline_end_x] = static_cast<int16_t>(end - 1);
  }
  format[field::start_x] = static_cast<int16_t>(centred ? x + 1 : x);
}

std::string aligned_line_text(std::string_view text, int justify) {
  if (justify == justification::right) {
    const int pads = std::max(0, line_positions - static_cast<int>(text.size()));
    return std::string(pads, pad_character) + std::string(text);
  }
  const std::string_view bare = without_leading_pads(text);
  if (justify != justification::centred) return std::string(bare);
  const std::string_view kept = bare.substr(0, line_positions);
  const int pads = (line_positions - static_cast<int>(kept.size())) / 2;
  return std::string(pads, pad_character) + std::string(kept);
}

void realign_line(std::string& text, FormatRecord& format, int justify) {
  const int length = static_cast<int>(text.size());
  const auto is_pad = [&](int column) {
    return column <= length && text[column - 1] == pad_character;
  };
  // The first column that is not a pad (one past the text counts as not a pad),
  // and the last column of the text that is not one (0 when there is none).
  int first = 1;
  while (first <= line_positions && is_pad(first)) ++first;
  int last = std::min(length, line_positions);
  while (last >= 1 && is_pad(last)) --last;
  const int kept_length = std::max(0, last - first + 1);
  const std::string kept = kept_length > 0 ? text.substr(first - 1, kept_length) : std::string{};

  text = aligned_line_text(kept, justify);
  const int pads = static_cast<int>(text.size()) - kept_length;
  format[field::justify] = static_cast<int16_t>(justify);
  format[field::first_column] = static_cast<int16_t>(pads + 1);
  format[field::last_column] = static_cast<int16_t>(pads + kept_length);
  int start_x = 0, underline_end_x = 0;
  if (justify == justification::centred) {
    start_x = line_positions * character_cell_width / 2 - character_cell_width / 2 * kept_length;
    underline_end_x = start_x + character_cell_width * kept_length - 1;
  } else if (justify == justification::right) {
    start_x = character_cell_width * (pads + 1) - (character_cell_width - 1);
    underline_end_x = screen_right_edge;
  } else {
    start_x = 1;
    underline_end_x = character_cell_width * kept_length - 1;
  }
  format[field::start_x] = static_cast<int16_t>(start_x);
  if (format[field::underline] == flag::on) {
    format[field::underline_end_x] = static_cast<int16_t>(underline_end_x);
  }
}

}  // namespace msgshow
