#include "run/run.h"

#include <utility>

#include "conversion/displays/screen_plan.h"
#include "conversion/formats.h"
#include "conversion/messages.h"

namespace tavrelcod {
namespace {

// The lines that start and end a c-header, with its include guard.
std::string HeaderStart(std::string_view guard, bool progmem) {
  std::string out = "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n";
  out += "#ifndef ";
  out += guard;
  out += "\n#define ";
  out += guard;
  out += "\n\n";
  if (progmem) {
    // Program memory on AVR; elsewhere the arrays are plain constants.
    out += "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#endif\n";
    out += "#ifndef PROGMEM\n#define PROGMEM\n#endif\n\n";
  }
  return out;
}

std::string HeaderEnd(std::string_view guard) {
  std::string out = "\n#endif  /* ";
  out += guard;
  out += " */\n";
  return out;
}

}  // namespace

Run::Run(const RunOptions& options, std::string guard)
    : options_(options), guard_(std::move(guard)), converter_(options, SetUpState()) {}

// A display with custom glyphs shows all lines of a run as one screen (in
// c-header, each [NAME] part), planned in order; a header's names are
// checked against each other and its guard.
RunState* Run::SetUpState() {
  if (!OnCodeTable(options_)) {
    state_.generator = &DisplayGenerator(options_);
    state_.display = RenditionOptions(options_);
    state_.slots = SlotOptions{options_.user_glyphs.get(), options_.reserved_slots};
    state_.NewScreen();
  }
  if (header()) {
    state_.names.emplace(guard_, options_.language);
    state_.names->ReserveSuffix("_CGRAM", MessageId::kScreenGlyphArrays);
    state_.screen_name = guard_.substr(0, guard_.size() - 3);  // without _H_
  }
  return &state_;
}

std::string Run::Start() const { return header() ? HeaderStart(guard_, options_.progmem) : ""; }

bool Run::End(BatchResult& result) {
  result.Clear();
  if (header()) {
    result.failed = !converter_.EndScreen(0, result);
    if (!result.failed) result.out += HeaderEnd(guard_);
    return !result.failed;
  }
  if (options_.format != Format::kCgram) return true;
  // The display code table's codes need no custom glyph.
  const ScreenPlanner* screen = state_.screen;
  result.out += "{\n";
  if (screen != nullptr && state_.custom_glyphs()) {
    result.out += CgramInitializer(screen->cgram(), screen->slot_letters(), false, state_.slots);
  }
  result.out += "}\n";
  return true;
}

RunOutput ConvertLines(const RunOptions& options, std::string input, std::string_view guard) {
  Run run(options, std::string(guard));
  Batch batch;
  batch.kind = Batch::Kind::kLines;
  batch.bytes = std::move(input);
  RunOutput output;
  output.text = run.Start();
  BatchResult result;
  std::size_t lines_before = 0;
  const auto take = [&] {
    output.text += result.out;
    for (Diagnostic& d : result.diagnostics) {
      if (!d.absolute) d.line += lines_before + 1;
      d.absolute = true;
      output.diagnostics.push_back(std::move(d));
    }
    lines_before += result.lines;
  };
  // A batch stops at its limits of output and diagnostics; the rest
  // follows, as the tool converts it.
  for (std::size_t offset = 0; offset < batch.bytes.size();) {
    run.converter().Convert(batch, offset, result);
    take();
    offset += result.consumed;
    if (result.failed) {
      output.ok = false;
      return output;
    }
  }
  output.ok = run.End(result);
  take();
  return output;
}

}  // namespace tavrelcod
