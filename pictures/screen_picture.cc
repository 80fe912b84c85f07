/*
 * Turns screens of display codes into one SVG document, and holds the module sizes, backlights and
 * cell geometry that pictures rest on. MakeLayout measures every screen first, since the longest
 * line of any of them sets the width of the document. SvgWriter::Write then draws the body screen
 * by screen, while WriteCell collects the glyphs it uses in glyphs_; only after that can the
 * definitions be written and put in front. Each screen sits in a group moved to its first cell, so
 * coordinates from CellOrigin hold within it unchanged.
 */
#include "pictures/screen_picture.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "conversion/basics/utf8.h"
#include "pictures/picture_parts_p.h"

namespace tavrelcod {
namespace {

using internal::AppendColor;
using internal::AppendXmlText;
using internal::PastEdgeText;

// clang-format off
constexpr std::array<ModuleSize, 10> kModuleSizes = {{
    {8, 1}, {8, 2}, {16, 1}, {16, 2}, {16, 4}, {20, 2}, {20, 4}, {24, 2}, {40, 2}, {40, 4},
}};

// Colours near those of lit modules of each kind.
constexpr std::array<Backlight, 3> kBacklights = {{
    {"yellow-green", "yellow-green backlight, dark dots",
     {0xb4, 0xd2, 0x3c}, {0x1f, 0x2e, 0x16}, {0xa6, 0xc3, 0x34}, {0x1e, 0x1e, 0x1e}, {0xd0, 0x10, 0x3a}},
    {"blue-white", "blue backlight, white dots",
     {0x1c, 0x40, 0xd4}, {0xee, 0xf4, 0xff}, {0x2a, 0x4f, 0xe0}, {0x14, 0x14, 0x14}, {0xff, 0xa8, 0x00}},
    {"white-black", "white backlight, black dots",
     {0xe6, 0xeb, 0xe8}, {0x1a, 0x1a, 0x1a}, {0xd5, 0xdb, 0xd8}, {0x1e, 0x1e, 0x1e}, {0xd0, 0x10, 0x3a}},
}};

// What lies past the right edge is not on the glass: grey on grey.
constexpr Rgb kOutsidePaper{0xf2, 0xf2, 0xf2};
constexpr Rgb kOutsideLit{0x8c, 0x8c, 0x8c};
constexpr Rgb kOutsideUnlit{0xe2, 0xe2, 0xe2};
// clang-format on

// The module around the cells, in picture units: the glass's margin round
// the cells, the dark frame round the glass, and the room between screens
// and between the frame and what lies past the right edge.
constexpr int kGlassMarginX = 60;
constexpr int kGlassMarginY = 45;
constexpr int kFrameWidth = 50;
constexpr int kFrameRadius = 30;
constexpr int kScreenGap = 60;
constexpr int kOutsideGap = 40;
constexpr int kOutsidePad = 20;
constexpr int kOutlineWidth = 3;
// Room for the "+N" after the characters drawn past the edge: a digit of
// the label's font is about 35 units wide.
constexpr int kLabelFontSize = 60;
constexpr int kLabelDigitWidth = 35;

// Measures shared by all screens of a document, in picture units. The long long ones depend on the
// length of the input, the others on the module's size.
struct Layout {
  PictureGeometry g;
  int cells_width = 0;
  int cells_height = 0;
  int block_height = 0;  // of a screen, frame included
  int outside_x = 0;     // of the first column past the edge, a whole number of cells in
  int past_edge = 0;     // the most columns drawn past the edge on any line
  long long label_width = 0;
  long long width = 0;
  long long height = 0;
};

int Inset() { return kGlassMarginX + kFrameWidth; }

int OutsideX(const PictureGeometry& g) {
  // On 16 columns this is 16 * 71 - 12 + 60 + 50 + 40 + 20 = 1294, rounded up to 19 * 71 = 1349.
  // The 12 taken off is the gap after the last cell.
  const int edge = g.columns * g.cell_pitch_x - (g.cell_pitch_x - g.cell_width()) + kGlassMarginX +
                   kFrameWidth + kOutsideGap + kOutsidePad;
  // The unlit dots are one pattern tiled from the first cell: columns past
  // the edge keep its step.
  return (edge + g.cell_pitch_x - 1) / g.cell_pitch_x * g.cell_pitch_x;
}

std::size_t Digits(std::size_t n) {
  std::size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// For one 16x2 screen with no line past the edge, the cells take 16 * 71 - 12 = 1124 by 2 * 119 -
// 8 = 230 units; with margins and frame the picture is 1124 + 2 * 110 = 1344 wide and 230 + 2 * 95
// = 420 high.
Layout MakeLayout(ModuleSize size, std::span<const PictureScreen> screens) {
  Layout l;
  l.g = GeometryOf(size);
  l.cells_width = size.columns * l.g.cell_pitch_x - (l.g.cell_pitch_x - l.g.cell_width());
  l.cells_height = size.rows * l.g.cell_pitch_y - (l.g.cell_pitch_y - l.g.cell_height());
  l.block_height = l.cells_height + 2 * (kGlassMarginY + kFrameWidth);
  l.outside_x = OutsideX(l.g);
  std::size_t longest = 0;
  for (const PictureScreen& screen : screens) {
    // Asks length(), not the number of cells, since a long line may come with only the cells that
    // are drawn.
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      longest = std::max(longest, screen.length(r));
    }
  }
  const auto columns = static_cast<std::size_t>(size.columns);
  const auto max_past = static_cast<std::size_t>(MaxColumnsPastEdge(size));
  l.width = 2 * Inset() + l.cells_width;
  if (longest > columns) {
    // A longest line of 40 on 16 columns has 16 columns drawn past the edge and 8 characters left
    // to count, so the label gets (1 + 2) * 35 = 105 units: its digit, the plus sign and one
    // spare.
    l.past_edge = static_cast<int>(std::min(longest - columns, max_past));
    if (longest - columns > max_past) {
      l.label_width =
          static_cast<long long>(Digits(longest - columns - max_past) + 2) * kLabelDigitWidth;
    }
    // The frame's right side is already within outside_x. A longest line of 20 on 16 columns gives
    // 110 + 1349 + 4 * 71 - 12 + 20 = 1751.
    l.width = Inset() + l.outside_x + l.past_edge * l.g.cell_pitch_x -
              (l.g.cell_pitch_x - l.g.cell_width()) + kOutsidePad + l.label_width;
  }
  // Without screens there is still room for one, to match the empty screen that Write draws then.
  const auto count = static_cast<long long>(std::max<std::size_t>(screens.size(), 1));
  l.height = count * l.block_height + (count - 1) * kScreenGap;
  return l;
}

void AppendAttribute(std::string_view name, long long value, std::string& out) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(value, out);
  out += '"';
}

// Leaves the tag open for further attributes; the caller has to close it.
void AppendRect(long long x, long long y, long long w, long long h, std::string& out) {
  out += "<rect";
  AppendAttribute("x", x, out);
  AppendAttribute("y", y, out);
  AppendAttribute("width", w, out);
  AppendAttribute("height", h, out);
}

void AppendFill(Rgb color, std::string& out) {
  out += " fill=\"";
  AppendColor(color, out);
  out += '"';
}

void AppendTitle(std::string_view text, std::string& out) {
  out += "<title>";
  AppendXmlText(text, out);
  out += "</title>";
}

// "lines 3 and 4", "line 5".
std::string LinesName(std::size_t first, std::size_t count, Language language) {
  Message m;
  m.id = MessageId::kScreenLines;
  m.number = first;
  m.limit = count;
  return Render(m, language);
}

// The state of one picture. It refers to the generator, the screens and the colours without owning
// them, so they must outlive it. Members are initialised in the order of their declaration, so
// layout_ has to stay declared before glyphs_, which is built from its geometry.
class SvgWriter {
 public:
  SvgWriter(const CharacterGenerator& generator, std::span<const PictureScreen> screens,
            const PictureOptions& options)
      : generator_(generator),
        screens_(screens),
        size_(options.size),
        colors_(options.colors ? *options.colors : DefaultBacklight()),
        language_(options.language),
        layout_(MakeLayout(options.size, screens)),
        glyphs_(layout_.g) {}

