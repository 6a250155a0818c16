/*
 * Parses the arguments of the command, prepares the working folder and then either stores a
 * console password or runs the web server until a stop signal arrives. run_serve_command drives it
 * all around one ConsoleState, whose files layer must name the final folder before the clean-up,
 * the password steps and the server use it. The parsing helpers report a bad command line by
 * throwing UsageError, which run_serve_command turns into exit status 2, while disk and server
 * errors become status 1. The stop signals are blocked before the server exists, and the calling
 * thread then sleeps until one of them comes.
 */
#include "console/serve_command.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "console/console_site.h"
#include "console/console_state.h"
#include "console/http_server.h"
#include "console/password_file.h"
#include "console/request_names.h"
#include "console/terminal_password.h"
#include "services/command_line_options.h"
#include "services/files/home_path.h"
#include "services/files/temporary_files.h"
#include "services/files/working_folder.h"
#include "shell/leftover_writes.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view usage =
    "usage: msgshow serve [--listen HOST:PORT] [--folder DIR] [--tls-cert FILE --tls-key FILE]\n"
    "       msgshow serve --set-password [--folder DIR]\n";
constexpr std::string_view help =
    "\n"
    "Serves the browser console of the working folder (the current one, or\n"
    "--folder): the fleet with each sign's picture, the messages with their\n"
    "pictures and an editor, the shows and the schedules. It starts only when a\n"
    "console password is stored; --set-password asks for one on the terminal\n"
    "(without echo; from a script, one line of standard input) and keeps its\n"
    "argon2id hash in .msgshow-console-password of the folder, mode 0600.\n"
    "SIGINT and SIGTERM end it.\n"
    "\n"
    "  --listen HOST:PORT  the address to listen on (default: 127.0.0.1:8437;\n"
    "                      an IPv6 host in brackets, [::1]:8437)\n"
    "  --folder DIR        the working folder (made when missing)\n"
    "  --tls-cert FILE     serve HTTPS with this PEM certificate ...\n"
    "  --tls-key FILE      ... and this PEM key\n"
    "  --set-password      store the console password and end\n"
    "  --help              show this text\n"
    "\n"
    "Exit status: 0 when stopped or the password is stored, 1 when the console\n"
    "cannot start (no password stored, the address in use, ...), 2 for a wrong\n"
    "command line.\n";
constexpr int default_port = 8437;
// The limit holds for the certificate and the key separately, as read_pem reads one file per call.
constexpr size_t largest_pem_bytes = 64 * 1024;

// Thrown while the arguments are parsed, before any folder or file is touched; the handler prints
// the usage lines after the message.
struct UsageError {
  std::string message;
};

struct ServeArguments {
  std::string host = "127.0.0.1";
  int port = default_port;
  std::string folder;
  std::string certificate_file;
  std::string key_file;
  bool set_password = false;
  bool help = false;
};

// HOST:PORT, the host of an IPv6 address in brackets ([::1]:8437).
void take_listen(std::string_view value, ServeArguments& chosen) {
  // The last colon parts host and port, since an IPv6 host has colons of its own: [::1]:8437 gives
  // the host [::1], stored without brackets as ::1, and the port 8437.
  const size_t colon = value.rfind(':');
  if (colon == std::string_view::npos) throw UsageError{"--listen needs HOST:PORT"};
  std::string_view host = value.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const std::optional<int> port = whole_number_in(value.substr(colon + 1), 1, 65535);
  // The host is tested after its brackets are gone, so []:8437 is refused just like :8437. Both
  // fields are set only once both parts are good.
  if (host.empty() || !port) throw UsageError{"--listen needs HOST:PORT, the port 1 to 65535"};
  chosen.host = std::string(host);
  chosen.port = *port;
}

ServeArguments arguments_of(std::span<const std::string> arguments) {
  ServeArguments chosen;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An empty value is refused like a missing one. Later code relies on this: an empty folder,
    // certificate_file or key_file there means that the option was not given.
    const auto value_of = [&](std::string_view option) {
      const std::optional<std::string_view> value = option_value(arguments, i, option);
      if (!value || value->empty()) throw UsageError{std::string(option) + " needs a value"};
      return std::string(*value);
    };
    if (argument == end_of_options) {
      // The command takes no other words.
      if (i + 1 < arguments.size())
        throw UsageError{"unexpected argument '" + arguments[i + 1] + "' after --"};
    } else if (argument == help_option) {
      // Parsing goes on after --help, so a wrong argument behind it still ends in status 2 instead
      // of the help text. When an option is repeated, its last value counts.
      chosen.help = true;
    } else if (argument == "--set-password") {
      chosen.set_password = true;
    } else if (is_option(argument, "--listen")) {
      take_listen(value_of("--listen"), chosen);
    } else if (is_option(argument, "--folder")) {
      chosen.folder = value_of("--folder");
    } else if (is_option(argument, "--tls-cert")) {
      chosen.certificate_file = value_of("--tls-cert");
    } else if (is_option(argument, "--tls-key")) {
      chosen.key_file = value_of("--tls-key");
    } else {
      throw UsageError{"unknown argument '" + std::string(argument) + "'"};
    }
  }
  // The two sides differ exactly when one of the files is named and the other is not. After this
  // check, testing certificate_file alone tells whether TLS is wanted.
  if (chosen.certificate_file.empty() != chosen.key_file.empty())
    throw UsageError{"--tls-cert and --tls-key go together"};
  return chosen;
}

