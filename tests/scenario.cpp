/*
 * Drives the program through a test on the headless platform, then reads back what it drew and
 * wrote. The constructor points the program at a fresh folder and fills it. Keys are queued next,
 * and run or run_until turns the exceptions that end an entry into a status or a flag. In graphics
 * mode the text is recovered by comparing the pixels of a cell with the glyph table, in text mode
 * it comes from the cell buffer. Callers count rows and columns from 1, decode_cell and the buffer
 * from 0, so the shift follows the range check.
 */
#include "tests/scenario.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "services/drawing/glyphs.h"
#include "services/platform/termination.h"

namespace msgshow {
namespace {

// Where the title's prompt shows the gate character (row 24, column 37, from 1).
constexpr int gate_row = 23;
constexpr int gate_column = 36;
// After the title's keyboard flush (1,000 reads) and its pause of about 4.4 s.
constexpr double gate_key_time = 4.6;

constexpr Colours unknown_colours{-1, -1};

// A default-constructed value is the answer "no glyph", which decode_cell returns as {}.
struct DecodedCell {
  char character = '?';
  Colours colours = unknown_colours;
};

// The glyph of `code` matches the cell drawn in `one` (bits clear) and `other`
// (bits set): either the glyph is drawn in `other` on `one`, or the reverse.
std::optional<DecodedCell> match_glyph(int code, const std::array<uint8_t, cell_height>& mask,
                                       int one, int other) {
  const auto& glyph = cp437_glyphs[code];
  bool as_is = true, reversed = true;
  for (int y = 0; y < cell_height; ++y) {
    as_is = as_is && glyph[y] == mask[y];
    // ~ widens the byte to int: for a mask row of 0x18 the cast brings the result back to 0xE7,
    // and without it no row would compare equal.
    reversed = reversed && glyph[y] == static_cast<uint8_t>(~mask[y]);
  }
  // The foreground goes first in Colours, so the set bits name it here and the clear bits name it
  // in the reversed case.
  if (as_is) return DecodedCell{static_cast<char>(code), {other, one}};
  if (reversed) return DecodedCell{static_cast<char>(code), {one, other}};
  return std::nullopt;
}

// Reads one 8 by 16 cell of the graphics screen back as a character (row and
// column from 0).
DecodedCell decode_cell(const Screen& screen, int row, int column) {
  const int x0 = column * cell_width, y0 = row * cell_height;
  // The top left pixel decides which colour counts as clear bits. A glyph that covers that pixel
  // therefore yields its inverse as the mask and is found by the reversed comparison.
  const int one = screen.pixel(x0, y0);
  int other = -1;
  std::array<uint8_t, cell_height> mask{};
  for (int y = 0; y < cell_height; ++y) {
    for (int x = 0; x < cell_width; ++x) {
      const int colour = screen.pixel(x0 + x, y0 + y);
      if (colour == one) continue;
      if (other == -1) other = colour;
      if (colour != other) return {};  // three colours: no glyph
      // The leftmost pixel is the highest bit, as in the glyph rows: x = 3 sets 0x10.
      mask[y] |= static_cast<uint8_t>(0x80 >> x);
    }
  }
  // A cell of one colour is settled before the table is searched, so a completely filled cell
  // reads as a blank too.
  if (other == -1) return {' ', {one, one}};
  // Printable characters first, so that a shape that two codes share reads as
  // the one a text would hold.
  for (int code = 32; code <= 126; ++code) {
    if (auto cell = match_glyph(code, mask, one, other)) return *cell;
  }
  for (int code = 0; code < 256; ++code) {
    if (code >= 32 && code <= 126) continue;
    if (auto cell = match_glyph(code, mask, one, other)) return *cell;
  }
  return {};
}

// Takes positions from 1 and throws before a pixel or cell is touched. Column 75 with length 7
// would end at column 81 and is refused; length 0 is accepted. The row limit depends on the mode
// the screen is in now.
void check_cells(const Screen& screen, int row, int column, int length) {
  const int rows = screen.mode == DisplayMode::text ? text_screen_rows : graphics_text_rows;
  if (row < 1 || row > rows || column < 1 || length < 0 || column + length - 1 > text_columns) {
    throw std::out_of_range("cells outside the screen: row " + std::to_string(row) + ", column " +
                            std::to_string(column) + ", length " + std::to_string(length));
  }
}

// Only plain names of the working folder, so a test cannot write elsewhere by mistake.
std::filesystem::path path_in(const std::filesystem::path& folder, std::string_view name) {
  // The explicit length 3 makes the zero byte one of the refused characters; built from the
  // literal alone, the view would stop before it.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("not a plain file name: " + std::string(name));
  }
  return folder / std::string(name);
}

}  // namespace