  std::string Write() {
    std::string body;
    body.reserve(screens_.size() * 64 * static_cast<std::size_t>(size_.columns * size_.rows));
    if (screens_.empty()) {
      const PictureScreen empty;
      WriteScreen(empty, 0, body);
    }
    for (std::size_t i = 0; i < screens_.size(); ++i) WriteScreen(screens_[i], i, body);

    // The head is known once the body has used its glyphs; it goes in
    // front of the body in place, so that the picture is held once.
    std::string out;
    out += internal::kSvgStart;
    internal::AppendSvgSize(layout_.width, layout_.height, out);
    out += ">\n";
    std::size_t lines = 0;
    for (const PictureScreen& screen : screens_) lines += screen.lines.size();
    const std::string generator = Render(GeneratorTitleMessage(generator_), language_);
    const std::string size = ModuleSizeName(size_);
    const std::string backlight =
        Render(BacklightTitleMessage(colors_.name, colors_.title), language_);
    Message title = NameMessage(MessageId::kPictureTitle, generator, size, backlight);
    title.number = lines;
    AppendTitle(Render(title, language_), out);
    out += "\n<defs>\n<path id=\"";
    out += internal::kAllDotsId;
    out += "\" d=\"";
    // Five set bits light a whole row of dots. This one path serves both the unlit patterns and
    // the cells whose picture varies, so it carries no fill of its own.
    Glyph all;
    all.fill(0x1F);
    internal::AppendGlyphDots(all, layout_.g, out);
    out += "\"/>\n";
    AppendPattern("unlit", colors_.unlit, out);
    if (layout_.past_edge > 0) AppendPattern("unlit-outside", kOutsideUnlit, out);
    glyphs_.AppendDefs(out);
    out += "</defs>\n";
    // Makes room for the head and the 7 bytes of the closing tag at once, so that neither the
    // insert nor the append has to reallocate.
    body.reserve(body.size() + out.size() + 8);
    body.insert(0, out);
    body += "</svg>\n";
    return body;
  }

