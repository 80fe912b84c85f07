#include "conversion/formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/c_header.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

using testing::Codes;

std::vector<DisplayCode> CodesOf(std::string_view utf8) { return ConvertString(utf8).codes; }

std::string Line(Format format, std::span<const DisplayCode> codes) {
  std::string out;
  CodeWriter writer(format);
  writer.BeginLine(out);
  writer.Append(codes, out);
  writer.EndLine(out);
  return out;
}

TEST(CodeWriter, EveryFormatOnTheWorkedExamples) {
  struct Case {
    std::string_view line;
    Format format;
    std::string_view text;
  };
  const Case kCases[] = {
      {"Привет", Format::kList, "0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, "},
      {"Привет", Format::kHex, "A8 70 B8 B3 65 BF"},
      {"Привет", Format::kCArray, "{0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF}"},
      {"Привет", Format::kCString, R"("\xA8p\xB8\xB3" "e\xBF")"},
      {"Привет", Format::kRaw, "\xA8\x70\xB8\xB3\x65\xBF"},
      {"Ёж 2", Format::kList, "0xA2, 0xB6, 0x20, 0x32, "},
      {"Ёж 2", Format::kHex, "A2 B6 20 32"},
      {"Ёж 2", Format::kCArray, "{0xA2, 0xB6, 0x20, 0x32}"},
      {"Ёж 2", Format::kCString, R"("\xA2\xB6 2")"},
      {"Температура 25°C", Format::kHex, "54 65 BC BE 65 70 61 BF 79 70 61 20 32 35 B0 43"},
      {"Температура 25°C", Format::kCString, R"("Te\xBC\xBE" "epa\xBFypa 25\xB0" "C")"},
      {"\t", Format::kList, "0x9, "},
      {"\t", Format::kHex, "09"},
      {"\t", Format::kCArray, "{0x09}"},
      {"", Format::kList, ""},
      {"", Format::kHex, ""},
      {"", Format::kCArray, "{}"},
      {"", Format::kCString, R"("")"},
      {"", Format::kRaw, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line) + " as " + std::string(FormatName(c.format)));
    EXPECT_EQ(c.text, Line(c.format, CodesOf(c.line)));
  }
}

TEST(CodeWriter, CStringKeepsPrintableAsciiAndEscapesTheRest) {
  struct Case {
    std::vector<DisplayCode> codes;
    std::string_view literal;
  };
  const Case kCases[] = {
      {CodesOf("Hello, world!"), R"("Hello, world!")"},
      {CodesOf(R"(say "a\b")"), R"("say \"a\\b\"")"},
      {Codes({0x00, 0x7F, 0x0A}), R"("\x00\x7F\x0A")"},
      {Codes({0xB8, 'e'}), R"("\xB8" "e")"},  // e would extend the escape
      {Codes({0xB8, 'g'}), R"("\xB8g")"},     // g would not
      {Codes({0xB8, '7', '7'}), R"("\xB8" "77")"},
      {Codes({'?', '?', '='}), R"("?\?=")"},  // ??= would be #
      {Codes({'?', '?', '?', '/'}), R"("?\?\?/")"},
      {Codes({'?', 'a', '?'}), R"("?a?")"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.literal));
    EXPECT_EQ(c.literal, CStringLiteral(c.codes));
  }
}

// A line written in pieces (as a long line is) must read exactly as the
// same line written whole, whatever the place of the cut: the writer's
// memory of the last code must carry over.
TEST(CodeWriter, PiecesJoinAsTheWholeLine) {
  const std::vector<DisplayCode> codes =
      Codes({0xB8, 'e', '?', '?', '=', 0x00, '7', 'A', 0xBF, 0x9});
  for (Format format :
       {Format::kList, Format::kHex, Format::kCArray, Format::kCString, Format::kRaw}) {
    const std::string whole = Line(format, codes);
    for (std::size_t cut = 0; cut <= codes.size(); ++cut) {
      SCOPED_TRACE(std::string(FormatName(format)) + " cut at " + std::to_string(cut));
      std::string out;
      CodeWriter writer(format);
      writer.BeginLine(out);
      writer.Append(std::span(codes).first(cut), out);
      writer.Append(std::span(codes).subspan(cut), out);
      writer.EndLine(out);
      EXPECT_EQ(whole, out);
    }
  }
}

#ifdef TAVRELCOD_C_COMPILER
// Every code, alone and next to every hex digit on either side and between
// two of them, and every code after runs of question marks, compiled by
// the real C compiler with trigraphs on: each literal must hold exactly its
// codes. One program holds all of them, so the compiler runs once.
TEST(CodeWriter, CStringsAndCArraysCompileToTheirCodes) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";
  std::vector<std::vector<DisplayCode>> lines;
  for (unsigned code = 0; code < 256; ++code) {
    const DisplayCode c{static_cast<std::uint8_t>(code)};
    lines.push_back({c});
    const DisplayCode q{'?'};
    lines.push_back({q, q, c});
    lines.push_back({q, q, q, c});
    lines.push_back({q, c, q, q, c});
    for (char digit : kHexDigits) {
      const DisplayCode d{static_cast<std::uint8_t>(digit)};
      lines.push_back({c, d});
      lines.push_back({d, c});
      lines.push_back({c, d, c});
      lines.push_back({c, d, d, c, c});
    }
  }
  std::vector<testing::CCheck> checks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::uint8_t> bytes;
    for (DisplayCode c : lines[i]) bytes.push_back(c.value());
    const std::string s = testing::Name('s', i);
    checks.push_back(
        {"static const char " + s + "[] = " + CStringLiteral(lines[i]) + ";", s, true, bytes});
    const std::string a = testing::Name('a', i);
    checks.push_back(
        {"static const unsigned char " + a + "[] = " + Line(Format::kCArray, lines[i]) + ";", a,
         false, bytes});
  }
  EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks));
}
#endif

// The names that c-header declarations may take: the cases that the
// header's writer always refused, through the check that it uses now.
TEST(IdentifierFault, AcceptsNamesAndRejectsTheRest) {
  struct Case {
    std::string_view name;
    bool ok;
  };
  constexpr Case kCases[] = {
      {"GREETING", true}, {"x1", true},         {"a", true},      {"", false},
      {"1st", false},     {"two words", false}, {"имя", false},   {"a-b", false},
      {"int", false},     {"static", false},    {"_Bool", false}, {"Int", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(c.ok, !IdentifierFault(c.name).has_value());
  }
}

// Nothing in a text ends the comment over its declaration.
TEST(AppendDeclarationComment, NothingInTheTextEndsTheComment) {
  for (const std::string_view text : {"a */b", "**//", "/* x"}) {
    SCOPED_TRACE(std::string(text));
    std::string comment;
    AppendDeclarationComment(text, 1, comment);
    const std::string_view inside = std::string_view(comment).substr(2, comment.size() - 4);
    EXPECT_EQ(std::string_view::npos, inside.find("*/"));
    EXPECT_EQ(std::string_view::npos, inside.find("/*"));
  }
}

}  // namespace
}  // namespace tavrelcod
