// The page's way into the library: the lines of the page's box in, every
// format the tool writes out, as one JSON document. Each answer comes from
// the calls that tavrelcod-cli makes for it (its batch converter for the
// codes and the header, the screen layout for the pictures), so that the
// page gives the tool's bytes; the page's script only shows them.
//
// The box holds one line of the module a line; a line [NAME] starts a
// screen of its own, as in c-header input. Each screen's codes are those of
// the tool run on its lines alone; the header is the tool's -f c-header of
// the whole box, each line of text declared as SCREEN_N (LINE_N before the
// first [NAME]), the Nth of its screen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_converter.h"
#include "cli/options.h"
#include "conversion/basics/utf8.h"
#include "conversion/c_header.h"
#include "conversion/formats.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"

namespace tavrelcod::web {
namespace {

// The codes that tell the generators apart at a glance: on each a glyph
// unlike the others'.
constexpr DisplayCode kTellTaleCodes[] = {DisplayCode{0xA0}, DisplayCode{0xB1}, DisplayCode{0xE0}};

void AppendJson(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// Writes `"key":` and the value that follows.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  std::string& Key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendJson(key, out_);
    out_ += ':';
    return out_;
  }
  void String(std::string_view key, std::string_view value) { AppendJson(value, Key(key)); }
  void Number(std::string_view key, std::size_t value) { Key(key) += std::to_string(value); }

