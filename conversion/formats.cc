#include "conversion/formats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/fast_path_p.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

struct Entry {
  char bytes[8];
};

// " A8" for hex and ", 0xA8" for c-array: the separator goes in front, so
// that a line written in pieces never has to take back what it wrote (a
// long line's start may be on its way to the disk already). Fixed widths
// make writing a code one copy of eight bytes and an advance by a constant.
constexpr std::array<Entry, 256> MakeEntries(bool prefixed) {
  std::array<Entry, 256> entries{};
  for (unsigned code = 0; code < 256; ++code) {
    char* b = entries[code].bytes;
    unsigned n = 0;
    if (prefixed) b[n++] = ',';
    b[n++] = ' ';
    if (prefixed) {
      b[n++] = '0';
      b[n++] = 'x';
    }
    b[n++] = kHexDigits[code >> 4];
    b[n++] = kHexDigits[code & 15];
  }
  return entries;
}

constexpr auto kHexEntries = MakeEntries(false);
constexpr auto kArrayEntries = MakeEntries(true);

constexpr bool IsHexDigit(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The first code of a line goes without the separator in front of it.
void AppendEntries(std::span<const DisplayCode> codes, const std::array<Entry, 256>& entries,
                   std::size_t width, std::size_t separator, bool first, std::string& out) {
  if (codes.empty()) return;
  if (first) {
    out.append(entries[codes.front().value()].bytes + separator, width - separator);
    codes = codes.subspan(1);
  }
  const std::size_t old_size = out.size();
  if (width == 3) {
    // Hex: in vectors.
    out.resize(old_size + codes.size() * width);
    internal::FormatHexCodes(reinterpret_cast<const std::uint8_t*>(codes.data()), codes.size(),
                             out.data() + old_size);
    return;
  }
  // Eight bytes are copied per entry; the slack is cut off below.
  out.resize(old_size + codes.size() * width + 8);
  char* p = out.data() + old_size;
  for (DisplayCode code : codes) {
    std::memcpy(p, entries[code.value()].bytes, 8);
    p += width;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

std::string_view FormatName(Format format) {
  switch (format) {
    case Format::kCgram:
      return "cgram";
    case Format::kList:
      return "list";
    case Format::kHex:
      return "hex";
    case Format::kCArray:
      return "c-array";
    case Format::kCString:
      return "c-string";
    case Format::kCHeader:
      return "c-header";
    case Format::kRaw:
      return "raw";
  }
  return "list";
}

void CodeWriter::BeginLine(std::string& out) {
  first_ = true;
  after_escape_ = false;
  after_question_mark_ = false;
  if (format_ == Format::kCArray) out += '{';
  if (format_ == Format::kCString || format_ == Format::kCHeader) out += '"';
}

void CodeWriter::AppendLines(std::span<const DisplayCode> codes, std::string& out) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(codes.data());
  // Raw lines are their codes and LFs: without a CR to leave out, the
  // codes go as they are.
  if (format_ == Format::kRaw && std::memchr(data, 0x0D, codes.size()) == nullptr) {
    out.append(reinterpret_cast<const char*>(data), codes.size());
    if (!codes.empty()) {
      // As after the last line, written alone.
      BeginLine(out);
      first_ = codes.size() < 2 || data[codes.size() - 2] == 0x0A;
    }
    return;
  }
  std::size_t begin = 0;
  while (begin < codes.size()) {
    const void* found = std::memchr(data + begin, 0x0A, codes.size() - begin);
    const std::size_t lf =
        found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data)
              : codes.size();
    std::size_t end = lf;
    if (end > begin && data[end - 1] == 0x0D) --end;
    BeginLine(out);
    Append(codes.subspan(begin, end - begin), out);
    EndLine(out);
    out += '\n';
    begin = lf + 1;
  }
}

void CodeWriter::ContinueLine() {
  first_ = false;
  after_escape_ = false;
  after_question_mark_ = false;
}

std::string_view CodeWriter::JoinPieces(const CodeWriter& before, std::string_view next) {
  if (next.empty() || (before.format_ != Format::kCString && before.format_ != Format::kCHeader)) {
    return {};
  }
  const auto first = static_cast<std::uint8_t>(next.front());
  if (before.after_escape_ && IsHexDigit(first)) return "\" \"";
  if (before.after_question_mark_ && first == '?') return "\\";
  return {};
}

void CodeWriter::Append(std::span<const DisplayCode> codes, std::string& out) {
  if (codes.empty()) return;
  switch (format_) {
    case Format::kCgram:
      break;
    case Format::kList:
      // Exactly the window's code list text.
      AppendCodeList(codes, out);
      break;
    case Format::kRaw:
      out.append(reinterpret_cast<const char*>(codes.data()), codes.size());
      break;
    case Format::kHex:
      AppendEntries(codes, kHexEntries, 3, 1, first_, out);
      break;
    case Format::kCArray:
      AppendEntries(codes, kArrayEntries, 6, 2, first_, out);
      break;
    case Format::kCString:
    case Format::kCHeader:
      AppendCString(codes, out);
      break;
  }
  first_ = false;
}

void CodeWriter::EndLine(std::string& out) {
  switch (format_) {
    case Format::kCArray:
      out += '}';
      break;
    case Format::kCString:
    case Format::kCHeader:
      out += '"';
      break;
    case Format::kList:
    case Format::kHex:
    case Format::kRaw:
    case Format::kCgram:
      break;
  }
}

// Printable ASCII stays as it is, except for the quote and the backslash.
// Everything else is a \x escape of exactly two digits; since C lets a \x
// escape run on over any number of hex digits, a hex digit right after one
// starts a new literal ("\xB8" "e"), which the compiler joins to the last.
// A question mark right after a question mark is escaped, so that no trigraph
// (??= ??/ ??' and the rest) can form, whatever follows.
void CodeWriter::AppendCString(std::span<const DisplayCode> codes, std::string& out) {
  for (DisplayCode code : codes) {
    const std::uint8_t c = code.value();
    if (c >= 0x20 && c <= 0x7E) {
      if (after_escape_ && IsHexDigit(c)) out += "\" \"";
      after_escape_ = false;
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
        after_question_mark_ = false;
      } else if (c == '?') {
        // The escaped one still leaves a '?' in the source text.
        if (after_question_mark_) out += '\\';
        out += '?';
        after_question_mark_ = true;
      } else {
        out += static_cast<char>(c);
        after_question_mark_ = false;
      }
    } else {
      out += "\\x";
      AppendHex2(c, out);
      after_escape_ = true;
      after_question_mark_ = false;
    }
  }
}

