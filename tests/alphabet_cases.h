// The letters of the alphabets written in Cyrillic beyond Russian, worked
// examples on every generator: what each becomes, as one table for the
// library, the tool, lcd.h, the run-time printers (on the host and on the
// simulated board, tests/board/sketches/alphabet_cases) and the page.
//
//   X(text, display, options, code, glyph, warning)
//
// text     the character as typed (a letter and its combining mark too);
// display  Cyrillic, A02 or A00;
// options  None, StandIns, Capitals or Both, or on Cyrillic with custom
//          glyphs (--custom-glyphs) Custom, CustomStandIns or CustomCapitals;
// code     the display code, or TAVRELCOD_CUSTOM_GLYPH where a custom glyph
//          shows it, then that of the letter `glyph` (its capital's under
//          Capitals);
// warning  None, StandIn (shown as something else that reads as it),
//          NoGlyph (3F on A02 or A00), Missing (3F on Cyrillic: not in
//          Windows-1251) or Letter (Cyrillic: its Windows-1251 byte, which
//          the display shows as another letter) or Varies (Cyrillic: its
//          Windows-1251 byte, whose picture varies between makers).
// The codes are those of the generators' charts: І i J j S s Y h are ASCII's
// 49 69 4A 6A 53 73 59 68 everywhere; A02 has Ï ï Θ at CF EF 99, Γ at 92
// and its Russian capitals at 80..8F; A00 has θ at F2. C++11, for lcd.h's
// compilers too.

#ifndef TAVRELCOD_TESTS_ALPHABET_CASES_H_
#define TAVRELCOD_TESTS_ALPHABET_CASES_H_

// Negative, so it cannot collide with a display code from 00 to FF, and a reader of the table
// needs a signed type wider than a byte for the column. The table is a list of calls to whatever
// macro is passed as X, with nothing between them, so X itself must supply any separator. Display,
// options and warning are bare words for X to paste or qualify, and a new word needs its
// counterpart in each X. In "і\xCC\x88" the escapes are the UTF-8 bytes of the combining diaeresis
// U+0308; the case expects the glyph of the single letter ї.
#define TAVRELCOD_CUSTOM_GLYPH (-1)

