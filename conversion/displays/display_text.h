// The way back on any generator: the text that a display shows for a run of
// codes, for --decode.
//
// Built-in glyphs give their text. A letter whose code a Russian letter
// also takes by default (A for А, p for р; b for Ь on cyrillic, Ë for Ё on
// a02) is read as the Russian letter inside a word that holds a glyph only
// Cyrillic has, and as itself elsewhere; that is the rule of
// AppendDisplayText in conversion/display_decode.h, whose text this gives on
// cyrillic. On a02 and a00 a custom slot (08..0F and 00..07) is part of a
// word too, and shows the letter that the screen put there when the slots'
// letters are given; on any generator a slot given another character (a
// glyph of the user's) shows that. A sign that the ROM shows with a glyph of another
// writing reads as the sign (A00's handakuten as °, its katakana middle dot
// as ·).
// Everything else (blank cells, codes whose picture varies, slots of unknown
// letters) is written `\xNN`, so that the text stays printable and loses
// nothing.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_DISPLAY_TEXT_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_DISPLAY_TEXT_H_

#include <span>
#include <string>

#include "../basics/display_code.h"
#include "character_generator.h"
#include "screen_plan.h"

namespace tavrelcod {

/// Appends, as UTF-8, what `generator` shows for `codes`, with `slots` the
/// letters in the CGRAM (0 where unknown).
void AppendDisplayText(const CharacterGenerator& generator, std::span<const DisplayCode> codes,
                       std::string& utf8_out, const SlotLetters& slots = {});

/// The text of AppendDisplayText as a string of its own.
std::string DisplayText(const CharacterGenerator& generator, std::span<const DisplayCode> codes,
                        const SlotLetters& slots = {});

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_DISPLAY_TEXT_H_
