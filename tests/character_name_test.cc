#include "conversion/basics/character_name.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

// Characters that show between quotes are named with themselves; those that
// would show nothing there, or that a terminal acts on (bidi marks, tags),
// by their code point alone, so that no message holds them raw.
TEST(CharacterName, QuotesOnlyWhatShows) {
  struct Case {
    char32_t c;
    std::string name;
  };
  const Case kCases[] = {
      {U'°', "'°' (U+00B0)"},
      {U'Ж', "'Ж' (U+0416)"},
      {U'中', "'中' (U+4E2D)"},
      {0x1F600, "'\U0001F600' (U+1F600)"},
      {0xE000, "'\uE000' (U+E000)"},  // private use: a font may draw it
      {0x0903, "'\u0903' (U+0903)"},  // a spacing mark shows on its own
      // Controls, blanks and separators.
      {0x00, "U+0000"},
      {0x1B, "U+001B"},
      {0x20, "U+0020"},
      {0x7F, "U+007F"},
      {0x85, "U+0085"},
      {0xA0, "U+00A0"},
      {0x2028, "U+2028"},
      {0x2029, "U+2029"},
      {0x3000, "U+3000"},
      // Marks that would sit on the quote.
      {0x0306, "U+0306"},
      {0x0483, "U+0483"},
      {0x20DD, "U+20DD"},
      // Format characters: bidi marks and controls, number signs, joiners,
      // interlinear annotation, tags.
      {0x00AD, "U+00AD"},
      {0x061C, "U+061C"},
      {0x0600, "U+0600"},
      {0x0605, "U+0605"},
      {0x180E, "U+180E"},
      {0x200D, "U+200D"},
      {0x202E, "U+202E"},
      {0x2066, "U+2066"},
      {0xFEFF, "U+FEFF"},
      {0xFFF9, "U+FFF9"},
      {0xFFFB, "U+FFFB"},
      {0xE0001, "U+E0001"},
      {0xE0041, "U+E0041"},
      {0xE007F, "U+E007F"},
      // Surrogates, noncharacters, unassigned code points.
      {0xD800, "U+D800"},
      {0xDFFF, "U+DFFF"},
      {0xFDD0, "U+FDD0"},
      {0xFFFE, "U+FFFE"},
      {0xFFFF, "U+FFFF"},
      {0x10FFFF, "U+10FFFF"},
      {0x0378, "U+0378"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.name, CharacterName(c.c));
  }
}

}  // namespace
}  // namespace tavrelcod
