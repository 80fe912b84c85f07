// The command line of tavrelcod-cli, parsed by the system's getopt_long, the
// way users of GNU tools expect: short options may be bundled (-lq) and take
// their value attached or as the next word (-fhex, -f hex), long options take
// it after = or as the next word and may be shortened to any unambiguous
// prefix (--form=hex), options and TEXT words may come in any order, and --
// ends the options.

#ifndef TAVRELCOD_CLI_OPTIONS_H_
#define TAVRELCOD_CLI_OPTIONS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/picture_output.h"
#include "run/run_options.h"

namespace tavrelcod::cli {

/// More threads than this would only hold batches in memory: conversion
/// outruns reading and writing long before.
inline constexpr std::size_t kMostThreads = 64;

/// A run's options, and what the command line adds: where lines come from
/// and go, the generator file to read, the threads, and the pictures.
struct Options : RunOptions {
  bool format_given = false;
  /// --display FILE: a generator file, read before any line is converted
  /// (into loaded_display).
  std::string display_file;
  /// --glyph-file FILE, each in order: the user's glyphs, read before any
  /// line is converted (into user_glyphs).
  std::vector<std::string> glyph_files;
  /// --glyphs-from-bytes: the input is glyph bytes, the output a glyph file.
  bool glyphs_from_bytes = false;
  /// --print-display NAME: the built-in generator whose file is printed.
  std::string print_display;
  /// Every warning in full, the same one on the same character however
  /// often it comes.
  bool all_warnings = false;
  /// Worker threads, at most kMostThreads; nothing for as many as suit the machine.
  std::optional<std::size_t> threads;
  /// "-" for standard input; empty when neither -i nor TEXT was given.
  std::string input;
  /// The file that takes the output when the run succeeds; empty for
  /// standard output.
  std::string output;
  std::vector<std::string> texts;
  /// -f svg, --preview, --chart and their --size and --colors.
  PictureRequest picture;
};

struct HelpRequest {};
struct VersionRequest {};
/// A usage error: the message, without the program's name or the hint.
struct UsageError {
  std::string message;
};

using ParseResult = std::variant<Options, HelpRequest, VersionRequest, UsageError>;

/// Whether the value of --display or --chart names a generator file rather
/// than a built-in: it holds a '/' or a '.' (a file in the current folder
/// is ./NAME).
bool NamesAFile(std::string_view value);

/// Parses the words after the program's name.
ParseResult ParseArguments(std::span<const std::string_view> args);

/// The text of --help.
std::string HelpText();

/// The text of --version.
std::string VersionText();

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_OPTIONS_H_
