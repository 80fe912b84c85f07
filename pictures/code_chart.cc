/*
 * Draws what the codes of a character generator show, as SVG text: the whole 16 x 16 table with
 * custom glyphs under it, or the glass of one code alone. CodeChartSvg writes the body first,
 * while a GlyphPaths object collects the glyphs that the body refers to, and then puts the head
 * and the definitions in front. CodeCellSvg writes its dots in place, without references. Both
 * take the dots' measures from ChartGeometry and a code's title from ChartCellTitle.
 */
#include "pictures/code_chart.h"

#include <vector>

#include "conversion/basics/character_name.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/screen_plan.h"
#include "pictures/picture_parts_p.h"

namespace tavrelcod {
namespace {

using internal::AppendColor;
using internal::AppendXmlText;

// The chart's measures, in picture units of 0.05 mm: 16 columns of cells
// 10 mm wide and 16 mm high under a title and a row of headings, with the
// rows' headings on the left.
constexpr int kMargin = 40;
constexpr int kTitleHeight = 130;
constexpr int kHeadingSize = 100;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 320;
constexpr int kLegendHeight = 120;
// The custom glyphs' heading, above their rows of cells.
constexpr int kCustomHeadingHeight = 130;
constexpr int kCodeFontSize = 56;
constexpr int kHeadingFontSize = 64;
constexpr int kTitleFontSize = 80;
// The glass in a cell, under its code, and the glyph on it.
constexpr int kGlassX = 25;
constexpr int kGlassY = 70;
// Across the cell 25 + 150 + 25 = 200, so the glass is centred; down the cell 70 + 240 = 310
// leaves 10 of the 320 units free below it.
constexpr int kGlassWidth = 150;
constexpr int kGlassHeight = 240;
constexpr Rgb kInk{0x22, 0x22, 0x22};
constexpr Rgb kPaper{0xff, 0xff, 0xff};

// `x` is the start, middle or end of the text, as `anchor` says, and `y` is its baseline, not its
// top. `text` is escaped here, while `anchor` and `cls` go out as they are and must already be fit
// for an attribute.
void AppendText(long long x, long long y, int size, std::string_view anchor, std::string_view text,
                std::string& out, std::string_view cls = {}) {
  out += "<text";
  if (!cls.empty()) {
    out += " class=\"";
    out += cls;
    out += '"';
  }
  out += " x=\"";
  AppendNumber(x, out);
  out += "\" y=\"";
  AppendNumber(y, out);
  out += "\" font-size=\"";
  AppendNumber(size, out);
  out += "\" text-anchor=\"";
  out += anchor;
  out += "\">";
  AppendXmlText(text, out);
  out += "</text>\n";
}

}  // namespace

// The dots, their pitch and the pitch of the cells grow by the same factor, which keeps a module's
// proportions. Doubling only some of them would change the gaps between the dots.
PictureGeometry ChartGeometry() {
  PictureGeometry g = GeometryOf(kDefaultModuleSize);
  g.dot_width *= 2;
  g.dot_height *= 2;
  g.dot_pitch_x *= 2;
  g.dot_pitch_y *= 2;
  g.cell_pitch_x *= 2;
  g.cell_pitch_y *= 2;
  return g;
}

// The title starts with the code in two hex digits, and the kind of cell picks the rest. A
// built-in picture of one character gets that character's name; one that stands for several gets
// them quoted together and then their code points, so the text "ab" would read 'ab' (U+0061
// U+0062).
std::string ChartCellTitle(const CharacterGenerator& generator, DisplayCode code,
                           Language language) {
  std::string title = Hex2(code.value()) + ": ";
  const Cell& cell = generator.At(code);
  switch (cell.kind) {
    case CellKind::kCustomSlot:
      AppendMessage(NumberMessage(MessageId::kChartCustomSlot, static_cast<std::size_t>(cell.slot)),
                    language, title);
      return title;
    case CellKind::kBuiltIn: {
      const std::u32string_view text = cell.built_in->text;
      if (text.size() == 1) return title + CharacterName(text[0]);
      title += '\'';
      title += ToUtf8(text);
      title += "' (";
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) title += ' ';
        const std::string name = CharacterName(text[i]);
        // The code point alone, without the quoted character.
        const std::size_t at = name.find("U+");
        // The search for the bracket starts at the code point, so a quoted ')' earlier in the name
        // is passed over. Where no bracket follows, the count is huge and substr takes the rest.
        // The name must contain "U+", as substr throws when `at` is npos.
        title += name.substr(at, name.find(')', at) - at);
      }
      return title + ')';
    }
    case CellKind::kBlank:
      AppendMessage(Message{.id = MessageId::kChartBlank}, language, title);
      return title;
    case CellKind::kVaries:
      // Goes on to the message after the switch, so the function returns a title on every path.
      break;
  }
  AppendMessage(Message{.id = MessageId::kChartVaries}, language, title);
  return title;
}

