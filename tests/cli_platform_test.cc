// The tool's porting layer, the same cases on Linux and on Windows (under
// wine): file names in Cyrillic, replacing a file in one step, a failed
// run that leaves it as it was, files that cannot be written.

#include "cli/platform.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>
#else
#include <sched.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "cli_test_support.h"

namespace tavrelcod::cli {
namespace {

namespace fs = std::filesystem;

// Paths in UTF-8, which is what the tool hands to the layer.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[5];  // small, so that a file takes several reads
  for (;;) {
    const long n = platform::Read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      EXPECT_EQ(n, 0) << std::strerror(errno);
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, const std::string& text) {
  return platform::Write(fd, text.data(), text.size()) == static_cast<long>(text.size());
}

// What a folder holds besides `kept`: a stray temporary file, say.
std::size_t EntriesBeside(const fs::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(PlatformTest, FolderOf) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"out.h", ""},
      {"dir/out.h", "dir/"},
      {"/a/b/", "/a/b/"},
      {"/", "/"},
#ifdef _WIN32
      {"C:\\Папка\\out.h", "C:\\Папка\\"},
      {"C:out.h", "C:"},
      {"dir\\sub/out.h", "dir\\sub/"},
#else
      {"dir\\out.h", ""},  // a backslash is part of a name
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
}

TEST(PlatformTest, ReadsFilesByTheirUtf8Names) {
  const testing::TempDir dir;
  for (const std::string name : {"plain.txt", "Привет мир.txt", "ёж-😀.txt"}) {
    const fs::path file = dir.path() / PathOf(name);
    const std::string content = std::string("Строка\r\n\x1A") + name + "\n";
    fs::remove(file);
    { std::ofstream(file, std::ios::binary) << content; }
    EXPECT_TRUE(platform::IsRegularFile(Utf8(file))) << name;
    const int fd = platform::OpenForReading(Utf8(file));
    ASSERT_GE(fd, 0) << name << ": " << std::strerror(errno);
    // Bytes as they are: the CR LF and the Ctrl-Z included.
    EXPECT_EQ(ReadAll(fd), content);
    EXPECT_EQ(platform::Close(fd), 0);
  }
  EXPECT_FALSE(platform::IsRegularFile(Utf8(dir.path())));
  EXPECT_FALSE(platform::IsRegularFile(Utf8(dir.path() / "missing")));

  struct Refusal {
    fs::path path;
    int error;
  };
  for (const Refusal& r : {Refusal{dir.path() / "missing", ENOENT}, Refusal{dir.path(), EISDIR}}) {
    errno = 0;
    const int fd = platform::OpenForReading(Utf8(r.path));
    if (fd >= 0) {
      // A folder opens on Linux; it is reading it that fails.
      char byte;
      EXPECT_EQ(platform::Read(fd, &byte, 1), -1);
      platform::Close(fd);
    }
    EXPECT_EQ(errno, r.error) << r.path << ": " << std::strerror(errno);
  }
}

TEST(PlatformTest, OutputFileTakesTheOldOnesPlaceOnlyWhenCommitted) {
  const testing::TempDir dir;
  const fs::path file = dir.path() / PathOf("вывод.h");
  { std::ofstream(file, std::ios::binary) << "old\n"; }
  std::string error;
  {
    // A run that fails: the file stays as it was, and nothing is left beside it.
    platform::OutputFile out;
    ASSERT_TRUE(out.Open(Utf8(file), error)) << error;
    EXPECT_TRUE(WriteAll(out.fd(), "half"));
    EXPECT_EQ(EntriesBeside(dir.path()), 2u);  // the file and its temporary one
  }
  EXPECT_EQ(testing::ReadFile(file), "old\n");
  EXPECT_EQ(EntriesBeside(dir.path()), 1u);

  for (const std::string& content : {std::string("new\r\n\x1A"
                                                 "codes\n"),
                                     std::string()}) {
    const std::string before = testing::ReadFile(file);
    platform::OutputFile out;
    ASSERT_TRUE(out.Open(Utf8(file), error)) << error;
    EXPECT_TRUE(WriteAll(out.fd(), content));
    EXPECT_EQ(testing::ReadFile(file), before);  // the old one until the new one is done
    ASSERT_TRUE(out.Commit(error)) << error;
    EXPECT_EQ(testing::ReadFile(file), content);
    EXPECT_EQ(EntriesBeside(dir.path()), 1u);
  }

  // A new file, in a folder named in Cyrillic.
  const fs::path folder = dir.path() / PathOf("Папка");
  fs::create_directory(folder);
  platform::OutputFile fresh;
  ASSERT_TRUE(fresh.Open(Utf8(folder / PathOf("новый.h")), error)) << error;
  EXPECT_TRUE(WriteAll(fresh.fd(), "0xA8,\n"));
  ASSERT_TRUE(fresh.Commit(error)) << error;
  EXPECT_EQ(testing::ReadFile(folder / PathOf("новый.h")), "0xA8,\n");
}

TEST(PlatformTest, OutputFileRefusals) {
  const testing::TempDir dir;
  struct Case {
    std::string path;
    std::string error;
  };
  const std::string missing = Utf8(dir.path() / "нет" / "out.h");
  const std::string folder = Utf8(dir.path());
  const Case cases[] = {
      {missing, missing + ": cannot create a file beside it: " + std::strerror(ENOENT)},
      {folder, folder + ": " + std::strerror(EISDIR)},
  };
  for (const Case& c : cases) {
    platform::OutputFile out;
    std::string error;
    EXPECT_FALSE(out.Open(c.path, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(PlatformTest, OutputFileWritesADeviceAsItIs) {
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  platform::OutputFile out;
  std::string error;
  ASSERT_TRUE(out.Open(device, error)) << error;
  EXPECT_TRUE(WriteAll(out.fd(), "codes\n"));
  EXPECT_TRUE(out.Commit(error)) << error;
  EXPECT_FALSE(fs::is_regular_file(device));  // not replaced by a file
}

// The names that Windows gives to its devices, in any case, with or
// without an extension; the same function on every system, which the tool
// asks only on Windows.
TEST(PlatformTest, ReservedDeviceName) {
  struct Case {
    const char* path;
    const char* device;
  };
  const Case cases[] = {
      {"aux.txt", "AUX"},
      {"NUL.txt", "NUL"},
      {"nul.tar.gz", "NUL"},
      {"Con", "CON"},
      {"prn", "PRN"},
      {"COM1", "COM1"},
      {"com9.log", "COM9"},
      {"LPT1", "LPT1"},
      {"lpt5.h", "LPT5"},
      {"CON ", "CON"},
      {"con .txt", "CON"},
      {"aux.", "AUX"},
      {"dir/aux.txt", "AUX"},
      {"C:\\out\\Com2.h", "COM2"},
      {"C:nul", "NUL"},
      {"folder/NUL", "NUL"},
      // Not a device's: a bare NUL is asked for by name.
      {"NUL", ""},
      {"nul", ""},
      {"\\\\.\\COM1", ""},
      {"//./NUL", ""},
      {"COM0", ""},
      {"COM10", ""},
      {"LPT", ""},
      {"auxiliary.txt", ""},
      {"x.aux", ""},
      {"con/file.txt", ""},
      {"_con", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ReservedDeviceName(c.path), c.device) << c.path;
  }
}

TEST(PlatformTest, ProcessorCount) {
  const std::size_t n = platform::ProcessorCount();
  EXPECT_GE(n, 1u);
  EXPECT_LE(n, std::max<std::size_t>(std::thread::hardware_concurrency(), 1));
}

// Limits this process to its first allowed processor, and back, by the
// system's own call (taskset does the same from outside).
class OneProcessor {
 public:
  OneProcessor() {
#ifdef _WIN32
    DWORD_PTR system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &saved_, &system) || saved_ == 0) return;
    limited_ = ::SetProcessAffinityMask(::GetCurrentProcess(), saved_ & (~saved_ + 1)) != 0;
#else
    if (::sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    limited_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
#endif
  }
  ~OneProcessor() {
    if (!limited_) return;
#ifdef _WIN32
    ::SetProcessAffinityMask(::GetCurrentProcess(), saved_);
#else
    ::sched_setaffinity(0, sizeof saved_, &saved_);
#endif
  }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;
  bool limited() const { return limited_; }

 private:
#ifdef _WIN32
  DWORD_PTR saved_ = 0;
#else
  cpu_set_t saved_{};
#endif
  bool limited_ = false;
};

// The default thread count follows what the process may run on, not what
// the machine has.
TEST(PlatformTest, ProcessorCountFollowsTheAffinity) {
  const OneProcessor one;
  if (!one.limited()) GTEST_SKIP() << "the system did not limit the process to one processor";
  EXPECT_EQ(platform::ProcessorCount(), 1u);
}

#ifdef _WIN32
TEST(PlatformTest, Utf16RoundTrip) {
  struct Case {
    std::string utf8;
    std::wstring utf16;
  };
  const Case cases[] = {
      {"", L""},
      {"Привет, мир! 25°C", L"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! 25\u00B0C"},
      {"ё😀", L"\u0451\xD83D\xDE00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Widen(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(platform::Narrow(c.utf16), c.utf8) << c.utf8;
  }
  // What is not UTF-8 comes out as U+FFFD.
  EXPECT_EQ(platform::Widen("a\xFF"
                            "b"),
            L"a\uFFFDb");
  // A lone surrogate is the three bytes UTF-8 would give its value, which
  // are no UTF-8, and back; a pair written so apart is a pair again.
  const Case lone[] = {
      {"a\xED\xA0\x80"
       "b",
       std::wstring(L"a\xD800"
                    L"b")},
      {"\xED\xBF\xBF", std::wstring(1, L'\xDFFF')},
      {"\xED\xB0\x80\xED\xAF\xBF"
       "\xF0\x9F\x98\x80",
       std::wstring(L"\xDC00\xDBFF\xD83D\xDE00")},
      {"\xD0\x96\xED\xA0\xBD", std::wstring(L"\u0416\xD83D")},
  };
  for (const Case& c : lone) {
    EXPECT_EQ(platform::Narrow(c.utf16), c.utf8);
    EXPECT_EQ(platform::Widen(c.utf8), c.utf16);
  }
}
#endif

}  // namespace
}  // namespace tavrelcod::cli