std::string CgramInitializer(std::span<const std::array<std::uint8_t, 8>> glyphs,
                             std::span<const char32_t> letters, bool all_slots, SlotOptions slots) {
  std::string out;
  for (std::size_t slot = 0; slot < glyphs.size() && slot < letters.size(); ++slot) {
    if (letters[slot] == 0 && !all_slots) continue;
    out += "    {";
    for (std::size_t row = 0; row < 8; ++row) {
      const unsigned bits = glyphs[slot][row];
      out += row ? ", 0x" : "0x";
      AppendHex2(bits, out);
    }
    out += "},  /* slot ";
    out += static_cast<char>('0' + slot);
    out += " (code 0";
    out += kHexDigits[8 + slot];
    out += ')';
    if (letters[slot] != 0) {
      out += ": ";
      const UserGlyph* user = slots.user_glyphs ? slots.user_glyphs->Find(letters[slot]) : nullptr;
      // A character of the Private Use Area shows nothing in an editor:
      // its code point and the glyph's name say what it is.
      const char32_t c = letters[slot];
      if (user != nullptr && ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)) {
        AppendCodePoint(c, out);
      } else {
        AppendUtf8(c, out);
      }
      if (user != nullptr) {
        out += ' ';
        out += GlyphIdentifier(user->name);
      }
    } else if (slot < slots.reserved) {
      out += ": the firmware's";
    }
    out += " */\n";
  }
  return out;
}

std::string CStringLiteral(std::span<const DisplayCode> codes) {
  std::string out;
  CodeWriter writer(Format::kCString);
  writer.BeginLine(out);
  writer.Append(codes, out);
  writer.EndLine(out);
  return out;
}

}  // namespace tavrelcod
