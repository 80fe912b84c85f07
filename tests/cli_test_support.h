// Helpers for the tests of tavrelcod-cli: a temporary directory, running a
// program with given input, and building a C program with the system's C
// compiler to check generated C code against the codes it must hold. They
// work on POSIX systems and on Windows (under wine), where words and file
// names go through their UTF-16 forms.

#ifndef TAVRELCOD_TESTS_CLI_TEST_SUPPORT_H_
#define TAVRELCOD_TESTS_CLI_TEST_SUPPORT_H_

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/display_code.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/screen_plan.h"

namespace tavrelcod::testing {

/// Display codes from their values, for tables of cases.
inline std::vector<DisplayCode> Codes(std::initializer_list<unsigned> values) {
  std::vector<DisplayCode> codes;
  for (unsigned v : values) codes.push_back(DisplayCode{static_cast<std::uint8_t>(v)});
  return codes;
}

/// A directory of its own under the system's temporary directory, removed
/// with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ =
          std::filesystem::temp_directory_path() / ("tavrelcod-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(path_, error)) {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        return;
      }
    }
    std::abort();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RunResult {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

/// Runs `program` with `args`, `input` on its standard input. Standard
/// output goes to `out_path` when it is given (such as /dev/full), or is
/// captured. With `closed_pipe`, standard output is a pipe that nobody reads.
/// `env` holds NAME=VALUE settings added to the program's environment.
/// `unprivileged`: run by root, the program runs as nobody, so that the
/// permissions of files bind it (on Windows, where nobody is root, it does
/// nothing).
#ifdef _WIN32
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& input, const std::string& out_path = "",
                            bool closed_pipe = false, const std::vector<std::string>& env = {},
                            bool /*unprivileged*/ = false) {
  // UTF-8, and the three bytes that UTF-8 would give a lone surrogate (ED
  // A0 80 for U+D800), with which a test passes one: decoded here, by hand,
  // as the system's conversion would not.
  const auto widen = [](const std::string& text) {
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t c = n == 1 ? lead : lead & (0x7F >> n);
      for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
        c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      }
      i += n;
      if (c >= 0x10000) {
        wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        wide += static_cast<wchar_t>(c);
      }
    }
    return wide;
  };
  // Quoted so that CommandLineToArgvW gives the word back as it is.
  const auto quote = [](const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
  };
  TempDir dir;
  const std::string in_file = dir.Write("stdin", input);
  const std::string out_file = out_path.empty() ? (dir.path() / "stdout").string() : out_path;
  const std::string err_file = (dir.path() / "stderr").string();
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto open = [&](const std::string& file, DWORD access, DWORD disposition) {
    return ::CreateFileW(widen(file).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &inherited, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = open(in_file, GENERIC_READ, OPEN_EXISTING);
  HANDLE out = INVALID_HANDLE_VALUE;
  HANDLE pipe_read = INVALID_HANDLE_VALUE;
  if (closed_pipe) {
    if (!::CreatePipe(&pipe_read, &out, &inherited, 0)) std::abort();
  } else {
    out = open(out_file, GENERIC_WRITE, CREATE_ALWAYS);
  }
  HANDLE err = open(err_file, GENERIC_WRITE, CREATE_ALWAYS);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    std::abort();
  }
  if (closed_pipe) ::CloseHandle(pipe_read);  // nobody will read: every write fails

  std::wstring command_line = quote(widen(program));
  for (const std::string& a : args) command_line += L" " + quote(widen(a));
  // The environment: this one's, and `env`, each NAME=VALUE ended by NUL.
  std::wstring environment;
  if (wchar_t* own = ::GetEnvironmentStringsW()) {
    for (const wchar_t* p = own; *p != L'\0'; p += std::wcslen(p) + 1)
      environment.append(p, std::wcslen(p) + 1);
    ::FreeEnvironmentStringsW(own);
  }
  for (const std::string& setting : env) environment += widen(setting) + L'\0';
  environment += L'\0';

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  RunResult result;
  if (::CreateProcessW(widen(program).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr,
                       &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) result.status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  if (out_path.empty() && !closed_pipe) result.out = ReadFile(out_file);
  result.err = ReadFile(err_file);
  return result;
}
#else
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& input, const std::string& out_path = "",
                            bool closed_pipe = false, const std::vector<std::string>& env = {},
                            bool unprivileged = false) {
  TempDir dir;
  const std::string in_file = dir.Write("stdin", input);
  const std::string out_file = out_path.empty() ? (dir.path() / "stdout").string() : out_path;
  const std::string err_file = (dir.path() / "stderr").string();
  int pipe_fds[2] = {-1, -1};
  if (closed_pipe) {
    if (::pipe(pipe_fds) != 0) std::abort();
    // Nobody reads, from the start: were the read end closed only after
    // fork, a quick program could fill the pipe before, and succeed.
    ::close(pipe_fds[0]);
  }

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(in_file.c_str(), O_RDONLY);
    const int out =
        closed_pipe ? pipe_fds[1] : ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (closed_pipe) ::close(pipe_fds[1]);
    constexpr uid_t kNobody = 65534;
    if (unprivileged && ::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    for (const std::string& setting : env) ::putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (closed_pipe) ::close(pipe_fds[1]);  // every write of the program fails with EPIPE
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  RunResult result;
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (out_path.empty() && !closed_pipe) result.out = ReadFile(out_file);
  result.err = ReadFile(err_file);
  return result;
}
#endif

/// A C name made of a letter and a number: s12.
inline std::string Name(char letter, std::size_t number) {
  std::string name(1, letter);
  name += std::to_string(number);
  return name;
}

/// One piece of generated C and the bytes it must hold.
struct CCheck {
  std::string declaration;  // e.g. `static const char v[] = "\xA8p";` naming `name`
  std::string name;
  bool string_literal;  // sizeof counts a terminating NUL to leave out
  std::vector<std::uint8_t> want;
};

/// A screen of c-header input, `[name]` and its lines as strings sN (N
/// counted on from `n`), appended to `input`; and the checks that the
/// header holds `plan`'s codes for each line and its CGRAM for the screen.
inline void AppendPlannedScreen(const std::string& name, const std::vector<std::u32string>& lines,
                                const PlannedScreen& plan, std::size_t& n, std::string& input,
                                std::vector<CCheck>& checks) {
  input += "[" + name + "]\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string string = Name('s', n++);
    input += string + " = " + ToUtf8(lines[i]) + "\n";
    std::vector<std::uint8_t> want;
    for (DisplayCode c : plan.lines[i]) want.push_back(c.value());
    checks.push_back({"", string, true, want});
  }
  std::vector<std::uint8_t> glyphs;
  for (const Glyph& g : plan.cgram) glyphs.insert(glyphs.end(), g.begin(), g.end());
  checks.push_back({"", name + "_CGRAM", false, glyphs});
}

