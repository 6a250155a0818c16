// The folders depend downwards only: every quoted include of the program's
// sources is checked against a small table of what each part may use.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace msgshow {
namespace {

namespace fs = std::filesystem;
using Targets = std::vector<std::string_view>;

// What every screen folder may use of the shell: the program, the map of the
// screens, the failure guard, the shared prompts, the password gate and the
// dialog a name is typed in.
const Targets shell_interface = {"shell/program.h", "shell/screens.h",       "shell/disk_guard.h",
                                 "shell/prompts.h", "shell/password_gate.h", "shell/name_dialog.h"};
// The state headers that ProgramState gathers, and the names of the format.
const Targets state_headers = {"shell/shell_state.h",   "messages/document.h",
                               "show/show_settings.h",  "show/renderer_state.h",
                               "show/font_state.h",     "showsetup/selection_state.h",
                               "editor/editor_state.h", "editor/format_vocabulary.h",
                               "kiosk/kiosk_state.h",   "kiosk/schedule.h",
                               "kiosk/alert.h"};
// The message document and its file codec, which every subsystem may read.
const Targets message_codec = {"messages/document.h", "messages/message_file.h",
                               "messages/name_list.h", "messages/line_layout.h",
                               "messages/marker_lines.h"};

// The pieces of the message list that Step 1 shares with the browser.
const Targets shared_list_pieces = {"messages/preview_rows.h", "messages/delete_message.h",
                                    "messages/listed_messages.h", "messages/no_messages_notice.h",
                                    "messages/more_messages_notice.h"};

Targets joined(std::initializer_list<Targets> parts) {
  Targets all;
  for (const Targets& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Rule {
  std::string_view from;  // a folder or a file (its path, or its path without extension)
  Targets allowed;        // folders and headers it may include
};

// The most specific rule for a file wins.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = [] {
    std::vector<Rule> r = {
        {"services/", {"services/"}},
        {"companions/", {"services/", "companions/", "editor/format_vocabulary.h"}},
        {"shell/", joined({{"services/", "shell/", "companions/", "messages/"}, state_headers})},
        // The commands of messages/ and kiosk/ print the program's usage and
        // version texts, which shell/command_line.h holds.
        {"messages/",
         joined({{"services/", "messages/", "companions/command_line.h", "shell/command_line.h"},
                 shell_interface,
                 state_headers})},
        {"showsetup/", joined({{"services/", "showsetup/", "companions/command_line.h"},
                               message_codec,
                               shared_list_pieces,
                               shell_interface,
                               state_headers})},
        // The show knows nothing of the kiosk above it: it reaches the show
        // through the hooks in the program state.
        {"show/", joined({{"services/", "show/"}, message_codec, shell_interface, state_headers})},
        // A kiosk show reads the show file itself to follow its changes.
        {"kiosk/",
         joined({{"services/", "show/", "kiosk/", "showsetup/show_file.h", "shell/command_line.h"},
                 message_codec,
                 shell_interface,
                 state_headers})},
        // The start-up clean-up knows every file the program writes.
        {"shell/leftover_writes",
         joined({{"services/", "shell/", "messages/", "showsetup/show_file.h",
                  "kiosk/sign_status.h", "kiosk/alert_file.h"},
                 state_headers})},
        // The hand-over loop has the editor keep its unsaved changes when a
        // signal stops the program; the program state holds the show's hooks.
        {"shell/program", joined({{"services/", "shell/", "messages/", "editor/recovery_copy.h",
                                   "show/show_hooks.h"},
                                  state_headers})},
        // The --quickshow start hands the schedule and the show file to the kiosk show.
        {"kiosk/kiosk_start",
         joined({{"services/", "shell/", "messages/", "kiosk/"}, state_headers})},
        // The console works on the folder through the program's own readers and
        // writers, and draws pictures through render/.
        {"console/",
         joined({{"services/", "console/", "messages/", "kiosk/", "render/",
                  "showsetup/show_file.h", "showsetup/effect_names.h", "shell/configuration.h",
                  "shell/leftover_writes.h", "show/renderer.h"},
                 state_headers})},
        // msgshow render draws messages and shows through the program's own
        // start of a show and renderer, on the headless backend.
        // Its command prints the program's usage and version texts.
        {"render/", joined({{"services/", "render/", "shell/program.h", "shell/screens.h",
                             "shell/command_line.h", "show/font.h", "show/renderer.h",
                             "showsetup/show_file.h"},
                            message_codec})},
        // The build-time generators use the program's own drawing, fonts,
        // glyphs, message codec and step pictures.
        {"tools/", joined({{"services/", "tools/", "show/font.h", "messages/browser_picture.h",
                            "showsetup/picture_lists.h", "editor/format_vocabulary.h"},
                           message_codec})},
        // The program's own Wayland window speaks protocols whose code is generated.
        {"services/platform/sdl/wayland_window", {"services/", "wayland/"}},
        {"editor/",
         joined({{"services/", "editor/", "companions/command_line.h", "shell/configuration.h",
                  "show/font.h", "show/renderer.h", "messages/recovery_file.h"},
                 message_codec,
                 shell_interface,
                 state_headers})},
    };
    // The codec and the state headers sit below every screen.
    for (std::string_view codec : message_codec) {
      r.push_back({codec.substr(0, codec.size() - 2), joined({{"services/"}, message_codec})});
    }
    // State headers stand on services/ and on one another (the kiosk holds its schedule).
    for (std::string_view state : state_headers) {
      r.push_back({state, joined({{"services/", "messages/document.h"}, state_headers})});
    }
    return r;
  }();
  return table;
}

const Rule* rule_for(const std::string& file) {
  const Rule* best = nullptr;
  for (const Rule& rule : rules()) {
    if (file.rfind(rule.from, 0) != 0) continue;
    if (best == nullptr || rule.from.size() > best->from.size()) best = &rule;
  }
  return best;
}

bool allowed(const Rule& rule, const std::string& target) {
  return std::any_of(rule.allowed.begin(), rule.allowed.end(),
                     [&](std::string_view a) { return target.rfind(a, 0) == 0; });
}

struct Include {
  std::string file;    // relative to the source folder
  std::string target;  // as written between the quotes or angle brackets
  bool quoted;
};

std::vector<Include> includes_of_folders(std::initializer_list<std::string_view> folders) {
  const fs::path root = MSGSHOW_SOURCE_DIR;
  const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  for (std::string_view folder : folders) {
    const fs::path start = root / folder;
    if (!fs::exists(start)) continue;
    std::vector<fs::path> files;
    if (fs::is_regular_file(start)) {
      files.push_back(start);
    } else {
      for (const auto& entry : fs::recursive_directory_iterator(start)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
          files.push_back(entry.path());
      }
    }
    for (const fs::path& path : files) {
      std::ifstream in(path);
      const std::string relative = fs::relative(path, root).generic_string();
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, match, include_line)) {
          found.push_back({relative, match[2].str(), match[1].str() == "\""});
        }
      }
    }
  }
  return found;
}