// `body` and `glyphs` grow together: each use of a glyph asks `glyphs` for its number, which also
// records its path. Positions are whole picture units, with the table's corner at (left, top) =
// (140, 270).
std::string CodeChartSvg(const CharacterGenerator& generator, const Backlight* colors,
                         Language language, bool custom_glyphs) {
  const std::string generator_title = Render(GeneratorTitleMessage(generator), language);
  const Backlight& light = colors ? *colors : DefaultBacklight();
  const PictureGeometry g = ChartGeometry();
  internal::GlyphPaths glyphs(g);
  const int left = kMargin + kHeadingSize;
  const int top = kMargin + kTitleHeight + kHeadingSize;
  // 140 + 16 * 200 + 40 = 3380 units, or 169 mm.
  const long long width = left + 16 * kCellWidth + kMargin;
  // Under the codes, the custom glyphs that text may write, in rows of 16
  // cells like theirs: a second page when printed.
  const std::vector<const CustomGlyph*> customs =
      CustomGlyphsOf(generator, {.custom_glyphs = custom_glyphs});
  const int custom_top = top + 16 * kCellHeight + kLegendHeight + kCustomHeadingHeight;
  // Rounds up: 16 glyphs fill one row, 17 need two, and none need no row.
  const auto custom_rows = static_cast<int>((customs.size() + 15) / 16);
  // Without custom glyphs this is 270 + 5120 + 120 + 40 = 5550 units, or 277.5 mm. Their heading
  // and rows take room only when there are some.
  const long long height = customs.empty() ? top + 16 * kCellHeight + kLegendHeight + kMargin
                                           : custom_top + custom_rows * kCellHeight + kMargin;
  // Where the glyph sits on its glass: in the middle.
  const int glyph_x = kGlassX + (kGlassWidth - g.cell_width()) / 2;
  const int glyph_y = kGlassY + (kGlassHeight - g.cell_height()) / 2;

  std::string body;
  body += "<rect width=\"100%\" height=\"100%\" fill=\"";
  AppendColor(kPaper, body);
  body += "\"/>\n<g font-family=\"DejaVu Sans Mono, monospace\" fill=\"";
  AppendColor(kInk, body);
  body += "\">\n";
  AppendText(kMargin, kMargin + kTitleFontSize, kTitleFontSize, "start",
             Render(NameMessage(MessageId::kChartHeading, generator_title), language), body);
  for (int i = 0; i < 16; ++i) {
    // Hex2 gives two digits, "0A" for 10, and only the last is wanted: the column is headed "A_"
    // and the row "_A".
    const std::string digit = Hex2(static_cast<unsigned>(i)).substr(1);
    AppendText(left + i * kCellWidth + kCellWidth / 2, top - kHeadingSize / 3, kHeadingFontSize,
               "middle", digit + "_", body);
    AppendText(left - kHeadingSize / 6, top + i * kCellHeight + kGlassY + kGlassHeight / 2,
               kHeadingFontSize, "end", std::string("_") + digit, body);
  }
  AppendText(kMargin, top + 16 * kCellHeight + kLegendHeight - kCodeFontSize / 2, kCodeFontSize,
             "start", Render(Message{.id = MessageId::kChartLegend}, language), body);
  body += "</g>\n";

  // A cell: its label over a piece of glass with all its dots unlit, and
  // what `draw` puts on them.
  const auto cell_start = [&](std::string_view cls, long long x, long long y,
                              std::string_view title, std::string_view label_class,
                              std::string_view label) {
    // Opens a group that the caller has to close after drawing its part. The translation moves the
    // origin to the cell's corner, so the offsets inside are the same for every cell.
    body += "<g class=\"";
    body += cls;
    body += "\" transform=\"translate(";
    AppendNumber(x, body);
    body += ',';
    AppendNumber(y, body);
    body += ")\"><title>";
    AppendXmlText(title, body);
    body += "</title>\n";
    // The cells stand outside the group that sets the headings' font and colour, so the label has
    // to name its own.
    body += "<text class=\"";
    body += label_class;
    body += "\" x=\"";
    AppendNumber(kGlassX, body);
    body += "\" y=\"";
    // The baseline lies at 70 - 14 = 56, a little above the glass.
    AppendNumber(kGlassY - 14, body);
    body += "\" font-size=\"";
    AppendNumber(kCodeFontSize, body);
    body += "\" font-family=\"DejaVu Sans Mono, monospace\" fill=\"";
    AppendColor(kInk, body);
    body += "\">";
    AppendXmlText(label, body);
    body += "</text>\n<rect x=\"";
    AppendNumber(kGlassX, body);
    body += "\" y=\"";
    AppendNumber(kGlassY, body);
    body += "\" width=\"";
    AppendNumber(kGlassWidth, body);
    body += "\" height=\"";
    AppendNumber(kGlassHeight, body);
    body += "\" rx=\"8\" fill=\"";
    AppendColor(light.glass, body);
    body += "\"/>\n";
  };
  // Places a path from the definitions by its id. Those paths carry no fill and take the one given
  // here, so a single path can serve for unlit, lit and dim dots. Dim dots have 35 percent opacity
  // and let what lies beneath show through.
  const auto use = [&](std::string_view id, Rgb fill, bool dim) {
    body += "<use xlink:href=\"#";
    body += id;
    body += "\" x=\"";
    AppendNumber(glyph_x, body);
    body += "\" y=\"";
    AppendNumber(glyph_y, body);
    body += "\" fill=\"";
    AppendColor(fill, body);
    body += dim ? "\" fill-opacity=\"0.35\"/>\n" : "\"/>\n";
  };
  // Id records the path on a glyph's first use, so this call is also what gets the glyph into the
  // definitions; a repeat adds only a reference. These ids begin with "g" and so cannot clash with
  // kAllDotsId.
  const auto use_glyph = [&](const Glyph& glyph) {
    std::string id = "g";
    id += std::to_string(glyphs.Id(glyph));
    use(id, light.lit, false);
  };

  // The counter has to be wider than a byte, which would wrap from 255 to 0 and never end the
  // loop.
  for (unsigned value = 0; value < 256; ++value) {
    const DisplayCode code{static_cast<std::uint8_t>(value)};
    const Cell& cell = generator.At(code);
    // Code A0 has the high digit 10 and the low digit 0, so its cell starts at 140 + 10 * 200 =
    // 2140 across and 270 down.
    cell_start("cell", left + static_cast<int>(value >> 4) * kCellWidth,
               top + static_cast<int>(value & 15) * kCellHeight,
               ChartCellTitle(generator, code, language), "code", Hex2(value));
    // SVG paints in document order, so the unlit dots come first and the lit ones cover them. A
    // blank cell adds nothing to these.
    use(internal::kAllDotsId, light.unlit, false);
    if (cell.kind == CellKind::kBuiltIn) {
      use_glyph(cell.built_in->glyph);
    } else if (cell.kind == CellKind::kVaries) {
      use(internal::kAllDotsId, light.lit, true);
    } else if (cell.kind == CellKind::kCustomSlot) {
      // What a slot holds is not fixed by the generator, so the glass shows "C" and the slot's
      // number. The text is centred on 25 + 75 = 100, and its baseline is at 70 + 120 + 21 = 211:
      // a third of the font size below the middle of the glass, to bring the letters near that
      // middle.
      body += "<text class=\"slot\" x=\"";
      AppendNumber(kGlassX + kGlassWidth / 2, body);
      body += "\" y=\"";
      AppendNumber(kGlassY + kGlassHeight / 2 + kHeadingFontSize / 3, body);
      body += "\" font-size=\"";
      AppendNumber(kHeadingFontSize, body);
      body += "\" font-family=\"DejaVu Sans Mono, monospace\" text-anchor=\"middle\" fill=\"";
      AppendColor(light.lit, body);
      body += "\">C";
      AppendNumber(cell.slot, body);
      body += "</text>\n";
    }
    body += "</g>\n";
  }

  // The heading depends on the same test as the height above, which sets no room aside for it when
  // the list is empty.
  if (!customs.empty()) {
    body += "<g font-family=\"DejaVu Sans Mono, monospace\" fill=\"";
    AppendColor(kInk, body);
    body += "\">\n";
    AppendText(kMargin, custom_top - kCustomHeadingHeight / 3, kHeadingFontSize, "start",
               Render(Message{.id = MessageId::kChartCustomGlyphs}, language), body);
    body += "</g>\n";
  }
  for (std::size_t i = 0; i < customs.size(); ++i) {
    const CustomGlyph& custom = *customs[i];
    // Labelled with the letter itself, or with its code point where it
    // would not show.
    const std::string name = CharacterName(custom.letter);
    std::string title = name + ": ";
    AppendMessage(Message{.id = MessageId::kChartCustomGlyph}, language, title);
    // The 17th glyph, with i = 16, goes to column 0 of the second row: x = 140 and y = 5640 + 320
    // = 5960.
    cell_start("custom", left + static_cast<int>(i % 16) * kCellWidth,
               custom_top + static_cast<int>(i / 16) * kCellHeight, title, "letter",
               name.starts_with('\'') ? ToUtf8(custom.text) : name);
    use(internal::kAllDotsId, light.unlit, false);
    use_glyph(custom.glyph);
    body += "</g>\n";
  }

  std::string out;
  // Room for the body and 16 KiB for what goes around it. This only saves reallocations; longer
  // definitions make the string grow.
  out.reserve(body.size() + 16384);
  // kSvgStart ends inside the opening svg tag: AppendSvgSize adds its last attributes and the ">"
  // closes it. The definitions can be written only now that the body has asked for all its glyphs.
  out += internal::kSvgStart;
  internal::AppendSvgSize(width, height, out);
  out += ">\n<title>";
  AppendXmlText(Render(NameMessage(MessageId::kChartTitle, generator_title), language), out);
  out += "</title>\n<defs>\n<path id=\"";
  out += internal::kAllDotsId;
  out += "\" d=\"";
  Glyph all;
  // 0x1F sets the low five bits, one for each column, so eight rows make forty dots.
  all.fill(0x1F);
  internal::AppendGlyphDots(all, g, out);
  out += "\"/>\n";
  glyphs.AppendDefs(out);
  out += "</defs>\n";
  out += body;
  out += "</svg>\n";
  return out;
}

