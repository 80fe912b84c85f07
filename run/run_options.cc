/*
 * Turns a run's options into what rendering needs: the rendition switches, the generator, and
 * whether the display code table alone will do. A loaded generator file takes precedence over the
 * display's name throughout.
 */
#include "run/run_options.h"

namespace tavrelcod {

// Filled by position, so the order here must stay that of DisplayOptions' members: stand_ins,
// capitals, custom_glyphs. They are all switches, and a swapped pair would still compile.
DisplayOptions RenditionOptions(const RunOptions& options) {
  return {options.stand_ins, options.capitals, options.custom_glyphs};
}

// The reference to a loaded generator points into what loaded_display holds, so the options must
// keep it for as long as the generator is used. Without one, `display` must be a name that
// FindCharacterGenerator knows, since its result is dereferenced directly.
const CharacterGenerator& DisplayGenerator(const RunOptions& options) {
  if (options.loaded_display) return options.loaded_display->generator();
  return *FindCharacterGenerator(options.display);
}

// The name alone does not decide: with a loaded file, `display` is the name that file gives, which
// may itself be "cyrillic". A set of user glyphs that was read but holds none counts as no set.
bool OnCodeTable(const RunOptions& options) {
  return !options.loaded_display && options.display == "cyrillic" && !options.custom_glyphs &&
         (options.user_glyphs == nullptr || options.user_glyphs->empty());
}

}  // namespace tavrelcod
