// The lines that cyrillic_custom_glyphs.ino prints on a 16x2 module with the
// Cyrillic character generator and custom glyphs, shared with the test that
// reads them off the simulated board: °, and Ь, which that ROM shows only
// as the Latin b, in slots; І as I.

#ifndef TAVRELCOD_TESTS_BOARD_CYRILLIC_CUSTOM_GLYPHS_LINES_H_
#define TAVRELCOD_TESTS_BOARD_CYRILLIC_CUSTOM_GLYPHS_LINES_H_

constexpr const char* kCustomGlyphLines[] = {"Темп. 25°C", "ПЬЕСА Ірина 5°"};

#endif  // TAVRELCOD_TESTS_BOARD_CYRILLIC_CUSTOM_GLYPHS_LINES_H_
