/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */
#ifndef HELLO_LCD_STRINGS_H_
#define HELLO_LCD_STRINGS_H_

#if defined(__AVR__)
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif

/* "Погода: ясно", 12 characters */
static const char WEATHER[] PROGMEM = "\xA8o\xB4o\xE3" "a: \xC7" "c\xBDo";
/* "Ветер 3 м/с, ЮЗ", 15 characters */
static const char WIND[] PROGMEM = "Be\xBF" "ep 3 \xBC/c, \xB0\xA4";

#endif  /* HELLO_LCD_STRINGS_H_ */
