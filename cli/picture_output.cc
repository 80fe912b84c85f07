/*
 * Checks the picture options and then draws the picture they ask for. The Apply functions each
 * store one option's value in a PictureRequest, and FinishPictureRequest, which has to come after
 * them, refuses combinations that do not fit and settles the kind. RunPicture then hands the
 * options to a PictureRun. For a chart that class reads no lines; otherwise it feeds each line to
 * a layout builder and draws the finished screens as SVG or terminal text. The picture is built
 * whole in the output buffer, so a run that stops at a bad line writes none of it.
 */
#include "cli/picture_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/reader.h"
#include "conversion/messages.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "run/batch_converter.h"

namespace tavrelcod::cli {
namespace {

constexpr std::size_t kBlockSize = std::size_t{128} << 10;

std::string SizeNames() {
  std::string names;
  for (const ModuleSize& size : ModuleSizes()) {
    if (!names.empty()) names += ", ";
    names += ModuleSizeName(size);
  }
  return names;
}

// `name` turns an item into its text, so the same joining serves lists of structs and lists of
// pointers. The separator goes before every item but the first, and an empty list gives an empty
// string.
template <typename List, typename Name>
std::string Names(const List& list, Name name) {
  std::string names;
  for (const auto& item : list) {
    if (!names.empty()) names += ", ";
    names += name(item);
  }
  return names;
}

// One run, from reading the lines to the exit status. It keeps references into the Options it was
// given, which must outlive it.
class PictureRun {
 public:
  PictureRun(const Options& options, int in, int out, int err)
      : options_(options),
        request_(options.picture),
        generator_(DisplayGenerator(options)),
        in_(in),
        output_fd_(out),
        output_(out),
        diagnostics_(err, options.quiet, 0, options.display,
                     static_cast<std::size_t>(generator_.custom_slots())),
        builder_(generator_, RenditionOptions(options), options.picture.size, options.from,
                 options.strict, Language::kEnglish,
                 SlotOptions{options.user_glyphs.get(), options.reserved_slots}) {}

  int Execute() {
    if (request_.kind == PictureRequest::Kind::kChart) {
      // The chart pointer must be set by now. ApplyChart leaves it null for a generator file, so
      // that file has to be loaded and the pointer filled in before the run.
      output_.buffer() = CodeChartSvg(*request_.chart, request_.colors, Language::kEnglish,
                                      options_.custom_glyphs);
      return Finish();
    }
    // On a failed read the buffer is still empty, so Finish writes no picture, only the
    // diagnostics.
    if (!ReadLines()) return Finish();
    const ScreenLayout layout = builder_.Finish();
    if (layout.overflow) ReportOverflow(*layout.overflow);
    // The picture is drawn all the same: it shows what goes wrong.
    const PictureOptions picture{request_.size, request_.colors};
    if (request_.kind == PictureRequest::Kind::kSvg) {
      output_.buffer() = ScreenPictureSvg(generator_, layout.screens, picture);
    } else {
      output_.buffer() =
          ScreenPictureText(generator_, layout.screens, picture, PreviewColors(output_fd_));
    }
    return Finish();
  }

 private:
  // Every path of Execute ends here. The output is flushed first, so that a write error is among
  // the diagnostics when they are flushed and when the exit status is taken from them.
  int Finish() {
    if (!output_.Flush()) {
      diagnostics_.Error(std::string("write error: ") + std::strerror(output_.error()));
    }
    diagnostics_.Flush();
    return diagnostics_.errors() ? 1 : 0;
  }

  // Where line `line` of the run (from 1) came from: TEXT arguments are one
  // line each, named by their number.
  std::pair<std::string, std::size_t> Place(std::size_t line) const {
    if (!options_.texts.empty()) return {"arg " + std::to_string(line), 1};
    return {options_.input, line};
  }

  void Message(std::size_t line, std::size_t column, std::string text) {
    Diagnostic d;
    d.kind = Diagnostic::Kind::kMessage;
    d.column = column;
    d.message = std::move(text);
    const auto [source, at] = Place(line);
    diagnostics_.Write(source, at, 0, d);
  }

