/*
 * Sets up the process, keeps the arguments as strings behind the views that RunProgram reads, and
 * returns its exit status.
 */
#include <string>
#include <string_view>
#include <vector>

#include "cli/platform.h"
#include "cli/program.h"

int main(int argc, char** argv) {
  tavrelcod::cli::platform::SetUpProcess();
  const std::vector<std::string> words = tavrelcod::cli::platform::Arguments(argc, argv);
  const std::vector<std::string_view> args(words.begin(), words.end());
  return tavrelcod::cli::RunProgram(args);
}
