/*
 * Turns raw lines into characters, and lines of characters into screens of coded cells with notes
 * and warnings. DecodeLine does the first; LayOutScreens does the second, giving each run of lines
 * that fills a module a ScreenPlanner of its own. The planner hands out CGRAM slots as characters
 * are placed, so cells go through it in reading order, and its CGRAM and overflow are read after
 * the run's last cell. PlacementNote words what one cell shows, OverflowText what a whole screen
 * lacks.
 */
#include "conversion/displays/screen_layout.h"

#include <algorithm>

#include "conversion/character_name.h"
#include "conversion/composition.h"
#include "conversion/utf8.h"
#include "conversion/windows_1251.h"

namespace tavrelcod {
namespace {

std::string Hex(DisplayCode code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[code.value() >> 4], kDigits[code.value() & 15]};
}

// "'Γ' (92)": a glyph that is shown, and its code.
std::string Shown(const Rendition& r, DisplayCode code) {
  return "'" + ToUtf8(r.shown) + "' (" + Hex(code) + ")";
}

}  // namespace

DecodedLine DecodeLine(std::string_view line, Encoding encoding) {
  DecodedLine decoded;
  decoded.text.reserve(line.size());
  if (encoding == Encoding::kWindows1251) {
    for (const char b : line) {
      const auto byte = static_cast<AnsiValue>(b);
      const auto c = DecodeAnsiValue(byte);
      if (!c) {
        // One byte is one character here, so the column is final at once: after two good bytes, a
        // bad third is in column 3.
        decoded.error = InputError{InputErrorKind::kUndefinedByte, decoded.text.size() + 1, byte};
        break;
      }
      decoded.text += *c;
    }
    return decoded;
  }
  // Set once a character that may compose comes by; without one, the composition pass below is
  // skipped.
  bool compose = false;
  while (!line.empty()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(line, c);
    if (n == 0) {
      // Column 0 is a placeholder until the text is composed: if и and U+0306 become й, a bad byte
      // after them is in column 2, not 3.
      decoded.error = InputError{InputErrorKind::kInvalidUtf8, 0, static_cast<std::uint8_t>(line[0])};
      break;
    }
    compose = compose || MayCompose(c);
    decoded.text += c;
    line.remove_prefix(n);
  }
  if (compose) ComposeCanonically(decoded.text);
  // The column of the invalid byte counts the characters before it as they
  // compose.
  if (decoded.error) decoded.error->column = decoded.text.size() + 1;
  return decoded;
}

std::string PlacementNote(char32_t typed, const PlacedCharacter& placed,
                          const CharacterGenerator& generator) {
  const Rendition& r = placed.rendition;
  std::string note = CharacterName(typed);
  // Tested before the kind, because a letter without a slot keeps its custom rendition, and the
  // switch would say nothing about it or name a custom glyph that it does not have.
  if (!placed.fits) {
    return note + " needs a custom glyph, and the screen's eight are taken; 3F ('?') stands for it";
  }
  switch (r.kind) {
    case RenditionKind::kBuiltIn:
    case RenditionKind::kLookAlike:
    case RenditionKind::kCustom:
      return {};
    case RenditionKind::kStandIn:
      return note + " is shown as its stand-in " + Shown(r, placed.code);
    case RenditionKind::kCapital:
      note += r.glyph_kind == RenditionKind::kStandIn ? " is shown as its capital's stand-in "
                                                      : " is shown as its capital ";
      if (r.custom()) {
        return note + "'" + ToUtf8(r.shown) + "' (custom glyph " + Hex(placed.code) + ")";
      }
      return note + Shown(r, placed.code);
    case RenditionKind::kCodePageByte: {
      note += " gives " + Hex(placed.code);
      // Text is there only when the code's cell is a built-in glyph, as for ° on cyrillic: B0,
      // shown as Ю. Otherwise the cell's kind picks the wording, so `generator` must be the one
      // the character was placed with.
      if (!r.shown.empty()) return note + ", which the display shows as '" + ToUtf8(r.shown) + "'";
      const Cell& cell = generator.At(placed.code);
      if (cell.kind == CellKind::kCustomSlot) {
        return note + ", which shows custom glyph " + std::to_string(cell.slot) + " of CGRAM";
      }
      if (cell.kind == CellKind::kBlank) return note + ", a blank cell on this display";
      return note + ", whose picture varies between makers of the character generator";
    }
    case RenditionKind::kMissing:
      break;
  }
  return note + " has no glyph on this display; 3F ('?') stands for it";
}

std::string OverflowText(const ScreenOverflow& overflow) {
  std::string text = "the screen needs " + std::to_string(overflow.count()) +
                     " custom glyphs and CGRAM holds " + std::to_string(kCustomSlots) + " (";
  // Letters that got a slot are listed too, in order of first use; those from first_unfit_letter
  // on have none.
  for (std::size_t i = 0; i < overflow.letters.size(); ++i) {
    if (i > 0) text += ' ';
    AppendUtf8(overflow.letters[i], text);
  }
  text += "): from " + CharacterName(overflow.first_unfit_letter) + " at line " +
          std::to_string(overflow.first_unfit_place.line) + ", column " +
          std::to_string(overflow.first_unfit_place.column) +
          " on, letters without a slot show as '?'; with stand-ins it would need " +
          std::to_string(overflow.with_stand_ins) + ", with capitals " +
          std::to_string(overflow.with_capitals) + ", with both " +
          std::to_string(overflow.with_both);
  return text;
}

ScreenLayout LayOutScreens(const CharacterGenerator& generator, DisplayOptions options,
                           ModuleSize size, std::span<const std::u32string> lines) {
  ScreenLayout layout;
  const auto rows = static_cast<std::size_t>(std::max(size.rows, 1));
  for (std::size_t first = 0; first < lines.size(); first += rows) {
    PictureScreen& screen = layout.screens.emplace_back();
    screen.first_line = first + 1;
    ScreenPlanner planner(generator, options);
    for (std::size_t l = first; l < std::min(lines.size(), first + rows); ++l) {
      std::vector<PictureCell>& cells = screen.lines.emplace_back();
      cells.reserve(lines[l].size());
      for (std::size_t i = 0; i < lines[l].size(); ++i) {
        const char32_t typed = lines[l][i];
        const PlacedCharacter placed = planner.Place(typed, ScreenPlace{l + 1, i + 1});
        PictureCell& cell = cells.emplace_back();
        cell.code = placed.code;
        cell.note = PlacementNote(typed, placed, generator);
        // A custom rendition does not warn by itself, so a missing slot is tested apart. A note
        // alone is no warning: a capital with a built-in glyph has a note only.
        if (placed.rendition.warns || !placed.fits) {
          layout.warnings.push_back(LayoutWarning{
              l + 1, i + 1, typed, placed.rendition.kind == RenditionKind::kMissing, cell.note});
        }
      }
    }
    screen.cgram = planner.cgram();
    if (auto overflow = planner.overflow()) {
      // The text is made before the overflow is moved from.
      screen.warnings.push_back(OverflowText(*overflow));
      layout.overflows.push_back(std::move(*overflow));
    }
  }
  return layout;
}

}  // namespace tavrelcod