  // Converts one line; its warnings go to standard error as for the codes,
  // but --preview lists them under its picture instead.
  bool AddLine(std::string_view bytes) {
    // Taken before the builder gets the line, so it is the number of the line about to be added.
    // With 10000 lines held it is 10001, which is refused; the 10000th still passes.
    const std::size_t line = builder_.lines() + 1;
    if (line > kMaxPictureLines) {
      Message(line, 1,
              Render(NumberMessage(MessageId::kPictureTooManyLines, kMaxPictureLines),
                     Language::kEnglish));
      return false;
    }
    const bool ok = builder_.AddLine(bytes);
    const auto [source, at] = Place(line);
    // Notes are written before the error below, so a line that fails still has its warnings shown.
    if (request_.kind != PictureRequest::Kind::kPreview) {
      for (const Note& note : builder_.notes()) {
        Diagnostic d;
        d.kind = Diagnostic::Kind::kNote;
        d.note = note;
        diagnostics_.Write(source, at, 0, d);
      }
    }
    if (!ok) {
      Diagnostic d;
      d.kind = Diagnostic::Kind::kInput;
      // The builder's error is read only after its AddLine returned false.
      d.input = *builder_.error();
      diagnostics_.Write(source, at, 0, d);
    }
    return ok;
  }

  // TEXT arguments take the place of the input, which is then not opened at all. The first line
  // that fails ends the reading.
  bool ReadLines() {
    if (!options_.texts.empty()) {
      for (const std::string& text : options_.texts) {
        if (!AddLine(text)) return false;
      }
      return true;
    }
    const int fd = OpenInput(options_.input, in_);
    if (fd < 0) {
      diagnostics_.Error(options_.input + ": " + std::strerror(errno));
      return false;
    }
    const bool ok = ReadFrom(fd);
    // Only a descriptor opened here is closed; for "-" it is the caller's.
    if (options_.input != "-") platform::Close(fd);
    return ok;
  }

  // Cuts each batch into lines and adds them in order. Input that ends without a line still counts
  // as success, and the layout is then made from no lines.
  bool ReadFrom(int fd) {
    Reader reader(fd, options_.from, kBlockSize, true);
    Batch batch;
    for (;;) {
      switch (reader.Next(batch)) {
        case Reader::Status::kBatch:
          break;
        case Reader::Status::kEnd:
          return true;
        case Reader::Status::kError:
          diagnostics_.Error(options_.input + ": " + std::strerror(reader.error()));
          return false;
        case Reader::Status::kTooLong:
        case Reader::Status::kUncut:
          Message(builder_.lines() + 1, 1,
                  Render(NumberMessage(MessageId::kPictureLineTooLong, kMaxWholeLine),
                         Language::kEnglish));
          return false;
      }
      std::string_view bytes = batch.bytes;
      while (!bytes.empty()) {
        // TakeLine has to shorten `bytes` with each call, as the loop ends only when nothing is
        // left of it.
        if (!AddLine(TakeLine(bytes))) return false;
      }
    }
  }

  void ReportOverflow(const ScreenOverflow& overflow) {
    Message(overflow.first_unfit_place.line, overflow.first_unfit_place.column,
            Render(ScreenOverflowMessage(overflow, RenditionOptions(options_), false),
                   Language::kEnglish));
  }

