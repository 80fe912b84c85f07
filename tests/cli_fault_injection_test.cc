// The built tavrelcod-cli under faults of its input and output, injected by
// fault_injection_shim (LD_PRELOAD) at many points of a large input: enough
// Russian text for the tool's worker threads, and the same text as code
// lines for --decode, which takes lines whole. A regular file is read in
// ranges by many threads at once (pread), a pipe by one reader (read).
// Whatever fails, what was converted before the failure must be written
// whole, the message must name the failure, and the status must be 1; EINTR
// and short counts must change nothing at all.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_test_support.h"

extern char** environ;

namespace tavrelcod {
namespace {

// Russian text of about 4.2 MB in lines of a few words, the same on every
// run.
std::string RussianLines() {
  static constexpr std::string_view kWords[] = {
      "Привет",  "мир",    "съешь", "же",    "ещё",    "этих", "мягких", "французских",
      "булок",   "да",     "выпей", "чаю",   "Ёж",     "25°C", "№7",     "ВКЛ",
      "Дисплей", "строка", "эхо",   "щука",  "Ъ",      "ЮЛА",  "яблоко", "3,5А",
      "—",       "«ok»",   "шило",  "цапля", "фонарь", "хлеб", "Жук",    "ь",
  };
  std::string text;
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  while (text.size() < 4'200'000) {
    const unsigned words = next() % 9;  // empty lines too
    for (unsigned w = 0; w < words; ++w) {
      if (w > 0) text += ' ';
      text += kWords[next() % std::size(kWords)];
    }
    text += '\n';
  }
  return text;
}

struct Run {
  int status = -1;
  std::string out;
  std::string err;
  std::string log;                // what the shim says it did
  std::string file;               // what the file of an "OUT" argument holds after the run
  std::vector<std::string> left;  // files beside it that the run left
};

constexpr std::string_view kOldFile = "the file as it was\n";

enum class Way { kFile, kPipe };

// Runs the tool with `args`, `input` on standard input (or in the file
// that an "IN" argument names; an "OUT" argument names a file that holds
// kOldFile before the run), and the shim's `rules`; many at once, each in a
// directory of its own. Standard input is the file, or a pipe that a
// process of the test's own fills from it.
std::vector<Run> RunAll(const std::vector<std::vector<std::string>>& args, const std::string& input,
                        const std::vector<std::string>& rules, Way way = Way::kFile) {
  std::vector<Run> runs(rules.size());
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t first = 0; first < rules.size(); first += kAtOnce) {
    std::vector<std::unique_ptr<testing::TempDir>> dirs;
    std::vector<pid_t> pids;
    for (std::size_t i = first; i < std::min(rules.size(), first + kAtOnce); ++i) {
      auto& dir = *dirs.emplace_back(std::make_unique<testing::TempDir>());
      const std::string in = dir.Write("in", input);
      std::vector<std::string> argv_text = {TAVRELCOD_CLI_PATH};
      const std::string file = dir.Write("file.txt", std::string(kOldFile));
      for (const std::string& a : args[i]) {
        argv_text.push_back(a == "IN" ? in : a == "OUT" ? file : a);
      }
      std::vector<std::string> env_text;
      for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string_view(*e).starts_with("ASAN_OPTIONS=")) env_text.emplace_back(*e);
      }
      // The shim comes before the sanitizer's runtime, which must be told
      // that this is meant.
      const char* asan = std::getenv("ASAN_OPTIONS");
      env_text.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                         "verify_asan_link_order=0");
      env_text.push_back("LD_PRELOAD=" TAVRELCOD_FAULT_SHIM_PATH);
      env_text.push_back("TAVRELCOD_FAULTS=" + rules[i]);
      env_text.push_back("TAVRELCOD_FAULT_LOG=" + (dir.path() / "log").string());
      std::vector<char*> argv, envp;
      for (std::string& a : argv_text) argv.push_back(a.data());
      for (std::string& e : env_text) envp.push_back(e.data());
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      const std::string out = (dir.path() / "out").string();
      const std::string err = (dir.path() / "err").string();
      const pid_t pid = ::fork();
      if (pid == 0) {
        int in_fd = ::open(in.c_str(), O_RDONLY);
        if (way == Way::kPipe && in_fd >= 0) {
          int fds[2];
          if (::pipe(fds) != 0) ::_exit(126);
          if (::fork() == 0) {
            // Fills the pipe before the shim is loaded, and ends when the
            // tool does (a write to the closed pipe).
            ::close(fds[0]);
            char buffer[1 << 16];
            for (ssize_t n; (n = ::read(in_fd, buffer, sizeof buffer)) > 0;) {
              for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(fds[1], buffer + done, static_cast<size_t>(n - done));
                if (w <= 0) ::_exit(0);
                done += w;
              }
            }
            ::_exit(0);
          }
          ::close(fds[1]);
          ::close(in_fd);
          in_fd = fds[0];
        }
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0) ::_exit(126);
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        // Nothing else open, whatever the test inherited, so that the
        // tool's input file is descriptor 3, as the rules name it.
        ::close_range(3, ~0U, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
      }
      pids.push_back(pid);
    }
    for (std::size_t k = 0; k < pids.size(); ++k) {
      int wait_status = 0;
      ::waitpid(pids[k], &wait_status, 0);
      Run& run = runs[first + k];
      if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
      run.out = testing::ReadFile(dirs[k]->path() / "out");
      run.err = testing::ReadFile(dirs[k]->path() / "err");
      run.log = testing::ReadFile(dirs[k]->path() / "log");
      run.file = testing::ReadFile(dirs[k]->path() / "file.txt");
      for (const auto& entry : std::filesystem::directory_iterator(dirs[k]->path())) {
        const std::string name = entry.path().filename().string();
        if (name != "in" && name != "out" && name != "err" && name != "log" && name != "file.txt") {
          run.left.push_back(name);
        }
      }
    }
  }
  return runs;
}

