#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "shell/program.h"
#include "tests/temporary_folder.h"

namespace msgshow {

struct Colours {
  int foreground = 0;
  int background = 0;
  friend bool operator==(const Colours&, const Colours&) = default;
};

using FileList = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// What Scenario::run gives when a termination signal ends the program: the
// status a shell shows for a process that the signal ended.
constexpr int termination_status(int signal) {
  return 128 + signal;
}

// Runs the program (or one entry of it) on the headless platform in a fresh
// temporary working folder, then reads back screen, state and files.
class Scenario {
 public:
  // Files to put in the working folder before the run. The shipped data files
  // (fonts, pictures, title, logo) come from the build tree. The virtual clock
  // starts at the given time of day.
  explicit Scenario(const FileList& files = {}, double start_time_of_day = 12 * 3600.0);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Program& program() { return *program_; }
  ProgramState& state() { return program_->state; }
  HeadlessPlatform& platform() { return platform_; }
  const Screen& screen() const { return program_->screen; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  // Keys delivered one per read, in order.
  template <class... Keys>
  void keys(const Keys&... k) {
    (platform_.add_key(std::string(k)), ...);
  }
  void key_at(double virtual_seconds, std::string key) {
    platform_.add_key_at(virtual_seconds, std::move(key));
  }
  // Passes the title's key gate: at virtual second 4.6 (after the title's
  // keyboard flush and pause) presses the key the prompt shows.
  void pass_title();

  // Runs from the entry until the program ends (its exit status, or
  // termination_status for a termination signal) or the script is finished (-1).
  int run(Entry entry);
  // Runs from the entry, following hand-overs, until one hands over to `stop`
  // (true) or the run ends otherwise (false). `stop` itself does not run.
  bool run_until(Entry entry, Entry stop);

  // Graphics screen: text decoded from the drawn glyphs of a cell range (rows and
  // columns from 1); a cell of one colour reads as a blank, a cell that shows no
  // glyph as '?'. Text screen: the characters of the cell buffer.
  std::string text_at(int row, int column, int length) const;
  // Graphics screen: the colours the cell's glyph is drawn in (a cell of one
  // colour gives that colour for both). Text screen: the cell's colour on 0.
  Colours colours_at(int row, int column) const;
  int pixel(int x, int y) const { return program_->screen.pixel(x, y); }
  // True when every pixel of the rectangle (both corners included) has the colour.
  bool all_pixels(int x1, int y1, int x2, int y2, int colour) const;

  // Files of the working folder, by their exact name.
  bool has_file(std::string_view name) const;
  std::string file(std::string_view name) const;
  void write_file(std::string_view name, std::string_view bytes) const;

 private:
  TemporaryFolder folder_;
  HeadlessPlatform platform_;
  std::unique_ptr<Program> program_;
};

// A configuration file's bytes: justify, screen colour, text colour, speed,
// font and the show password ("none" for no password).
std::string config_file(int justify, int screen_colour, int text_colour, int speed, int font,
                        std::string_view password);

}  // namespace msgshow
