// tavrelcod-cli as a function: the words of its command line and three file
// descriptors in, the exit status out (0 done, 1 an input or write error,
// 2 a usage error). main() is this and nothing else.

#ifndef TAVRELCOD_CLI_PROGRAM_H_
#define TAVRELCOD_CLI_PROGRAM_H_

#include <span>
#include <string_view>

namespace tavrelcod::cli {

struct Streams {
  int in = 0;
  int out = 1;
  int err = 2;
};

int RunProgram(std::span<const std::string_view> args, const Streams& streams = {});

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_PROGRAM_H_
