// The PCF8574 model on its own, driven byte by byte as simavr's TWI would
// drive it: what it acknowledges, and what its port makes of the module
// behind it, for each wiring of a backpack.

#include "board/pcf8574_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavrelcod::testing {
namespace {

// Writes to the expander as a driver of a backpack wired `wiring` does:
// each nibble as three port bytes (E low, high, low), a transmission a byte.
class BackpackBus {
 public:
  BackpackBus(Pcf8574Model& expander, const BackpackWiring& wiring)
      : expander_(expander), wiring_(wiring) {}

  void Wait(std::uint64_t us) { now_ += us * 1000; }

  bool Transmit(const std::vector<std::uint8_t>& port_bytes, std::uint8_t address = 0x27) {
    bool acknowledged = expander_.Start(static_cast<std::uint8_t>(address << 1), now_);
    for (const std::uint8_t byte : port_bytes) {
      now_ += 90'000;  // a byte at 100 kHz
      acknowledged = expander_.Data(byte, now_) && acknowledged;
    }
    expander_.Stop();
    return acknowledged;
  }

  std::uint8_t Port(bool rs, std::uint8_t nibble) const {
    std::uint8_t bits = static_cast<std::uint8_t>(1 << wiring_.backlight);
    if (rs) bits |= static_cast<std::uint8_t>(1 << wiring_.rs);
    const int data[] = {wiring_.d4, wiring_.d5, wiring_.d6, wiring_.d7};
    for (int i = 0; i < 4; ++i) {
      if ((nibble >> i & 1) != 0) bits |= static_cast<std::uint8_t>(1 << data[i]);
    }
    return bits;
  }
  std::uint8_t E() const { return static_cast<std::uint8_t>(1 << wiring_.e); }

  void Nibble(std::uint8_t nibble) {
    const std::uint8_t p = Port(false, nibble);
    Transmit({p, static_cast<std::uint8_t>(p | E()), p});
  }
  void Byte(bool rs, std::uint8_t value) {
    const std::uint8_t high = Port(rs, value >> 4);
    const std::uint8_t low = Port(rs, value & 15);
    Transmit({high, static_cast<std::uint8_t>(high | E()), high,
              static_cast<std::uint8_t>(low | E()), low});
  }

  void Begin() {
    Transmit({Port(false, 0)});
    Wait(50'000);
    Nibble(3);
    Wait(4500);
    Nibble(3);
    Nibble(3);
    Nibble(2);
    Byte(false, 0x28);
    Byte(false, 0x0C);
    Byte(false, 0x01);
    Wait(2000);
    Byte(false, 0x06);
  }

 private:
  Pcf8574Model& expander_;
  BackpackWiring wiring_;
  std::uint64_t now_ = 0;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Pcf8574Model, EachWiringCarriesTheModulesBytes) {
  struct Case {
    const char* name;
    BackpackWiring wiring;
  };
  const Case cases[] = {{"common", kCommonBackpack}, {"data on the low bits", kDataLowBackpack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hd44780Model lcd;
    Pcf8574Model expander(0x27, c.wiring, lcd);
    BackpackBus bus(expander, c.wiring);
    bus.Begin();
    for (const char ch : std::string("Hi")) bus.Byte(true, static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(lcd.Faults().empty()) << Joined(lcd.Faults());
    EXPECT_TRUE(expander.Faults().empty()) << Joined(expander.Faults());
    EXPECT_TRUE(lcd.four_bit());
    EXPECT_EQ('H', lcd.Row(0)[0]);
    EXPECT_EQ('i', lcd.Row(0)[1]);
    EXPECT_TRUE(expander.backlight_on());
  }
}

// Bytes for one wiring, on a backpack wired the other way: the module never
// gets its initialisation, and E pulses with R/W high show as reads.
TEST(Pcf8574Model, CatchesAWiringThatIsNotTheDrivers) {
  Hd44780Model lcd;
  Pcf8574Model expander(0x27, kDataLowBackpack, lcd);
  BackpackBus bus(expander, kCommonBackpack);
  bus.Begin();
  bus.Byte(true, 'H');
  EXPECT_NE('H', lcd.Row(0)[0]);
  EXPECT_FALSE(lcd.Faults().empty() && expander.Faults().empty());
}

TEST(Pcf8574Model, AnswersItsOwnAddressForWritesOnly) {
  Hd44780Model lcd;
  Pcf8574Model expander(0x27, kCommonBackpack, lcd);
  BackpackBus bus(expander, kCommonBackpack);
  EXPECT_EQ(0xFF, expander.port());  // the port's power-up level
  EXPECT_FALSE(bus.Transmit({0x08}, 0x3F));
  EXPECT_EQ(0xFF, expander.port());
  EXPECT_FALSE(expander.Start(0x27 << 1 | 1, 0));  // a read
  EXPECT_FALSE(expander.Faults().empty());
  EXPECT_TRUE(bus.Transmit({0x08, 0x00}));
  EXPECT_EQ(0x00, expander.port());
  EXPECT_FALSE(expander.backlight_on());
  EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x00}), expander.writes());
}

}  // namespace
}  // namespace tavrelcod::testing
