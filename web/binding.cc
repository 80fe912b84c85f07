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
// Typing changes a screen or two of a long text: the binding keeps what
// it converted each screen from, and answers a screen converted from the
// same lines under the same options by its number alone, which the page
// already holds. A screen's places (of notes, widths and its overflow)
// are counted from its own first line, so that lines typed above it leave
// its answer as it was.
//
// Every text meant for people (notes, errors, the overflow, the pictures'
// titles, the generators' and backlights' names) is the message
// catalogue's, in the page's language (conversion/messages.h); the
// options are named in words, as the page's form names them, where the
// tool names its flags.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "conversion/displays/generator_file.h"
#include "conversion/displays/glyph_file.h"
#include "conversion/displays/screen_plan.h"
#include "conversion/formats.h"
#include "json.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"
#include "run/batch.h"
#include "run/code_parser.h"
#include "run/run.h"
#include "run/run_options.h"
#include "run/screens.h"

namespace tavrelcod::web {
namespace {

// The codes that tell the generators apart at a glance: on each a glyph
// unlike the others'.
constexpr DisplayCode kTellTaleCodes[] = {DisplayCode{0xA0}, DisplayCode{0xB1}, DisplayCode{0xE0}};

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
  /// What every screen's answer depends on besides its lines.
  std::string options_key;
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

// A screen's answer in the parts that the page is sent: each a JSON
// value, but the codes of each format, which are text; the lines, notes
// and widths a value for each.
struct ScreenAnswer {
  std::vector<std::string> lines;
  std::vector<std::string> codes;
  std::string stops;
  std::string empty;
  std::vector<std::string> widths;
  std::vector<std::string> notes;
  std::string overflow;
};

constexpr std::pair<std::string_view, Format> kFormats[] = {
    {"list", Format::kList},
    {"hex", Format::kHex},
    {"c-string", Format::kCString},
    {"cgram", Format::kCgram},
};

std::string JsonText(std::string_view text) {
  std::string out;
  AppendJson(text, out);
  return out;
}

void AppendValues(const std::vector<std::string>& values, std::string& out) {
  out += '[';
  for (const std::string& value : values) {
    if (&value != values.data()) out += ',';
    out += value;
  }
  out += ']';
}

// The screen's lines laid out on the module, as -f svg lays them out.
ScreenLayout LayOut(const Request& request, const std::vector<std::string_view>& lines) {
  ScreenLayoutBuilder builder(
      DisplayGenerator(request.options), RenditionOptions(request.options), request.size,
      Encoding::kUtf8, false, request.language(),
      SlotOptions{request.options.user_glyphs.get(), request.options.reserved_slots});
  for (std::string_view line : lines) builder.AddLine(line);
  return builder.Finish();
}

// The picture, as -f svg draws it.
std::string Picture(const Request& request, const ScreenLayout& layout) {
  return ScreenPictureSvg(DisplayGenerator(request.options), layout.screens,
                          {request.size, request.colors, request.language()});
}

// Everything the page shows of a screen but its picture, which `layout`
// (of the screen's lines) is drawn from.
ScreenAnswer Answer(const Request& request, const Screen& screen, const ScreenLayout& layout) {
  ScreenAnswer answer;
  for (std::string_view line : screen.lines) answer.lines.push_back(JsonText(line));
  const std::string input = Joined(screen.lines);
  // Each format's codes, and where they stop: at the first error, as the
  // tool's do (a glyph that found no slot of the module's eight); the list
  // also checks the lines against the module's columns, as -w does.
  std::vector<Diagnostic> widths;
  for (const auto& [name, format] : kFormats) {
    RunOptions options = request.options;
    if (format == Format::kList) options.width = static_cast<std::size_t>(request.size.columns);
    Request with = request;
    with.options = options;
    RunOutput output = ConvertAs(with, format, input);
    // A block without codes: no lines, or (cgram) an array without a glyph.
    const bool empty = output.text.empty() ||
                       (format == Format::kCgram && output.text.find("0x") == std::string::npos);
    answer.codes.push_back(std::move(output.text));
    if (!answer.empty.empty()) answer.empty += ',';
    AppendJson(name, answer.empty);
    answer.empty += empty ? ":true" : ":false";
    if (!answer.stops.empty()) answer.stops += ',';
    AppendJson(name, answer.stops);
    answer.stops += ':';
    AppendErrors(request, output.diagnostics, answer.stops);
    if (format != Format::kList) continue;
    for (const Diagnostic& d : output.diagnostics) {
      if (d.kind == Diagnostic::Kind::kWidth) widths.push_back(d);
    }
  }
  answer.stops = '{' + answer.stops + '}';
  answer.empty = '{' + answer.empty + '}';
  for (const Diagnostic& d : widths) {
    JsonObject note(answer.widths.emplace_back());
    note.Number("line", d.line);
    note.Number("column", d.column);
    note.String("text", Render(WidthMessage(d.count, static_cast<std::size_t>(request.size.columns),
                                            d.text),
                               request.language()));
  }

  // The noted cells, by their place in the box.
  for (const PictureScreen& picture : layout.screens) {
    for (std::size_t row = 0; row < picture.lines.size(); ++row) {
      for (std::size_t column = 0; column < picture.lines[row].size(); ++column) {
        const PictureCell& cell = picture.lines[row][column];
        if (!cell.differs()) continue;
        JsonObject note(answer.notes.emplace_back());
        note.Number("line", picture.first_line + row);
        note.Number("column", column + 1);
        note.String("text", cell.note);
      }
    }
  }

  if (!layout.overflow) {
    answer.overflow = "null";
    return answer;
  }
  // The tool's error on the picture of these lines (-f svg), with the
  // planner's remedies.
  const ScreenOverflow& o = *layout.overflow;
  JsonObject fields(answer.overflow);
  fields.Number("line", o.first_unfit_place.line);
  fields.Number("column", o.first_unfit_place.column);
  fields.String("text", Render(ScreenOverflowMessage(o, RenditionOptions(request.options), false,
                                                     false, {}, false),
                               request.language()));
  return answer;
}

// The number of UTF-16 units of `text`, as the page's strings count it.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character begins
    if (byte >= 0xF0) ++units;           // and takes a surrogate pair
  }
  return units;
}