  // Members are initialised in this order: generator_ must stay ahead of diagnostics_ and
  // builder_, which are constructed from it.
  const Options& options_;
  const PictureRequest& request_;
  const CharacterGenerator& generator_;
  int in_;
  int output_fd_;
  Output output_;
  Diagnostics diagnostics_;
  ScreenLayoutBuilder builder_;
};

}  // namespace

std::optional<std::string> ApplySize(std::string_view value, PictureRequest& request) {
  const std::optional<ModuleSize> size = ParseModuleSize(value);
  if (!size) {
    return "unknown module size '" + std::string(value) + "' (use " + SizeNames() + ")";
  }
  request.size = *size;
  // The size has a default, so only this flag tells a --size=16x2 that was typed from none at all.
  request.size_given = true;
  return std::nullopt;
}

std::optional<std::string> ApplyColors(std::string_view value, PictureRequest& request) {
  request.colors = FindBacklight(value);
  if (!request.colors) {
    return "unknown colors '" + std::string(value) + "' (use " +
           Names(Backlights(), [](const Backlight& b) { return std::string(b.name); }) + ")";
  }
  request.colors_given = true;
  return std::nullopt;
}

std::optional<std::string> ApplyChart(std::string_view value, PictureRequest& request) {
  // Built-in names are tried first; a value is taken for a file only when none matches.
  request.chart = FindCharacterGenerator(value);
  if (!request.chart && NamesAFile(value)) {
    // A generator file, read when the run starts.
    request.chart_file = std::string(value);
    return std::nullopt;
  }
  if (!request.chart) {
    return "unknown character generator '" + std::string(value) + "' (use " +
           Names(CharacterGenerators(),
                 [](const CharacterGenerator* g) { return std::string(g->name()); }) +
           ")";
  }
  return std::nullopt;
}

// The order of the checks decides which message a command line with several faults gets. The chart
// comes first because its kind is set only here, at the end of its checks; until then `kind` tells
// whether -f svg or --preview was given too. So --chart with -f svg passes, and with --preview it
// does not.
std::optional<std::string> FinishPictureRequest(PictureRequest& request, const Options& options,
                                                bool text_given) {
  using Kind = PictureRequest::Kind;
  if (request.chart || !request.chart_file.empty()) {
    if (request.kind == Kind::kPreview) return "--chart draws SVG and takes no --preview";
    if (options.format_given && request.kind != Kind::kSvg) {
      return "--chart draws SVG and takes no other --format";
    }
    if (text_given) return "--chart draws a generator's codes and reads no text";
    if (request.size_given) return "--chart shows every code and takes no --size";
    if (options.decode || options.length) return "--chart takes no --decode or --length";
    request.kind = Kind::kChart;
    return std::nullopt;
  }
  if (request.kind == Kind::kNone) {
    if (request.size_given) return "--size goes with -f svg or --preview";
    if (request.colors_given) return "--colors goes with -f svg, --preview or --chart";
    return std::nullopt;
  }
  if (request.kind == Kind::kPreview && options.format_given) {
    return "--preview draws the screens in the terminal and takes no --format";
  }
  if (options.decode) return "a picture is drawn from text and takes no --decode";
  if (options.length) return "a picture shows the lines' lengths and takes no --length";
  if (options.width) return "a picture shows what lies past the module's edge and takes no --width";
  return std::nullopt;
}

// The sizes, colours and generators are spelled out by hand here, while the error messages above
// list them from the library. A new one must be added to this text as well.
std::string_view PictureHelp() {
  return R"(Pictures of what the module shows:
  -f svg                the screens as an SVG picture at the module's size:
                          lines fill the rows, more lines make more screens,
                          and cells shown otherwise than typed are outlined
      --preview         the screens in the terminal, drawn in braille, with
                          what is shown otherwise than typed listed under them
      --size=COLSxROWS  the module: 8x1, 8x2, 16x1, 16x2 (the default), 16x4,
                          20x2, 20x4, 24x2, 40x2 or 40x4
      --colors=NAME     yellow-green (the default), blue-white or white-black
      --chart=GENERATOR the 16x16 code chart of cyrillic, a02, a00 or a
                          generator file, and the custom glyphs that text
                          may write for it, as SVG
)";
}

TerminalColors PreviewColors(int fd) {
  if (!platform::IsTerminal(fd)) return TerminalColors::kNone;
  if (const char* no_color = std::getenv("NO_COLOR"); no_color && *no_color) {
    return TerminalColors::kNone;
  }
  const char* term = std::getenv("TERM");
  // A missing or empty TERM counts as "dumb", whatever COLORTERM says.
  if (!term || !*term || std::string_view(term) == "dumb") return TerminalColors::kNone;
  // Any other value of COLORTERM falls through to TERM: xterm-256color alone gives 256 colours,
  // plain xterm gives none.
  if (const char* colorterm = std::getenv("COLORTERM")) {
    const std::string_view value = colorterm;
    if (value == "truecolor" || value == "24bit") return TerminalColors::kTrueColor;
  }
  if (std::string_view(term).find("256color") != std::string_view::npos) {
    return TerminalColors::k256;
  }
  return TerminalColors::kNone;
}

int RunPicture(const Options& options, int in, int out, int err) {
  return PictureRun(options, in, out, err).Execute();
}

}  // namespace tavrelcod::cli
