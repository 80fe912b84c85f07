// What a run of lines is converted with: the format, the input's encoding,
// the module's generator and its options, and what is checked and told of
// each line. The tool reads them from its command line (with where its
// input and output go), the page from its form.

#ifndef TAVRELCOD_RUN_RUN_OPTIONS_H_
#define TAVRELCOD_RUN_RUN_OPTIONS_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "conversion/basics/encoding.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/glyph_file.h"
#include "conversion/displays/rendition.h"
#include "conversion/formats.h"
#include "conversion/messages.h"

namespace tavrelcod {

struct RunOptions {
  Format format = Format::kList;
  Encoding from = Encoding::kUtf8;
  bool length = false;
  bool decode = false;
  bool strict = false;
  bool quiet = false;
  bool progmem = false;
  /// The character generator: "cyrillic", "a02" or "a00"; with
  /// loaded_display, the name its file gives.
  std::string display = "cyrillic";
  /// The generator of a generator file, once read.
  std::shared_ptr<const LoadedGenerator> loaded_display;
  bool stand_ins = false;
  bool capitals = false;
  /// On code-table rules, custom glyphs for what the ROM lacks
  /// (DisplayOptions::custom_glyphs).
  bool custom_glyphs = false;
  /// The user's glyphs, once read from their files; null for none.
  std::shared_ptr<const UserGlyphs> user_glyphs;
  /// CGRAM slots 0..reserved_slots-1 are the firmware's, left out of the plan.
  std::size_t reserved_slots = 0;
  std::optional<std::size_t> width;
  /// What the run words itself (a header's faults, an overflowing screen)
  /// is written in `language`, its options named as the tool's flags
  /// (--stand-ins) or, without `option_flags`, in words.
  Language language = Language::kEnglish;
  bool option_flags = true;
};

/// The options of the renditions that lines are converted with.
DisplayOptions RenditionOptions(const RunOptions& options);

/// The generator that lines are converted for.
const CharacterGenerator& DisplayGenerator(const RunOptions& options);

/// Whether lines take the display code table's own road: on the built-in
/// Cyrillic generator without custom glyphs or glyphs of the user's, which
/// needs no model of the display.
bool OnCodeTable(const RunOptions& options);

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_RUN_OPTIONS_H_