bool Continues(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// How `now` differs from `before`: the part between what both begin and
// end with, cut at characters, as {"at","drop","add"}: the page's string
// from UTF-16 unit `at`, `drop` units long, is `add`.
void AppendTextChange(std::string_view before, std::string_view now, std::string& out) {
  std::size_t head = 0;
  while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
  while (head > 0 && (Continues(before, head) || Continues(now, head))) --head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  while (tail > 0 && Continues(before, before.size() - tail)) --tail;
  JsonObject change(out);
  change.Number("at", Utf16Length(before.substr(0, head)));
  change.Number("drop", Utf16Length(before.substr(head, before.size() - head - tail)));
  change.String("add", now.substr(head, now.size() - head - tail));
}

// The same for lists of values: from `at`, `drop` of them are `add`.
void AppendListChange(const std::vector<std::string>& before, const std::vector<std::string>& now,
                      std::string& out) {
  std::size_t head = 0;
  while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  JsonObject change(out);
  change.Number("at", head);
  change.Number("drop", before.size() - head - tail);
  AppendValues({now.begin() + static_cast<std::ptrdiff_t>(head),
                now.end() - static_cast<std::ptrdiff_t>(tail)},
               change.Key("add"));
}

// A screen of more lines than this is answered, when a keystroke changes
// it, by how its answer differs from the one before at its place, and its
// picture (a megabyte for a few thousand lines) is drawn once asked for.
constexpr std::size_t kChangedLines = 32;

// What the binding keeps of a screen of many lines: its answer, to say how
// the next differs, and its lines, to draw its picture.
struct HeldScreen {
  std::string options_key;
  ScreenAnswer answer;
  std::vector<std::string> lines;
};

// The screens of the last answer, by what each was converted from, and
// the number of the next screen converted; the number of each screen of
// the last answer, in order (0 for one left for later), and those of many
// lines held by their numbers.
std::unordered_map<std::string, std::size_t> known;
std::size_t next_id = 1;
std::vector<std::size_t> last_ids;
std::unordered_map<std::size_t, std::shared_ptr<const HeldScreen>> held;
// How many screens one answer converts: those past it are left for the
// next (a paste of many screens is shown a part at a time).
std::size_t screens_at_once = SIZE_MAX;

// The screen's answer whole, with its picture, as {"id", "firstLine",
// "name", "lines", a text for each format, "stops", "empty", "widths",
// "svg", "notes", "overflow"}; or, where `before` is the answer of the
// screen at its place before, by how it differs: "base" names that one,
// each list and format says its change, and no picture comes.
void AppendScreen(const Request& request, const Screen& screen, std::size_t id,
                  const ScreenAnswer& answer, const ScreenAnswer* before, std::size_t base,
                  const ScreenLayout& layout, std::string& out) {
  JsonObject json(out);
  json.Number("id", id);
  json.Number("firstLine", screen.first_line);
  json.String("name", screen.name);
  if (before != nullptr) json.Number("base", base);
  const auto list = [&](std::string_view key, const std::vector<std::string>& now,
                        const std::vector<std::string>& then) {
    if (before != nullptr) {
      AppendListChange(then, now, json.Key(key));
    } else {
      AppendValues(now, json.Key(key));
    }
  };
  list("lines", answer.lines, before != nullptr ? before->lines : answer.lines);
  for (std::size_t i = 0; i < answer.codes.size(); ++i) {
    if (before != nullptr) {
      AppendTextChange(before->codes[i], answer.codes[i], json.Key(kFormats[i].first));
    } else {
      json.String(kFormats[i].first, answer.codes[i]);
    }
  }
  json.Key("stops") += answer.stops;
  json.Key("empty") += answer.empty;
  list("widths", answer.widths, before != nullptr ? before->widths : answer.widths);
  if (before == nullptr) json.String("svg", Picture(request, layout));
  list("notes", answer.notes, before != nullptr ? before->notes : answer.notes);
  json.Key("overflow") += answer.overflow;
}

// What the binding tells a screen's answer by: the options, its name and
// its lines.
std::string ScreenKey(const Request& request, const Screen& screen) {
  std::string key = request.options_key;
  key += screen.name;
  key += '\n';
  key += Joined(screen.lines);
  return key;
}

// Converts the screen at `index` of the box, numbered `id`, into `out`
// (by its change from the last answer's screen at that place, where both
// are long) and, where it is long, keeps it in `kept`.
void ConvertScreen(const Request& request, const Screen& screen, std::size_t index, std::size_t id,
                   std::unordered_map<std::size_t, std::shared_ptr<const HeldScreen>>& kept,
                   std::string& out) {
  const std::size_t base = index < last_ids.size() ? last_ids[index] : 0;
  const auto before = held.find(base);
  const bool changed = screen.lines.size() > kChangedLines && before != held.end() &&
                       before->second->options_key == request.options_key;
  const ScreenLayout layout = LayOut(request, screen.lines);
  ScreenAnswer answer = Answer(request, screen, layout);
  AppendScreen(request, screen, id, answer, changed ? &before->second->answer : nullptr, base,
               layout, out);
  if (screen.lines.size() <= kChangedLines) return;
  auto keep = std::make_shared<HeldScreen>();
  keep->options_key = request.options_key;
  keep->answer = std::move(answer);
  keep->lines.assign(screen.lines.begin(), screen.lines.end());
  kept.emplace(id, std::move(keep));
}

std::string Convert(const Request& request) {
  std::string out;
  JsonObject json(out);
  std::string& screens = json.Key("screens");
  screens += '[';
  std::unordered_map<std::string, std::size_t> now;
  std::vector<std::size_t> ids;
  std::unordered_map<std::size_t, std::shared_ptr<const HeldScreen>> kept;
  std::size_t converted = 0;
  for (const Screen& screen : SplitScreens(request.box)) {
    if (screens.back() != '[') screens += ',';
    std::string key = ScreenKey(request, screen);
    const auto same = known.find(key);
    const auto again = now.find(key);
    if (same != known.end() || again != now.end()) {
      // Converted before: the page holds the answer.
      const std::size_t id = same != known.end() ? same->second : again->second;
      now.emplace(std::move(key), id);
      ids.push_back(id);
      if (const auto h = held.find(id); h != held.end()) kept.emplace(id, h->second);
      JsonObject reference(screens);
      reference.Number("id", id);
      reference.Number("firstLine", screen.first_line);
      reference.Key("known") += "true";
      continue;
    }
    if (converted == screens_at_once) {
      ids.push_back(0);
      JsonObject pending(screens);
      pending.Number("firstLine", screen.first_line);
      pending.String("name", screen.name);
      pending.Key("pending") += "true";
      continue;
    }
    ++converted;
    ConvertScreen(request, screen, ids.size(), next_id, kept, screens);
    ids.push_back(next_id);
    now.emplace(std::move(key), next_id++);
  }
  known = std::move(now);
  last_ids = std::move(ids);
  held = std::move(kept);
  screens += ']';
  std::string& glyph_errors = json.Key("glyphErrors");
  glyph_errors += '[';
  for (const GeneratorFileError& e : request.glyph_errors) {
    if (glyph_errors.back() != '[') glyph_errors += ',';
    JsonObject error(glyph_errors);
    error.Number("line", e.line);
    error.Number("column", e.column);
    error.String("message", Render(FileMistakeMessage(e), request.language()));
  }
  glyph_errors += ']';
  return out;
}

// The next `count` screens that the last answer left for later, of the
// same box and options, as {"indices", "screens"}: each screen's place in
// the box, and its answer as Convert gives it (by its number alone where
// the box holds its lines twice).
std::string More(const Request& request, std::size_t count) {
  std::string out;
  JsonObject json(out);
  std::string& indices = json.Key("indices");
  indices += '[';
  std::string screens = "[";
  std::size_t index = 0;
  std::size_t converted = 0;
  for (const Screen& screen : SplitScreens(request.box)) {
    const std::size_t i = index++;
    if (i >= last_ids.size() || last_ids[i] != 0) continue;
    if (converted == count) break;
    if (indices.back() != '[') {
      indices += ',';
      screens += ',';
    }
    indices += std::to_string(i);
    std::string key = ScreenKey(request, screen);
    if (const auto same = known.find(key); same != known.end()) {
      last_ids[i] = same->second;
      JsonObject reference(screens);
      reference.Number("id", same->second);
      reference.Number("firstLine", screen.first_line);
      reference.Key("known") += "true";
      continue;
    }
    ++converted;
    ConvertScreen(request, screen, i, next_id, held, screens);
    last_ids[i] = next_id;
    known.emplace(std::move(key), next_id++);
  }
  indices += ']';
  json.Key("screens") += screens + ']';
  return out;
}

// The tool's -f c-header of the box's HeaderInput.
std::string Header(const Request& request) {
  std::string out;
  JsonObject json(out);
  const std::string input = HeaderInput(request.box);
  const RunOutput header = ConvertAs(request, Format::kCHeader, input);
  json.String("headerInput", input);
  json.String("header", header.text);
  AppendErrors(request, header.diagnostics, json.Key("headerErrors"));
  return out;
}

// The tool's --decode of the box's lines of codes (the text the display
// shows, or where a line stops making sense), and the picture of those
// codes on the module, a screen for each of its rows of lines; custom
// glyphs, whose dots the codes do not hold, are drawn blank.
std::string Decode(const Request& request) {
  std::string out;
  JsonObject json(out);
  RunOptions options = request.options;
  options.decode = true;
  const RunOutput output = ConvertLines(options, std::string(request.box));
  json.String("text", output.text);
  AppendErrors(request, output.diagnostics, json.Key("errors"));

  const auto rows = static_cast<std::size_t>(request.size.rows);
  const std::size_t kept = KeptColumns(request.size);
  std::vector<PictureScreen> screens;
  std::vector<DisplayCode> codes;
  std::string_view box = request.box;
  for (std::size_t number = 1; !box.empty(); ++number) {
    const std::string_view line = TakeLine(box);
    codes.clear();
    const bool stopped = ParseCodeLine(line, codes).has_value();
    if (screens.empty() || screens.back().lines.size() == rows) {
      screens.emplace_back();
      screens.back().first_line = number;
    }
    PictureScreen& screen = screens.back();
    std::vector<PictureCell>& cells = screen.lines.emplace_back();
    for (std::size_t i = 0; i < codes.size() && i < kept; ++i) cells.push_back({codes[i], {}});
    if (codes.size() > kept) {
      screen.lengths.resize(screen.lines.size() - 1, 0);
      for (std::size_t row = 0; row + 1 < screen.lines.size(); ++row) {
        screen.lengths[row] = screen.lines[row].size();
      }
      screen.lengths.push_back(codes.size());
    }
    // The picture, as the text, ends at the first line that does not read.
    if (stopped) break;
  }
  if (screens.empty()) screens.emplace_back();
  json.String("svg", ScreenPictureSvg(DisplayGenerator(request.options), screens,
                                      {request.size, request.colors, request.language()}));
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
    // And what they show, drawn from the generator's glyphs: a font may
    // have no character for a glyph of the module's.
    std::string& pictures = g.Key("tellTalePictures");
    pictures += '[';
    for (const DisplayCode code : kTellTaleCodes) {
      if (code != kTellTaleCodes[0]) pictures += ',';
      AppendJson(CodeCellSvg(*generator, code, nullptr, language), pictures);
    }
    pictures += ']';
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
// The user's generator file, once read, and how many have been read: the
// page names it "file:" and its name, and each one read starts its
// screens afresh.
std::shared_ptr<const LoadedGenerator> uploaded;
std::size_t uploads = 0;
constexpr std::string_view kUploadedPrefix = "file:";

// The generator that the page's `display` names: a built-in one, the
// uploaded file's, else the Cyrillic one.
void SetDisplay(std::string_view display, RunOptions& options) {
  if (display.starts_with(kUploadedPrefix) && uploaded &&
      display.substr(kUploadedPrefix.size()) == uploaded->generator().name()) {
    options.loaded_display = uploaded;
    options.display = std::string(uploaded->generator().name());
    return;
  }
  options.display = FindCharacterGenerator(display) ? std::string(display) : "cyrillic";
}

// Reads a generator file as the tool's --display FILE does: its name and
// title, or its errors at their line and column, in `language` (and as
// the tool says them).
std::string LoadGenerator(std::string_view text, std::string_view file, Language language) {
  GeneratorFileResult read = ReadGeneratorFile(text, file);
  std::string out;
  JsonObject json(out);
  std::string& errors = json.Key("errors");
  errors += '[';
  for (std::size_t i = 0; i < read.placed_errors.size(); ++i) {
    const GeneratorFileError& error = read.placed_errors[i];
    if (errors.back() != '[') errors += ',';
    JsonObject e(errors);
    e.Number("line", error.line);
    e.Number("column", error.column);
    e.String("message", Render(FileMistakeMessage(error), language));
    e.String("said", read.errors[i]);
  }
  errors += ']';
  if (!read.generator) return out;
  uploaded = std::move(read.generator);
  ++uploads;
  const CharacterGenerator& generator = uploaded->generator();
  json.String("value", std::string(kUploadedPrefix) + std::string(generator.name()));
  {
    JsonObject titles(json.Key("titles"));
    titles.String("ru", Render(GeneratorTitleMessage(generator), Language::kRussian));
    titles.String("en", Render(GeneratorTitleMessage(generator), Language::kEnglish));
  }
  json.Key("customGlyphs") += generator.rules() == GeneratorRules::kCustomGlyphs ? "true" : "false";
  return out;
}

// The last conversion's box and options, which the header is made of.
std::string last_box;
Request last_request;

}  // namespace
}  // namespace tavrelcod::web

