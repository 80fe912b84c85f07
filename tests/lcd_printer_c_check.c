/* tavrelcod/lcd_printer.h from C: its C part compiles as C99 and declares
 * the entry that firmware in C calls. */
#include <tavrelcod/lcd_printer.h>

static void WriteCode(void* context, unsigned char code) { (void)context, (void)code; }
static void SetAddress(void* context, unsigned char address) { (void)context, (void)address; }
static void DefineGlyph(void* context, unsigned char slot, const unsigned char* rows) {
  (void)context, (void)slot, (void)rows;
}

void ShowGreeting(void) {
  static const tavrelcod_lcd_callbacks callbacks = {WriteCode, SetAddress, DefineGlyph};
  tavrelcod_lcd_begin(&callbacks, 0);
  tavrelcod_lcd_print("Привет");
  tavrelcod_lcd_set_cursor(0, 1);
  tavrelcod_lcd_write("мир", 6);
  tavrelcod_lcd_cleared();
  (void)tavrelcod_lcd_fallbacks();
}
