// The one-line output formats: list, hex, c-array, c-string and raw.
//
// A line may arrive in pieces (a line of a hundred megabytes is converted
// and written a piece at a time), so a CodeWriter keeps what the next code
// needs to know about the last one: whether a separator is due, and in
// c-string whether the last code was a \x escape or a question mark.

#ifndef TAVRELCOD_CLI_CODE_WRITER_H_
#define TAVRELCOD_CLI_CODE_WRITER_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

class CodeWriter {
 public:
  /// kCHeader writes the c-string literal of its declarations.
  explicit CodeWriter(Format format) : format_(format) {}

  /// Starts a line: "{" for c-array, the opening quote for c-string.
  void BeginLine(std::string& out);
  /// Appends the codes of the next piece of the line.
  void Append(std::span<const DisplayCode> codes, std::string& out);
  /// Ends the line, without the line feed.
  void EndLine(std::string& out);

  /// The most bytes that Append writes per code.
  static constexpr std::size_t kMaxBytesPerCode = 7;

 private:
  void AppendCString(std::span<const DisplayCode> codes, std::string& out);

  Format format_;
  bool first_ = true;
  bool after_escape_ = false;
  bool after_question_mark_ = false;
};

/// The c-string literal of `codes` as a whole: "\xA8p\xB8\xB3" "e\xBF".
std::string CStringLiteral(std::span<const DisplayCode> codes);

/// Whether `name` can name a C object: letters, digits and _, not starting
/// with a digit, and no keyword of C.
bool IsCIdentifier(std::string_view name);

/// `text` made safe to stand in a /* */ comment: "*/" loses its meaning.
std::string CommentSafe(std::string_view text);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_CODE_WRITER_H_