const std::initializer_list<std::string_view> program_folders = {
    "shell",  "services",   "showsetup", "messages", "show", "kiosk",
    "editor", "companions", "console",   "render",   "tools"};

TEST(IncludeDirections, EveryFolderIncludesOnlyWhatItsRuleAllows) {
  const std::vector<Include> includes = includes_of_folders(program_folders);
  ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << MSGSHOW_SOURCE_DIR;
  for (const Include& include : includes) {
    if (!include.quoted) continue;
    const Rule* rule = rule_for(include.file);
    ASSERT_NE(rule, nullptr) << include.file << " has no rule";
    EXPECT_TRUE(allowed(*rule, include.target)) << include.file << " includes " << include.target
                                                << ", outside what " << rule->from << " may use";
  }
}

TEST(IncludeDirections, OnlyTheSdlBackendTheEntryTheTestsAndTheBenchmarksSeeSdl) {
  const std::vector<Include> includes =
      includes_of_folders({"shell", "services", "showsetup", "messages", "show", "kiosk", "editor",
                           "companions", "render", "tools", "main.cpp"});
  ASSERT_FALSE(includes.empty());
  for (const Include& include : includes) {
    const bool sdl_header = !include.quoted && include.target.rfind("SDL", 0) == 0;
    const bool sdl_backend = include.target.rfind("services/platform/sdl/", 0) == 0;
    if (!sdl_header && !sdl_backend) continue;
    const bool inside = include.file.rfind("services/platform/sdl/", 0) == 0;
    // The entry opens the window; the font sheet tool draws its pictures with
    // the backend's frame converter, which sees no SDL itself.
    const bool user = include.file == "main.cpp" || include.file == "tools/font_sheet.cpp";
    EXPECT_TRUE(inside || (user && sdl_backend)) << include.file << " includes " << include.target;
  }
}

}  // namespace
}  // namespace msgshow