using tavrelcod::web::last_box;
using tavrelcod::web::last_request;
using tavrelcod::web::result;
using tavrelcod::web::uploads;

extern "C" {

/// Converts the box's `size` bytes of UTF-8 for the module that the
/// options name, its texts in `language` ("ru", "en"), with the user's
/// glyphs of `glyph_file` (a glyph file's text, "" for none) and slots
/// 0..`reserve_slots`-1 left to the sketch, screen by screen; `custom_glyphs`
/// gives the Cyrillic generator custom glyphs too (the others have them
/// always). The JSON document lives until the next call.
const char* tavrelcod_convert(const char* box, std::size_t size, const char* display,
                              const char* module_size, const char* colors, int stand_ins,
                              int capitals, const char* language, const char* glyph_file,
                              int reserve_slots, int custom_glyphs) {
  using namespace tavrelcod;
  web::Request request;
  request.box = std::string_view(box, size);
  web::SetDisplay(display, request.options);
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
  // Every argument but the box, each ended by a byte that none holds, and
  // which generator file.
  request.options_key = std::to_string(request.options.loaded_display ? uploads : 0);
  request.options_key += '\0';
  const std::string slots = std::to_string(request.options.reserved_slots);
  for (const std::string_view option :
       {std::string_view(display), std::string_view(module_size), std::string_view(colors),
        std::string_view(stand_ins != 0 ? "1" : "0"), std::string_view(capitals != 0 ? "1" : "0"),
        std::string_view(language), std::string_view(file.text), std::string_view(slots),
        std::string_view(request.options.custom_glyphs ? "1" : "0")}) {
    request.options_key += option;
    request.options_key += '\0';
  }
  result = web::Convert(request);
  last_box.assign(box, size);
  last_request = std::move(request);
  last_request.box = last_box;
  return result.c_str();
}

/// Makes each later conversion convert at most `count` screens (0: all),
/// and answer the rest as pending: converting the box again converts the
/// next ones.
void tavrelcod_screens_at_once(std::size_t count) {
  tavrelcod::web::screens_at_once = count == 0 ? SIZE_MAX : count;
}

/// Converts the next `count` screens that the last conversion left for
/// later (of its box and options), as JSON that lives until the next call.
const char* tavrelcod_more(std::size_t count) {
  result = tavrelcod::web::More(last_request, count);
  return result.c_str();
}

/// The picture (-f svg) of the last conversion's screen numbered `id`, one
/// of those of many lines whose answers came without it; "" for another.
const char* tavrelcod_picture(std::size_t id) {
  using namespace tavrelcod::web;
  const auto screen = held.find(id);
  if (screen == held.end()) return "";
  const std::vector<std::string_view> lines(screen->second->lines.begin(),
                                            screen->second->lines.end());
  result = Picture(last_request, LayOut(last_request, lines));
  return result.c_str();
}

/// The header of the last conversion's box and options, with the errors
/// that stopped it, as JSON: apart, since it is made of the whole box.
const char* tavrelcod_header() {
  result = tavrelcod::web::Header(last_request);
  return result.c_str();
}

/// The SVG code chart of the generator called `name`, in `colors`, its
/// texts in `language`.
const char* tavrelcod_chart(const char* name, const char* colors, const char* language) {
  using namespace tavrelcod;
  RunOptions options;
  web::SetDisplay(name, options);
  result =
      CodeChartSvg(DisplayGenerator(options), FindBacklight(colors), web::PageLanguage(language));
  return result.c_str();
}

/// Reads the `size` bytes of a generator file called `file` as the tool's
/// --display FILE does: on success, the generator that the page then names
/// by the answer's value; else the file's errors at their places, in
/// `language`.
const char* tavrelcod_load_generator(const char* text, std::size_t size, const char* file,
                                     const char* language) {
  result = tavrelcod::web::LoadGenerator(std::string_view(text, size), file,
                                         tavrelcod::web::PageLanguage(language));
  return result.c_str();
}

/// Reads the `size` bytes of `codes` back as the tool's --decode does, for
/// the module that the options name: the text, its errors and the picture,
/// as JSON.
const char* tavrelcod_decode(const char* codes, std::size_t size, const char* display,
                             const char* module_size, const char* colors, const char* language) {
  using namespace tavrelcod;
  web::Request request;
  request.box = std::string_view(codes, size);
  web::SetDisplay(display, request.options);
  request.options.language = web::PageLanguage(language);
  request.options.option_flags = false;
  request.size = ParseModuleSize(module_size).value_or(kDefaultModuleSize);
  request.colors = FindBacklight(colors);
  result = web::Decode(request);
  return result.c_str();
}

/// What the page offers: generators (with their tell-tale codes), sizes and
/// backlights, as JSON, their titles in `language`.
const char* tavrelcod_catalog(const char* language) {
  result = tavrelcod::web::Catalog(tavrelcod::web::PageLanguage(language));
  return result.c_str();
}

}  // extern "C"
