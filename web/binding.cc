// The page's way into the library: the lines of the page's box and the
// form's options in, every format the tool writes out, as one JSON
// document. Each answer comes from the code that tavrelcod-cli runs for it
// (a run of the run library for the codes and the header, the screen
// layout for the pictures), so that the page gives the tool's bytes; the
// page's script only shows them.
//
// The box holds one line of the module a line, in screens that [NAME]
// lines begin (run/screens.h). Each screen's codes are those of the tool
// run on its lines alone; the header is the tool's -f c-header of the
// box's HeaderInput.
//
// Every text meant for people (notes, errors, the overflow, the pictures'
// titles, the generators' and backlights' names) is the message
// catalogue's, in the page's language (conversion/messages.h); the
// options are named in words, as the page's form names them, where the
// tool names its flags.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/displays/glyph_file.h"
#include "conversion/displays/screen_plan.h"
#include "conversion/formats.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"
#include "run/run.h"
#include "run/run_options.h"
#include "run/screens.h"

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

struct Request {
  std::string_view box;
  RunOptions options;
  ModuleSize size;
  const Backlight* colors = nullptr;
  /// The mistakes of the glyph file, which leave the box without its glyphs.
  std::vector<GeneratorFileError> glyph_errors;
  Language language() const { return options.language; }
};

// The page's language: "en", else Russian.
Language PageLanguage(const char* code) {
  return FindLanguage(code != nullptr ? code : "").value_or(Language::kRussian);
}

