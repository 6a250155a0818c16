#pragma once

// The kiosk show on the headless rig: messages of one colour each, show files
// built in code, and a run from the --quickshow start whose folder changes at
// virtual times while the colour in the middle of the screen is traced.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kiosk/kiosk_start.h"
#include "shell/screens.h"
#include "tests/scenario.h"
#include "tests/show_test_support.h"

namespace msgshow::kiosk_test {

inline constexpr int red = 4, green = 2, blue = 1, yellow = 14;

// A message of one line on its master colour, held for a second by a PAUSE.
inline std::string message_in(int colour) {
  return show_test::MessageBuilder(colour, 15)
      .line({.screen_colour = colour})
      .pause(1)
      .file_bytes();
}

// How long a show runs: its mode and its count or time.
struct ShowFileLength {
  int mode = 1;  // CONTINUOUS
  int count = 0;
  int hours = 0;
  int minutes = 0;
};
inline constexpr int timed = 2, counted = 3;

// A show in list order with no pause between messages, CONTINUOUS unless said.
inline std::string show_of(const std::vector<std::string>& names, ShowFileLength length = {}) {
  std::string bytes;
  for (int value : {length.mode, 2, static_cast<int>(names.size()), length.count, length.hours,
                    length.minutes, 0, 0, 1})
    bytes += " " + std::to_string(value) + " \r\n";
  bytes += "\r\n";
  for (const std::string& name : names) bytes += name + "\r\n";
  return bytes;
}

// A kiosk show on the headless rig. Changes to its folder happen at virtual
// times; the colour in the middle of the screen is traced as it changes.
class KioskShow {
 public:
  // The virtual clock starts at `start_time_of_day`.
  explicit KioskShow(const std::vector<std::string>& names, double start_time_of_day = 12 * 3600.0)
      : rig(start_time_of_day) {
    put("config32.dat", config_file(1, 1, 15, 1, 1, "none"));
    put("arial.F32", show_test::test_font_file());
    put("fileco32.dat", show_of(names));
    rig.on_poll([this] { watch(); });
  }

  // Writes a file the way a file-sync engine does: a temporary file renamed into place.
  void put(const std::string& name, const std::string& bytes) {
    rig.write_file(name + ".tmp", bytes);
    std::filesystem::rename(rig.folder() / (name + ".tmp"), rig.folder() / name);
  }
  void at(double virtual_seconds, std::function<void()> change) {
    changes.push_back({virtual_seconds, std::move(change)});
  }
  // Something more to look at every poll, after the changes and the trace.
  void also_at_every_poll(std::function<void()> look) { lookers.push_back(std::move(look)); }

  // Runs from the --quickshow start for `seconds` of virtual time; true when
  // the run was still going then (nothing stopped it).
  bool run_for(double seconds) {
    rig.headless().set_time_limit(seconds);
    Entry entry = &start_kiosk_show;
    for (;;) {
      const show_test::Outcome outcome = rig.run(entry);
      if (outcome.script_finished) return true;
      if (outcome.next == nullptr || outcome.next == &enter_show_summary) return false;
      entry = outcome.next;
    }
  }

  struct Seen {
    int colour;
    double at;
  };
  // The colours from the first message on (the black before it is left out).
  std::vector<int> colours() const {
    std::vector<int> result;
    for (const Seen& s : seen)
      if (!result.empty() || s.colour != 0) result.push_back(s.colour);
    return result;
  }
  double first_seen(int colour) const {
    for (const Seen& s : seen)
      if (s.colour == colour) return s.at;
    return -1;
  }
  // The colour on screen at a virtual time.
  int colour_at(double at) const {
    int colour = 0;
    for (const Seen& s : seen)
      if (s.at <= at) colour = s.colour;
    return colour;
  }

  show_test::ShowRig rig;
  std::vector<Seen> seen;
  std::vector<double> starts;  // virtual times at which the show's start time was set

 private:
  void watch() {
    const double now = rig.headless().elapsed();
    for (auto& change : changes) {
      if (change.first >= 0 && now >= change.first) {
        change.first = -1;
        change.second();
      }
    }
    const int colour = rig.pixel(320, 300);
    if (seen.empty() || seen.back().colour != colour) seen.push_back({colour, now});
    const double start = rig.state().show.show_start_time;
    if (start != last_start_) starts.push_back(now);
    last_start_ = start;
    for (const auto& look : lookers) look();
  }
  double last_start_ = -1;

  std::vector<std::pair<double, std::function<void()>>> changes;
  std::vector<std::function<void()>> lookers;
};

}  // namespace msgshow::kiosk_test
