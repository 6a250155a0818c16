#include "shell/configuration.h"

#include "companions/command_line.h"

namespace msgshow {
namespace {

constexpr int setup_runs_before_giving_up = 3;
constexpr std::string_view no_password = "none";

}  // namespace

MasterDefaults read_master_defaults(FileLayer& files) {
  ConfigurationReader reader(read_file(files, configuration_file));
  MasterDefaults defaults;
  defaults.justify = reader.next_number();
  defaults.screen_colour = reader.next_number();
  defaults.text_colour = reader.next_number();
  defaults.speed = reader.next_number();
  defaults.font = reader.next_number();
  return defaults;
}

namespace {

// The show password, or a DiskError when the file cannot be taken.
std::string read_show_password(FileLayer& files) {
  ConfigurationReader reader(read_file(files, configuration_file));
  for (int field = 1; field <= 5; ++field) reader.next_number();  // kept by the editor only
  return reader.next_text();
}

}  // namespace

void read_configuration(Program& program) {
  std::string password;
  for (int setup_runs = 0;; ++setup_runs) {
    try {
      password = read_show_password(program.files);
      break;
    } catch (const DiskError& failure) {
      if (setup_runs == setup_runs_before_giving_up) {
        throw DiskError{std::string(configuration_file) + " cannot be read after running " +
                        std::string(setup_command) + " " + std::to_string(setup_runs) +
                        " times: " + failure.message};
      }
    }
    run_command_line(program.platform, program.screen, program.files, setup_command);
  }
  program.state.shell.show_password = password == no_password ? std::string{} : password;
}

}  // namespace msgshow