// The offset where the shim's fault struck: "read 0 EIO at 600000".
std::optional<std::size_t> StruckAt(const std::string& log) {
  const std::size_t at = log.find(" at ");
  if (at == std::string::npos) return std::nullopt;
  return std::stoull(log.substr(at + 4));
}

// The first `lines` lines of `text`.
std::string_view FirstLines(std::string_view text, std::size_t lines) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t newline = text.find('\n', end);
    if (newline == std::string_view::npos) return text;
    end = newline + 1;
  }
  return text.substr(0, end);
}

enum class Expect { kNoChange, kReadError, kWriteError };

struct Case {
  std::string rules;
  Expect expect;
  int error = 0;
};

// Runs every case against an undisturbed run of the same arguments and
// checks what each leaves behind.
void CheckFaults(const std::vector<std::string>& args, const std::string& input,
                 const std::string& source, const std::vector<Case>& cases, Way way = Way::kFile) {
  std::vector<std::string> rules = {""};
  for (const Case& c : cases) rules.push_back(c.rules);
  const std::vector<Run> runs = RunAll(std::vector(rules.size(), args), input, rules, way);
  const Run& clean = runs[0];
  ASSERT_EQ(0, clean.status) << clean.err;
  // One line out for every line in.
  ASSERT_EQ(std::count(input.begin(), input.end(), '\n'),
            std::count(clean.out.begin(), clean.out.end(), '\n'));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Run& r = runs[i + 1];
    SCOPED_TRACE(c.rules);
    if (c.expect == Expect::kNoChange) {
      if (c.rules.find("EINTR") != std::string::npos) {
        EXPECT_NE("", r.log) << "EINTR never struck";
      }
      EXPECT_EQ(0, r.status);
      EXPECT_EQ(clean.err, r.err);
      EXPECT_TRUE(r.out == clean.out)
          << "the output differs from byte "
          << std::mismatch(r.out.begin(), r.out.end(), clean.out.begin(), clean.out.end()).first -
                 r.out.begin();
      continue;
    }
    const auto at = StruckAt(r.log);
    ASSERT_TRUE(at.has_value()) << "the fault never struck";
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find(std::strerror(c.error))) << r.err;
    std::string_view want;
    if (c.expect == Expect::kReadError) {
      // Every line read whole before the failure, converted and written.
      EXPECT_NE(std::string::npos, r.err.find(source)) << r.err;
      const auto lines = static_cast<std::size_t>(
          std::count(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(*at), '\n'));
      want = FirstLines(clean.out, lines);
    } else {
      // Every byte up to the failure, and nothing after it.
      want = std::string_view(clean.out).substr(0, *at);
    }
    EXPECT_EQ(want.size(), r.out.size()) << "struck at byte " << *at;
    EXPECT_TRUE(r.out == want) << "the output is not the undisturbed run's first " << want.size()
                               << " bytes";
  }
}

// A rule of the reads of input `fd`: a pipe's reads, a file's preads.
std::string Read(Way way, int fd, const std::string& what, const std::string& when) {
  return (way == Way::kPipe ? "read:" : "pread:") + std::to_string(fd) + ":" + what + ":" + when;
}
// A read failing from byte `at` on.
std::string ReadFrom(Way way, int fd, std::size_t at) {
  return Read(way, fd, "EIO", (way == Way::kPipe ? "byte=" : "at=") + std::to_string(at));
}
std::string Write(const std::string& when) { return "write:1:" + when; }

