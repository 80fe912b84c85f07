// ScreenPictureText: the pictures of screen_picture.h drawn with braille
// characters, which give each character of text 2x4 dots.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "conversion/basics/utf8.h"
#include "pictures/picture_parts_p.h"
#include "pictures/screen_picture.h"

namespace tavrelcod {
namespace {

// Braille dots 1..8 by row (0..3) and column (0..1) within the character.
constexpr std::array<std::array<unsigned, 2>, 4> kBrailleDots = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

// The same grey as in the SVG picture, but a constant of its own: change both to keep the pictures
// alike.
constexpr Rgb kOutsideLit{0x8c, 0x8c, 0x8c};

// The dots of a cell whose picture varies between makers: every other one,
// which reads as grey.
Glyph VariesGlyph() {
  // Rows alternate between 10101 and 01010, a checkerboard with 20 of the 40 dots lit.
  Glyph glyph{};
  for (int row = 0; row < kGlyphRows; ++row)
    glyph[static_cast<std::size_t>(row)] = row % 2 ? 0x0A : 0x15;
  return glyph;
}

// The braille character of dot rows 4*half.. and dot columns 2*part.. of a
// cell, the sixth column being the gap.
char32_t Braille(const Glyph& glyph, int half, int part) {
  // Each lit dot adds its bit to U+2800. The top left part of VariesGlyph sets 0x01, 0x10, 0x04
  // and 0x80, which makes U+2895. With no dot lit the result is a plain space, not the blank
  // braille character.
  unsigned bits = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 2; ++j) {
      const int column = 2 * part + j;
      // Part 2 also asks for column 5, which no glyph has, so the range is tested before the pixel
      // is read.
      if (column < kGlyphColumns && GlyphPixel(glyph, 4 * half + i, column))
        bits |= kBrailleDots[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
  }
  return bits == 0 ? U' ' : static_cast<char32_t>(0x2800 + bits);
}

// Writes text with colours, giving each change of colour once and ending
// each line in the terminal's own colours.
class Painter {
 public:
  // Refers to the string that the caller also appends to directly, so colours and text stay in one
  // order.
  Painter(TerminalColors colors, std::string& out) : colors_(colors), out_(out) {}

  void Set(std::optional<Rgb> foreground, std::optional<Rgb> background) {
    if (colors_ == TerminalColors::kNone) return;
    if (Same(foreground, fg_) && Same(background, bg_)) return;
    // Append can only replace a colour, so going back to the terminal's own takes a full reset.
    // That drops both colours; both are forgotten here, and the one still wanted is written again
    // below.
    if ((fg_ && !foreground) || (bg_ && !background)) {
      out_ += "\x1b[0m";
      fg_.reset();
      bg_.reset();
    }
    if (foreground && !Same(foreground, fg_)) Append(38, *foreground);
    if (background && !Same(background, bg_)) Append(48, *background);
    fg_ = foreground;
    bg_ = background;
  }

  void Text(std::string_view text) { out_ += text; }
  void Character(char32_t c) { AppendUtf8(c, out_); }

  void EndLine() {
    // The reset comes before the line end, or the background could run on into the next line.
    Set(std::nullopt, std::nullopt);
    out_ += '\n';
  }

 private:
  static bool Same(const std::optional<Rgb>& a, const std::optional<Rgb>& b) {
    if (!a || !b) return !a && !b;
    return a->r == b->r && a->g == b->g && a->b == b->b;
  }

  // The nearest of xterm's 6x6x6 colour cube, for 256 colours.
  static int CubeIndex(Rgb c) {
    // Rounds a channel to one of six even steps, 0 to 5. The yellow-green glass (180, 210, 60)
    // gives 4, 4 and 1, so its index is 16 + 144 + 24 + 1 = 185.
    const auto level = [](std::uint8_t v) { return (v * 5 + 127) / 255; };
    return 16 + 36 * level(c.r) + 6 * level(c.g) + level(c.b);
  }

  // Layer 38 is the foreground and 48 the background: that glass is written as ESC[48;5;185m, or
  // as ESC[48;2;180;210;60m in 24-bit colour.
  void Append(int layer, Rgb c) {
    out_ += "\x1b[";
    out_ += std::to_string(layer);
    if (colors_ == TerminalColors::kTrueColor) {
      out_ += ";2";
      for (const std::uint8_t v : {c.r, c.g, c.b}) {
        out_ += ';';
        out_ += std::to_string(v);
      }
    } else {
      out_ += ";5;";
      out_ += std::to_string(CubeIndex(c));
    }
    out_ += 'm';
  }

