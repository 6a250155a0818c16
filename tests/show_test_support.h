#pragma once

// Shared pieces of the show tests: message documents built in code, a test
// stroke font, and a headless rig whose every poll and wait can look at the
// screen while a show runs.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/platform/headless/headless_platform.h"
#include "services/time/delay.h"
#include "shell/program.h"
#include "tests/forwarding_platform.h"
#include "tests/temporary_folder.h"

namespace msgshow::show_test {

// --- Message documents ----------------------------------------------------

struct Line {
  std::string text = "A";
  int screen_colour = 1;
  int text_colour = 15;
  int size = 1;
  int justify = 1;
  int speed = 1;
  int underline = 0;
  int blink = 0;
  int top = 1;
  int bottom = 1;
};

inline FormatRecord text_format(const Line& line) {
  FormatRecord f{};
  f[field::screen_colour] = static_cast<int16_t>(line.screen_colour);
  f[field::text_colour] = static_cast<int16_t>(line.text_colour);
  f[field::underline] = static_cast<int16_t>(line.underline);
  f[field::justify] = static_cast<int16_t>(line.justify);
  f[field::size] = static_cast<int16_t>(line.size);
  f[field::speed] = static_cast<int16_t>(line.speed);
  f[field::blink] = static_cast<int16_t>(line.blink);
  f[field::top] = static_cast<int16_t>(line.top);
  f[field::bottom] = static_cast<int16_t>(line.bottom);
  // Left-justified layout; tests that need another set the fields themselves.
  f[field::start_x] = 0;
  f[field::first_column] = 1;
  f[field::last_column] = static_cast<int16_t>(line.text.size());
  f[field::underline_end_x] = static_cast<int16_t>(20 * line.text.size() - 1);
  return f;
}

// A message document: master colours and font, then its slots from line 1.
class MessageBuilder {
 public:
  explicit MessageBuilder(int screen_colour = 0, int text_colour = 15, int font = 1) {
    clear_document(document_);
    FormatRecord& master = document_.line_format[master_slot];
    master[field::screen_colour] = static_cast<int16_t>(screen_colour);
    master[field::text_colour] = static_cast<int16_t>(text_colour);
    master[field::justify] = 1;
    master[field::size] = 1;
    master[field::speed] = 1;
    master[field::top] = 1;
    master[field::bottom] = 1;
    document_.line_text[master_slot] = " ";
    document_.master_font = static_cast<int16_t>(font);
    document_.message_last_index = first_line_slot - 1;
  }
  MessageBuilder& line(const Line& line) { return slot(line.text, text_format(line)); }
  MessageBuilder& lines(int count, Line line) {
    for (int i = 0; i < count; ++i) this->line(line);
    return *this;
  }
  MessageBuilder& pause(int seconds) { return marker(pause_line(seconds)); }
  MessageBuilder& clear() { return marker(clear_screen_line()); }
  MessageBuilder& marker(MarkerLine line) { return slot(std::move(line.text), line.format); }
  MessageBuilder& slot(std::string text, FormatRecord format) {
    const int s = ++document_.message_last_index;
    document_.line_text[static_cast<size_t>(s)] = std::move(text);
    document_.line_format[static_cast<size_t>(s)] = format;
    return *this;
  }
  // The format of message line n (from 1), for tests that set odd values.
  FormatRecord& format_of_line(int n) {
    return document_.line_format[static_cast<size_t>(first_line_slot + n - 1)];
  }
  const Document& document() const { return document_; }
  std::string file_bytes() const { return encode_message_file(document_); }

