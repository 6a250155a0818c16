// The browser console as an operator's browser meets it: the server's time
// for the fleet page of 100 signs and the message list of 300 messages (the
// median and the 99th percentile, answered in-process without the network),
// a message picture drawn afresh and from the kept ones; then `msgshow serve`
// itself, held to one core, under keep-alive clients on the loopback:
// requests a second, resident memory idle and serving, and the share of a
// core it takes while idle.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/console_site.h"
#include "console/console_state.h"
#include "console/password_file.h"
#include "messages/message_file.h"
#include "render/message_picture.h"
#include "tests/temporary_folder.h"

// Measures the console at two levels over one shared folder, which fleet() fills at first use.
// time_page calls the handlers directly with a session it opens itself, so its figures hold no
// socket or login cost. serve_on_one_core starts a Server as a child process, logs in over HTTP,
// watches it idle, then loads it from four threads through round_trip; memory and CPU figures come
// from the child's entries in /proc. The order there matters: login, idle figures, clients,
// serving memory, join, peak memory, and last the Server's destructor, which stops the child.
extern char** environ;

namespace msgshow {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int sign_count = 100, message_count = 300;
// Server::cookie() sends this same text form-encoded, with + for each blank, so the two have to
// change together.
constexpr std::string_view password = "a console password";

// A file that cannot be opened gives an empty string, not an error.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// on return.
void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of 300 messages (the samples under other names) and 100 signs,
// each with its status and its picture, and the console password.
struct Fleet {
  TemporaryFolder folder{"msgshow-bench-console"};
  Fleet() {
    std::vector<std::string> samples;
    for (const auto& entry : fs::directory_iterator(fs::path(MSGSHOW_TEST_DATA_DIR) / "samples"))
      samples.push_back(file_bytes(entry.path()));
    // A directory iterator has no fixed order; sorting by content gives each MSG name the same
    // sample on every run, so the times for MSG7 stay comparable.
    std::sort(samples.begin(), samples.end());
    // The samples are dealt out in turn: with 5 of them, MSG7 would get samples[2]. At least one
    // sample must exist, as the remainder by zero is undefined.
    for (int k = 0; k < message_count; ++k)
      write(folder.path() / ("MSG" + std::to_string(k) + ".M32"),
            samples[static_cast<size_t>(k) % samples.size()]);
    FileLayer files;
    files.working_directory = folder.path();
    files.data_directory = MSGSHOW_TEST_DATA_DIR;
    Document document;
    decode_message_file(samples[0], document);
    // Drawn once and written for every sign, which keeps the setup from drawing 100 pictures.
    const std::string png = message_picture_png(files, document);
    fs::create_directory(folder.path() / "signs");
    for (int k = 0; k < sign_count; ++k) {
      const std::string name = "sign" + std::to_string(k);
      write(folder.path() / "signs" / (name + ".txt"),
            "sign: " + name +
                "\nversion: msgshow 0.1.0\nshow: BREAKFST.SHW\nmessage: MSG7\n"
                "since: 2026-12-21T07:00:01+01:00\nwindow: 07:00-11:00 BREAKFST\n"
                "problem: LUNCH.SHW: cannot open: No such file or directory\n"
                "problem at: 2026-12-21T07:00:01+01:00\nwritten: 2026-12-21T07:42:03+01:00\n");
      write(folder.path() / "signs" / (name + ".png"), png);
    }
    store_console_password(files, password);
  }
};

// The folder is built on the first call and then shared by all benchmarks in the process, so they
// must leave its files as they found them.
Fleet& fleet() {
  static Fleet shared;
  return shared;
}

// The server's time for one page, each request timed, as the median and p99.
void time_page(benchmark::State& state, const std::string& path) {
  ConsoleState console;
  console.files.working_directory = fleet().folder.path();
  console.files.data_directory = MSGSHOW_TEST_DATA_DIR;
  const ServerHandlers handlers = console_handlers(console);
  Arrival arrival;
  arrival.method = "GET";
  arrival.path = path;
  arrival.client = "127.0.0.1";
  // Opening the session in the console's own table stands in for the login, so the handlers see a
  // signed-in browser from the first request.
  arrival.cookie = std::string(session_cookie_name) + "=" + console.sessions.open(0);
  std::vector<double> micros;
  size_t bytes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const Response response = handlers.answer(arrival);
    // The time is taken before the status check, so neither the check nor the counters below are
    // part of a request's figure.
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (response.status != 200) throw std::runtime_error(path + " failed: " + response.body);
    bytes = response.body.size();
    benchmark::DoNotOptimize(response.body.data());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  // With 1,000 sorted times this is index 990, and the median above is index 500.
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["page_KiB"] = static_cast<double>(bytes) / 1024;
}

void fleet_page_of_100_signs(benchmark::State& state) {
  time_page(state, "/fleet");
}
void message_list_of_300_messages(benchmark::State& state) {
  time_page(state, "/messages");
}
// The same picture is asked for each time, so answers after the first can come from the kept ones;
// one slower first answer hardly moves the median.
void message_picture_kept(benchmark::State& state) {
  time_page(state, "/pictures/MSG7.png");
}
BENCHMARK(fleet_page_of_100_signs)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(message_list_of_300_messages)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(message_picture_kept)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Calls the picture code itself, without the handlers, so no kept answer of the console can stand
// in for the drawing. The message is read once, outside the timed loop.
void message_picture_drawn_afresh(benchmark::State& state) {
  FileLayer files;
  files.working_directory = fleet().folder.path();
  files.data_directory = MSGSHOW_TEST_DATA_DIR;
  Document document;
  read_message_file(files, "MSG7", document);
  for (auto _ : state) benchmark::DoNotOptimize(message_picture_png(files, document));
}
BENCHMARK(message_picture_drawn_afresh)->Unit(benchmark::kMillisecond);

// --- msgshow serve itself ---

int free_port() {
  // A port counts as free when a bind on the loopback succeeds. The probe is closed each time
  // round, before the return too, so that the server can then bind the port itself.
  for (int port = 18400; port < 18500; ++port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    if (free) return port;
  }
  throw std::runtime_error("no free port in 18400-18499");
}

// Gives -1 when nothing accepts the connection, which the Server constructor uses to tell that the
// child is not listening yet. On success the caller owns the socket and closes it.
int connect_to(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

// Sends a request on a kept-alive connection and reads its whole answer.
std::string round_trip(int sock, const std::string& request) {
  // MSG_NOSIGNAL turns a connection closed by the server into an error here; without it SIGPIPE
  // would end the whole benchmark.
  if (::send(sock, request.data(), request.size(), MSG_NOSIGNAL) < 0) return {};
  std::string answer;
  char buffer[65536];
  size_t header_end = std::string::npos, length = 0;
  while (true) {
    const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
    if (got <= 0) return answer;
    answer.append(buffer, static_cast<size_t>(got));
    if (header_end == std::string::npos) {
      header_end = answer.find("\r\n\r\n");
      if (header_end == std::string::npos) continue;
      // The 16 skipped characters are the field name, its colon and the blank. A field that is
      // missing, or found only in the body, counts as length 0.
      const size_t field = answer.find("Content-Length: ");
      length = field < header_end ? std::stoul(answer.substr(field + 16)) : 0;
    }
    // A kept-alive connection does not end after an answer, so the length decides: with the
    // header's end at 100 and a body of 50 bytes, the answer is whole at 154 bytes.
    if (answer.size() >= header_end + 4 + length) return answer;
  }
}

// Owns one `msgshow serve` process: the constructor returns once the port accepts connections, and
// the destructor ends the process and waits for it.
struct Server {
  pid_t pid = 0;
  int port = 0;
  Server() {
    port = free_port();
    std::vector<std::string> arguments = {"taskset",
                                          "-c",
                                          "0",
                                          MSGSHOW_BINARY,
                                          "serve",
                                          "--folder",
                                          fleet().folder.path().string(),
                                          "--listen",
                                          "127.0.0.1:" + std::to_string(port)};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn; the null at the end marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, "taskset", nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start msgshow serve");
    // Tries for about five seconds, 100 times 50 ms, before giving up.
    for (int tries = 0; tries < 100; ++tries) {
      const int sock = connect_to(port);
      if (sock >= 0) {
        ::close(sock);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("msgshow serve did not start");
  }
  ~Server() {
    ::kill(pid, SIGTERM);
    int status = 0;
    // Collects the ended child, so that no zombie is left and the next round starts with this
    // server gone.
    waitpid(pid, &status, 0);
  }
  std::string cookie() const {
    const int sock = connect_to(port);
    const std::string body = "password=a+console+password";
    const std::string answer =
        round_trip(sock,
                   "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                   "application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n" + body);
    ::close(sock);
    const size_t at = answer.find("msgshow_session=");
    if (at == std::string::npos) throw std::runtime_error("the login failed");
    // Keeps name and value only, up to the first semicolon, as a Cookie header wants them without
    // the attributes.
    return answer.substr(at, answer.find(';', at) - at);
  }
  // The resident memory in KiB and the CPU seconds used so far.
  double resident_kib() const { return proc_value("VmRSS:"); }
  double peak_resident_kib() const { return proc_value("VmHWM:"); }
  // Finds the line that begins with the key; stod skips the blanks before the number and stops at
  // the unit. The result is 0 if there is no such line, as when the process is gone.
  double proc_value(const std::string& key) const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
    return 0;
  }
  double cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::vector<std::string> fields;
    // The program's name stands in parentheses and may itself hold blanks, so the splitting starts
    // after the last closing one. fields[0] is then the process state, the third value of the
    // line.
    size_t start = text.rfind(')') + 2;
    for (size_t end; (end = text.find(' ', start)) != std::string::npos; start = end + 1)
      fields.push_back(text.substr(start, end - start));
    // User and system time, the 14th and 15th values of the line, in clock ticks.
    return (std::stod(fields[11]) + std::stod(fields[12])) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
  }
};

// `msgshow serve` (found by its parent, taskset) answering four kept-alive
// clients asking for one page as fast as they can for three seconds.
void serve_on_one_core(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    Server server;
    // The child is taskset; msgshow is what it executes, under the same pid.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string cookie = server.cookie();
    const double idle_kib = server.resident_kib();
    // Read after the login, so its cost is not counted as idling. At 100 ticks a second, one tick
    // in the five seconds is 0.2 percent of a core.
    const double cpu_before_idle = server.cpu_seconds();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double idle_share = (server.cpu_seconds() - cpu_before_idle) / 5;
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie + "\r\n\r\n";
    std::atomic<long> answered{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
      clients.emplace_back([&] {
        int sock = connect_to(server.port);
        while (!stop) {
          const std::string answer = round_trip(sock, request);
          // Anything but a 200 goes uncounted, and the client carries on with a new connection.
          if (answer.rfind("HTTP/1.1 200", 0) != 0) {
            ::close(sock);
            sock = connect_to(server.port);
            continue;
          }
          ++answered;
        }
        ::close(sock);
      });
    }
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Read while the clients are still asking, so that it shows memory under load.
    const double serving_kib = server.resident_kib();
    stop = true;
    for (std::thread& client : clients) client.join();
    // The time runs until the last client has joined, because answers that arrive after `stop` are
    // counted too.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["requests_per_s"] = static_cast<double>(answered) / seconds;
    state.counters["idle_RSS_KiB"] = idle_kib;
    state.counters["serving_RSS_KiB"] = serving_kib;
    state.counters["peak_RSS_KiB"] = server.peak_resident_kib();
    state.counters["idle_core_pct"] = idle_share * 100;
  }
}

void serve_fleet_page(benchmark::State& state) {
  serve_on_one_core(state, "/fleet");
}
void serve_message_list(benchmark::State& state) {
  serve_on_one_core(state, "/messages");
}
void serve_stylesheet(benchmark::State& state) {
  serve_on_one_core(state, "/console.css");
}
// One iteration already holds the five idle seconds and three of load, so the counters are the
// result, not the iteration time.
BENCHMARK(serve_fleet_page)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(serve_message_list)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(serve_stylesheet)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace msgshow
