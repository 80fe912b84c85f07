// Composition against Unicode's own conformance data, NormalizationTest.txt
// (Debian's unicode-data): NFC of each line's source, its NFC and its NFD
// is its NFC column, and of its NFKC and NFKD its NFKC column; every
// character that the file does not list is its own NFC. A line cut at
// every place that IsCompositionBoundary allows composes to the same.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/composition.h"

namespace tavrelcod {
namespace {

std::string Hex(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    char part[16];
    std::snprintf(part, sizeof part, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += part;
  }
  return out;
}

std::u32string Composed(std::u32string text) {
  ComposeCanonically(text);
  return text;
}

// The file as Debian ships it (compressed) or as Unicode does.
std::string ReadNormalizationTest() {
  const std::string path = TAVRELCOD_NORMALIZATION_TEST;
  std::string command;
  if (FILE* plain = std::fopen(path.c_str(), "rb")) {
    std::fclose(plain);
    command = "cat '" + path + "'";
  } else {
    command = "bzip2 -dc '" + path + ".bz2' 2>/dev/null";
  }
  std::string text;
  if (FILE* in = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    ::pclose(in);
  }
  return text;
}

std::u32string ParseColumn(const std::string& column) {
  std::u32string text;
  std::istringstream in(column);
  std::string hex;
  while (in >> hex) text += static_cast<char32_t>(std::stoul(hex, nullptr, 16));
  return text;
}

TEST(ComposeCanonically, AgreesWithUnicodesNormalizationTest) {
  const std::string file = ReadNormalizationTest();
  if (file.empty()) {
    GTEST_SKIP() << "no " << TAVRELCOD_NORMALIZATION_TEST
                 << "(.bz2): install unicode-data and bzip2";
  }
  std::istringstream lines(file);
  std::string line;
  std::size_t checked = 0;
  std::set<char32_t> listed;  // the characters that @Part1 lists one by one
  bool part1 = false;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      part1 = line.rfind("@Part1", 0) == 0;
      continue;
    }
    std::vector<std::u32string> columns;
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string field;
    while (columns.size() < 5 && std::getline(fields, field, ';'))
      columns.push_back(ParseColumn(field));
    ASSERT_EQ(5u, columns.size()) << line;
    SCOPED_TRACE(line);
    const std::u32string& nfc = columns[1];
    const std::u32string& nfkc = columns[3];
    for (std::size_t i : {0u, 1u, 2u})
      EXPECT_EQ(Hex(nfc), Hex(Composed(columns[i]))) << "column " << i + 1;
    for (std::size_t i : {3u, 4u})
      EXPECT_EQ(Hex(nfkc), Hex(Composed(columns[i]))) << "column " << i + 1;
    if (part1) listed.insert(columns[0][0]);

    // Pieces that end where IsCompositionBoundary allows compose as the whole.
    const std::u32string& source = columns[0];
    for (std::size_t at = 1; at < source.size(); ++at) {
      if (!IsCompositionBoundary(source[at])) continue;
      EXPECT_EQ(Hex(nfc), Hex(Composed(source.substr(0, at)) + Composed(source.substr(at))))
          << "cut before character " << at + 1;
    }
    ++checked;
  }
  EXPECT_GT(checked, 19000u);
  ASSERT_GT(listed.size(), 10000u);
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || listed.count(c) != 0) continue;
    ASSERT_EQ(Hex(std::u32string(1, c)), Hex(Composed(std::u32string(1, c))));
  }
}

}  // namespace
}  // namespace tavrelcod
