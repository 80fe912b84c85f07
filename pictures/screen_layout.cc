#include "pictures/screen_layout.h"

#include <algorithm>

#include "conversion/basics/character_name.h"
#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

constexpr DisplayCode kUnfitCode{0x3F};

std::string Hex(DisplayCode code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[code.value() >> 4], kDigits[code.value() & 15]};
}

// "'Γ' (92)": a glyph that is shown, and its code.
std::string Shown(const Rendition& r, DisplayCode code) {
  return std::string("'") + ToUtf8(r.shown) + "' (" + Hex(code) + ")";
}

}  // namespace

std::string CellNote(char32_t typed, const Rendition& r, DisplayCode code,
                     const CharacterGenerator& generator) {
  std::string note = CharacterName(typed);
  // A custom glyph that found no slot is written as 3F.
  if (r.custom() && code == kUnfitCode) {
    return note + " needs a custom glyph, and the screen's " +
           std::string(SlotsInWords(static_cast<std::size_t>(generator.custom_slots()))) +
           " are taken; 3F ('?') stands for it";
  }
  switch (r.kind) {
    case RenditionKind::kBuiltIn:
    case RenditionKind::kLookAlike:
    case RenditionKind::kCustom:
      return {};
    case RenditionKind::kStandIn:
      return note + " is shown as " + Shown(r, code) + ", a stand-in";
    case RenditionKind::kCapital:
      note += " is shown as ";
      note += r.custom() ? std::string("'") + ToUtf8(r.shown) + "' (custom glyph " + Hex(code) + ")"
                         : Shown(r, code);
      return note + (r.glyph_kind == RenditionKind::kStandIn ? ", its capital's stand-in"
                                                             : ", its capital");
    case RenditionKind::kCodePageByte: {
      note += " gives " + Hex(code);
      if (!r.shown.empty()) return note + ", which the display shows as '" + ToUtf8(r.shown) + "'";
      const Cell& cell = generator.At(code);
      if (cell.kind == CellKind::kCustomSlot) {
        return note + ", which shows custom glyph " + std::to_string(cell.slot) + " of CGRAM";
      }
      if (cell.kind == CellKind::kBlank) return note + ", a blank cell on this display";
      return note + ", whose picture varies between makers of the character generator";
    }
    case RenditionKind::kMissing:
      break;
  }
  // On cyrillic, which has a glyph for every letter, only what Windows-1251
  // lacks has no code.
  if (generator.rules() == GeneratorRules::kCodeTable) {
    return note + " is not in Windows-1251; 3F ('?') stands for it";
  }
  return note + " has no glyph on " + std::string(generator.name()) + "; 3F ('?') stands for it";
}

std::string OverflowText(const ScreenOverflow& overflow) {
  std::string text = "the screen needs " + std::to_string(overflow.count()) +
                     " custom glyphs and CGRAM holds " + std::to_string(overflow.capacity) + " (";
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

ScreenLayoutBuilder::ScreenLayoutBuilder(const CharacterGenerator& generator,
                                         DisplayOptions options, ModuleSize size, Encoding encoding,
                                         bool strict)
    : generator_(generator),
      options_(options),
      size_(size),
      planner_(&generator == &CyrillicGenerator()
                   ? nullptr
                   : std::make_unique<ScreenPlanner>(generator, options)),
      // A picture shows the whole screen, letters without a slot as '?', and
      // says where they begin.
      converter_({.encoding = encoding,
                  .format = Format::kRaw,
                  .strict = strict,
                  .screen = planner_.get(),
                  .stop_without_slot = false,
                  .keep_text = true}) {}

ScreenLayoutBuilder::~ScreenLayoutBuilder() = default;

bool ScreenLayoutBuilder::AddLine(std::string_view bytes) {
  codes_.clear();
  converter_.set_place(lines_.size() + 1);
  converter_.BeginLine(codes_);
  const bool ok = converter_.Feed(bytes, codes_);
  converter_.EndLine(codes_);
  // The characters as typed, for what the cells say: one for each code.
  const std::u32string_view typed = converter_.text();
  std::vector<PictureCell>& cells = lines_.emplace_back();
  const std::size_t length = std::min(codes_.size(), typed.size());
  lengths_.push_back(length);
  const std::size_t n = std::min(length, KeptColumns(size_));
  cells.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const DisplayCode code{static_cast<std::uint8_t>(codes_[i])};
    cells[i].code = code;
    cells[i].note =
        CellNote(typed[i], RenderCharacter(generator_, typed[i], options_), code, generator_);
  }
  return ok;
}

std::span<const Note> ScreenLayoutBuilder::notes() const { return converter_.notes(); }

const std::optional<InputError>& ScreenLayoutBuilder::error() const { return converter_.error(); }

ScreenLayout ScreenLayoutBuilder::Finish() {
  ScreenLayout layout;
  if (planner_) {
    layout.cgram = planner_->cgram();
    layout.overflow = planner_->overflow();
  }
  const auto rows = static_cast<std::size_t>(std::max(size_.rows, 1));
  for (std::size_t first = 0; first < lines_.size(); first += rows) {
    PictureScreen& screen = layout.screens.emplace_back();
    screen.first_line = first + 1;
    screen.cgram = layout.cgram;
    const std::size_t end = std::min(lines_.size(), first + rows);
    for (std::size_t l = first; l < end; ++l) {
      screen.lines.push_back(std::move(lines_[l]));
      screen.lengths.push_back(lengths_[l]);
    }
    if (layout.overflow && layout.overflow->first_unfit_place.line > first &&
        layout.overflow->first_unfit_place.line <= end) {
      screen.warnings.push_back(OverflowText(*layout.overflow));
    }
  }
  lines_.clear();
  lengths_.clear();
  return layout;
}

ScreenLayout LayOutText(const CharacterGenerator& generator, DisplayOptions options,
                        ModuleSize size, std::span<const std::string> utf8_lines) {
  ScreenLayoutBuilder builder(generator, options, size);
  for (const std::string& line : utf8_lines) {
    if (!builder.AddLine(line)) break;
  }
  return builder.Finish();
}

}  // namespace tavrelcod
