// A driver for HD44780-compatible character LCDs behind a PCF8574 (or
// PCF8574A) I2C backpack, with the calls of LiquidCrystal_I2C: the
// backpack's address, the module's columns and rows; init or begin;
// backlight, noBacklight and setBacklight; and LiquidCrystal's calls
// (tavrelcod/hd44780.h). It uses the board's Wire library, which
// TAVRELcod_I2C.h includes, so that sketches on the parallel bus do not
// link it.
//
//   #include <TAVRELcod_I2C.h>
//   tavrelcod::Pcf8574Lcd lcd(0x27, 16, 2);   // PCF8574A backpacks: 0x3F
//   lcd.init();
//   lcd.print("Hello");
//
// The expander's eight port bits drive the module's RS, R/W, E, the
// backlight's transistor and D4..D7, each write of a data byte setting all
// of them at once. Each nibble is three port writes (RS and data with E
// low, E high, E low), and the controller latches on E's fall; a byte is
// one I2C transmission of five port writes (the second nibble's E rises
// as its data comes). At the bus's 100 kHz a port write takes 90 us, more
// than the controller needs after all but clear and home, after which the
// driver waits 1.52 ms.

#ifndef TAVRELCOD_PCF8574_LCD_H_
#define TAVRELCOD_PCF8574_LCD_H_

#include <Arduino.h>
#include <Wire.h>

#include "hd44780.h"

namespace tavrelcod {

/// The port bit (0..7, P0..P7) that each pin of the module is wired to on
/// a backpack, and whether the backlight lights with its bit high.
struct Pcf8574Wiring {
  uint8_t rs;
  uint8_t rw;
  uint8_t enable;
  uint8_t backlight;
  uint8_t d4;
  uint8_t d5;
  uint8_t d6;
  uint8_t d7;
  bool backlight_when_high;
};

/// The wiring of most backpacks: P0 RS, P1 R/W, P2 E, P3 the backlight
/// (lit when high), P4..P7 D4..D7.
constexpr Pcf8574Wiring kCommonBackpack = {0, 1, 2, 3, 4, 5, 6, 7, true};
/// The other wiring that backpacks are sold with: D4..D7 on P0..P3, and RS,
/// R/W, E and the backlight on P4..P7.
constexpr Pcf8574Wiring kDataLowBackpack = {4, 5, 6, 7, 0, 1, 2, 3, true};

class Pcf8574Lcd : public lcd_driver_internal::Controller<Pcf8574Lcd> {
 public:
  /// A module of `columns` x `rows` cells on the backpack at `address`
  /// (0x20..0x27 for a PCF8574, 0x38..0x3F for a PCF8574A), wired as most
  /// are, or as `wiring` says.
  Pcf8574Lcd(uint8_t address, uint8_t columns, uint8_t rows,
             const Pcf8574Wiring& wiring = kCommonBackpack)
      : Controller(columns, rows),
        address_(address),
        rs_(Bit(wiring.rs)),
        enable_(Bit(wiring.enable)),
        light_(Bit(wiring.backlight)),
        light_when_high_(wiring.backlight_when_high),
        data_{Bit(wiring.d4), Bit(wiring.d5), Bit(wiring.d6), Bit(wiring.d7)} {}

  /// Starts the bus and the module with the size given to the constructor
  /// (begin does the same with the size it is given); the backlight is lit
  /// until noBacklight.
  void init() { begin(columns_, rows_); }

  void backlight() { SetBacklight(true); }
  void noBacklight() { SetBacklight(false); }
  void setBacklight(uint8_t on) { SetBacklight(on != 0); }

 private:
  friend class lcd_driver_internal::Controller<Pcf8574Lcd>;

  static constexpr uint8_t Bit(uint8_t port_bit) {
    return static_cast<uint8_t>(1u << (port_bit & 7));
  }

  void StartBus() {
    Wire.begin();
    Port(Light());  // the module's pins low: the expander powers up with its port high
  }

  void Send(uint8_t value, uint8_t rs) {
    const uint8_t high = Nibble(value >> 4, rs);
    const uint8_t low = Nibble(value & 0x0F, rs);
    Wire.beginTransmission(address_);
    Wire.write(high);
    Wire.write(static_cast<uint8_t>(high | enable_));
    Wire.write(high);
    Wire.write(static_cast<uint8_t>(low | enable_));
    Wire.write(low);
    Wire.endTransmission();
  }

  void SendNibble(uint8_t nibble) {
    const uint8_t bits = Nibble(nibble, LOW);
    Wire.beginTransmission(address_);
    Wire.write(bits);
    Wire.write(static_cast<uint8_t>(bits | enable_));
    Wire.write(bits);
    Wire.endTransmission();
  }

  static void Wait(unsigned us) { delayMicroseconds(us); }

  // The port's bits for `nibble` with RS as given, E low, the backlight as
  // it is.
  uint8_t Nibble(uint8_t nibble, uint8_t rs) const {
    uint8_t bits = Light();
    if (rs != LOW) bits |= rs_;
    for (uint8_t i = 0; i < 4; ++i) {
      if ((nibble >> i & 1) != 0) bits |= data_[i];
    }
    return bits;
  }

  uint8_t Light() const { return lit_ == light_when_high_ ? light_ : 0; }

  void SetBacklight(bool on) {
    lit_ = on;
    Port(Light());
  }

  void Port(uint8_t bits) {
    Wire.beginTransmission(address_);
    Wire.write(bits);
    Wire.endTransmission();
  }

  uint8_t address_;
  uint8_t rs_;
  uint8_t enable_;
  uint8_t light_;
  bool light_when_high_;
  bool lit_ = true;
  uint8_t data_[4];
};

}  // namespace tavrelcod

#endif  // TAVRELCOD_PCF8574_LCD_H_