 private:
  // A tile is one cell pitch in each direction, gaps included, so its repeats fall exactly under
  // the cells. With userSpaceOnUse the tiles start at the origin of the screen's group, its first
  // cell, and not at the corner of the rectangle being filled.
  void AppendPattern(std::string_view id, Rgb color, std::string& out) {
    out += "<pattern id=\"";
    out += id;
    out += "\" patternUnits=\"userSpaceOnUse\"";
    AppendAttribute("width", layout_.g.cell_pitch_x, out);
    AppendAttribute("height", layout_.g.cell_pitch_y, out);
    out += "><use xlink:href=\"#";
    out += internal::kAllDotsId;
    out += '"';
    AppendFill(color, out);
    out += "/></pattern>\n";
  }

  // One <use> of the cell's picture, or nothing for a blank one.
  void WriteCell(const PictureCell& cell, const Cgram& cgram, PicturePoint at, std::string& out) {
    // No picture means that it varies between makers: every dot is then drawn at 35 % opacity. A
    // blank glyph needs nothing, as the unlit dots are there already. The colour is inherited from
    // the group around the cell. Id must be asked before Write calls AppendDefs, so that the path
    // referred to gets defined.
    const std::optional<Glyph> glyph = internal::CodePicture(generator_, cell.code, cgram);
    if (glyph && *glyph == Glyph{}) return;
    out += "<use xlink:href=\"#";
    if (glyph) {
      out += 'g';
      AppendNumber(glyphs_.Id(*glyph), out);
    } else {
      out += internal::kAllDotsId;
    }
    out += '"';
    AppendAttribute("x", at.x, out);
    AppendAttribute("y", at.y, out);
    if (!glyph) out += " fill-opacity=\"0.35\"";
    out += "/>\n";
  }

