/*
 * Converts lines of text to display codes and arranges them as the successive screens of a module,
 * with a note for each kept cell. The constructor ties a converter to an optional planner, AddLine
 * stores one line's cells and full length, and Finish cuts the stored lines into screens. The
 * planner's CGRAM and overflow are read only in Finish, so it has to follow the last AddLine.
 * LayOutText runs the whole sequence for text already split into lines.
 */
#include "pictures/screen_layout.h"

#include <algorithm>

namespace tavrelcod {

// A cell with nothing to say gets an empty note.
std::string CellNote(char32_t typed, const Rendition& r, DisplayCode code,
                     const CharacterGenerator& generator, Language language) {
  const std::optional<Message> message = CellMessage(typed, r, code, generator);
  return message ? Render(*message, language) : std::string();
}

std::string OverflowText(const ScreenOverflow& overflow, DisplayOptions on, Language language) {
  return Render(PictureOverflowMessage(overflow, on), language);
}

// Without a planner, characters are rendered from the generator alone; that takes the very object
// CyrillicGenerator() returns, no custom glyphs and no user glyphs. The converter receives the
// planner's raw pointer, so planner_ has to be initialized before converter_ and outlive its use.
ScreenLayoutBuilder::ScreenLayoutBuilder(const CharacterGenerator& generator,
                                         DisplayOptions options, ModuleSize size, Encoding encoding,
                                         bool strict, Language language, SlotOptions slots)
    : generator_(generator),
      options_(options),
      language_(language),
      size_(size),
      planner_(&generator == &CyrillicGenerator() && !options.custom_glyphs &&
                       (slots.user_glyphs == nullptr || slots.user_glyphs->empty())
                   ? nullptr
                   : std::make_unique<ScreenPlanner>(generator, options, slots)),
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
  // Places count from 1, and this line is not stored yet, hence the + 1.
  converter_.set_place(lines_.size() + 1);
  converter_.BeginLine(codes_);
  const bool ok = converter_.Feed(bytes, codes_);
  converter_.EndLine(codes_);
  // The characters as typed, for what the cells say: one for each code.
  const std::u32string_view typed = converter_.text();
  std::vector<PictureCell>& cells = lines_.emplace_back();
  // The shorter of the two bounds the loop, so neither is read past its end. The full length is
  // stored, while cells are kept only up to KeptColumns.
  const std::size_t length = std::min(codes_.size(), typed.size());
  lengths_.push_back(length);
  const std::size_t n = std::min(length, KeptColumns(size_));
  cells.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const DisplayCode code{static_cast<std::uint8_t>(codes_[i])};
    cells[i].code = code;
    const Rendition r = planner_ ? planner_->RenditionOf(typed[i])
                                 : RenderCharacter(generator_, typed[i], options_);
    cells[i].note = CellNote(typed[i], r, code, generator_, language_);
  }
  // A line that fails is stored as well, with the codes it gave, so lines_ and lengths_ stay in
  // step.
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
      screen.warnings.push_back(OverflowText(*layout.overflow, options_, language_));
    }
  }
  // The cells have been moved out, so the stored lines are dropped and numbering would start at 1
  // again; the planner and the converter are not reset.
  lines_.clear();
  lengths_.clear();
  return layout;
}

ScreenLayout LayOutText(const CharacterGenerator& generator, DisplayOptions options,
                        ModuleSize size, std::span<const std::string> utf8_lines) {
  ScreenLayoutBuilder builder(generator, options, size);
  for (const std::string& line : utf8_lines) {
    // Stops after the first line that fails, which is still part of the layout.
    if (!builder.AddLine(line)) break;
  }
  return builder.Finish();
}

}  // namespace tavrelcod
