#include "conversion/string_conversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/fast_path_p.h"

namespace tavrelcod {
namespace {

// The codes of the characters kFirst .. kFirst + kSize - 1, by the rule as
// it reads: every character that Windows-1251 has gets its byte when that
// byte lies below C0; then each letter of the display code table gets its
// row's code. Bytes C0..FF are exactly the letters А..я, so every character
// of the code page ends with a code; the rest keep the code of "?".
template <char32_t kFirst, std::size_t kSize>
constexpr std::array<std::uint8_t, kSize> MakeCodeTable() {
  std::array<std::uint8_t, kSize> table{};
  table.fill(kMissingCharacterCode.value());
  const auto set = [&table](char32_t character, std::uint8_t code) {
    if (character >= kFirst && character - kFirst < kSize) table[character - kFirst] = code;
  };
  for (unsigned byte = 0; byte < 0xC0; ++byte) {
    if (const auto character = DecodeAnsiValue(static_cast<AnsiValue>(byte))) {
      set(*character, static_cast<std::uint8_t>(byte));
    }
  }
  for (const DisplayCodeRow& row : DisplayCodeTable) set(row.letter, row.code.value());
  return table;
}

// Windows-1251 holds characters from three places only: below U+0800 (ASCII,
// Latin-1 signs, Cyrillic), and the punctuation and letterlike signs between
// U+2000 and U+21FF (dashes, quotes, €, №, ™). A UTF-8 sequence of two bytes
// always lands in the first table.
constexpr auto kCodesBelow0800 = MakeCodeTable<0x0000, 0x800>();
constexpr auto kCodesFrom2000 = MakeCodeTable<0x2000, 0x200>();

static_assert(kCodesBelow0800[U'Ё'] == 0xA2 && kCodesBelow0800[U'ё'] == 0xB5);
static_assert(kCodesBelow0800[U'°'] == 0xB0 && kCodesFrom2000[U'№' - 0x2000] == 0xB9);

inline std::uint8_t CodeOf(char32_t character) {
  if (character < 0x800) return kCodesBelow0800[character];
  if (character - 0x2000u < 0x200u) return kCodesFrom2000[character - 0x2000u];
  return kMissingCharacterCode.value();
}

// "0xNN, " (or "0xN, " below 10) for every code, so that formatting is one
// copy per entry and the text's size is known before it is written.
struct alignas(8) EntryText {
  char bytes[7];
  std::uint8_t size;  // the eighth byte: an entry is one aligned word
};

constexpr std::array<EntryText, 256> MakeEntryTexts() {
  std::array<EntryText, 256> texts{};
  for (unsigned code = 0; code < 256; ++code) {
    EntryText& t = texts[code];
    std::uint8_t n = 0;
    t.bytes[n++] = '0';
    t.bytes[n++] = 'x';
    if (code >= 16) t.bytes[n++] = kHexDigits[code >> 4];
    t.bytes[n++] = kHexDigits[code & 15];
    t.bytes[n++] = ',';
    t.bytes[n++] = ' ';
    t.size = n;
  }
  return texts;
}

constexpr auto kEntryTexts = MakeEntryTexts();

inline bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One UTF-8 sequence: the code of its character and how many bytes it
// takes, or size 0 where the input is not valid UTF-8.
struct Step {
  std::uint8_t code;
  std::uint8_t size;
};

Step DecodeStep(const unsigned char* p, const unsigned char* end) {
  char32_t character = 0;
  const std::size_t size =
      DecodeUtf8({reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)}, character);
  if (size == 0) return {0, 0};
  // Outside the Basic Multilingual Plane is one character too, never in
  // Windows-1251: CodeOf gives it the missing character's code.
  return {CodeOf(character), static_cast<std::uint8_t>(size)};
}

}  // namespace

std::string DisplayCode::Text() const {
  const EntryText& t = kEntryTexts[value_];
  return std::string(t.bytes + 2, t.size - 4u);
}

// Surrogates and values past U+10FFFF lie outside both tables, so they get
// the code of a character that Windows-1251 lacks, as the contract says.
DisplayCode ConvertCharacter(char32_t character) { return DisplayCode{CodeOf(character)}; }

std::vector<DisplayCode> ConvertString(std::u32string_view line) {
  std::vector<DisplayCode> codes(line.size());
  DisplayCode* out = codes.data();
  for (char32_t character : line) *out++ = DisplayCode{CodeOf(character)};
  return codes;
}