  // The order of the steps matters, because later SVG elements cover earlier ones: frame, glass
  // and unlit dots come before the lit dots.
  void WriteScreen(const PictureScreen& screen, std::size_t index, std::string& out) {
    const PictureGeometry& g = layout_.g;
    const auto columns = static_cast<std::size_t>(size_.columns);
    const auto drawn = columns + static_cast<std::size_t>(layout_.past_edge);
    // On 16x2 the second screen starts at 420 + 60 = 480, and its first cell lies at 480 + 45 + 50
    // = 575.
    const long long top = static_cast<long long>(index) * (layout_.block_height + kScreenGap);
    out += "<g class=\"screen\" transform=\"translate(";
    AppendNumber(Inset(), out);
    out += ',';
    AppendNumber(top + kGlassMarginY + kFrameWidth, out);
    out += ")\">";
    std::string title = LinesName(screen.first_line, screen.lines.size(), language_);
    for (const std::string& warning : screen.warnings) title += "; " + warning;
    AppendTitle(title, out);
    out += '\n';

    AppendRect(-Inset(), -(kGlassMarginY + kFrameWidth), layout_.cells_width + 2 * Inset(),
               layout_.block_height, out);
    AppendAttribute("rx", kFrameRadius, out);
    AppendFill(colors_.frame, out);
    out += "/>\n";
    AppendRect(-kGlassMarginX, -kGlassMarginY, layout_.cells_width + 2 * kGlassMarginX,
               layout_.cells_height + 2 * kGlassMarginY, out);
    AppendFill(colors_.glass, out);
    out += "/>\n";
    AppendRect(0, 0, layout_.cells_width, layout_.cells_height, out);
    out += " fill=\"url(#unlit)\"/>\n";

    // Past the right edge: a dashed frame on grey paper, beside the module.
    std::size_t longest = 0;
    // Looks at this screen alone, while past_edge covers all of them: a screen with shorter lines
    // gets a narrower dashed frame, or none.
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      longest = std::max(longest, screen.length(r));
    }
    if (longest > columns) {
      const auto past = static_cast<int>(std::min(longest, drawn) - columns);
      out += "<g class=\"past-edge\">";
      std::string text;
      for (std::size_t r = 0; r < screen.lines.size(); ++r) {
        const std::size_t length = screen.length(r);
        if (length <= columns) continue;
        if (!text.empty()) text += "; ";
        text += PastEdgeText(screen.first_line + r, length, size_, language_);
      }
      AppendTitle(text, out);
      AppendRect(layout_.outside_x - kOutsidePad, -kGlassMarginY,
                 past * g.cell_pitch_x - (g.cell_pitch_x - g.cell_width()) + 2 * kOutsidePad,
                 layout_.cells_height + 2 * kGlassMarginY, out);
      AppendFill(kOutsidePaper, out);
      out += " stroke=\"";
      AppendColor(colors_.outline, out);
      out += "\" stroke-width=\"4\" stroke-dasharray=\"12 8\"/>\n";
      for (std::size_t r = 0; r < screen.lines.size(); ++r) {
        const std::size_t length = std::min(screen.length(r), drawn);
        if (length <= columns) continue;
        const PicturePoint at = CellOrigin(g, size_.columns, static_cast<int>(r));
        AppendRect(at.x, at.y,
                   static_cast<long long>(length - columns) * g.cell_pitch_x -
                       (g.cell_pitch_x - g.cell_width()),
                   g.cell_height(), out);
        out += " fill=\"url(#unlit-outside)\"/>\n";
        // The count starts 10 units after the last cell drawn, with its baseline at the bottom of
        // the cell. A line of 40 on 16 columns is drawn up to column 32 and gets "+8".
        if (screen.length(r) > drawn) {
          out += "<text";
          AppendAttribute("x",
                          CellOrigin(g, static_cast<int>(drawn), 0).x - g.cell_pitch_x +
                              g.cell_width() + kOutsidePad / 2,
                          out);
          AppendAttribute("y", at.y + g.cell_height(), out);
          AppendAttribute("font-size", kLabelFontSize, out);
          out += " font-family=\"sans-serif\"";
          AppendFill(kOutsideLit, out);
          out += ">+";
          AppendNumber(static_cast<long long>(screen.length(r) - drawn), out);
          out += "</text>\n";
        }
      }
      out += "<g";
      AppendFill(kOutsideLit, out);
      out += ">\n";
      for (std::size_t r = 0; r < screen.lines.size(); ++r) {
        const auto& line = screen.lines[r];
        for (std::size_t c = columns; c < std::min(line.size(), drawn); ++c) {
          WriteCell(line[c], screen.cgram, CellOrigin(g, static_cast<int>(c), static_cast<int>(r)),
                    out);
        }
      }
      out += "</g></g>\n";
    }

