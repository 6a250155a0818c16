/*
 * Reads the configuration file field by field: the first five values become the master defaults,
 * the sixth the show password. read_configuration runs the set-up program and reads again while
 * the password cannot be had, and stores it in the shell state once a read succeeds.
 */
#include "shell/configuration.h"

#include "companions/command_line.h"
#include "services/password_hash.h"

namespace msgshow {
namespace {

constexpr int setup_runs_before_giving_up = 3;
constexpr std::string_view password_field = "field 6 (the show password)";

}  // namespace

MasterDefaults read_master_defaults(FileLayer& files) {
  ConfigurationReader reader(read_configuration_file(files));
  MasterDefaults defaults;
  // The reader moves forward one field at a time, so these statements must keep the order of the
  // file.
  defaults.justify = justification_of(reader.next_number());
  defaults.screen_colour = colour_in_range(reader.next_number());
  defaults.text_colour = colour_in_range(reader.next_number());
  defaults.speed = reader.next_number();
  defaults.font = reader.next_number();
  return defaults;
}

std::string show_password_of(std::string content) {
  ConfigurationReader reader(std::move(content));
  for (int field = 1; field <= 5; ++field) reader.next_number();  // kept by the editor only
  std::string password = reader.next_text();
  if (password == no_password_text) return {};
  // A password no key could type, or a hash that cannot be checked quickly,
  // would make a show that nothing ends.
  if (is_password_hash(password)) {
    if (!is_usable_password_hash(password))
      bad_configuration(std::string(password_field) + " is a damaged hash");
  } else if (!can_end_a_show(password)) {
    bad_configuration(std::string(password_field) +
                      " holds a character the password box cannot take");
  }
  return password;
}

std::string read_show_password(FileLayer& files) {
  return show_password_of(read_configuration_file(files));
}

void read_configuration(Program& program) {
  std::string password;
  for (int setup_runs = 0;; ++setup_runs) {
    try {
      password = read_show_password(program.files);
      break;
    } catch (const DiskError& failure) {
      // Three runs allow four reads: the count is 0 at the first failure, and the failure that
      // finds it at 3 ends the loop with its own reason.
      if (setup_runs == setup_runs_before_giving_up) {
        throw DiskError{std::string(configuration_file) + " cannot be read after running " +
                        std::string(setup_command) + " " + std::to_string(setup_runs) +
                        " times: " + failure.message};
      }
    }
    // A damaged password field throws DiskError too, so it also brings up the set-up program.
    run_command_line(program.platform, program.screen, program.files, setup_command);
  }
  program.state.shell.show_password = password;
}

}  // namespace msgshow
