// A sketch with a fault the module must catch: it sends "clear" through
// command(), which waits 37 us and not the 1.52 ms that clear takes, then
// writes at once, while the controller is still busy.

#include <TAVRELcod.h>

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);

void setup() {
  lcd.begin(16, 2);
  lcd.print("ok");
  lcd.command(0x01);
  lcd.print("lost");
}

void loop() {}
