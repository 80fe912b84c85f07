// The terminal picture against small pictures stored beside this test, drawn
// once and checked by eye: braille glyphs in the frame, the marks and the
// notes, characters past the edge, a second screen, and the colours (with
// ESC written as \e in the stored files).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"

namespace tavrelcod {
namespace {

std::string Stored(const std::string& name) {
  std::ifstream in(std::filesystem::path(TAVRELCOD_TESTS_DIR) / "pictures" / name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Readable(std::string text) {
  for (std::size_t at = 0; (at = text.find('\x1b', at)) != std::string::npos;) {
    text.replace(at, 1, "\\e");
  }
  return text;
}

TEST(ScreenPictureText, MatchesTheStoredPictures) {
  struct Case {
    const char* file;
    const CharacterGenerator& generator;
    ModuleSize size;
    const Backlight* colors;
    TerminalColors mode;
    std::vector<std::u32string> lines;
  };
  const std::vector<std::u32string> kLines = {U"Ёж 25°C", U"Привет, мир", U"中"};
  const Case cases[] = {
      {"preview_8x2.txt", CyrillicGenerator(), {8, 2}, nullptr, TerminalColors::kNone, kLines},
      {"preview_8x2_truecolor.txt",
       CyrillicGenerator(),
       {8, 2},
       nullptr,
       TerminalColors::kTrueColor,
       kLines},
      {"preview_8x1_256.txt",
       A02Generator(),
       {8, 1},
       FindBacklight("blue-white"),
       TerminalColors::k256,
       {U"Где ёж?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> lines;
    for (const std::u32string& line : c.lines) lines.push_back(ToUtf8(line));
    const ScreenLayout layout = LayOutText(c.generator, {true, false}, c.size, lines);
    const std::string picture =
        Readable(ScreenPictureText(c.generator, layout.screens, {c.size, c.colors}, c.mode));
    const std::string stored = Stored(c.file);
    EXPECT_EQ(stored, picture);
    if (stored != picture) {
      // For a look, and to store anew once checked.
      std::ofstream(std::string(c.file) + ".actual", std::ios::binary) << picture;
      ADD_FAILURE() << "the picture drawn is in " << std::filesystem::current_path() / c.file
                    << ".actual";
    }
  }
}

// Without colours the picture holds no escape at all, and every line of a
// frame is as wide as the others.
TEST(ScreenPictureText, WithoutColoursOnlyTextOfEvenWidth) {
  for (const ModuleSize size : ModuleSizes()) {
    SCOPED_TRACE(ModuleSizeName(size));
    const std::vector<std::string> lines(static_cast<std::size_t>(size.rows + 1), "Ёж 25°C 中 ь");
    const ScreenLayout layout = LayOutText(CyrillicGenerator(), {}, size, lines);
    const std::string picture = ScreenPictureText(CyrillicGenerator(), layout.screens, {size});
    EXPECT_EQ(std::string::npos, picture.find('\x1b'));
    std::istringstream in(picture);
    std::string line;
    std::size_t frames = 0;
    while (std::getline(in, line)) {
      if (!line.starts_with("│") && !line.starts_with("┌") && !line.starts_with("└")) continue;
      ++frames;
      // The frame ends at its right side; past it stand the characters past
      // the edge.
      const char* right = line.starts_with("│") ? "│" : line.starts_with("┌") ? "┐" : "┘";
      const std::size_t end = line.find(right, 1);
      ASSERT_NE(std::string::npos, end) << line;
      std::size_t width = 0;
      for (const char b : line.substr(0, end + std::string_view(right).size())) {
        width += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
      }
      EXPECT_EQ(static_cast<std::size_t>(3 * size.columns + 4), width) << line;
    }
    EXPECT_EQ(2u * static_cast<std::size_t>(3 * size.rows + 2), frames);
  }
}

}  // namespace
}  // namespace tavrelcod