// The glass fills the whole picture, 150 x 240 units or 7.5 x 12 mm, so the dots are centred on it
// without the offsets that a chart's cell adds.
std::string CodeCellSvg(const CharacterGenerator& generator, DisplayCode code,
                        const Backlight* colors, Language language) {
  const Backlight& light = colors ? *colors : DefaultBacklight();
  const PictureGeometry g = ChartGeometry();
  const Cell& cell = generator.At(code);
  std::string out(internal::kSvgStart);
  internal::AppendSvgSize(kGlassWidth, kGlassHeight, out);
  out += ">\n<title>";
  AppendXmlText(ChartCellTitle(generator, code, language), out);
  out += "</title>\n<rect width=\"100%\" height=\"100%\" rx=\"8\" fill=\"";
  AppendColor(light.glass, out);
  out += "\"/>\n";
  // Each call writes a complete path with its own dots, so this document needs no definitions.
  const auto dots = [&](const Glyph& glyph, Rgb fill, bool dim) {
    out += "<path transform=\"translate(";
    AppendNumber((kGlassWidth - g.cell_width()) / 2, out);
    out += ',';
    AppendNumber((kGlassHeight - g.cell_height()) / 2, out);
    out += ")\" fill=\"";
    AppendColor(fill, out);
    out += dim ? "\" fill-opacity=\"0.35\" d=\"" : "\" d=\"";
    internal::AppendGlyphDots(glyph, g, out);
    out += "\"/>\n";
  };
  Glyph all;
  all.fill(0x1F);
  dots(all, light.unlit, false);
  // These layers must follow the unlit dots to lie on top of them. A blank code and a CGRAM slot
  // match neither test and keep the unlit dots alone, without the chart's "C" label.
  if (cell.kind == CellKind::kBuiltIn) dots(cell.built_in->glyph, light.lit, false);
  if (cell.kind == CellKind::kVaries) dots(all, light.lit, true);
  out += "</svg>\n";
  return out;
}

}  // namespace tavrelcod
