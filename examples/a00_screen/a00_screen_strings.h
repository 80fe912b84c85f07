/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */
#ifndef A00_SCREEN_STRINGS_H_
#define A00_SCREEN_STRINGS_H_

#if defined(__AVR__)
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif

/* "Погода: ясно", 12 characters */
static const char WEATHER_TITLE[] PROGMEM = "\x08o\x09o\x0A" "a: \x0B" "c\x0Co";
/* "Ветер 3 м/с, юг", 15 characters */
static const char WEATHER_WIND[] PROGMEM = "Be\x0D" "ep 3 \x0E/c, \x0F\x09";
/* The custom glyphs of screen WEATHER, for createChar(slot, WEATHER_CGRAM[slot]) before its strings are printed. */
static const unsigned char WEATHER_CGRAM[8][8] PROGMEM = {
    {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x00},  /* slot 0 (code 08): П */
    {0x00, 0x00, 0x1F, 0x10, 0x10, 0x10, 0x10, 0x00},  /* slot 1 (code 09): г */
    {0x00, 0x00, 0x0E, 0x0A, 0x0A, 0x0A, 0x1F, 0x11},  /* slot 2 (code 0A): д */
    {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x09, 0x11, 0x00},  /* slot 3 (code 0B): я */
    {0x00, 0x00, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00},  /* slot 4 (code 0C): н */
    {0x00, 0x00, 0x1F, 0x04, 0x04, 0x04, 0x04, 0x00},  /* slot 5 (code 0D): т */
    {0x00, 0x00, 0x11, 0x1B, 0x15, 0x11, 0x11, 0x00},  /* slot 6 (code 0E): м */
    {0x00, 0x00, 0x12, 0x15, 0x1D, 0x15, 0x12, 0x00},  /* slot 7 (code 0F): ю */
};

#endif  /* A00_SCREEN_STRINGS_H_ */
