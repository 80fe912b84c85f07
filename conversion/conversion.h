// The conversion library of TAVRELcod: Russian text to the character codes of
// HD44780-compatible LCD modules with the Cyrillic character generator.
//
//   DisplayCodeTable, LookupDisplayCode, UpperAlphabet, LowerAlphabet
//       the 66 Cyrillic letters and their glyph codes;
//   ConvertString, FormatCodeList, FormatLengthCaption
//       a line to its codes, and the texts that show them;
//   DisplayCode, AnsiValue
//       a display code and a Windows-1251 byte, one byte each.
//
// The library depends on the C++ standard library alone and keeps no state.

#ifndef TAVRELCOD_CONVERSION_CONVERSION_H_
#define TAVRELCOD_CONVERSION_CONVERSION_H_

#include "conversion/display_code.h"
#include "conversion/display_code_table.h"
#include "conversion/displays/displays.h"
#include "conversion/string_conversion.h"
#include "conversion/utf8.h"
#include "conversion/windows_1251.h"

#endif  // TAVRELCOD_CONVERSION_CONVERSION_H_