 private:
  Document document_;
};

// --- The test font --------------------------------------------------------

// A stroke font in which every printable character is one vertical stroke from
// the glyph origin down 46 pixels, `stroke_x` pixels into its cell (1 is the
// cell's left edge); the blank has no strokes.
inline std::vector<int16_t> test_font_table(int stroke_x = 1) {
  constexpr int table = 4;  // glyph table index; the blank's entry is at 2
  constexpr int codes = 256 - 32;
  const int strokes = table + 2 * (codes - 1) + 2;
  std::vector<int16_t> w(static_cast<size_t>(strokes + 4), 0);
  w[0] = table;
  for (int c = 32; c < 256; ++c) {
    const size_t entry = static_cast<size_t>(table + 2 * (c - 33));
    w[entry] = static_cast<int16_t>(strokes);
    w[entry + 1] = static_cast<int16_t>(c == 32 ? strokes - 4 : strokes);
  }
  w[static_cast<size_t>(strokes)] = static_cast<int16_t>(stroke_x);
  w[static_cast<size_t>(strokes) + 1] = 0;
  w[static_cast<size_t>(strokes) + 2] = static_cast<int16_t>(stroke_x);
  w[static_cast<size_t>(strokes) + 3] = 46;
  return w;
}

// The test font as a font file (a memory-image file).
inline std::string test_font_file(int stroke_x = 1) {
  std::vector<int16_t> w = test_font_table(stroke_x);
  const size_t n = w.size() * 2;
  std::string bytes = {
      '\xfd', 0, 0, 0, 0, static_cast<char>(n & 0xff), static_cast<char>((n >> 8) & 0xff)};
  for (int16_t v : w) {
    bytes += static_cast<char>(v & 0xff);
    bytes += static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xff);
  }
  return bytes;
}

inline void load_test_font(FontState& font, int number = 1, int stroke_x = 1) {
  font.font_data.assign(16001, 0);
  std::vector<int16_t> w = test_font_table(stroke_x);
  std::copy(w.begin(), w.end(), font.font_data.begin());
  font.glyph_table_start = font.font_data[0];
  font.loaded_font = number;
}

// --- A headless rig that can watch the screen -----------------------------

// Forwards to a headless platform and calls `on_poll` at every key poll and
// every wait, so a test can follow what the screen shows while a show runs.
class WatchedPlatform final : public ForwardingPlatform {
 public:
  explicit WatchedPlatform(HeadlessPlatform& inner) : ForwardingPlatform(inner) {}

  std::function<void()> on_poll;

  bool key_waiting() override {
    watch();
    return inner_.key_waiting();
  }
  // Watched as it begins, then through the polls and waits, so the watch sees
  // each of them.
  std::string wait_key_for(double seconds) override {
    watch();
    return Platform::wait_key_for(seconds);
  }
  void wait(double seconds) override {
    inner_.wait(seconds);
    watch();
  }
  double wait_for_key(double seconds) override {
    const double left = inner_.wait_for_key(seconds);
    watch();
    return left;
  }
  double wait_for_frame(double seconds, double longest) override {
    const double ran_on = inner_.wait_for_frame(seconds, longest);
    watch();
    return ran_on;
  }

 private:
  void watch() {
    if (on_poll) on_poll();
  }
};

// Where an entry went: the hand-over it threw, the end of the script, or an exit.
struct Outcome {
  Entry next = nullptr;
  bool script_finished = false;
  bool exited = false;
};

class ShowRig {
 public:
  explicit ShowRig(double start_time_of_day = 12 * 3600.0)
      : headless_(start_time_of_day),
        platform_(headless_),
        program_(platform_),
        folder_("msgshow-show") {
    program_.files.working_directory = folder_.path();
    set_graphics_mode(program_.screen);
  }
  ShowRig(const ShowRig&) = delete;
  ShowRig& operator=(const ShowRig&) = delete;

  Program& program() { return program_; }
  ProgramState& state() { return program_.state; }
  HeadlessPlatform& headless() { return headless_; }
  Screen& screen() { return program_.screen; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  void on_poll(std::function<void()> watch) { platform_.on_poll = std::move(watch); }

  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder_.path() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Runs one call (an entry or a service) and reports how it left.
  template <class Call>
  Outcome run(Call&& call) {
    try {
      call(program_);
    } catch (const HandOver& h) {
      return {h.next, false, false};
    } catch (const ScriptFinished&) {
      return {nullptr, true, false};
    } catch (const ProgramExit&) {
      return {nullptr, false, true};
    }
    return {};
  }

  int pixel(int x, int y) const { return program_.screen.pixel(x, y); }
  bool all_pixels(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (program_.screen.pixel(x, y) != colour) return false;
    return true;
  }

  // Seconds one delay unit lasts on the graphics screen.
  static double unit() { return delay_unit_seconds(DisplayMode::graphics); }

 private:
  HeadlessPlatform headless_;
  WatchedPlatform platform_;
  Program program_;
  TemporaryFolder folder_;
};

}  // namespace msgshow::show_test
