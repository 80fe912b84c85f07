/*
 * Turns measures, colours, text and glyphs into pieces of SVG, each appended to a string that the
 * caller owns. Lengths stay whole units of 0.05 mm throughout, and only AppendSvgSize has them
 * written as millimetres. GlyphPaths keeps state between calls: Id numbers a glyph and stores its
 * path, and AppendDefs later writes the stored paths out.
 */
#include <cstring>
#include <string>

#include "pictures/picture_parts_p.h"

#include "conversion/basics/character_name.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"

namespace tavrelcod::internal {

void AppendMillimetres(long long units, std::string& out) {
  // Twenty units to the millimetre: hundredths, with trailing zeros cut.
  AppendNumber(units / 20, out);
  // 1611 units leave a remainder of 11, so 55 hundredths and "80.55"; 201 units give "10.05",
  // whose zero has to stay. `units` must not be negative, since the remainder would be too and the
  // characters would not be digits.
  const long long hundredths = units % 20 * 5;
  if (hundredths != 0) {
    out += '.';
    out += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) out += static_cast<char>('0' + hundredths % 10);
  }
}

void AppendColor(Rgb color, std::string& out) {
  out += '#';
  for (const std::uint8_t c : {color.r, color.g, color.b}) {
    AppendHex2(c, out, /*small=*/true);
  }
}

void AppendXmlText(std::string_view utf8, std::string& out) {
  while (!utf8.empty()) {
    char32_t c = 0;
    std::size_t n = DecodeUtf8(utf8, c);
    // A byte that does not decode is taken as one character, so the loop always moves on and each
    // such byte gives its own U+FFFD.
    if (n == 0) {
      n = 1;
      c = 0xFFFD;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // XML 1.0's Char: tab, line feed, carriage return, and U+0020
        // onwards but for surrogates, U+FFFE and U+FFFF. A parser turns a
        // raw carriage return into a line feed, so it goes as text too.
        if ((c < 0x20 && c != '\t' && c != '\n') || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE ||
            c == 0xFFFF) {
          AppendCodePoint(c, out);
        } else {
          AppendUtf8(c, out);
        }
    }
    utf8.remove_prefix(n);
  }
}

void AppendSvgSize(long long width, long long height, std::string& out) {
  out += " width=\"";
  AppendMillimetres(width, out);
  out += "mm\" height=\"";
  AppendMillimetres(height, out);
  out += "mm\" viewBox=\"0 0 ";
  AppendNumber(width, out);
  out += ' ';
  AppendNumber(height, out);
  out += '"';
}

std::optional<Glyph> CodePicture(const CharacterGenerator& generator, DisplayCode code,
                                 const Cgram& cgram) {
  const Cell& cell = generator.At(code);
  switch (cell.kind) {
    case CellKind::kCustomSlot:
      return cgram[cell.slot];
    case CellKind::kBuiltIn:
      return cell.built_in->glyph;
    case CellKind::kBlank:
      return Glyph{};
    case CellKind::kVaries:
      break;
  }
  return std::nullopt;
}

void AppendGlyphDots(const Glyph& glyph, const PictureGeometry& geometry, std::string& out) {
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int column = 0; column < kGlyphColumns; ++column) {
      if (!GlyphPixel(glyph, row, column)) continue;
      // Starts at the dot's upper left corner, goes right, down and back left by relative steps,
      // and "z" closes the left side.
      out += 'M';
      AppendNumber(column * geometry.dot_pitch_x, out);
      out += ' ';
      AppendNumber(row * geometry.dot_pitch_y, out);
      out += 'h';
      AppendNumber(geometry.dot_width, out);
      out += 'v';
      AppendNumber(geometry.dot_height, out);
      out += 'h';
      AppendNumber(-geometry.dot_width, out);
      out += 'z';
    }
  }
}

// Eight bytes of rows become one 64-bit key, so equal glyphs share a path wherever they come from.
// The map's size is read before the insertion, which makes the first number 1.
int GlyphPaths::Id(const Glyph& glyph) {
  std::uint64_t key = 0;
  std::memcpy(&key, glyph.data(), sizeof key);
  const auto [it, added] = ids_.try_emplace(key, static_cast<int>(ids_.size()) + 1);
  if (added) {
    defs_ += "<path id=\"g";
    AppendNumber(it->second, defs_);
    defs_ += "\" d=\"";
    AppendGlyphDots(glyph, geometry_, defs_);
    defs_ += "\"/>\n";
  }
  return it->second;
}

// Has to come after the last call of Id, or the document refers to paths that it does not define.
void GlyphPaths::AppendDefs(std::string& out) const { out += defs_; }

std::string PastEdgeText(std::size_t line, std::size_t length, ModuleSize size, Language language) {
  Message m;
  m.id = MessageId::kPastEdge;
  m.number = line;
  m.limit = length;
  m.columns = static_cast<std::size_t>(size.columns);
  m.drawn = static_cast<std::size_t>(MaxColumnsPastEdge(size));
  return Render(m, language);
}

}  // namespace tavrelcod::internal
