/*
 * Checks the way back from codes to text for a given character generator. The result for the
 * Cyrillic generator is held against the DisplayText overload that takes codes alone; for A00 and
 * A02, lines go through PlanScreen and its codes and slot letters are decoded again. Codes without
 * a known character must come out as \xNN.
 */
#include "conversion/displays/display_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/screen_plan.h"

namespace tavrelcod {
namespace {

std::vector<DisplayCode> Codes(std::initializer_list<unsigned> values) {
  std::vector<DisplayCode> codes;
  for (const unsigned v : values) codes.push_back(DisplayCode{static_cast<std::uint8_t>(v)});
  return codes;
}

// On cyrillic the way back is the display decoder's, code for code: every
// code alone, and many runs of letters, look-alikes, glyphs and others.
TEST(DisplayText, CyrillicIsTheDisplayDecoders) {
  for (unsigned value = 0; value < 256; ++value) {
    const auto one = Codes({value});
    EXPECT_EQ(DisplayText(one), DisplayText(CyrillicGenerator(), one)) << value;
  }
  constexpr std::uint8_t kPool[] = {0x41, 0x62, 0x70, 0x78, 0x65, 0x5A, 0x20, 0x2C,
                                    0x31, 0xA0, 0xB8, 0xC7, 0xE3, 0xE6, 0xC8, 0x7E,
                                    0x08, 0x0F, 0x88, 0xDF, 0x3F, 0x61, 0x4B};
  // The fixed start value gives the same runs each time, so a failing run number can be
  // reproduced. The 32-bit state wraps on purpose, and the index comes from its upper half because
  // the low bits of such a generator repeat quickly. The first step gives 87628868, whose upper
  // half 1337 leaves 3 modulo 23, so run 0 is the single code 78.
  std::uint32_t state = 12345;
  for (std::size_t run = 0; run < 20000; ++run) {
    std::vector<DisplayCode> codes(1 + run % 12);
    for (DisplayCode& code : codes) {
      state = state * 1664525u + 1013904223u;
      code = DisplayCode{kPool[(state >> 16) % std::size(kPool)]};
    }
    ASSERT_EQ(DisplayText(codes), DisplayText(CyrillicGenerator(), codes)) << run;
  }
}

// Lines planned for a display come back as typed when the slots' letters
// are known, except words whose letters all look Latin.
TEST(DisplayText, PlannedLinesComeBack) {
  struct Case {
    const CharacterGenerator& generator;
    std::u32string_view line;
    std::string_view shown;
  };
  // Latin or Cyrillic is settled by the neighbours: КОТ holds only look-alikes and returns as
  // Latin, while к in кот has no Latin twin and keeps its word Cyrillic.
  const Case cases[] = {
      {A02Generator(), U"Привет, мир!", "Привет, мир!"},
      {A02Generator(), U"КОТ и кот", "KOT и кот"},
      {A02Generator(), U"ЁЖ, Ёлка, NOËL", "ЁЖ, Ёлка, NOËL"},
      {A02Generator(), U"Температура 25°C", "Температура 25°C"},
      {A00Generator(), U"Привет, мир!", "Привет, мир!"},
      {A00Generator(), U"КОТ и кот", "KOT и кот"},
      {A00Generator(), U"t 25°C · 3¥", "t 25°C · 3¥"},
      {A00Generator(), U"ТОК 3,5А", "TOK 3,5A"},
      {CyrillicGenerator(), U"Привет, мир!", "Привет, мир!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line) + " on " + std::string(c.generator.name()));
    const std::u32string_view lines[] = {c.line};
    const PlannedScreen screen = PlanScreen(c.generator, {}, lines);
    ASSERT_FALSE(screen.overflow);
    // The slot letters must come from the same plan as the codes, since a slot code alone does not
    // tell its letter.
    EXPECT_EQ(c.shown, DisplayText(c.generator, screen.lines[0], screen.slot_letters));
  }
}

TEST(DisplayText, WhatHasNoTextIsWrittenAsHex) {
  struct Case {
    const CharacterGenerator& generator;
    std::vector<DisplayCode> codes;
    std::string_view shown;
  };
  const Case cases[] = {
      // Slots of unknown letters, and a slot's mirror.
      {A00Generator(), Codes({0x08, 0x70, 0x00}), "\\x08р\\x00"},
      {A00Generator(), Codes({0xA0, 0x10, 0xFE, 0x9F}), "\\xA0\\x10\\xFE\\x9F"},
      {A00Generator(), Codes({0xE9, 0xF8, 0xDF, 0xDE}), "⁻¹x̄°ﾞ"},
      {A02Generator(), Codes({0x10, 0x1A, 0x7F, 0xA0}), "▶→⌂⏸"},
      {CyrillicGenerator(), Codes({0x88, 0x7E, 0x08}), "\\x88\\x7E\\x08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown, DisplayText(c.generator, c.codes)) << c.generator.name();
  }
  // Only slot 0 gets a letter. Codes 08 and 00 both name that slot and give Д, while 09 names slot
  // 1, still zero, and stays hex.
  SlotLetters slots{};
  slots[0] = U'Д';
  EXPECT_EQ("Д\\x09Д", DisplayText(A00Generator(), Codes({0x08, 0x09, 0x00}), slots));
}

}  // namespace
}  // namespace tavrelcod
