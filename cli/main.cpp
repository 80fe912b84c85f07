#include <csignal>
#include <string_view>
#include <vector>

#include "cli/program.h"

int main(int argc, char** argv) {
  // A closed pipe must show as a failed write (EPIPE) with a message and
  // exit status 1, not as a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return tavrelcod::cli::RunProgram(args);
}