std::string Joined(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// The tool's output for `input` in `format`, the list with its lengths (-l).
RunOutput ConvertAs(const Request& request, Format format, std::string input) {
  RunOptions options = request.options;
  options.format = format;
  options.length = format == Format::kList;
  return ConvertLines(options, std::move(input));
}

// The errors that stopped the header, which the page shows under it: those
// that the run words itself (in the request's language) and those of the
// input.
void AppendErrors(const Request& request, const std::vector<Diagnostic>& diagnostics,
                  std::string& out) {
  out += '[';
  bool first = true;
  for (const Diagnostic& d : diagnostics) {
    std::string message;
    std::size_t column = d.column;
    if (d.kind == Diagnostic::Kind::kMessage) {
      message = d.message;
    } else if (d.kind == Diagnostic::Kind::kInput) {
      const CharacterGenerator& generator = DisplayGenerator(request.options);
      message = Render(InputErrorMessage(d.input, generator.name(),
                                         static_cast<std::size_t>(generator.custom_slots())),
                       request.language());
      column = d.input.column;
    } else {
      continue;
    }
    if (!first) out += ',';
    first = false;
    JsonObject error(out);
    error.Number("line", d.line);
    error.Number("column", column);
    error.String("message", message);
  }
  out += ']';
}

void AppendLines(const std::vector<std::string_view>& lines, std::string& out) {
  out += '[';
  for (const std::string_view& line : lines) {
    if (&line != lines.data()) out += ',';
    AppendJson(line, out);
  }
  out += ']';
}

void AppendScreen(const Request& request, const Screen& screen, std::string& out) {
  JsonObject json(out);
  json.String("name", screen.name);
  json.Number("firstLine", screen.first_line);
  AppendLines(screen.lines, json.Key("lines"));
  const std::string input = Joined(screen.lines);
  static constexpr std::pair<std::string_view, Format> kFormats[] = {
      {"list", Format::kList},
      {"hex", Format::kHex},
      {"c-string", Format::kCString},
      {"cgram", Format::kCgram},
  };
  // Each format's codes, and where they stop: at the first error, as the
  // tool's do (a glyph that found no slot of the module's eight); the list
  // also checks the lines against the module's columns, as -w does.
  std::vector<Diagnostic> widths;
  std::string stops;
  std::string empties;
  for (const auto& [name, format] : kFormats) {
    RunOptions options = request.options;
    if (format == Format::kList) options.width = static_cast<std::size_t>(request.size.columns);
    Request with = request;
    with.options = options;
    RunOutput output = ConvertAs(with, format, input);
    json.String(name, output.text);
    // A block without codes: no lines, or (cgram) an array without a glyph.
    const bool empty = output.text.empty() ||
                       (format == Format::kCgram && output.text.find("0x") == std::string::npos);
    if (!empties.empty()) empties += ',';
    AppendJson(name, empties);
    empties += empty ? ":true" : ":false";
    if (!stops.empty()) stops += ',';
    AppendJson(name, stops);
    stops += ':';
    std::string errors;
    AppendErrors(request, output.diagnostics, errors);
    stops += errors;
    if (format != Format::kList) continue;
    for (const Diagnostic& d : output.diagnostics) {
      if (d.kind == Diagnostic::Kind::kWidth) widths.push_back(d);
    }
  }
  json.Key("stops") += '{' + stops + '}';
  json.Key("empty") += '{' + empties + '}';
  std::string& width_notes = json.Key("widths");
  width_notes += '[';
  for (const Diagnostic& d : widths) {
    if (width_notes.back() != '[') width_notes += ',';
    JsonObject note(width_notes);
    note.Number("line", screen.first_line + d.line - 1);
    note.Number("column", d.column);
    note.String("text", Render(WidthMessage(d.count, static_cast<std::size_t>(request.size.columns),
                                            d.text),
                               request.language()));
  }
  width_notes += ']';

  // The picture, as -f svg draws it.
  const CharacterGenerator& generator = DisplayGenerator(request.options);
  ScreenLayoutBuilder builder(
      generator, RenditionOptions(request.options), request.size, Encoding::kUtf8, false,
      request.language(),
      SlotOptions{request.options.user_glyphs.get(), request.options.reserved_slots});
  for (std::string_view line : screen.lines) builder.AddLine(line);
  const ScreenLayout layout = builder.Finish();
  json.String("svg", ScreenPictureSvg(generator, layout.screens,
                                      {request.size, request.colors, request.language()}));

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
  // The tool's error on the picture of these lines (-f svg), with the
  // planner's remedies.
  const ScreenOverflow& o = *layout.overflow;
  JsonObject fields(overflow);
  fields.Number("line", screen.first_line + o.first_unfit_place.line - 1);
  fields.Number("column", o.first_unfit_place.column);
  fields.String("text", Render(ScreenOverflowMessage(o, RenditionOptions(request.options), false,
                                                     false, {}, false),
                               request.language()));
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
  const RunOutput header = ConvertAs(request, Format::kCHeader, input);
  json.String("headerInput", input);
  json.String("header", header.text);
  AppendErrors(request, header.diagnostics, json.Key("headerErrors"));
  std::string& glyph_errors = json.Key("glyphErrors");
  glyph_errors += '[';
  for (const GeneratorFileError& e : request.glyph_errors) {
    if (glyph_errors.back() != '[') glyph_errors += ',';
    JsonObject error(glyph_errors);
    error.Number("line", e.line);
    error.Number("column", e.column);
    error.String("message", e.message);
  }
  glyph_errors += ']';
  return out;
}

std::string Catalog(Language language) {
  std::string out;
  JsonObject json(out);
  std::string& generators = json.Key("generators");
  generators += '[';
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    if (generator != CharacterGenerators().front()) generators += ',';
    JsonObject g(generators);
    g.String("name", generator->name());
    g.String("title", Render(GeneratorTitleMessage(*generator), language));
    // Whether the module's letters take custom glyphs, so that stand-ins
    // and capitals apply.
    g.Key("customGlyphs") += generator->rules() == GeneratorRules::kCustomGlyphs ? "true" : "false";
    std::string& codes = g.Key("tellTales");
    codes += '[';
    for (const DisplayCode code : kTellTaleCodes) {
      if (code != kTellTaleCodes[0]) codes += ',';
      AppendJson(ChartCellTitle(*generator, code, language), codes);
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
    b.String("title", Render(BacklightTitleMessage(backlight.name, backlight.title), language));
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
/// options name, its texts in `language` ("ru", "en"), with the user's
/// glyphs of `glyph_file` (a glyph file's text, "" for none) and slots
/// 0..`reserve_slots`-1 left to the sketch; `custom_glyphs` gives the
/// Cyrillic generator custom glyphs too (the others have them always). The
/// JSON document lives until the next call.
const char* tavrelcod_convert(const char* box, std::size_t size, const char* display,
                              const char* module_size, const char* colors, int stand_ins,
                              int capitals, const char* language, const char* glyph_file,
                              int reserve_slots, int custom_glyphs) {
  using namespace tavrelcod;
  web::Request request;
  request.box = std::string_view(box, size);
  request.options.display = FindCharacterGenerator(display) ? display : "cyrillic";
  request.options.stand_ins = stand_ins != 0;
  request.options.capitals = capitals != 0;
  request.options.custom_glyphs =
      custom_glyphs != 0 && DisplayGenerator(request.options).rules() == GeneratorRules::kCodeTable;
  request.options.language = web::PageLanguage(language);
  request.options.option_flags = false;
  request.size = ParseModuleSize(module_size).value_or(kDefaultModuleSize);
  request.colors = FindBacklight(colors);
  // The glyph file's text, read as the tool reads a --glyph-file; a file
  // with mistakes gives no glyphs, and the box converts without them.
  const GlyphFileText file{glyph_file != nullptr ? glyph_file : "", "glyphs"};
  GlyphFilesResult glyphs = ReadGlyphFiles({&file, 1});
  request.options.user_glyphs = std::move(glyphs.glyphs);
  for (auto& [index, error] : glyphs.placed_errors) request.glyph_errors.push_back(error);
  request.options.reserved_slots = static_cast<std::size_t>(reserve_slots < 0   ? 0
                                                            : reserve_slots < 8 ? reserve_slots
                                                                                : 7);
  result = web::Convert(request);
  return result.c_str();
}

/// The SVG code chart of the generator called `name`, in `colors`, its
/// texts in `language`.
const char* tavrelcod_chart(const char* name, const char* colors, const char* language) {
  using namespace tavrelcod;
  const CharacterGenerator* generator = FindCharacterGenerator(name);
  result = CodeChartSvg(generator ? *generator : CyrillicGenerator(), FindBacklight(colors),
                        web::PageLanguage(language));
  return result.c_str();
}

/// What the page offers: generators (with their tell-tale codes), sizes and
/// backlights, as JSON, their titles in `language`.
const char* tavrelcod_catalog(const char* language) {
  result = tavrelcod::web::Catalog(tavrelcod::web::PageLanguage(language));
  return result.c_str();
}

}  // extern "C"
