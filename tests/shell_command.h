#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace msgshow {

// What a shell command printed on its standard output and how it ended.
struct ShellCommandResult {
  bool exited = false;  // ended by itself rather than by a signal
  int status = -1;      // its exit status when it exited
  std::string output;
};

// Runs the command through the shell and waits for it to end.
inline ShellCommandResult run_shell_command(const std::string& command) {
  ShellCommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  result.exited = WIFEXITED(status);
  if (result.exited) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace msgshow
