// The built tool as another program starts it, on Linux and on Windows
// (under wine, through CreateProcessW): words that need quoting on a
// Windows command line, a closed pipe, input in bytes that a text mode
// would change, the environment, and the files that -o is pointed at.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/line_conversion.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

// The line of -f hex for `text`, from the library's codes.
std::string Hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const DisplayCode code : ConvertLine(text).codes) {
    const unsigned c = code.value();
    if (!hex.empty()) hex += ' ';
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex + "\n";
}

TEST(ToolProcess, WordsArriveWhole) {
  const std::string words[] = {
      "two words",
      "a \"quoted\" word",
      "back\\slash",
      "trailing\\",
      "\\\"",
      "\t",
      "",
      // Cyrillic, which an ANSI code page would turn into '?'.
      "Жёлтый",
      "съешь \"ещё\"",
  };
  for (const std::string& word : words) {
    const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "hex", word}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Hex(word)) << "[" << word << "]";
  }
}

TEST(ToolProcess, InputAndOutputAreBytes) {
  // CR LF ends a line and goes; a Ctrl-Z byte is a character like others;
  // raw output keeps its LF alone.
  const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "raw"},
                                                     "ab\r\n\x1A"
                                                     "c\n\nd");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ab\n\x1A"
            "c\n\nd\n");
  // The same, cut into pieces of 16 bytes that the environment asks for.
  const std::string line(100, 'x');
  const testing::RunResult pieces = testing::RunProgram(
      TAVRELCOD_CLI_PATH, {"-f", "raw"}, line + "\r\n", "", false, {"TAVRELCOD_BLOCK_SIZE=16"});
  EXPECT_EQ(pieces.out, line + "\n");
}

TEST(ToolProcess, AClosedPipeIsAWriteError) {
  for (const Args& args : {Args{"Привет"}, Args{"-f", "raw", "Привет"}, Args{"--help"}}) {
    const testing::RunResult pipe = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "", "", true);
    EXPECT_EQ(pipe.status, 1) << args[0];
    EXPECT_EQ(pipe.err, "tavrelcod-cli: error: write error: Broken pipe\n") << args[0];
  }
}

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// What -o does with what its name already is: a file is replaced, one the
// user may not write is refused as the shell refuses it, a link is
// followed (to a file that need not exist yet) and stays, and a name as
// long as a name may be is written though its temporary file's would be
// longer. The tool runs without root's rights, which would write anything.
TEST(ToolProcess, OutputTargets) {
  namespace fs = std::filesystem;
  enum class Target { kFile, kReadOnly, kLinkToFile, kDanglingLink, kLinkIntoMissingFolder, kNew };
  struct Case {
    const char* what;
    Target target;
    std::string name;     // the word after -o
    std::string written;  // the file that holds the codes after the run, "" for none
    std::string error;    // what follows "NAME: " in the message, "" for none
  };
  const std::string codes = Hex("Привет");
  const std::string long_name(255, 'a');
  std::string long_cyrillic;
  for (int i = 0; i < 127; ++i) long_cyrillic += "я";  // 254 bytes
  const Case cases[] = {
      {"a file", Target::kFile, "out.txt", "out.txt", ""},
      {"a read-only file", Target::kReadOnly, "out.txt", "", std::strerror(EACCES)},
      {"a link to a file", Target::kLinkToFile, "link", "file.txt", ""},
      {"a dangling link", Target::kDanglingLink, "link", "made.txt", ""},
      {"a link into a missing folder", Target::kLinkIntoMissingFolder, "link", "",
       std::string("cannot create a file beside it: ") + std::strerror(ENOENT)},
      {"a name of 255 bytes", Target::kNew, long_name, long_name, ""},
      {"a name of 254 bytes in Cyrillic", Target::kNew, long_cyrillic, long_cyrillic, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool link = c.target == Target::kLinkToFile || c.target == Target::kDanglingLink ||
                      c.target == Target::kLinkIntoMissingFolder;
    if (kWindows && link) continue;  // links need rights that a Windows user seldom has
    const testing::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // for nobody too
    const fs::path name = dir.path() / fs::path(std::u8string(c.name.begin(), c.name.end()));
    switch (c.target) {
      case Target::kFile:
      case Target::kReadOnly:
        dir.Write("out.txt", "old\n");
        fs::permissions(dir.path() / "out.txt",
                        c.target == Target::kReadOnly
                            ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                            : fs::perms::all);
        break;
      case Target::kLinkToFile:
        dir.Write("file.txt", "old\n");
        fs::permissions(dir.path() / "file.txt", fs::perms::all);
        fs::create_symlink("file.txt", name);
        break;
      case Target::kDanglingLink:
        fs::create_symlink("made.txt", name);
        break;
      case Target::kLinkIntoMissingFolder:
        fs::create_symlink("missing/made.txt", name);
        break;
      case Target::kNew:
        break;
    }
    const std::string name_text = name.string();
    const testing::RunResult run = testing::RunProgram(
        TAVRELCOD_CLI_PATH, {"-f", "hex", "-o", name_text, "Привет"}, "", "", false, {}, true);
    if (c.error.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "tavrelcod-cli: error: " + name_text + ": " + c.error + "\n");
    }
    if (!c.written.empty()) {
      const fs::path written =
          dir.path() / fs::path(std::u8string(c.written.begin(), c.written.end()));
      EXPECT_EQ(testing::ReadFile(written), codes);
    } else if (c.target == Target::kReadOnly) {
      EXPECT_EQ(testing::ReadFile(name), "old\n");
    }
    if (link) {
      EXPECT_TRUE(fs::is_symlink(name)) << "the link was replaced";
    }
    // Nothing left beside the file: the link or the file, and what it names.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    const bool two = c.target == Target::kLinkToFile || c.target == Target::kDanglingLink;
    EXPECT_EQ(entries, two ? 2u : 1u);
  }
}

