// Characters whose code shows a picture that differs between makers of the
// character generator, and their neighbours that do not: one table that the
// library's, the tool's and lcd.h's tests all read (varying_codes_test.cc,
// lcd_header_test.cc). The codes are Windows-1251's (80..9F on cyrillic) and
// the generator files': cyrillic.txt draws neither 80..9F nor 10..1F, 7E
// and 7F.

#ifndef TAVRELCOD_TESTS_VARYING_CODES_CASES_H_
#define TAVRELCOD_TESTS_VARYING_CODES_CASES_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrelcod::testing {

// What a character draws besides its code.
enum class Said : std::uint8_t {
  kNothing,
  kVaries,  // "... gives 97, whose picture varies between makers ..."
  kOther,   // another warning (° shown as Ю, a glyph that a02 lacks)
};

struct VaryingCase {
  std::string_view text;     // the character, as UTF-8
  std::string_view subject;  // how messages name it
  std::string_view display;  // cyrillic, a02, a00, or kVaryingFile's
  bool stand_ins;
  std::uint8_t code;
  Said said;
  bool refused;  // under --strict
};

// A Cyrillic module whose maker drew — at 97 and left B0 (the glyph of Ю,
// where ° lands) to vary.
inline constexpr std::string_view kVaryingFileName = "varying-dash";
inline constexpr std::string_view kVaryingFile =
    "name varying-dash\n"
    "base cyrillic\n"
    "varies B0\n"
    "code 97 —\n"
    ".....\n.....\n.....\n#####\n.....\n.....\n.....\n.....\n";

// clang-format off
inline constexpr VaryingCase kVaryingCases[] = {
    {"—", "'—' (U+2014)", "cyrillic", false, 0x97, Said::kVaries, true},
    {"…", "'…' (U+2026)", "cyrillic", false, 0x85, Said::kVaries, true},
    {"“", "'“' (U+201C)", "cyrillic", false, 0x93, Said::kVaries, true},
    {"”", "'”' (U+201D)", "cyrillic", false, 0x94, Said::kVaries, true},
    {"‘", "'‘' (U+2018)", "cyrillic", false, 0x91, Said::kVaries, true},
    {"’", "'’' (U+2019)", "cyrillic", false, 0x92, Said::kVaries, true},
    {"•", "'•' (U+2022)", "cyrillic", false, 0x95, Said::kVaries, true},
    {"€", "'€' (U+20AC)", "cyrillic", false, 0x88, Said::kVaries, true},
    {"Ђ", "'Ђ' (U+0402)", "cyrillic", false, 0x80, Said::kVaries, true},
    {"ђ", "'ђ' (U+0452)", "cyrillic", false, 0x90, Said::kVaries, true},
    {"Џ", "'Џ' (U+040F)", "cyrillic", false, 0x8F, Said::kVaries, true},
    {"џ", "'џ' (U+045F)", "cyrillic", false, 0x9F, Said::kVaries, true},
    {"™", "'™' (U+2122)", "cyrillic", false, 0x99, Said::kVaries, true},
    {"~", "'~' (U+007E)", "cyrillic", false, 0x7E, Said::kVaries, true},
    {"\x7F", "U+007F", "cyrillic", false, 0x7F, Said::kVaries, true},
    {"\x10", "U+0010", "cyrillic", false, 0x10, Said::kVaries, true},
    {"\x1F", "U+001F", "cyrillic", false, 0x1F, Said::kVaries, true},
    // Their neighbours: a CGRAM slot, ASCII, a letter, a sign shown as a
    // letter, a character that Windows-1251 lacks.
    {"\x0F", "U+000F", "cyrillic", false, 0x0F, Said::kNothing, false},
    {"}", "'}' (U+007D)", "cyrillic", false, 0x7D, Said::kNothing, false},
    {"Ж", "'Ж' (U+0416)", "cyrillic", false, 0xA3, Said::kNothing, false},
    {"°", "'°' (U+00B0)", "cyrillic", false, 0xB0, Said::kOther, false},
    {"«", "'«' (U+00AB)", "cyrillic", false, 0xAB, Said::kOther, false},
    {"中", "'中' (U+4E2D)", "cyrillic", false, 0x3F, Said::kOther, true},
    // A02 and A00 show ~ (A02) or nothing at all for these: no code of
    // theirs that a character reaches varies.
    {"—", "'—' (U+2014)", "a02", false, 0x3F, Said::kOther, true},
    {"€", "'€' (U+20AC)", "a02", true, 0x3F, Said::kOther, true},
    {"~", "'~' (U+007E)", "a02", false, 0x7E, Said::kNothing, false},
    {"Ѣ", "'Ѣ' (U+0462)", "a00", false, 0x3F, Said::kOther, true},
    {"~", "'~' (U+007E)", "a00", false, 0x3F, Said::kOther, true},
    {"°", "'°' (U+00B0)", "a00", false, 0xDF, Said::kNothing, false},
    // A generator file's own: what it draws is silent, what it leaves to
    // vary warns, and its base's 80..9F still vary.
    {"—", "'—' (U+2014)", "varying-dash", false, 0x97, Said::kNothing, false},
    {"°", "'°' (U+00B0)", "varying-dash", false, 0xB0, Said::kVaries, true},
    {"€", "'€' (U+20AC)", "varying-dash", false, 0x88, Said::kVaries, true},
    {"~", "'~' (U+007E)", "varying-dash", false, 0x7E, Said::kVaries, true},
};
// clang-format on

// The words that end the message on a varying code.
inline constexpr std::string_view kVariesWords =
    ", whose picture varies between makers of the character generator";

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_VARYING_CODES_CASES_H_