// Offsets around the sizes that the tool reads in (blocks of 128 KiB for
// the threads, 1 MiB line by line), 600 KB into the text, and the very ends.
// A file is read up to the size it has at the start and no further, so that
// a fault past it changes nothing; the reads of a pipe go in order, so that
// a fault at the Nth read is as certain as one at a byte.
std::vector<Case> ReadErrors(Way way, int fd, std::size_t size) {
  std::vector<Case> cases;
  for (std::size_t at :
       {std::size_t{0}, std::size_t{1}, std::size_t{4097}, std::size_t{131071}, std::size_t{131072},
        std::size_t{131073}, std::size_t{600000}, std::size_t{1048575}, std::size_t{1048576},
        std::size_t{2000003}, size - 1}) {
    cases.push_back({ReadFrom(way, fd, at), Expect::kReadError, EIO});
  }
  if (way == Way::kFile) {
    cases.push_back({ReadFrom(way, fd, size), Expect::kNoChange});
    return cases;
  }
  cases.push_back({ReadFrom(way, fd, size), Expect::kReadError, EIO});
  for (int call : {1, 2, 5}) {
    cases.push_back(
        {Read(way, fd, "EIO", "call=" + std::to_string(call)), Expect::kReadError, EIO});
  }
  return cases;
}

std::vector<Case> WriteErrors(std::size_t output_size) {
  std::vector<Case> cases;
  for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{65537},
                         std::size_t{1000003}, output_size / 2, output_size - 1}) {
    cases.push_back({Write("ENOSPC:byte=" + std::to_string(at)), Expect::kWriteError, ENOSPC});
  }
  cases.push_back({Write("EIO:call=1"), Expect::kWriteError, EIO});
  cases.push_back({Write("EIO:call=3"), Expect::kWriteError, EIO});
  cases.push_back({Write("EPIPE:byte=300001"), Expect::kWriteError, EPIPE});
  return cases;
}

std::vector<Case> NoChange(Way way, int read_fd) {
  return {
      {Read(way, read_fd, "EINTR", "every=2"), Expect::kNoChange},
      {Read(way, read_fd, "EINTR", way == Way::kPipe ? "byte=600000" : "at=600000"),
       Expect::kNoChange},
      {Read(way, read_fd, "short", "max=4093"), Expect::kNoChange},
      {Read(way, read_fd, "short", "max=7"), Expect::kNoChange},
      {Write("EINTR:every=2"), Expect::kNoChange},
      {Write("EINTR:byte=65536"), Expect::kNoChange},
      {Write("short:max=61"), Expect::kNoChange},
      {Read(way, read_fd, "short", "max=509") + "," + Write("short:max=4099"), Expect::kNoChange},
  };
}

std::size_t CleanOutputSize(const std::vector<std::string>& args, const std::string& input) {
  return RunAll({args}, input, {""})[0].out.size();
}

// The one-line formats on input in bulk: converted by worker threads, from
// ranges of a file that each reads, or from one reader of a pipe.
TEST(FaultInjection, ThreadedConversionReadErrors) {
  const std::string input = RussianLines();
  for (const Way way : {Way::kFile, Way::kPipe}) {
    SCOPED_TRACE(way == Way::kFile ? "file" : "pipe");
    CheckFaults({"-q"}, input, "-", ReadErrors(way, 0, input.size()), way);
  }
}

TEST(FaultInjection, ThreadedConversionWriteErrorsAndRetries) {
  const std::string input = RussianLines();
  const std::vector<std::string> args = {"-q"};
  std::vector<Case> cases = WriteErrors(CleanOutputSize(args, input));
  for (Case& c : NoChange(Way::kFile, 0)) cases.push_back(c);
  CheckFaults(args, input, "-", cases);
  CheckFaults(args, input, "-", NoChange(Way::kPipe, 0), Way::kPipe);
}

// --decode takes lines whole.
TEST(FaultInjection, LineByLineDecoding) {
  const std::string text = RussianLines();
  const std::string codes = RunAll({{"-q", "-f", "hex"}}, text, {""})[0].out;
  ASSERT_GT(codes.size(), text.size());
  const std::vector<std::string> args = {"-d"};
  for (const Way way : {Way::kFile, Way::kPipe}) {
    SCOPED_TRACE(way == Way::kFile ? "file" : "pipe");
    std::vector<Case> cases = ReadErrors(way, 0, codes.size());
    if (way == Way::kFile) {
      for (Case& c : WriteErrors(CleanOutputSize(args, codes))) cases.push_back(c);
    }
    for (Case& c : NoChange(way, 0)) cases.push_back(c);
    CheckFaults(args, codes, "-", cases, way);
  }
}