std::optional<std::size_t> AppendConverted(std::string_view utf8_line,
                                           std::vector<DisplayCode>& codes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(utf8_line.data());
  const auto* const end = begin + utf8_line.size();

  // Every character starts with exactly one byte that is not a continuation
  // byte, so counting those sizes the result exactly for valid input.
  std::size_t characters = 0;
  for (const auto* p = begin; p != end; ++p) characters += !IsContinuation(*p);

  const std::size_t old_size = codes.size();
  codes.resize(old_size + characters);
  DisplayCode* out = codes.data() + old_size;

  const auto* p = begin;
  while (p != end) {
    // ASCII and the two-byte sequences of Cyrillic are nearly all of a
    // Russian line; they are decoded here, the rest by DecodeStep.
    const unsigned char lead = *p;
    if (lead < 0x80) {
      *out++ = DisplayCode{lead};
      ++p;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && end - p >= 2 && IsContinuation(p[1])) {
      *out++ = DisplayCode{kCodesBelow0800[(lead & 0x1Fu) << 6 | (p[1] & 0x3Fu)]};
      p += 2;
      continue;
    }
    const Step step = DecodeStep(p, end);
    if (step.size == 0) break;
    *out++ = DisplayCode{step.code};
    p += step.size;
  }
  codes.resize(static_cast<std::size_t>(out - codes.data()));
  if (p != end) return static_cast<std::size_t>(p - begin);
  return std::nullopt;
}

Utf8Conversion ConvertString(std::string_view utf8_line) {
  Utf8Conversion result;
  result.error_offset = AppendConverted(utf8_line, result.codes);
  return result;
}

namespace {

// Writes the code list of `entries` after what `out` holds, which grows once
// to `room` bytes more (at least the list's size) and is then cut to the
// list. Each entry is stored as one eight-byte word whose last bytes the
// next entry overwrites; spare bytes take the last word's overhang, three
// when it is one of the five-byte entries.
void WriteCodeList(std::span<const DisplayCode> entries, std::size_t room, std::string& out) {
  const std::size_t old_size = out.size();
  constexpr std::size_t kOverhang = sizeof(EntryText) - 5;
  out.resize(old_size + room + kOverhang);
  char* p = out.data() + old_size;
  const auto* const codes = reinterpret_cast<const std::uint8_t*>(entries.data());
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n;) {
    // Vectors of codes of two digits, and a vector's worth after each
    // that holds one of a single digit, or the last few.
    const std::size_t formatted = internal::FormatListCodes(codes + i, n - i, p);
    p += 6 * formatted;
    i += formatted;
    for (const std::size_t end = std::min(n, i + internal::kPlainVectorBytes); i < end; ++i) {
      const EntryText& t = kEntryTexts[codes[i]];
      std::memcpy(p, &t, sizeof t);
      p += t.size;
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

void AppendCodeList(std::span<const DisplayCode> entries, std::string& out) {
  // Six bytes an entry at most (five for the codes below 10): a buffer that
  // is appended to again and again keeps its room, so no count is needed.
  WriteCodeList(entries, 6 * entries.size(), out);
}

std::string FormatCodeList(std::span<const DisplayCode> entries) {
  // A text of its own is sized exactly, which takes counting the short
  // entries first: 255 at a time into a byte, which the compiler keeps in
  // vector lanes.
  std::size_t short_entries = 0;
  for (std::size_t i = 0; i < entries.size(); i += 255) {
    const std::size_t end = std::min(entries.size(), i + 255);
    std::uint8_t in_chunk = 0;
    for (std::size_t j = i; j < end; ++j) in_chunk += entries[j].value() < 0x10;
    short_entries += in_chunk;
  }
  std::string text;
  WriteCodeList(entries, 6 * entries.size() - short_entries, text);
  return text;
}

std::string FormatLengthCaption(std::size_t n) {
  char decimal[24];
  char hex[24];
  const auto dec_end = std::to_chars(decimal, decimal + sizeof decimal, n).ptr;
  auto* const hex_end = std::to_chars(hex, hex + sizeof hex, n, 16).ptr;
  for (char* c = hex; c != hex_end; ++c) {
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  }
  std::string caption = "Длина строки - ";
  caption.append(decimal, dec_end);
  caption += " (";
  caption.append(hex, hex_end);
  caption += "h) символов";
  return caption;
}

}  // namespace tavrelcod