  TerminalColors colors_;
  std::string& out_;
  std::optional<Rgb> fg_;
  std::optional<Rgb> bg_;
};

// The mark under the noted cell `n`: three characters.
std::string Mark(std::size_t n) {
  // The mark has to be as wide as a cell, or those after it would shift: 7 gives "^7 ", 42 gives
  // "^42", 123 gives "123", and 1234 keeps its last three digits, "234".
  const std::string digits = std::to_string(n);
  if (digits.size() >= 3) return digits.substr(digits.size() - 3);
  std::string mark = "^";
  mark += digits;
  mark.resize(3, ' ');
  return mark;
}

// Takes a text and not a char, since a box-drawing character is several bytes in UTF-8.
void Repeat(std::string_view text, std::size_t times, std::string& out) {
  for (std::size_t i = 0; i < times; ++i) out += text;
}

std::string LinesHeading(std::size_t first, std::size_t count, Language language) {
  Message m;
  m.id = MessageId::kScreenHeading;
  m.number = first;
  m.limit = count;
  return Render(m, language);
}

}  // namespace

// Each row of the module becomes three lines of text: the upper halves of its cells, the lower
// halves, and the marks. The notes are gathered while the marks are drawn and listed once the
// frame is closed.
std::string ScreenPictureText(const CharacterGenerator& generator,
                              std::span<const PictureScreen> screens, const PictureOptions& options,
                              TerminalColors colors) {
  const ModuleSize size = options.size;
  const Backlight& light = options.colors ? *options.colors : DefaultBacklight();
  const auto columns = static_cast<std::size_t>(size.columns);
  const auto drawn = columns + static_cast<std::size_t>(MaxColumnsPastEdge(size));
  const Glyph varies = VariesGlyph();
  // Three characters a cell and a space on either side: 50 for 16 columns.
  const std::size_t inner = 3 * columns + 2;

  std::string out;
  Painter paint(colors, out);
  const PictureScreen empty;
  // The span may point at empty, which has to live as long as the loop below.
  const std::span<const PictureScreen> all = screens.empty() ? std::span(&empty, 1) : screens;
  for (std::size_t s = 0; s < all.size(); ++s) {
    const PictureScreen& screen = all[s];
    if (s > 0) out += '\n';
    if (all.size() > 1) {
      out += LinesHeading(screen.first_line, screen.lines.size(), options.language);
      out += '\n';
    }
    out += "┌";
    Repeat("─", inner, out);
    out += "┐\n";

    std::vector<std::string> notes;
    // Goes by the module's rows, not the screen's lines, so a row without a line still shows blank
    // glass.
    for (int row = 0; row < size.rows; ++row) {
      const auto r = static_cast<std::size_t>(row);
      static const std::vector<PictureCell> kNoCells;
      const std::vector<PictureCell>& line = r < screen.lines.size() ? screen.lines[r] : kNoCells;
      const std::size_t shown = std::min(line.size(), drawn);
      const auto cell_glyph = [&](std::size_t c) {
        if (c >= line.size()) return Glyph{};
        return internal::CodePicture(generator, line[c].code, screen.cgram).value_or(varies);
      };
      const auto cell_paint = [&](std::size_t c) {
        const bool outside = c >= columns;
        const bool noted = c < line.size() && line[c].differs();
        std::optional<Rgb> bg;
        // A noted cell keeps its background even past the edge, where other cells have none
        // because they are not on the glass.
        if (noted) {
          bg = light.outline;
        } else if (!outside) {
          bg = light.glass;
        }
        paint.Set(outside && !noted ? kOutsideLit : light.lit, bg);
      };
      for (int half = 0; half < 2; ++half) {
        out += "│";
        paint.Set(light.lit, light.glass);
        out += ' ';
        for (std::size_t c = 0; c < columns; ++c) {
          const Glyph glyph = cell_glyph(c);
          cell_paint(c);
          for (int part = 0; part < 3; ++part) paint.Character(Braille(glyph, half, part));
        }
        paint.Set(light.lit, light.glass);
        out += ' ';
        paint.Set(std::nullopt, std::nullopt);
        out += "│";
        if (shown > columns) {
          out += ' ';
          for (std::size_t c = columns; c < shown; ++c) {
            const Glyph glyph = cell_glyph(c);
            cell_paint(c);
            for (int part = 0; part < 3; ++part) paint.Character(Braille(glyph, half, part));
          }
        }
        paint.EndLine();
      }
      // The row's marks: the numbers of its noted cells.
      const auto mark = [&](std::size_t c, std::optional<Rgb> background) {
        // Adds to notes as it draws, and the mark is the new size of that list, so it must run
        // once for each cell, from left to right. Numbers run on through the rows and start again
        // at 1 on the next screen.
        if (c < line.size() && line[c].differs()) {
          notes.push_back(std::to_string(notes.size() + 1) + "  line " +
                          std::to_string(screen.first_line + r) + ", column " +
                          std::to_string(c + 1) + ": " + line[c].note);
          paint.Set(light.lit, light.outline);
          out += Mark(notes.size());
        } else {
          paint.Set(light.outline, background);
          out += "   ";
        }
      };
      out += "│";
      paint.Set(light.outline, light.glass);
      out += ' ';
      for (std::size_t c = 0; c < columns; ++c) mark(c, light.glass);
      paint.Set(light.outline, light.glass);
      out += ' ';
      paint.Set(std::nullopt, std::nullopt);
      out += "│";
      // One past the last noted cell beyond the edge, or 0 for none, so no blanks trail after the
      // final mark.
      std::size_t marked_past = 0;
      for (std::size_t c = columns; c < shown; ++c) {
        if (line[c].differs()) marked_past = c + 1;
      }
      if (marked_past > 0) {
        out += ' ';
        for (std::size_t c = columns; c < marked_past; ++c) mark(c, std::nullopt);
      }
      paint.EndLine();
    }
    out += "└";
    Repeat("─", inner, out);
    out += "┘\n";

    const auto listed = [&out](std::string_view text) {
      out += "  ";
      out += text;
      out += '\n';
    };
    for (const std::string& note : notes) listed(note);
    // length() also counts characters whose cells were not kept, so the text speaks of the whole
    // line.
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      const std::size_t length = screen.length(r);
      if (length <= columns) continue;
      listed(internal::PastEdgeText(screen.first_line + r, length, size, options.language));
    }
    for (const std::string& warning : screen.warnings) listed(warning);
  }
  return out;
}

}  // namespace tavrelcod
