#pragma once

// A sign's working folder through a long kiosk show, for the soak test on the
// virtual clock and the soak benchmark in a real window: three messages, one
// of them replaced every minute, and a show file replaced every hour, each
// written as a file-sync engine or `msgshow compose` writes (a temporary file
// renamed into place).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "services/files/temporary_files.h"
#include "showsetup/show_file.h"
#include "tests/show_test_support.h"

namespace msgshow::soak {

inline constexpr double minute = 60;
inline constexpr double hour = 60 * minute;
inline constexpr double day = 24 * hour;

class SignFolder {
 public:
  explicit SignFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The configuration (no show password), the messages and the first show.
  void prepare() {
    put("config32.dat", "2,1,15,1,1,\"none\"\r\n");
    put("WELCOME.M32", welcome());
    put("HOURS.M32", opening_hours());
    replace_message(0);
    replace_show_file(0);
  }

  // The message that changes: "NOW SERVING n", so its length changes too.
  void replace_message(long n) {
    show_test::Line line{.text = "NOW SERVING " + std::to_string(n),
                         .screen_colour = 1,
                         .text_colour = 14,
                         .size = 2,
                         .speed = 2};
    put("SERVING.M32", show_test::MessageBuilder(1, 15).line(line).pause(15).file_bytes());
  }

  // The show: the three messages in list order, from another one each time,
  // with blank pauses and random effects in turn.
  void replace_show_file(long n) {
    const std::string names[] = {"WELCOME", "SERVING", "HOURS"};
    ShowSettings show;
    for (int k = 0; k < 3; ++k) show.show_names.push_back(names[(n + k) % 3]);
    show.show_length_mode = ShowLength::continuous;
    show.show_order = ShowOrder::alphabetical;
    show.interval_seconds = 5;
    show.interval_effect = n % 2 == 0 ? IntervalEffect::blank_screen : IntervalEffect::random;
    put(show_file_name, encode_show_file(show));
  }

  // Names in the folder that a write cut short would leave.
  int temporary_files() const {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      found += temporary_name_target(entry.path().filename().string()) ? 1 : 0;
    return found;
  }

  // Every name in the folder.
  int entries() const {
    int found = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++found;
    return found;
  }

  // A temporary file renamed into place, without waiting for the disk.
  void put(std::string_view name, const std::string& bytes) {
    const std::filesystem::path target = folder_ / std::string(name);
    const std::filesystem::path temporary = folder_ / ("." + std::string(name) + ".incoming");
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << bytes;
    std::filesystem::rename(temporary, target);
  }

 private:
  static std::string welcome() {
    show_test::Line line{.text = "WELCOME", .screen_colour = 2, .text_colour = 15, .speed = 4};
    show_test::Line second{.text = "PLEASE TAKE A TICKET", .screen_colour = 2, .underline = 1};
    return show_test::MessageBuilder(2, 15).line(line).line(second).pause(15).file_bytes();
  }
  static std::string opening_hours() {
    show_test::Line line{.text = "OPEN 9 TO 5", .screen_colour = 4, .blink = 1};
    return show_test::MessageBuilder(4, 15).line(line).pause(15).clear().file_bytes();
  }

  std::filesystem::path folder_;
};

// Something that comes to the sign again and again: every `period` seconds of
// the run, the n-th time from 1.
struct Recurring {
  double period;
  std::function<void(long n)> happen;
};

// Runs the events that are due, in the order of the table; cheap when none is.
class Timetable {
 public:
  explicit Timetable(std::span<const Recurring> events) : events_(events) {
    done_.assign(events.size(), 0);
    plan();
  }

  void run_due(double now) {
    if (now < next_due_) return;
    for (size_t i = 0; i < events_.size(); ++i) {
      while (now >= events_[i].period * static_cast<double>(done_[i] + 1))
        events_[i].happen(++done_[i]);
    }
    plan();
  }

 private:
  void plan() {
    next_due_ = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < events_.size(); ++i)
      next_due_ = std::min(next_due_, events_[i].period * static_cast<double>(done_[i] + 1));
  }

  std::span<const Recurring> events_;
  std::vector<long> done_;
  double next_due_ = 0;
};

// Where a soak keeps the sign's folder: in memory where the machine has a
// memory file system, so that a month of replaced files is not a month of
// waiting for the disk; else the temporary directory.
inline std::filesystem::path folder_parent() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::path();
}

// Open file descriptors of this process.
inline int open_descriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// Resident memory of this process in KB (pages of 4 KB).
inline long resident_kb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

}  // namespace msgshow::soak
