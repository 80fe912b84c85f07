// The conversion of input lines into output lines, with their diagnostics.
//
// A line is fed in pieces that end where SafeCut allows, so a line of any
// length converts in bounded memory. Each piece takes one of two roads. The
// common one, for text of ASCII and the 66 letters of the display code table
// only, cannot raise a diagnostic and needs no composition: it converts with
// table look-ups and nothing else. Any other piece goes character by
// character: validated, composed canonically when it holds a character that
// may compose, and checked for what the display will show differently.

#ifndef TAVRELCOD_CLI_LINE_CONVERTER_H_
#define TAVRELCOD_CLI_LINE_CONVERTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/code_writer.h"
#include "cli/diagnostics.h"
#include "cli/options.h"
#include "cli/output.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

/// The longest piece that Feed is given; SafeCut finds where to end one.
inline constexpr std::size_t kPieceSize = std::size_t{64} << 10;

/// Where a piece of `bytes` that is not the end of its line may end: before
/// a character that composition never joins to what precedes it, and never
/// right after a CR (which may belong to a CR LF). Returns 0 when `bytes`
/// holds no such place after its start.
std::size_t SafeCut(std::string_view bytes, Encoding encoding);

class LineConverter {
 public:
  LineConverter(const Options& options, Output& output, Diagnostics& diagnostics);

  /// Starts a line. `source` must outlive the line.
  void BeginLine(std::string_view source, std::size_t line_number);
  /// Converts the next piece of the line. False when an error stopped the
  /// conversion: what came before the error is written.
  bool Feed(std::string_view piece);
  /// Ends the line: its terminator, the line feed, the length caption.
  bool EndLine();

  /// Feeds `bytes`, the next part of the current line, in pieces: all of it
  /// when `final`, otherwise all but a tail shorter than a piece, which the
  /// next part continues. Returns the bytes fed, or nothing after an error.
  std::optional<std::size_t> FeedPieces(std::string_view bytes, bool final);
  /// A whole line of a one-line format: BeginLine, FeedPieces, EndLine.
  bool ConvertLine(std::string_view source, std::size_t line_number, std::string_view line) {
    BeginLine(source, line_number);
    return FeedPieces(line, true).has_value() && EndLine();
  }

  /// For -f c-header: converts the line `NAME = text` into one declaration
  /// (blank lines and comments give nothing). The header's frame comes from
  /// BeginHeader and EndHeader.
  bool HeaderLine(std::string_view source, std::size_t line_number, std::string_view line);
  void BeginHeader(std::string_view guard);
  bool EndHeader(std::string_view guard);

  /// For --decode: one line of codes into the text that the display shows.
  bool DecodeLine(std::string_view source, std::size_t line_number, std::string_view line);

 private:
  bool FeedSlow(std::string_view piece);
  // Whether `text` starts with a character that may compose with the one
  // before it.
  bool StartsWithComposable(std::string_view text) const;
  // Decodes `piece` into text_ (composed); returns the byte offset of an
  // invalid sequence, or piece.size().
  std::size_t DecodeText(std::string_view piece, std::string& error);
  // Converts text_ into codes_ with diagnostics; false on a --strict error.
  bool ConvertText(std::size_t column_base);
  bool Emit(std::span<const DisplayCode> codes);
  Place At(std::size_t column) const { return {source_, line_, column}; }

  const Options& options_;
  Output& output_;
  Diagnostics& diagnostics_;
  CodeWriter writer_;

  std::string_view source_;
  std::size_t line_ = 0;
  std::size_t characters_ = 0;  // of the current line so far

  std::vector<DisplayCode> codes_;
  std::u32string text_;
  std::map<std::string, std::size_t, std::less<>> header_names_;  // and their lines
  std::unique_ptr<DisplayCode[]> fast_codes_;
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_LINE_CONVERTER_H_
