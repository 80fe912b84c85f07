// The conversion library of TAVRELcod: text to the character codes of
// HD44780-compatible LCD modules, on the Cyrillic character generator and on
// the A02 and A00 generators with their custom glyphs.
//
//   DisplayCodeTable, LookupDisplayCode, UpperAlphabet, LowerAlphabet
//       the 66 Cyrillic letters and their glyph codes;
//   ConvertString, FormatCodeList, FormatLengthCaption
//       a line to its codes, and the texts that show them;
//   ConvertLine, LineConverter
//       a line of UTF-8 or Windows-1251, composed canonically, to its codes,
//       its length and its notes, whole or in pieces, into any format;
//   DisplayCode, AnsiValue
//       a display code and a Windows-1251 byte, one byte each;
//   CharacterGenerator, ScreenPlanner, DisplayText (displays/displays.h)
//       the generators' glyphs, what each shows for a character, and the
//       plan of a screen's eight custom glyphs.
//
// The code tables depend on the C++ standard library alone; the line
// pipeline composes with utf8proc and runs vector code through Highway.
// Nothing keeps state between calls.

#ifndef TAVRELCOD_CONVERSION_CONVERSION_H_
#define TAVRELCOD_CONVERSION_CONVERSION_H_

#include "basics/display_code.h"
#include "basics/display_code_table.h"
#include "basics/utf8.h"
#include "basics/windows_1251.h"
#include "displays/displays.h"
#include "formats.h"
#include "line_conversion.h"
#include "string_conversion.h"

#endif  // TAVRELCOD_CONVERSION_CONVERSION_H_
