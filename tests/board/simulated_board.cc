/*
 * Runs a sketch's ELF on simavr's ATmega328P and turns what the core does at its pins or its TWI
 * into calls on the LCD and expander models. Each constructor calls Load first, because IRQs can
 * only be looked up on a core that exists, and then registers the Core callbacks. After that
 * RunUntil drives everything: the callbacks fire while avr_run executes the sketch, and they stamp
 * each event with the time Core::Now derives from the cycle counter. simavr's errors go through
 * one process-wide pointer into the board's own string, which the exceptions quote.
 */
#include "board/simulated_board.h"

#include <avr_ioport.h>
#include <avr_twi.h>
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

void CollectErrors(avr_t*, int level, const char* format, va_list arguments) {
  // A higher level is less severe in simavr, so this drops warnings and traces.
  if (level > LOG_ERROR || g_simavr_errors == nullptr) return;
  char text[512];
  // Cuts a message at 511 characters and still terminates it.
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

// Bits count from the start of each port: pin 13 gives B5, pin 14 (A0) gives C0.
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

  // Multiplies before dividing to keep the fraction of a cycle: at 16 MHz one cycle is 62.5 ns, so
  // 3 cycles give 187. The product fits 64 bits for about 1,150 simulated seconds.
  std::uint64_t Now() const { return avr->cycle * 1'000'000'000ull / avr->frequency; }

  static void OnPin(avr_irq_t*, uint32_t value, void* param) {
    auto* listener = static_cast<Listener*>(param);
    listener->core->lcd->SetPin(listener->pin, value != 0, listener->core->Now());
  }

  // What the TWI sends, as simavr reports it; the expander's acknowledge
  // goes back on the TWI's input before the transfer completes.
  Pcf8574Model* expander = nullptr;
  avr_irq_t* twi_input = nullptr;
  // Handles a stop first, since it needs no answer. Conditions other than start and write, such as
  // a read, return unanswered.
  static void OnTwi(avr_irq_t*, uint32_t value, void* param) {
    auto* core = static_cast<Core*>(param);
    avr_twi_msg_irq_t message;
    message.u.v = value;
    const std::uint8_t condition = message.u.twi.msg;
    bool acknowledged = false;
    if ((condition & TWI_COND_STOP) != 0) {
      core->expander->Stop();
      return;
    }
    if ((condition & TWI_COND_START) != 0) {
      acknowledged = core->expander->Start(message.u.twi.addr, core->Now());
    } else if ((condition & TWI_COND_WRITE) != 0) {
      acknowledged = core->expander->Data(message.u.twi.data, core->Now());
    } else {
      return;
    }
    if (acknowledged) {
      // Raised only on an acknowledge; a refused address or byte is left without a reply.
      avr_raise_irq(core->twi_input, avr_twi_irq_msg(TWI_COND_ACK, message.u.twi.addr, 1));
    }
  }
};

SimulatedBoard::SimulatedBoard(const std::string& elf, const LcdWiring& wiring, int columns,
                               int rows)
    : core_(std::make_unique<Core>()), lcd_(columns, rows) {
  Load(elf);
  // simavr keeps the address of each element as a callback parameter, so the vector must not
  // reallocate while it is filled.
  core_->listeners.reserve(wiring.size());
  for (std::size_t i = 0; i < wiring.size(); ++i) {
    // The index becomes the LcdPin, which ties the order of LcdWiring to that enum.
    core_->listeners.push_back({core_.get(), static_cast<LcdPin>(i)});
    avr_irq_t* irq = avr_io_getirq(
        core_->avr, AVR_IOCTL_IOPORT_GETIRQ(static_cast<std::uint32_t>(wiring[i].port)),
        IOPORT_IRQ_PIN0 + wiring[i].bit);
    if (irq == nullptr) throw std::runtime_error("simavr has no such port pin");
    avr_irq_register_notify(irq, Core::OnPin, &core_->listeners.back());
  }
}

SimulatedBoard::SimulatedBoard(const std::string& elf, const Backpack& backpack, int columns,
                               int rows)
    : core_(std::make_unique<Core>()),
      lcd_(columns, rows),
      expander_(std::make_unique<Pcf8574Model>(backpack.address, backpack.wiring, lcd_)) {
  Load(elf);
  core_->expander = expander_.get();
  // The ATmega328P's one TWI, which simavr names 0.
  avr_irq_t* output = avr_io_getirq(core_->avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT);
  core_->twi_input = avr_io_getirq(core_->avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT);
  if (output == nullptr || core_->twi_input == nullptr) {
    throw std::runtime_error("simavr has no TWI on this core");
  }
  avr_irq_register_notify(output, Core::OnTwi, core_.get());
}

void SimulatedBoard::Load(const std::string& elf) {
  avr_global_logger_set(CollectErrors);
  // Set before the file is read, so that the exceptions below can quote what simavr logged.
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
  // Now() divides by this value, so it must match the clock the firmware is loaded with.
  core_->avr->frequency = kFrequency;
  // Points into this object, as the expander's pointer does into what it owns, so a board must
  // stay where it was built.
  core_->lcd = &lcd_;
}

SimulatedBoard::~SimulatedBoard() {
  if (core_->avr != nullptr) avr_terminate(core_->avr);
  g_simavr_errors = nullptr;
}

std::uint64_t SimulatedBoard::now_ns() const { return core_->Now(); }

// The target counts from power-up, not from the last call: 150 ms and then 3.2 s runs 3.05 s more,
// and a time already passed returns at once. The core stops after the first step that reaches the
// target, so it may end slightly past it.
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
