// The output formats of converted lines: list, hex, c-array, c-string and
// raw, and the c-string literal that c-header declarations use.
//
// A line may arrive in pieces (a line of a hundred megabytes is converted
// and written a piece at a time), so a CodeWriter keeps what the next code
// needs to know about the last one: whether a separator is due, and in
// c-string whether the last code was a \x escape or a question mark.

#ifndef TAVRELCOD_CONVERSION_FORMATS_H_
#define TAVRELCOD_CONVERSION_FORMATS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "basics/display_code.h"
#include "displays/screen_plan.h"

namespace tavrelcod {

/// How a line's codes are written. kCHeader writes each line as a
/// declaration whose literal is kCString's; kCgram writes no line at all,
/// only the custom glyphs of the lines' screen at the end.
enum class Format { kList, kHex, kCArray, kCString, kCHeader, kRaw, kCgram };

/// The name of a format as the tool's -f takes it: "list", "c-array".
std::string_view FormatName(Format format);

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

  /// Appends whole lines at once: `codes` holds each line's codes followed
  /// by 0A (the code of its LF, which no other character has), a 0D right
  /// before it being the CR of a CR LF. Writes each line with its LF.
  void AppendLines(std::span<const DisplayCode> codes, std::string& out);

  /// Goes on with a line whose earlier codes another writer wrote: no
  /// opening, a separator before the first code, and no memory of the last
  /// code (JoinPieces mends the seam in c-string).
  void ContinueLine();

  /// What must stand between the text that `before` wrote and `next`, the
  /// text of a writer that ContinueLine started: in c-string `" "` where an
  /// escape would run on into a hex digit, and a backslash before a ? that
  /// would make a trigraph; nothing in the other formats.
  static std::string_view JoinPieces(const CodeWriter& before, std::string_view next);

  /// The most bytes that Append writes per code.
  static constexpr std::size_t kMaxBytesPerCode = 7;

 private:
  void AppendCString(std::span<const DisplayCode> codes, std::string& out);

  Format format_;
  bool first_ = true;
  bool after_escape_ = false;
  bool after_question_mark_ = false;
};

/// The custom glyphs of a screen as a C initialiser, one slot a line with
/// its code and letter in a comment: `{0x1F, ...},  /* slot 0 (code 08): Б */`.
/// `letters` holds the letter of each slot, 0 for an unused one, whose line
/// is written only with `all_slots`. A glyph of the user's is named too
/// (`♥ heart`, the name as GlyphIdentifier makes it), and a slot that
/// `slot_options` reserves is said to be the firmware's.
std::string CgramInitializer(std::span<const std::array<std::uint8_t, 8>> glyphs,
                             std::span<const char32_t> letters, bool all_slots,
                             SlotOptions slot_options = {});

/// The c-string literal of `codes` as a whole: "\xA8p\xB8\xB3" "e\xBF".
std::string CStringLiteral(std::span<const DisplayCode> codes);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_FORMATS_H_
