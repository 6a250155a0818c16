#pragma once

// Message files and shortcuts shared by the show set-up tests.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "messages/document.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "show/show_settings.h"
#include "tests/scenario.h"

namespace msgshow {

// A line of a test message: its text and colours.
struct TestLine {
  std::string text;
  int text_colour = 15;
  int screen_colour = 1;
};

// The bytes of a message file with these lines (slots 7 onward).
inline std::string message_bytes(const std::vector<TestLine>& lines) {
  Document document;
  clear_document(document);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int slot = first_line_slot + static_cast<int>(i);
    document.line_text[slot] = lines[i].text;
    FormatRecord& format = document.line_format[slot];
    format[field::screen_colour] = static_cast<int16_t>(lines[i].screen_colour);
    format[field::text_colour] = static_cast<int16_t>(lines[i].text_colour);
    format[field::justify] = 1;
    format[field::size] = 1;
    format[field::speed] = 1;
    format[field::top] = 1;
    format[field::bottom] = 1;
  }
  document.line_format[master_slot] = document.line_format[first_line_slot];
  document.master_font = 1;
  return encode_message_file(document);
}

// One-line messages, one file per name (NAME.M32).
inline FileList message_files(const std::vector<std::string>& names) {
  FileList files;
  for (const std::string& name : names) files.push_back({name + ".M32", message_bytes({{name}})});
  return files;
}

// Names M001, M002, ... in order.
inline std::vector<std::string> numbered_names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    names.push_back("M" + std::string(3 - number.size(), '0') + number);
  }
  return names;
}

// The names in a fixed scrambled order: files created in it come back from no
// folder in name order, whether the folder lists by creation or by hash.
inline std::vector<std::string> scrambled(std::vector<std::string> names) {
  std::shuffle(names.begin(), names.end(), std::mt19937(1701));
  return names;
}

// Keys one virtual second apart, so that each arrives after the screen has
// finished drawing and waits for it.
class TimedKeys {
 public:
  explicit TimedKeys(Scenario& scenario) : scenario_(scenario) {}

  template <class... Keys>
  void keys(const Keys&... k) {
    (scenario_.key_at(next(), std::string(k)), ...);
  }
  void keys(const std::vector<std::string>& list) {
    for (const std::string& key : list) scenario_.key_at(next(), key);
  }
  // A key that, when it is due, first lets the test look at the screen.
  void key_after(std::function<std::string()> look) {
    scenario_.platform().add_key_from_at(next(), [look](const Screen&) { return look(); });
  }

 private:
  double next() { return time_ += 1.0; }
  Scenario& scenario_;
  double time_ = 0;
};

// The summary's scenario: the graphics screen and the show as the steps leave
// them, and keys typed one virtual second apart.
struct OnSummary {
  Scenario s;
  TimedKeys typed{s};
  explicit OnSummary(const ShowSettings& show, const FileList& files = {}) : s(files) {
    set_graphics_mode(s.program().screen);
    s.state().show = show;
  }
};

}  // namespace msgshow
