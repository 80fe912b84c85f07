#include "board/pcf8574_model.h"

namespace tavrelcod::testing {

Pcf8574Model::Pcf8574Model(std::uint8_t address, const BackpackWiring& wiring, Hd44780Model& lcd)
    : address_(address), wiring_(wiring), lcd_(lcd) {
  // The port's power-up level reaches the module's data and RS pins; E is
  // high with R/W, which makes no write.
  Drive(0);
}

bool Pcf8574Model::Start(std::uint8_t address_byte, std::uint64_t) {
  addressed_ = (address_byte >> 1) == address_ && (address_byte & 1) == 0;
  if ((address_byte >> 1) == address_ && (address_byte & 1) != 0) {
    faults_.push_back("a read of the port: the drivers only write");
  }
  return addressed_;
}

bool Pcf8574Model::Data(std::uint8_t byte, std::uint64_t time_ns) {
  if (!addressed_) return false;
  port_ = byte;
  writes_.push_back(byte);
  Drive(time_ns);
  return true;
}

void Pcf8574Model::Stop() { addressed_ = false; }

bool Pcf8574Model::backlight_on() const {
  return Bit(wiring_.backlight) == wiring_.backlight_when_high;
}

void Pcf8574Model::Drive(std::uint64_t time_ns) {
  // RS and data first, as they settle with the port; then E, which the
  // module sees only for a write.
  lcd_.SetPin(LcdPin::kRs, Bit(wiring_.rs), time_ns);
  lcd_.SetPin(LcdPin::kD4, Bit(wiring_.d4), time_ns);
  lcd_.SetPin(LcdPin::kD5, Bit(wiring_.d5), time_ns);
  lcd_.SetPin(LcdPin::kD6, Bit(wiring_.d6), time_ns);
  lcd_.SetPin(LcdPin::kD7, Bit(wiring_.d7), time_ns);
  const bool e = Bit(wiring_.e);
  if (e == e_high_) return;
  e_high_ = e;
  if (e) {
    write_cycle_ = !Bit(wiring_.rw);
    if (!write_cycle_) {
      faults_.push_back("E rose with R/W high at " + std::to_string(time_ns / 1000) +
                        " us: a read of the module, which the drivers never do");
    }
  }
  if (write_cycle_) lcd_.SetPin(LcdPin::kE, e, time_ns);
  if (!e) write_cycle_ = false;
}

}  // namespace tavrelcod::testing