 private:
  std::string& out_;
  bool first_ = true;
};

struct Screen {
  std::string name;            // empty for the lines before the first [NAME]
  std::size_t first_line = 1;  // in the box, from 1
  std::vector<std::string_view> lines;
};

// A line [NAME], as c-header input reads it: the name, or nothing.
std::optional<std::string_view> ScreenName(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t");
  if (first == std::string_view::npos || last - first < 1) return std::nullopt;
  if (line[first] != '[' || line[last] != ']') return std::nullopt;
  return line.substr(first + 1, last - first - 1);
}

std::vector<Screen> SplitScreens(std::string_view box) {
  std::vector<Screen> screens(1);
  std::size_t number = 0;
  while (!box.empty()) {
    const std::string_view line = cli::TakeLine(box);
    ++number;
    if (const auto name = ScreenName(line)) {
      // The lines before the first [NAME] are a screen only if there are any.
      if (screens.size() == 1 && screens[0].lines.empty()) screens.clear();
      screens.push_back({std::string(*name), number + 1, {}});
    } else {
      screens.back().lines.push_back(line);
    }
  }
  return screens;
}

struct Request {
  std::string_view box;
  cli::Options options;
  ModuleSize size;
  const Backlight* colors = nullptr;
};

std::string Joined(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// The state a run of the tool starts with (its program sets up the same).
void SetUp(const cli::Options& options, cli::RunState& state) {
  if (!cli::OnCodeTable(options)) {
    state.generator = &cli::DisplayGenerator(options);
    state.display = DisplayOptions{options.stand_ins, options.capitals};
    state.NewScreen();
  }
  if (options.format == Format::kCHeader) {
    const std::string guard(kDefaultHeaderGuard);
    state.names.emplace(guard);
    state.names->ReserveSuffix("_CGRAM", "the custom glyphs of a screen");
    state.screen_name = guard.substr(0, guard.size() - 3);
  }
}

struct Output {
  std::string text;
  std::vector<cli::Diagnostic> errors;
  bool ok = true;
};

// Converts `input` as one run of the tool in `format`.
Output Run(const Request& request, Format format, std::string input) {
  cli::Options options = request.options;
  options.format = format;
  options.length = format == Format::kList;
  cli::RunState state;
  SetUp(options, state);
  cli::BatchConverter converter(options, &state);
  cli::Batch batch;
  batch.bytes = std::move(input);
  Output output;
  cli::BatchResult result;
  std::size_t lines_before = 0;
  // What the tool writes to standard output, and its errors, which count
  // lines from 1 at the input's start.
  const auto take = [&] {
    output.text += result.out;
    for (cli::Diagnostic& d : result.diagnostics) {
      if (d.kind != cli::Diagnostic::Kind::kMessage) continue;
      if (!d.absolute) d.line += lines_before + 1;
      output.errors.push_back(std::move(d));
    }
    lines_before += result.lines;
  };
  if (format == Format::kCHeader) output.text += cli::HeaderStart(kDefaultHeaderGuard, false);
  std::size_t offset = 0;
  while (offset < batch.bytes.size()) {
    converter.Convert(batch, offset, result);
    take();
    offset += result.consumed;
    if (result.failed) {
      output.ok = false;
      return output;
    }
  }
  if (format == Format::kCHeader) {
    result.Clear();
    output.ok = converter.EndScreen(0, result);
    take();
    if (output.ok) output.text += cli::HeaderEnd(kDefaultHeaderGuard);
  } else if (format == Format::kCgram) {
    // A screen that overflows has no glyphs to give; the Cyrillic
    // generator's codes need none.
    const ScreenPlanner* screen = state.screen;
    if (screen == nullptr || !screen->overflowed()) {
      output.text += "{\n";
      if (screen != nullptr) {
        output.text += CgramInitializer(screen->cgram(), screen->slot_letters(), false);
      }
      output.text += "}\n";
    }
  }
  return output;
}

void AppendErrors(const std::vector<cli::Diagnostic>& errors, std::string& out) {
  out += '[';
  for (const cli::Diagnostic& d : errors) {
    if (&d != errors.data()) out += ',';
    JsonObject error(out);
    error.Number("line", d.line);
    error.Number("column", d.column);
    error.String("message", d.message);
  }
  out += ']';
}

void AppendLetters(std::span<const char32_t> letters, std::string& out) {
  out += '[';
  for (const char32_t& letter : letters) {
    if (&letter != letters.data()) out += ',';
    std::string text;
    AppendUtf8(letter, text);
    AppendJson(text, out);
  }
  out += ']';
}

void AppendScreen(const Request& request, const Screen& screen, std::string& out) {
  JsonObject json(out);
  json.String("name", screen.name);
  json.Number("firstLine", screen.first_line);
  json.Number("lineCount", screen.lines.size());
  const std::string input = Joined(screen.lines);
  static constexpr std::pair<std::string_view, Format> kFormats[] = {
      {"list", Format::kList},
      {"hex", Format::kHex},
      {"c-string", Format::kCString},
      {"cgram", Format::kCgram},
  };
  for (const auto& [name, format] : kFormats) json.String(name, Run(request, format, input).text);

  // The picture, as -f svg draws it.
  const CharacterGenerator& generator = *FindCharacterGenerator(request.options.display);
  ScreenLayoutBuilder builder(
      generator, DisplayOptions{request.options.stand_ins, request.options.capitals}, request.size);
  for (std::string_view line : screen.lines) builder.AddLine(line);
  const ScreenLayout layout = builder.Finish();
  json.String("svg", ScreenPictureSvg(generator, layout.screens, {request.size, request.colors}));

  // The noted cells, by their place in the box.
  std::string& notes = json.Key("notes");
  notes += '[';
  bool first = true;
  for (const PictureScreen& picture : layout.screens) {
    for (std::size_t row = 0; row < picture.lines.size(); ++row) {
      for (std::size_t column = 0; column < picture.lines[row].size(); ++column) {
        const PictureCell& cell = picture.lines[row][column];
        if (!cell.differs()) continue;
        if (!first) notes += ',';
        first = false;
        JsonObject note(notes);
        note.Number("line", screen.first_line + picture.first_line - 1 + row);
        note.Number("column", column + 1);
        note.String("text", cell.note);
      }
    }
  }
  notes += ']';

  std::string& overflow = json.Key("overflow");
  if (!layout.overflow) {
    overflow += "null";
    return;
  }
  const ScreenOverflow& o = *layout.overflow;
  JsonObject fields(overflow);
  AppendLetters(o.letters, fields.Key("letters"));
  fields.Number("line", screen.first_line + o.first_unfit_place.line - 1);
  fields.Number("column", o.first_unfit_place.column);
  fields.Number("withStandIns", o.with_stand_ins);
  fields.Number("withCapitals", o.with_capitals);
  fields.Number("withBoth", o.with_both);
}

// The input of -f c-header that the box stands for: one line for each line
// of the box, so that the tool's line numbers are the box's.
std::string HeaderInput(std::string_view box) {
  std::string input;
  std::string screen = "LINE";
  std::size_t n = 0;
  while (!box.empty()) {
    const std::string_view line = cli::TakeLine(box);
    if (const auto name = ScreenName(line)) {
      screen = std::string(*name);
      n = 0;
      input += line;
    } else {
      input += screen + '_' + std::to_string(++n) + " = ";
      input += line;
    }
    input += '\n';
  }
  return input;
}

std::string Convert(const Request& request) {
  std::string out;
  JsonObject json(out);
  std::string& screens = json.Key("screens");
  screens += '[';
  bool first = true;
  for (const Screen& screen : SplitScreens(request.box)) {
    if (!first) screens += ',';
    first = false;
    AppendScreen(request, screen, screens);
  }
  screens += ']';
  const std::string input = HeaderInput(request.box);
  const Output header = Run(request, Format::kCHeader, input);
  json.String("headerInput", input);
  json.String("header", header.text);
  AppendErrors(header.errors, json.Key("headerErrors"));
  return out;
}

std::string Catalog() {
  std::string out;
  JsonObject json(out);
  std::string& generators = json.Key("generators");
  generators += '[';
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    if (generator != CharacterGenerators().front()) generators += ',';
    JsonObject g(generators);
    g.String("name", generator->name());
    g.String("title", generator->title());
    std::string& codes = g.Key("tellTales");
    codes += '[';
    for (const DisplayCode code : kTellTaleCodes) {
      if (code != kTellTaleCodes[0]) codes += ',';
      AppendJson(ChartCellTitle(*generator, code), codes);
    }
    codes += ']';
  }
  generators += ']';
  std::string& sizes = json.Key("sizes");
  sizes += '[';
  for (const ModuleSize& size : ModuleSizes()) {
    if (sizes.back() != '[') sizes += ',';
    AppendJson(ModuleSizeName(size), sizes);
  }
  sizes += ']';
  json.String("defaultSize", ModuleSizeName(kDefaultModuleSize));
  std::string& backlights = json.Key("backlights");
  backlights += '[';
  for (const Backlight& backlight : Backlights()) {
    if (backlights.back() != '[') backlights += ',';
    JsonObject b(backlights);
    b.String("name", backlight.name);
    b.String("title", backlight.title);
  }
  backlights += ']';
  return out;
}

std::string result;

}  // namespace
}  // namespace tavrelcod::web