Scenario::Scenario(const FileList& files, double start_time_of_day)
    : folder_("msgshow-scenario"),
      platform_(start_time_of_day),
      program_(std::make_unique<Program>(platform_)) {
  program_->files.working_directory = folder_.path();
  program_->files.data_directory = MSGSHOW_TEST_DATA_DIR;
  for (const auto& [name, bytes] : files) write_file(name, bytes);
}

// The program goes first, while the platform it was built on and its working folder still exist.
Scenario::~Scenario() {
  program_.reset();
}

void Scenario::pass_title() {
  // The gate character is not known when the key is scheduled, so the lambda reads it from the
  // screen once the prompt is there.
  platform_.add_key_from_at(gate_key_time, [](const Screen& screen) {
    return std::string(1, static_cast<char>(screen.cell(gate_row, gate_column).character));
  });
}

int Scenario::run(Entry entry) {
  try {
    return program_->run(entry);
  } catch (const ScriptFinished&) {
    // The script ran out before the program ended. Exit statuses are not negative, so -1 stays
    // distinct from them.
    return -1;
  } catch (const TerminationRequest& request) {
    return termination_status(request.signal);
  } catch (const DiskError& error) {
    // Not a std::exception, so the test framework could not show the message.
    std::fprintf(stderr, "DiskError left the program: %s\n", error.message.c_str());
    throw;
  }
}

// Calls entries directly instead of through Program::run, so that each HandOver arrives here and
// its target can be compared with `stop` before it starts. The first entry is not compared: it
// runs even when it equals `stop`.
bool Scenario::run_until(Entry entry, Entry stop) {
  try {
    for (;;) {
      try {
        entry(*program_);
        return false;
      } catch (const HandOver& next) {
        if (next.next == stop) return true;
        entry = next.next;
      }
    }
  } catch (const ScriptFinished&) {
    return false;
  } catch (const ProgramExit&) {
    return false;
  }
}

std::string Scenario::text_at(int row, int column, int length) const {
  const Screen& s = screen();
  check_cells(s, row, column, length);
  std::string text;
  // Column 38 with length 8 visits the indexes 37 to 44.
  for (int c = column - 1; c < column - 1 + length; ++c) {
    text += s.mode == DisplayMode::text ? static_cast<char>(s.cell(row - 1, c).character)
                                        : decode_cell(s, row - 1, c).character;
  }
  return text;
}

Colours Scenario::colours_at(int row, int column) const {
  const Screen& s = screen();
  check_cells(s, row, column, 1);
  if (s.mode == DisplayMode::text) return {s.cell(row - 1, column - 1).colour, 0};
  return decode_cell(s, row - 1, column - 1).colours;
}

bool Scenario::all_pixels(int x1, int y1, int x2, int y2, int colour) const {
  // Swapped corners throw, since the loops would otherwise visit no pixel and report true.
  if (x1 < 0 || y1 < 0 || x2 >= screen_width || y2 >= screen_height || x1 > x2 || y1 > y2) {
    throw std::out_of_range("rectangle outside the screen");
  }
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (pixel(x, y) != colour) return false;
    }
  }
  return true;
}

bool Scenario::has_file(std::string_view name) const {
  return std::filesystem::is_regular_file(path_in(folder_.path(), name));
}

std::string Scenario::file(std::string_view name) const {
  // Binary mode keeps \r\n and zero bytes as they are on disk. An empty file gives an empty
  // string, a missing one throws.
  std::ifstream in(path_in(folder_.path(), name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + std::string(name) + " in the working folder");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Scenario::write_file(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_in(folder_.path(), name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers a failed open as well, because that already leaves the stream in a failed
  // state.
  if (!out) throw std::runtime_error("cannot write " + std::string(name));
}

std::string config_file(int justify, int screen_colour, int text_colour, int speed, int font,
                        std::string_view password) {
  std::ostringstream out;
  out << justify << ',' << screen_colour << ',' << text_colour << ',' << speed << ',' << font
      << ",\"" << password << "\"\r\n";
  return out.str();
}

}  // namespace msgshow
