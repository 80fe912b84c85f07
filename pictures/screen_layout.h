// Lines of text laid out on the screens of a module, for its pictures: the
// lines are converted by the line pipeline as the tool converts a run of
// them (on a02 and a00 one screen plan for all, so one CGRAM), then each
// run of as many lines as the module has rows is one screen of the
// picture, and each cell gets its code and, where the module shows
// something else than was typed, a note that says what.
//
// The codes are the pipeline's (conversion/line_conversion.h); what is said
// about a cell follows its rendition (conversion/displays/rendition.h):
// built-in glyphs, exact look-alikes and our custom glyphs show what was
// typed and say nothing; stand-ins, capitals, code-page bytes that show
// something else, and characters that nothing shows are noted.

#ifndef TAVRELCOD_PICTURES_SCREEN_LAYOUT_H_
#define TAVRELCOD_PICTURES_SCREEN_LAYOUT_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../conversion/basics/encoding.h"
#include "../conversion/displays/character_generator.h"
#include "../conversion/displays/rendition.h"
#include "../conversion/displays/screen_plan.h"
#include "../conversion/line_conversion.h"
#include "../conversion/messages.h"
#include "screen_picture.h"

namespace tavrelcod {

struct ScreenLayout {
  std::vector<PictureScreen> screens;
  /// The CGRAM of the run, which every screen shows.
  Cgram cgram{};
  /// Set when the run needs more custom glyphs than CGRAM holds; its places
  /// count lines from 1 at the first line added.
  std::optional<ScreenOverflow> overflow;
};

/// Builds a layout line by line, converting each through the line pipeline.
class ScreenLayoutBuilder {
 public:
  /// What the cells and warnings say is written in `language`; the user's
  /// glyphs and the reserved slots of `slot_options` are planned with the letters.
  ScreenLayoutBuilder(const CharacterGenerator& generator, DisplayOptions options, ModuleSize size,
                      Encoding encoding = Encoding::kUtf8, bool strict = false,
                      Language language = Language::kEnglish, SlotOptions slot_options = {});
  ~ScreenLayoutBuilder();
  ScreenLayoutBuilder(const ScreenLayoutBuilder&) = delete;
  ScreenLayoutBuilder& operator=(const ScreenLayoutBuilder&) = delete;

  /// Converts and adds one line (without its line end). False at invalid
  /// input (error()): the line is added up to it. Of a line wider than a
  /// picture draws, the cells drawn are kept, and its length.
  bool AddLine(std::string_view bytes);
  /// The pipeline's notes on the line added last.
  std::span<const Note> notes() const;
  /// The error that stopped the line added last.
  const std::optional<InputError>& error() const;
  std::size_t lines() const { return lines_.size(); }

  /// The screens of all lines added.
  ScreenLayout Finish();

 private:
  const CharacterGenerator& generator_;
  DisplayOptions options_;
  Language language_;
  ModuleSize size_;
  // Null on cyrillic without glyphs of the user's, whose codes need no CGRAM.
  std::unique_ptr<ScreenPlanner> planner_;
  LineConverter converter_;
  std::string codes_;
  std::vector<std::vector<PictureCell>> lines_;
  std::vector<std::size_t> lengths_;
};

/// The layout of `utf8_lines` (each without its line end), up to the first
/// invalid one.
ScreenLayout LayOutText(const CharacterGenerator& generator, DisplayOptions options,
                        ModuleSize size, std::span<const std::string> utf8_lines);

/// What a cell says when the display shows `code` for `typed`, which
/// `rendition` renders: "'Г' (U+0413) is shown as 'Γ' (92), a stand-in";
/// empty when it shows what was typed (the catalogue's CellMessage).
std::string CellNote(char32_t typed, const Rendition& rendition, DisplayCode code,
                     const CharacterGenerator& generator, Language language = Language::kEnglish);

/// What a picture says of a run that needs more custom glyphs than CGRAM
/// holds, with the options `on` that it was laid out with.
std::string OverflowText(const ScreenOverflow& overflow, DisplayOptions on,
                         Language language = Language::kEnglish);

}  // namespace tavrelcod

#endif  // TAVRELCOD_PICTURES_SCREEN_LAYOUT_H_