// Reads through a FileLayer of its own, because the PEM files need not lie in the console's
// folder. The path is split for it: certs/site.pem becomes the directory certs and the name
// site.pem, and a bare site.pem is looked up in the current directory.
std::string read_pem(const std::string& file) {
  FileLayer files;
  const fs::path path = file;
  files.working_directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return read_file(files, path.filename().string(), Lookup::working_only, largest_pem_bytes);
}

int set_password(FileLayer& files, std::ostream& out, std::ostream& errors) {
  const std::optional<std::string> first = read_secret_line("Console password: ");
  if (!first) {
    errors << "msgshow serve: no password was given\n";
    return 1;
  }
  // The length is checked before the second prompt, so nobody repeats a password that would be
  // refused anyway.
  if (first->size() < shortest_console_password || first->size() > longest_console_password) {
    errors << "msgshow serve: a console password has " << shortest_console_password << " to "
           << longest_console_password << " characters\n";
    return 1;
  }
  const std::optional<std::string> again = read_secret_line("The same again: ");
  // Only a second line that was read and differs is an error. With no second line the first one
  // stands, which lets a script send a single line.
  if (again && *again != *first) {
    errors << "msgshow serve: the two passwords differ; nothing was stored\n";
    return 1;
  }
  store_console_password(files, *first);
  out << "msgshow serve: the console password is stored in "
      << (files.working_directory / std::string(console_password_file)).string() << '\n';
  return 0;
}

// The files only the console writes: its password and the schedules.
bool is_console_written_name(std::string_view name) {
  return name == console_password_file || request_schedule_file(name).has_value();
}

// Older than this, a temporary file belongs to no write still going on.
constexpr std::chrono::seconds leftover_age{60};

unsigned server_threads() {
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 2 threads,
  // and a machine with 16 gets 8.
  return std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
}

// Waits for SIGINT, SIGTERM or SIGHUP, which the server's threads never take.
void wait_for_stop(const sigset_t& stops) {
  // The signals must already be blocked in the calling thread, or their default action could end
  // the process before sigwait takes them. A nonzero result is an error, not a signal, so the wait
  // starts again.
  int signal = 0;
  while (sigwait(&stops, &signal) != 0) {
  }
}

}  // namespace

int run_serve_command(std::span<const std::string> arguments, const fs::path& data_directory,
                      std::ostream& out, std::ostream& errors) {
  try {
    const ServeArguments chosen = arguments_of(arguments);
    if (chosen.help) {
      out << usage << help;
      return 0;
    }
    ConsoleState state;
    state.files.data_directory = data_directory;
    // Only a folder named on the command line is prepared. Without --folder the layer keeps its
    // default directory, which is made absolute below.
    if (!chosen.folder.empty()) {
      state.files.working_directory = home_path(chosen.folder);
      prepare_working_folder(state.files.working_directory, data_directory / "samples");
    }
    // The absolute form no longer depends on the current directory, and normalising tidies the
    // address line: /srv/a/../b is shown as /srv/b.
    state.files.working_directory = fs::absolute(state.files.working_directory).lexically_normal();
    // What writes cut short left behind, as the program removes its own.
    remove_leftover_writes(state.files);
    remove_stale_temporary_files(state.files, is_console_written_name, leftover_age);
    // This has to come before the stored hash is read, since on the first --set-password there is
    // none yet.
    if (chosen.set_password) return set_password(state.files, out, errors);
    // The result is dropped: the call is here for its failure, so that a console without a stored
    // password ends before it opens a port.
    read_console_password_hash(state.files);

    ServerSettings settings;
    settings.host = chosen.host;
    settings.port = chosen.port;
    settings.threads = server_threads();
    if (!chosen.certificate_file.empty()) {
      settings.tls_certificate = read_pem(chosen.certificate_file);
      settings.tls_key = read_pem(chosen.key_file);
      // Set before console_handlers receives the state; the scheme of the printed address depends
      // on it too.
      state.tls = true;
    }
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
    // A new thread inherits the signal mask of the one that starts it, so the block must precede
    // the HttpServer. Otherwise a server thread could receive SIGTERM, whose default action ends
    // the process at once, and sigwait would never return.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // Declared after state, so it is destroyed first on return and its handlers do not outlast the
    // state they were made from.
    HttpServer server(settings, console_handlers(state));
    // take_listen removed the brackets of an IPv6 host, and a URL needs them back. A colon left in
    // the host marks such an address.
    const bool v6 = chosen.host.find(':') != std::string::npos;
    // The port is asked of the server rather than copied from the settings. std::endl flushes, so
    // the address is visible before the thread blocks.
    out << "msgshow serve: the console of " << state.files.working_directory.string() << " is at "
        << (state.tls ? "https" : "http") << "://" << (v6 ? "[" : "") << chosen.host
        << (v6 ? "]" : "") << ":" << server.port() << "/" << std::endl;
    wait_for_stop(stops);
    return 0;
  } catch (const UsageError& failure) {
    errors << "msgshow serve: " << failure.message << '\n' << usage;
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow serve: " << failure.message << '\n';
    return 1;
  } catch (const ServerError& failure) {
    errors << "msgshow serve: " << failure.message << '\n';
    return 1;
  }
}

}  // namespace msgshow