// clang-format off
#define TAVRELCOD_ALPHABET_CASES(X)                                   \
  /* Ukrainian */                                                     \
  X("Ґ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None)                \
  X("Ґ", A00, StandIns, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None)            \
  X("Ґ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None)                \
  X("Ґ", A02, StandIns, 0x92, "", StandIn)                            \
  X("ґ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ґ", None)                \
  X("ґ", A02, Capitals, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None)            \
  X("Ґ", Cyrillic, None, 0xA5, "", Letter)                            \
  X("Є", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Є", None)                \
  X("Є", A02, StandIns, TAVRELCOD_CUSTOM_GLYPH, "Є", None)            \
  X("є", A02, None, TAVRELCOD_CUSTOM_GLYPH, "є", None)                \
  X("є", Cyrillic, None, 0xBA, "", Letter)                            \
  X("І", A00, None, 0x49, "", None)                                   \
  X("І", A02, Both, 0x49, "", None)                                   \
  X("і", A00, None, 0x69, "", None)                                   \
  X("і", A02, None, 0x69, "", None)                                   \
  X("І", Cyrillic, None, 0xB2, "", Letter)                            \
  X("Ї", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ї", None)                \
  X("Ї", A00, StandIns, 0x49, "", StandIn)                            \
  X("Ї", A02, None, 0xCF, "", None)                                   \
  X("ї", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ї", None)                \
  X("ї", A00, Capitals, TAVRELCOD_CUSTOM_GLYPH, "Ї", None)            \
  X("ї", A02, None, 0xEF, "", None)                                   \
  X("І\xCC\x88", A02, None, 0xCF, "", None)                           \
  X("і\xCC\x88", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ї", None)        \
  X("Ї", Cyrillic, None, 0xAF, "", Letter)                            \
  X("Ґ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None)         \
  X("ґ", Cyrillic, CustomCapitals, TAVRELCOD_CUSTOM_GLYPH, "Ґ", None) \
  X("Є", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Є", None)         \
  X("є", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "є", None) \
  X("І", Cyrillic, Custom, 0x49, "", None)                            \
  X("і", Cyrillic, CustomStandIns, 0x69, "", None)                    \
  X("Ї", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ї", None)         \
  X("і\xCC\x88", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "ї", None) \
  /* Belarusian */                                                    \
  X("Ў", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ў", None)                \
  X("Ў", A00, StandIns, 0x59, "", StandIn)                            \
  X("Ў", A02, StandIns, 0x88, "", StandIn)                            \
  X("ў", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ў", None)                \
  X("ў", A02, StandIns, 0x79, "", StandIn)                            \
  X("У\xCC\x86", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ў", None)        \
  X("Ў", Cyrillic, None, 0xA1, "", Letter)                            \
  X("Ў", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ў", None)         \
  X("ў", Cyrillic, CustomCapitals, TAVRELCOD_CUSTOM_GLYPH, "Ў", None) \
  /* Serbian */                                                       \
  X("Ђ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ђ", None)                \
  X("ђ", A02, Both, TAVRELCOD_CUSTOM_GLYPH, "Ђ", None)                \
  X("Ђ", Cyrillic, None, 0x80, "", Varies)                            \
  X("Ј", A00, None, 0x4A, "", None)                                   \
  X("ј", A02, None, 0x6A, "", None)                                   \
  X("Ј", Cyrillic, None, 0xA3, "", Letter)                            \
  X("Љ", A02, StandIns, TAVRELCOD_CUSTOM_GLYPH, "Љ", None)            \
  X("љ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "љ", None)                \
  X("Њ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Њ", None)                \
  X("њ", A02, Capitals, TAVRELCOD_CUSTOM_GLYPH, "Њ", None)            \
  X("Ћ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ћ", None)                \
  X("ћ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ћ", None)                \
  X("Џ", A00, Both, TAVRELCOD_CUSTOM_GLYPH, "Џ", None)                \
  X("џ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "џ", None)                \
  X("Ђ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ђ", None)         \
  X("Ј", Cyrillic, Custom, 0x4A, "", None)                            \
  X("ј", Cyrillic, CustomCapitals, 0x6A, "", None)                    \
  X("Љ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Љ", None)         \
  X("ћ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "ћ", None)         \
  X("џ", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "џ", None) \
  /* Macedonian */                                                    \
  X("Ѓ", A00, StandIns, TAVRELCOD_CUSTOM_GLYPH, "Ѓ", None)            \
  X("Ѓ", A02, StandIns, 0x92, "", StandIn)                            \
  X("ѓ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ѓ", None)                \
  X("Г\xCC\x81", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ѓ", None)        \
  X("Ѕ", A00, None, 0x53, "", None)                                   \
  X("ѕ", A02, None, 0x73, "", None)                                   \
  X("Ќ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ќ", None)                \
  X("Ќ", A00, StandIns, 0x4B, "", StandIn)                            \
  X("ќ", A00, StandIns, 0x6B, "", StandIn)                            \
  X("Ѓ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ѓ", None)         \
  X("Г\xCC\x81", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ѓ", None) \
  X("Ѕ", Cyrillic, Custom, 0x53, "", None)                            \
  X("ѕ", Cyrillic, CustomCapitals, 0x73, "", None)                    \
  X("Ќ", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "Ќ", None) \
  /* Bulgarian */                                                     \
  X("Ѝ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ѝ", None)                \
  X("Ѝ", A02, StandIns, 0x84, "", StandIn)                            \
  X("ѝ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ѝ", None)                \
  X("И\xCC\x80", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ѝ", None)        \
  X("Ѝ", Cyrillic, None, 0x3F, "", Missing)                           \
  X("Ѝ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ѝ", None)         \
  /* Kazakh, Kyrgyz, Mongolian */                                     \
  X("Ә", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ә", None)                \
  X("ә", A02, StandIns, TAVRELCOD_CUSTOM_GLYPH, "ә", None)            \
  X("Ә", Cyrillic, None, 0x3F, "", Missing)                           \
  X("Ғ", A02, StandIns, 0x92, "", StandIn)                            \
  X("ғ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ғ", None)                \
  X("Қ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Қ", None)                \
  X("Қ", A00, StandIns, 0x4B, "", StandIn)                            \
  X("қ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "қ", None)                \
  X("Ң", A02, StandIns, 0x48, "", StandIn)                            \
  X("ң", A00, Both, 0x48, "", StandIn)                                \
  X("Ө", A02, None, 0x99, "", None)                                   \
  X("Ө", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ө", None)                \
  X("Ө", A00, StandIns, 0xF2, "", StandIn)                            \
  X("ө", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ө", None)                \
  X("Ұ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ұ", None)                \
  X("Ұ", A02, StandIns, 0x59, "", StandIn)                            \
  X("ұ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ұ", None)                \
  X("Ү", A00, None, 0x59, "", None)                                   \
  X("Ү", A02, None, 0x59, "", None)                                   \
  X("ү", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ү", None)                \
  X("ү", A02, Capitals, 0x59, "", None)                               \
  X("Ү", Cyrillic, None, 0x3F, "", Missing)                           \
  X("Һ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Һ", None)                \
  X("Һ", A00, StandIns, 0x68, "", StandIn)                            \
  X("һ", A00, None, 0x68, "", None)                                   \
  X("һ", A02, Capitals, 0x68, "", None)                               \
  X("Ә", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ә", None)         \
  X("ә", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "ә", None)         \
  X("Ғ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ғ", None)         \
  X("Қ", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "Қ", None) \
  X("қ", Cyrillic, CustomCapitals, TAVRELCOD_CUSTOM_GLYPH, "Қ", None) \
  X("Ң", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ң", None)         \
  X("Ө", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ө", None)         \
  X("Ұ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ұ", None)         \
  X("Ү", Cyrillic, Custom, 0x59, "", None)                            \
  X("ү", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "ү", None)         \
  X("ү", Cyrillic, CustomCapitals, 0x59, "", None)                    \
  X("Һ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Һ", None)         \
  X("һ", Cyrillic, CustomCapitals, 0x68, "", None)                    \
  /* Tatar */                                                         \
  X("Җ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Җ", None)                \
  X("Җ", A02, StandIns, 0x82, "", StandIn)                            \
  X("җ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "җ", None)                \
  X("Җ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Җ", None)         \
  /* Bashkir */                                                       \
  X("Ҡ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ҡ", None)                \
  X("ҡ", A02, StandIns, 0x6B, "", StandIn)                            \
  X("Ҙ", A00, StandIns, 0x33, "", StandIn)                            \
  X("Ҙ", A02, StandIns, 0x83, "", StandIn)                            \
  X("ҙ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ҙ", None)                \
  X("Ҫ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "Ҫ", None)                \
  X("ҫ", A00, StandIns, 0x63, "", StandIn)                            \
  X("Ҡ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ҡ", None)         \
  X("ҫ", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "ҫ", None) \
  /* Uzbek */                                                         \
  X("Ҳ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ҳ", None)                \
  X("ҳ", A02, StandIns, 0x78, "", StandIn)                            \
  X("Ҳ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ҳ", None)         \
  /* Tajik */                                                         \
  X("Ӣ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "Ӣ", None)                \
  X("Ӣ", A02, StandIns, 0x84, "", StandIn)                            \
  X("ӣ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ӣ", None)                \
  X("и\xCC\x84", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ӣ", None)        \
  X("Ӯ", A00, StandIns, 0x59, "", StandIn)                            \
  X("ӯ", A02, None, TAVRELCOD_CUSTOM_GLYPH, "ӯ", None)                \
  X("у\xCC\x84", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ӯ", None)        \
  X("Ҷ", A02, StandIns, 0x8A, "", StandIn)                            \
  X("ҷ", A00, None, TAVRELCOD_CUSTOM_GLYPH, "ҷ", None)                \
  X("Ҷ", Cyrillic, None, 0x3F, "", Missing)                           \
  X("Ҷ", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ҷ", None)         \
  X("у\xCC\x84", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "ӯ", None) \
  /* Signs, and what the option leaves to the code table */           \
  X("°", Cyrillic, None, 0xB0, "", Letter)                            \
  X("°", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "°", None)         \
  X("°", Cyrillic, CustomStandIns, TAVRELCOD_CUSTOM_GLYPH, "°", None) \
  X("°", A02, None, 0xB0, "", None)                                   \
  X("°", A00, None, 0xDF, "", None)                                   \
  X("Ь", Cyrillic, Custom, TAVRELCOD_CUSTOM_GLYPH, "Ь", None)         \
  X("ё", Cyrillic, Custom, 0xB5, "", None)                            \
  X("«", Cyrillic, Custom, 0xAB, "", Letter)                          \
  X("—", Cyrillic, Custom, 0x97, "", Varies)                          \
  X("Ѣ", Cyrillic, Custom, 0x3F, "", Missing)                         \
  X("Ѣ", A00, None, 0x3F, "", NoGlyph)
// clang-format on

#endif  // TAVRELCOD_TESTS_ALPHABET_CASES_H_