using tavrelcod::web::result;

extern "C" {

/// Converts the box's `size` bytes of UTF-8 for the module that the
/// options name; the JSON document lives until the next call.
const char* tavrelcod_convert(const char* box, std::size_t size, const char* display,
                              const char* module_size, const char* colors, int stand_ins,
                              int capitals) {
  using namespace tavrelcod;
  web::Request request;
  request.box = std::string_view(box, size);
  request.options.display = FindCharacterGenerator(display) ? display : "cyrillic";
  request.options.stand_ins = stand_ins != 0;
  request.options.capitals = capitals != 0;
  request.size = ParseModuleSize(module_size).value_or(kDefaultModuleSize);
  request.colors = FindBacklight(colors);
  result = web::Convert(request);
  return result.c_str();
}

/// The SVG code chart of the generator called `name`, in `colors`.
const char* tavrelcod_chart(const char* name, const char* colors) {
  using namespace tavrelcod;
  const CharacterGenerator* generator = FindCharacterGenerator(name);
  result = CodeChartSvg(generator ? *generator : CyrillicGenerator(), FindBacklight(colors));
  return result.c_str();
}

/// What the page offers: generators (with their tell-tale codes), sizes and
/// backlights, as JSON.
const char* tavrelcod_catalog() {
  result = tavrelcod::web::Catalog();
  return result.c_str();
}

}  // extern "C"