/// Compiles all checks into one C program (trigraphs on, warnings as
/// errors) and runs it. Returns "" when every object holds exactly its
/// bytes, otherwise the compiler's or the program's complaint.
inline std::string CompileAndCheck(const std::string& compiler, const std::vector<CCheck>& checks,
                                   const std::string& prelude = "") {
  TempDir dir;
  std::ostringstream c;
  c << "#include <stdio.h>\n#include <string.h>\n" << prelude << "\n";
  for (std::size_t i = 0; i < checks.size(); ++i) {
    c << checks[i].declaration << "\n";
    c << "static const unsigned char want_" << i << "[] = {0";
    for (std::uint8_t b : checks[i].want) c << ", " << unsigned{b};
    c << "};\n";
  }
  c << "struct check { const void* got; size_t got_size; const unsigned char* want; size_t "
       "want_size; };\n";
  c << "static const struct check checks[] = {\n";
  for (std::size_t i = 0; i < checks.size(); ++i) {
    c << "  {" << checks[i].name << ", sizeof " << checks[i].name
      << (checks[i].string_literal ? " - 1" : "") << ", want_" << i << " + 1, "
      << checks[i].want.size() << "},\n";
  }
  c << "};\n"
       "int main(void) {\n"
       "  int bad = 0;\n"
       "  for (size_t i = 0; i < sizeof checks / sizeof checks[0]; ++i) {\n"
       "    const struct check* k = &checks[i];\n"
       "    if (k->got_size != k->want_size || memcmp(k->got, k->want, k->want_size) != 0) {\n"
       "      printf(\"check %u holds other bytes\\n\", (unsigned)i);\n"
       "      bad = 1;\n"
       "    }\n"
       "  }\n"
       "  return bad;\n"
       "}\n";
  const std::string source = dir.Write("check.c", c.str());
  const std::string binary = (dir.path() / "check").string();
  const std::string log = (dir.path() / "log").string();
  const std::string compile = compiler +
                              " -std=c11 -trigraphs -Wall -Wextra -Werror -pedantic-errors -o '" +
                              binary + "' '" + source + "' >'" + log + "' 2>&1";
  if (std::system(compile.c_str()) != 0) return "compiler: " + ReadFile(log).substr(0, 4000);
  if (std::system(("'" + binary + "' >'" + log + "' 2>&1").c_str()) != 0) {
    return "run: " + ReadFile(log).substr(0, 4000);
  }
  return "";
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_CLI_TEST_SUPPORT_H_
