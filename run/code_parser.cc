/*
 * Parses a line of hexadecimal codes in one pass from left to right. Read deals with the braces
 * and commas and calls ReadCode where a code must stand, which appends the code and moves `pos_`
 * past it. When something is wrong, `pos_` is left at the place at fault, from which Error works
 * out the column.
 */
#include "run/code_parser.h"

#include <cstdint>

#include "conversion/messages.h"

namespace tavrelcod {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class Reader {
 public:
  Reader(std::string_view line, std::vector<DisplayCode>& codes, Language language)
      : line_(line), codes_(codes), language_(language) {}

  std::optional<CodeLineError> Read() {
    SkipBlanks();
    const bool braced = Peek() == '{';
    if (braced) {
      ++pos_;
      SkipBlanks();
    }
    bool comma_allowed = false;  // a comma needs a code before it
    while (!AtEnd() && Peek() != '}') {
      if (Peek() == ',') {
        // In "A8,,70" the second comma fails, at column 4; so does a comma right after the opening
        // brace.
        if (!comma_allowed) return Error(Message{.id = MessageId::kCommaWithoutCode});
        comma_allowed = false;
        ++pos_;
        SkipBlanks();
        continue;
      }
      if (auto error = ReadCode()) return error;
      comma_allowed = true;
      SkipBlanks();
    }
    if (braced) {
      // The column is then one past the last character: 4 for "{A8".
      if (AtEnd()) return Error(Message{.id = MessageId::kBraceNotClosed});
      ++pos_;
      SkipBlanks();
      if (!AtEnd()) return Error(Message{.id = MessageId::kTextAfterBrace});
    } else if (!AtEnd()) {
      return Error(Message{.id = MessageId::kBraceNotOpened});
    }
    return std::nullopt;
  }

 private:
  bool AtEnd() const { return pos_ == line_.size(); }
  char Peek() const { return AtEnd() ? '\0' : line_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(line_[pos_])) ++pos_;
  }
  bool AtDelimiter(std::size_t p) const {
    return p == line_.size() || IsBlank(line_[p]) || line_[p] == ',' || line_[p] == '}';
  }

  std::optional<CodeLineError> ReadCode() {
    const std::size_t start = pos_;
    std::size_t p = pos_;
    if (p + 1 < line_.size() && line_[p] == '0' && (line_[p + 1] == 'x' || line_[p + 1] == 'X')) {
      p += 2;
    }
    const std::size_t digits_start = p;
    unsigned value = 0;
    // Stops after two digits, so the value fits a byte. A third digit is no delimiter, so "A81" is
    // refused below rather than split into two codes.
    while (p < line_.size() && HexValue(line_[p]) >= 0 && p - digits_start < 2) {
      value = value * 16 + static_cast<unsigned>(HexValue(line_[p]));
      ++p;
    }
    if (p == digits_start || !AtDelimiter(p)) {
      // The message quotes the whole word, up to the next delimiter or the line's end, which also
      // ends this loop.
      std::size_t end = start;
      while (!AtDelimiter(end)) ++end;
      pos_ = start;
      return Error(NameMessage(MessageId::kMalformedCode, line_.substr(start, end - start)));
    }
    codes_.push_back(DisplayCode{static_cast<std::uint8_t>(value)});
    pos_ = p;
    return std::nullopt;
  }

  CodeLineError Error(const Message& message) const {
    std::size_t column = 1;
    // Continuation bytes are passed over, so the column counts UTF-8 characters rather than bytes.
    for (std::size_t i = 0; i < pos_; ++i) {
      column += (static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80;
    }
    return {column, Render(message, language_)};
  }

  std::string_view line_;
  std::vector<DisplayCode>& codes_;
  Language language_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<CodeLineError> ParseCodeLine(std::string_view line, std::vector<DisplayCode>& codes,
                                           Language language) {
  return Reader(line, codes, language).Read();
}

}  // namespace tavrelcod
