/*
 * Runs an AVR program in simavr and turns the level changes on its port pins into timed calls on
 * an LCD model. The constructor loads the firmware, then hooks one listener to each wired pin;
 * after that RunUntil steps the core, and the pin callbacks drive the model from inside those
 * steps. Simulated time comes from the core's cycle counter alone, so host speed has no effect on
 * it. Error text from simavr gathers in one process-wide sink that points into the board, and the
 * exceptions quote it.
 */
#include "board/simulated_board.h"

#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_irq.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace tavrelcod::testing {
namespace {

constexpr std::uint32_t kFrequency = 16'000'000;

// simavr prints what it loads and what it finds odd on stdout; a test keeps
// its errors only, for the exception that reports them.
std::string* g_simavr_errors = nullptr;

// Lower levels are more severe in simavr, so warnings and chatter are dropped here. One message
// keeps at most 511 characters.
void CollectErrors(avr_t*, int level, const char* format, va_list arguments) {
  if (level > LOG_ERROR || g_simavr_errors == nullptr) return;
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  *g_simavr_errors += text;
}

}  // namespace

// simavr has no call that frees a core: its I/O modules, IRQs and the
// firmware image it read stay allocated when a board goes. Those are the
// simulator's, and the leak checker is told so; ours it still checks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libsimavr.so\n"; }
#endif

// Numbering restarts at bit 0 on each port: pin 13 is bit 5 of port B, pin 14 is bit 0 of port C.
BoardPin UnoPin(int arduino_pin) {
  if (arduino_pin >= 0 && arduino_pin <= 7) return {'D', arduino_pin};
  if (arduino_pin >= 8 && arduino_pin <= 13) return {'B', arduino_pin - 8};
  if (arduino_pin >= 14 && arduino_pin <= 19) return {'C', arduino_pin - 14};
  throw std::invalid_argument("no such pin on an Uno: " + std::to_string(arduino_pin));
}

LcdWiring UnoWiring(int rs, int e, int d4, int d5, int d6, int d7) {
  return {UnoPin(rs), UnoPin(e), UnoPin(d4), UnoPin(d5), UnoPin(d6), UnoPin(d7)};
}

struct SimulatedBoard::Core {
  struct Listener {
    Core* core;
    LcdPin pin;
  };
  avr_t* avr = nullptr;
  Hd44780Model* lcd = nullptr;
  std::vector<Listener> listeners;
  std::string errors;

  // Multiplying first keeps the fraction of a cycle: at 16 MHz a cycle is 62.5 ns, so cycle 3
  // gives 187. The 64-bit product has room for about 1152 simulated seconds.
  std::uint64_t Now() const { return avr->cycle * 1'000'000'000ull / avr->frequency; }

  static void OnPin(avr_irq_t*, uint32_t value, void* param) {
    auto* listener = static_cast<Listener*>(param);
    listener->core->lcd->SetPin(listener->pin, value != 0, listener->core->Now());
  }
};

SimulatedBoard::SimulatedBoard(const std::string& elf, const LcdWiring& wiring, int columns,
                               int rows)
    : core_(std::make_unique<Core>()), lcd_(columns, rows) {
  avr_global_logger_set(CollectErrors);
  g_simavr_errors = &core_->errors;
  elf_firmware_t firmware{};
  if (elf_read_firmware(elf.c_str(), &firmware) != 0 || firmware.flashsize == 0) {
    throw std::runtime_error("simavr cannot read " + elf + ": " + core_->errors);
  }
  core_->avr = avr_make_mcu_by_name("atmega328p");
  if (core_->avr == nullptr || avr_init(core_->avr) != 0) {
    throw std::runtime_error("simavr has no ATmega328P: " + core_->errors);
  }
  firmware.frequency = kFrequency;
  avr_load_firmware(core_->avr, &firmware);
  core_->avr->frequency = kFrequency;
  core_->lcd = &lcd_;
  // simavr keeps raw pointers to these elements, so the vector must not reallocate while they are
  // added.
  core_->listeners.reserve(wiring.size());
  for (std::size_t i = 0; i < wiring.size(); ++i) {
    core_->listeners.push_back({core_.get(), static_cast<LcdPin>(i)});
    avr_irq_t* irq = avr_io_getirq(
        core_->avr, AVR_IOCTL_IOPORT_GETIRQ(static_cast<std::uint32_t>(wiring[i].port)),
        IOPORT_IRQ_PIN0 + wiring[i].bit);
    if (irq == nullptr) throw std::runtime_error("simavr has no such port pin");
    avr_irq_register_notify(irq, Core::OnPin, &core_->listeners.back());
  }
}

SimulatedBoard::~SimulatedBoard() {
  if (core_->avr != nullptr) avr_terminate(core_->avr);
  g_simavr_errors = nullptr;
}

std::uint64_t SimulatedBoard::now_ns() const { return core_->Now(); }

// Whole instructions run, so the clock may end slightly past `ns`; a time already reached returns
// at once.
void SimulatedBoard::RunUntil(std::uint64_t ns) {
  while (core_->Now() < ns) {
    const int state = avr_run(core_->avr);
    if (state == cpu_Done || state == cpu_Crashed) {
      throw std::runtime_error(std::string("the sketch ") +
                               (state == cpu_Done ? "stopped" : "crashed") + " at " +
                               std::to_string(core_->Now() / 1000) + " us " + core_->errors);
    }
  }
}

}  // namespace tavrelcod::testing
