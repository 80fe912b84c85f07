// The build's program that turns the generator files into tables: a mistake
// in a file stops it with the file, line and column, and writes nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Gives the bytes as they are, with no translation of line ends; a file that cannot be opened
// reads as an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// program is started.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(GeneratorTables, AWrongRowFailsWithItsFileAndLine) {
  const std::filesystem::path dir = TAVRELCOD_TEST_DIR;
  std::filesystem::create_directories(dir);
  const std::filesystem::path part = dir / "part.txt";
  const std::filesystem::path generator = dir / "generator.txt";
  const std::filesystem::path custom = dir / "custom.txt";
  const std::filesystem::path out = dir / "tables.cc";
  const std::filesystem::path log = dir / "log.txt";
  const std::string rows = "#####\n#...#\n#...#\n#...#\n#...#\n#...#\n#####\n.....\n";
  Write(part, "name part\ncode 41 A\n" + rows);
  Write(custom, "custom Б\n" + rows);
  // Removes the last output first, so that finding or missing the file afterwards speaks of this
  // run alone; the log is overwritten by each run.
  const auto run = [&] {
    std::filesystem::remove(out);
    const std::string command = std::string("'") + TAVRELCOD_GENERATOR_TABLES + "' '" +
                                out.string() + "' --part '" + part.string() + "' --generator '" +
                                generator.string() + "' --custom '" + custom.string() + "' 2>'" +
                                log.string() + "'";
    return std::system(command.c_str());
  };

  Write(generator, "name good\nbase part\ncode 42 B\n" + rows);
  ASSERT_EQ(0, run()) << Read(log);
  const std::string tables = Read(out);
  EXPECT_NE(std::string::npos, tables.find("const CharacterGenerator& GoodGenerator()"));
  EXPECT_NE(std::string::npos, tables.find("CustomGlyphs()"));
  EXPECT_EQ(std::string::npos, tables.find("PartGenerator")) << "a part is no generator";

  Write(generator, "name bad\nbase part\ncode 42 B\n#####\n#...#\n#..#\n" + rows.substr(18));
  EXPECT_NE(0, run());
  // Compares the whole log, so a second message would fail as well.
  EXPECT_EQ(generator.string() + ":6:1: error: a row of 4 dots: a 5x8 cell's rows are 5 wide\n",
            Read(log));
  EXPECT_FALSE(std::filesystem::exists(out));

  // A built-in generator's file draws no custom glyph: they are all --custom's.
  Write(generator, "name own\nbase part\ncustom Ж\n" + rows);
  // The rows themselves are well formed here, so the refusal is for the custom block, and its
  // message names the file without a line.
  EXPECT_NE(0, run());
  EXPECT_EQ(generator.string() + ": error: the built-in generators' custom glyphs are --custom's\n",
            Read(log));
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
