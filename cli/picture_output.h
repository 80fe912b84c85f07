// Pictures from tavrelcod-cli: -f svg (the screens as SVG), --preview (the
// screens in the terminal) and --chart (a generator's code chart as SVG).
// The pictures and what they say are the library's
// (pictures/screen_picture.h, screen_layout.h, code_chart.h);
// here are the options, the reading of lines and where the output goes.

#ifndef TAVRELCOD_CLI_PICTURE_OUTPUT_H_
#define TAVRELCOD_CLI_PICTURE_OUTPUT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/displays/character_generator.h"
#include "conversion/displays/generator_file.h"
#include "pictures/screen_picture.h"

namespace tavrelcod::cli {

struct Options;

/// The most lines that one picture takes: a picture is for looking at, and
/// holds its screens at once (its width follows from its longest line). As
/// a line keeps only the cells drawn (KeptColumns), this bounds its memory:
/// 10000 lines of 40x4 cells that are all outlined take about 340 MB.
inline constexpr std::size_t kMaxPictureLines = 10000;

/// What -f svg, --preview, --size, --colors and --chart ask for.
struct PictureRequest {
  enum class Kind : std::uint8_t { kNone, kSvg, kPreview, kChart };
  Kind kind = Kind::kNone;
  ModuleSize size = kDefaultModuleSize;
  const Backlight* colors = nullptr;
  /// --chart: the generator whose chart is drawn.
  const CharacterGenerator* chart = nullptr;
  /// --chart FILE: the generator file, and its generator once read.
  std::string chart_file;
  std::shared_ptr<const LoadedGenerator> chart_loaded;
  bool size_given = false;
  bool colors_given = false;
};

/// The name of the format of the screens' SVG, as -f takes it.
inline constexpr std::string_view kSvgFormatName = "svg";

/// --size VALUE, --colors VALUE, --chart VALUE: an error message, or
/// nothing when the value is good.
std::optional<std::string> ApplySize(std::string_view value, PictureRequest& request);
std::optional<std::string> ApplyColors(std::string_view value, PictureRequest& request);
std::optional<std::string> ApplyChart(std::string_view value, PictureRequest& request);

/// Checks the picture options against the rest once all are read (--chart
/// reads no text, --size goes with a picture of screens, and so on) and
/// makes a --chart request one: a usage error, or nothing. `text_given` is
/// whether TEXT or --input was.
std::optional<std::string> FinishPictureRequest(PictureRequest& request, const Options& options,
                                                bool text_given);

/// The lines of --help that describe the picture options.
std::string_view PictureHelp();

/// How --preview colours its picture on `fd`: in colour only on a terminal,
/// never with NO_COLOR set (to anything but the empty string) or on a
/// "dumb" terminal; 24-bit where COLORTERM says so, else 256 colours where
/// TERM does, else none.
TerminalColors PreviewColors(int fd);

/// Runs the picture request of `options`: reads its lines (TEXT or input
/// from `in`), converts them for its --display and writes the picture to
/// `out`, diagnostics to `err`. Returns the exit status.
int RunPicture(const Options& options, int in, int out, int err);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_PICTURE_OUTPUT_H_