// A word of the command line that is no text: on Windows a lone surrogate
// of UTF-16, on Linux the bytes that UTF-8 would give it (ED A0 80 for
// U+D800), which the test passes on both. As text it is invalid UTF-8, the
// same error on both; as a file's name it names that very file.
TEST(ToolProcess, WordsThatAreNoText) {
  struct Case {
    const char* what;
    Args args;
    std::string out;
    std::string err;
    int status;
  };
  const std::string high = "\xED\xA0\x80";  // U+D800
  const std::string low = "\xED\xBF\xBF";   // U+DFFF
  const Case cases[] = {
      {"a lone high surrogate",
       {"-f", "hex", "a" + high + "b"},
       "61\n",
       "tavrelcod-cli: arg 1:1:2: error: invalid UTF-8 (byte 0xED)\n",
       1},
      {"a lone low surrogate first",
       {"-f", "hex", low + "b"},
       "\n",
       "tavrelcod-cli: arg 1:1:1: error: invalid UTF-8 (byte 0xED)\n",
       1},
      {"a low before a high, no pair",
       {"-f", "hex", "ok", low + high},
       "6F 6B\n\n",
       "tavrelcod-cli: arg 2:1:1: error: invalid UTF-8 (byte 0xED)\n",
       1},
      {"a generator file's name",
       {"--display", "no" + high + ".txt", "x"},
       "",
       "tavrelcod-cli: error: no" + high + ".txt: " + std::strerror(ENOENT) + "\n",
       1},
      // A pair is a character, as ever.
      {"a pair",
       {"-f", "hex", "\xF0\x9F\x98\x80"},
       "3F\n",
       "tavrelcod-cli: arg 1:1:1: warning: '\xF0\x9F\x98\x80' (U+1F600) is not in Windows-1251; 3F "
       "('?') stands for it\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, c.args, "");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // -o writes the file of that very name, and no other.
  namespace fs = std::filesystem;
  const testing::TempDir dir;
#ifdef _WIN32
  const fs::path name = dir.path() / std::wstring(L"out\xD800.txt");
#else
  const fs::path name = dir.path() / ("out" + high + ".txt");
#endif
  const std::string word = dir.path().string() + "/out" + high + ".txt";
  const testing::RunResult run =
      testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "hex", "-o", word, "Ж"}, "");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  // Wine keeps a name in UTF-8 on the Linux side, which has no form for a
  // lone surrogate: it makes no such file, and the tool says so. Windows
  // itself and Linux make it.
  if (run.status == 0 || !kWindows) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::ReadFile(name), Hex("Ж"));
    EXPECT_EQ(entries, 1u);
  } else {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tavrelcod-cli: error: " + word + ": ", 0), 0u) << run.err;
    EXPECT_EQ(entries, 0u) << "a file of another name";
  }
}

// Windows gives a name of a device, whatever its case and extension, to
// the device: -o and -i refuse it there and say which device it is. On
// Linux each is a file like any other.
TEST(ToolProcess, DeviceNamesOfWindows) {
  namespace fs = std::filesystem;
  struct Case {
    const char* option;
    std::string name;
    std::string device;  // what Windows takes it for
  };
  const Case cases[] = {
      {"-o", "aux.txt", "AUX"},   {"-o", "NUL.txt", "NUL"}, {"-o", "COM1", "COM1"},
      {"-o", "lpt9.log", "LPT9"}, {"-o", "con", "CON"},     {"-o", "Prn.tar.gz", "PRN"},
      {"-o", "CoM5 .h", "COM5"},  {"-i", "aux.txt", "AUX"}, {"-i", "com3.txt", "COM3"},
      {"-i", "Con", "CON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.name);
    const testing::TempDir dir;
    const std::string path = (dir.path() / c.name).string();
    if (!kWindows && std::string(c.option) == "-i") dir.Write(c.name, "Ж\n");
    const Args args = std::string(c.option) == "-o" ? Args{"-f", "hex", "-o", path, "Ж"}
                                                    : Args{"-f", "hex", "-i", path};
    const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "");
    if (kWindows) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "tavrelcod-cli: error: " + path + ": the name of the device " + c.device +
                             " on Windows, with or without an extension: not a file\n");
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(std::string(c.option) == "-o" ? testing::ReadFile(path) : run.out, Hex("Ж"));
    }
  }
  // A bare NUL is asked for by name, as /dev/null is on Linux: the codes go
  // nowhere there, and into a file of that name here.
  const testing::TempDir dir;
  const std::string nul = kWindows ? "NUL" : (dir.path() / "NUL").string();
  const testing::RunResult run =
      testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "hex", "-o", nul, "Ж"}, "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace tavrelcod