    out += "<g class=\"dots\"";
    AppendFill(colors_.lit, out);
    out += ">\n";
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      const auto& line = screen.lines[r];
      for (std::size_t c = 0; c < std::min(line.size(), columns); ++c) {
        WriteCell(line[c], screen.cgram, CellOrigin(g, static_cast<int>(c), static_cast<int>(r)),
                  out);
      }
    }
    out += "</g>\n";

    // Outlines last, so that nothing covers them.
    bool any = false;
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      const auto& line = screen.lines[r];
      for (std::size_t c = 0; c < std::min(line.size(), drawn); ++c) {
        if (!line[c].differs()) continue;
        // Opened at the first noted cell, so a screen without notes gets no empty group.
        if (!any) {
          out += "<g class=\"differs\" fill=\"none\" stroke=\"";
          AppendColor(colors_.outline, out);
          out += "\"";
          AppendAttribute("stroke-width", kOutlineWidth, out);
          out += ">\n";
          any = true;
        }
        const PicturePoint at = CellOrigin(g, static_cast<int>(c), static_cast<int>(r));
        // On 16x2 these are (71 - 59) / 2 - 1 = 5 and (119 - 111) / 2 - 1 = 3. The rectangle is
        // then 69 by 117 and lies 2 units from that of a neighbouring cell in both directions.
        const int inset_x = (g.cell_pitch_x - g.cell_width()) / 2 - 1;
        const int inset_y = (g.cell_pitch_y - g.cell_height()) / 2 - 1;
        AppendRect(at.x - inset_x, at.y - inset_y, g.cell_width() + 2 * inset_x,
                   g.cell_height() + 2 * inset_y, out);
        // The whole cell answers the pointer, not just the outline.
        out += " pointer-events=\"all\">";
        AppendTitle(line[c].note, out);
        out += "</rect>\n";
      }
    }
    if (any) out += "</g>\n";
    out += "</g>\n";
  }

  const CharacterGenerator& generator_;
  std::span<const PictureScreen> screens_;
  ModuleSize size_;
  const Backlight& colors_;
  Language language_;
  Layout layout_;
  internal::GlyphPaths glyphs_;
};

}  // namespace

std::span<const ModuleSize> ModuleSizes() { return kModuleSizes; }

std::string ModuleSizeName(ModuleSize size) {
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

// Compares whole names with those of the table, so "16X2", "16x02" and "16x3" all give nothing.
std::optional<ModuleSize> ParseModuleSize(std::string_view text) {
  for (const ModuleSize& size : kModuleSizes) {
    if (text == ModuleSizeName(size)) return size;
  }
  return std::nullopt;
}

std::span<const Backlight> Backlights() { return kBacklights; }

// The order of kBacklights decides the default.
const Backlight& DefaultBacklight() { return kBacklights[0]; }

// The match is exact, case included, and the pointer leads into a static table, so the caller
// neither frees it nor has to copy from it.
const Backlight* FindBacklight(std::string_view name) {
  for (const Backlight& b : kBacklights) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

// Four-line modules differ only in the vertical measures: a cell is 7 * 12 + 11 = 95 units high
// instead of 7 * 14 + 13 = 111.
PictureGeometry GeometryOf(ModuleSize size) {
  PictureGeometry g;
  g.columns = size.columns;
  g.rows = size.rows;
  if (size.rows >= 4) {
    g.dot_height = 11;
    g.dot_pitch_y = 12;
    g.cell_pitch_y = 107;
  }
  return g;
}

PicturePoint CellOrigin(const PictureGeometry& geometry, int column, int row) {
  PicturePoint p;
  p.y = row * geometry.cell_pitch_y;
  // On 16x2 column 15 starts at 15 * 71 = 1065, and column 16, the first past the edge, at 1349
  // instead of 1136.
  p.x = column < geometry.columns
            ? column * geometry.cell_pitch_x
            : OutsideX(geometry) + (column - geometry.columns) * geometry.cell_pitch_x;
  return p;
}

// Both kinds of picture and KeptColumns take their limit from here, so the cells kept and the
// cells drawn change together: 16 + 16 = 32 on 16 columns.
int MaxColumnsPastEdge(ModuleSize size) { return size.columns; }

std::string ScreenPictureSvg(const CharacterGenerator& generator,
                             std::span<const PictureScreen> screens,
                             const PictureOptions& options) {
  return SvgWriter(generator, screens, options).Write();
}

}  // namespace tavrelcod