// A file named with -i: the message names it.
TEST(FaultInjection, InputFile) {
  const std::string input = RussianLines();
  CheckFaults({"-q", "-i", "IN"}, input, "/in: ",
              {{ReadFrom(Way::kFile, 3, 600000), Expect::kReadError, EIO},
               {ReadFrom(Way::kFile, 3, 131072), Expect::kReadError, EIO},
               {Read(Way::kFile, 3, "EINTR", "every=3"), Expect::kNoChange}});
}

// -o writes a file beside the one it replaces, syncs and closes it, and
// only then renames it: a failure of any of these is an error, the file
// keeps what it held, and nothing is left beside it. The new file is the
// first descriptor the tool opens, 3.
TEST(FaultInjection, OutputFileReplacedOnlyWhenWholeOnTheDisk) {
  const std::string input = "Привет\nмир\n";
  const std::vector<std::string> args = {"-o", "OUT"};
  const std::vector<std::string> rules = {"", "write:3:ENOSPC:byte=4", "fsync:3:EIO:call=1",
                                          "close:3:EIO:call=1", "write:3:EINTR:call=1"};
  const auto runs = RunAll(std::vector(rules.size(), args), input, rules);
  const std::string want = RunAll({{}}, input, {""})[0].out;
  ASSERT_EQ(0, runs[0].status) << runs[0].err;
  EXPECT_EQ(want, runs[0].file);
  for (std::size_t i = 1; i < rules.size(); ++i) {
    SCOPED_TRACE(rules[i]);
    const auto& r = runs[i];
    EXPECT_NE("", r.log) << "the fault never struck";
    EXPECT_TRUE(r.left.empty()) << r.left.front();
    if (rules[i].find("EINTR") != std::string::npos) {
      EXPECT_EQ(0, r.status) << r.err;
      EXPECT_EQ(want, r.file);
      continue;
    }
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(kOldFile, r.file);
    const int error = rules[i].find("ENOSPC") != std::string::npos ? ENOSPC : EIO;
    EXPECT_NE(std::string::npos, r.err.find(std::strerror(error))) << r.err;
  }
}

// Standard descriptors closed before the start (a shell's 2>&-, <&-): the
// -o file must not take one of their numbers, or it would get the
// warnings meant for stderr, or be read as the input. A closed stdin
// is the read error it is without -o, and the file stays as it was.
TEST(FaultInjection, DescriptorsClosedAtStart) {
  const std::string text = "Температура 25°C";  // the degree sign draws a warning
  const std::string codes = RunAll({{"-f", "hex", text}}, "", {""})[0].out;
  ASSERT_NE("", codes);
  struct Closed {
    std::string rules;
    std::vector<std::string> args;
    int status;
    std::string file;  // what the -o file holds after the run
    std::string err;   // in what stderr gets, when it is open
  };
  const std::string bad_fd = std::strerror(EBADF);
  const Closed cases[] = {
      {"closed:2", {"-f", "hex", "-o", "OUT", text}, 0, codes, ""},
      {"closed:1", {"-f", "hex", "-o", "OUT", text}, 0, codes, "U+00B0"},
      {"closed:1,closed:2", {"-f", "hex", "-o", "OUT", text}, 0, codes, ""},
      {"closed:0", {"-f", "hex", "-o", "OUT"}, 1, std::string(kOldFile), "-: " + bad_fd},
      {"closed:0,closed:2", {"-f", "hex", "-o", "OUT"}, 1, std::string(kOldFile), ""},
      // Without -o, the same faults as before: the codes to a closed
      // stdout are a write error.
      {"closed:1", {"-f", "hex", text}, 1, std::string(kOldFile), "write error: " + bad_fd},
  };
  std::vector<std::vector<std::string>> args;
  std::vector<std::string> rules;
  for (const Closed& c : cases) {
    args.push_back(c.args);
    rules.push_back(c.rules);
  }
  const std::vector<tavrelcod::Run> runs = RunAll(args, "Привет\n", rules);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Closed& c = cases[i];
    const tavrelcod::Run& r = runs[i];
    SCOPED_TRACE(c.rules + " " + c.args[2]);
    EXPECT_EQ(c.status, r.status) << r.err;
    EXPECT_EQ(c.file, r.file);
    EXPECT_TRUE(r.left.empty()) << r.left.front();
    if (c.rules.find("closed:2") != std::string::npos) {
      EXPECT_EQ("", r.err);
    } else {
      EXPECT_NE(std::string::npos, r.err.find(c.err)) << r.err;
    }
    if (c.rules.find("closed:1") != std::string::npos) {
      EXPECT_EQ("", r.out);
    }
  }
}

}  // namespace
}  // namespace tavrelcod
