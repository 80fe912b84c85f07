// A line of text to the codes that the display shows it with: the one place
// where a character's code and its note are decided, for the window and the
// command-line tool alike.
//
// A line is read as UTF-8 (composed canonically first, so that и + U+0306
// is й) or as Windows-1251 bytes. Each character gets the code that
// ConvertCharacter gives it; a character may also draw a note: one that
// Windows-1251 lacks (3F stands for it), a sign whose code the display
// shows as a Cyrillic letter (° as Ю), or one whose code shows a picture
// that differs between makers of the generator (— at 97). Invalid input
// stops the line at its place; what came before is kept.
//
// A line may be fed in pieces, each ending where SafeCut allows, so that a
// line of any length converts in bounded memory and the pieces join to the
// line's conversion as a whole. Text of ASCII (but the few codes that vary
// between makers), the 66 letters and the signs of Windows-1251 whose notes
// can be prepared takes the common road, vector code from the input bytes
// straight to the output text; a character that needs care is taken where
// it stands, and the common road resumes after it.

#ifndef TAVRELCOD_CONVERSION_LINE_CONVERSION_H_
#define TAVRELCOD_CONVERSION_LINE_CONVERSION_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/display_code.h"
#include "basics/encoding.h"
#include "displays/screen_plan.h"
#include "formats.h"

namespace tavrelcod {

/// What the display will show differently from what was typed.
enum class NoteKind : std::uint8_t {
  kMissing,  ///< a character that Windows-1251 lacks: 3F ("?") stands for it
  kGlyph,    ///< a sign whose code is a Cyrillic glyph on the display (° shows as Ю)
  kStandIn,  ///< on a02 or a00: a close stand-in is shown (Γ for Г), `shown`
  kNoGlyph,  ///< on a02 or a00: nothing shows the character; 3F stands for it
  kVaries,   ///< the code's picture differs between makers (— at 97 on cyrillic)
};

/// A character's code, and the note it draws, if any.
struct CharacterConversion {
  DisplayCode code;
  std::optional<NoteKind> note;
};

/// The rule for one character, which the common road and the notes share.
CharacterConversion ClassifyCharacter(char32_t character);

struct Note {
  NoteKind kind;
  DisplayCode code;
  char32_t character;
  std::size_t column;              ///< in characters from 1 at the start of the line
  std::u32string_view shown = {};  ///< kStandIn: what the display shows
};

enum class InputErrorKind : std::uint8_t {
  kInvalidUtf8,    ///< `byte` starts no valid UTF-8 sequence
  kUndefinedByte,  ///< `byte` is undefined in Windows-1251
  kMissing,        ///< under strict rules, `character` is not in Windows-1251
  kNoGlyph,        ///< under strict rules, nothing on the display shows `character`
  kNoSlot,         ///< `character` needs a custom glyph, and the screen's slots are taken
  kVaries,         ///< under strict rules, `character` gives `code`, whose picture varies
};

struct InputError {
  InputErrorKind kind;
  std::size_t column;  ///< of the character or byte, as for notes
  std::uint8_t byte = 0;
  char32_t character = 0;
  DisplayCode code{};  ///< kVaries: the code that the character gives
};

struct LineOptions {
  Encoding encoding = Encoding::kUtf8;
  Format format = Format::kRaw;
  /// A character that Windows-1251 lacks, or whose code's picture varies
  /// between makers, is an error instead of a note.
  bool strict = false;
  /// Whether notes are gathered at all (a caller that shows none saves the
  /// work).
  bool notes = true;
  /// For a display other than the Cyrillic generator's (a02, a00): the
  /// screen that the lines are shown on, which decides each character's
  /// rendition and gives custom glyphs their slots. Null for the display
  /// code table's own rule.
  ScreenPlanner* screen = nullptr;
  /// On such a screen, a character that needs a custom glyph when all eight
  /// are taken stops the conversion (kNoSlot); otherwise it gets 3F, as a
  /// picture shows it, and the screen's overflow() tells.
  bool stop_without_slot = true;
  /// Whether the line's text is kept, composed (text()): what a comment or a
  /// picture's notes show of it.
  bool keep_text = false;
};

/// Converts lines, fed in pieces, into the text of their format.
class LineConverter {
 public:
  explicit LineConverter(const LineOptions& options);
  ~LineConverter();
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  /// Starts a line, writing its opening ("{", a quote) to `out`. A line
  /// that `continued` from a piece converted elsewhere has codes already:
  /// it gets no opening, its first code a separator, and its columns count
  /// on from `characters_before`.
  void BeginLine(std::string& out, bool continued = false, std::size_t characters_before = 0);
  /// Converts the next piece of the line and appends its text to `out`.
  /// False at invalid input (see error()): the codes before it are written.
  bool Feed(std::string_view piece, std::string& out);
  /// Ends the line: the closing brace or quote, without a line feed.
  void EndLine(std::string& out);

  /// Converts whole lines from the start of `text` (each ended by LF; a
  /// CR before it is no character) for as long as they hold only what the
  /// common road takes (signs among it, whose notes go to line_notes());
  /// writes each with its opening, ending and LF. Where a character needs care, the
  /// line it stands in is begun and its codes before it written (`in_line`),
  /// and the caller feeds the rest of that line from `bytes` on; a line
  /// longer than a chunk of codes, or a last line without LF, is left whole.
  struct PlainLines {
    std::size_t bytes = 0;  ///< of `text` taken
    std::size_t lines = 0;  ///< whole lines written
    bool in_line = false;
  };
  PlainLines ConvertPlainLines(std::string_view text, std::string& out);

  /// A note of a line that ConvertPlainLines wrote whole: `line` counts
  /// from the one that set_note_place gave.
  struct LineNote {
    std::size_t line;
    Note note;
  };
  /// The notes of the lines that the last ConvertPlainLines wrote whole, in
  /// order.
  std::span<const LineNote> line_notes() const { return line_notes_; }

  /// The signs that the vector code takes (° as Ю) may draw a note every
  /// few characters. From here on, each such note goes into notes() and
  /// line_notes() for its first `in_full` places, and past them is only
  /// counted (counted()), with its last place. Without a call, every note
  /// is recorded.
  void CountNotesPast(std::size_t in_full);
  /// The line that the text fed from now on lies on, as the caller numbers
  /// lines, and the characters before it: the places of counted notes.
  /// ConvertPlainLines counts lines on from it.
  void set_note_place(std::size_t line, std::size_t column_base = 0) {
    note_line_ = line;
    note_column_base_ = column_base;
  }
  /// A kind of note (its first place is in notes() or line_notes()) that
  /// came `count` more times since CountNotesPast, the last at `line`,
  /// `column` (with the column base).
  struct CountedNote {
    Note note;
    std::size_t count;
    std::size_t line;
    std::size_t column;
  };
  /// The kinds counted since CountNotesPast, in the order of their first count.
  std::vector<CountedNote> counted() const;

  /// The line's number, and the characters before the text fed in it, for
  /// the places that a screen keeps of its letters.
  void set_place(std::size_t line, std::size_t column_base = 0) {
    line_ = line;
    column_base_ = column_base;
  }

  /// Characters of the line so far, `characters_before` included.
  std::size_t characters() const { return characters_; }
  /// With LineOptions::keep_text, the line's characters so far, composed:
  /// one for each code. Cleared by BeginLine.
  std::u32string_view text() const { return line_text_; }
  /// The notes of the line so far, in order; cleared by BeginLine.
  std::span<const Note> notes() const { return notes_; }
  const std::optional<InputError>& error() const { return error_; }
  /// The writer's memory of the last code, for joining pieces written apart.
  const CodeWriter& writer() const { return writer_; }

 private:
  // A character at a time, from `text` up to the next ASCII byte: validated,
  // composed, noted.
  std::size_t FeedCareful(std::string_view text, std::string& out);
  // The common road over `piece` into codes_, up to kChunk codes: the bytes
  // and codes taken, and where the last character taken starts.
  // With `signs`, the vector code takes the signs too, and marks those
  // that draw a note (`notes` of them) in marks_.
  struct PlainStep {
    const std::uint8_t* p;
    std::size_t codes;
    const std::uint8_t* last_start;
    std::size_t notes;
  };
  PlainStep ConvertPlain(const std::uint8_t* begin, const std::uint8_t* p, const std::uint8_t* end,
                         bool signs) const;
  // The notes of the first `codes` codes of the chunk that marks_ marks,
  // the chunk's first code at column characters_ + 1.
  void AddMarkedNotes(std::size_t codes);
  // The notes that marks_ marks from code `from` to `to` of the chunk, the
  // first at `column` on the caller's line `line`: `full(note, line)` for
  // each whose kind has places in full left, the others counted. With
  // `kLines`, each code 0A ends a line, and the next starts at column 1.
  template <bool kLines, class Full>
  void TakeMarks(std::size_t from, std::size_t to, std::size_t column, std::size_t line, Full full);
  // Whether the character at `p` may compose with the one before it, which
  // must then go the careful way along with it (и + U+0306 is й).
  bool JoinsTheOneBefore(const std::uint8_t* p, const std::uint8_t* end) const;
  void Emit(std::span<const DisplayCode> codes, std::string& out);
  // Keeps the text of what the common road took, from `p` to `end`.
  void KeepPlainText(const std::uint8_t* p, const std::uint8_t* end);

  LineOptions options_;
  CodeWriter writer_;
  std::size_t characters_ = 0;
  std::size_t line_ = 0;
  std::size_t column_base_ = 0;
  std::vector<Note> notes_;
  std::optional<InputError> error_;
  std::unique_ptr<DisplayCode[]> codes_;   // a chunk of the common road's codes
  std::unique_ptr<std::uint8_t[]> marks_;  // by code: its prepared note's number, or 0
  std::u32string text_;
  std::u32string line_text_;
  std::vector<DisplayCode> careful_codes_;
  std::vector<LineNote> line_notes_;
  // By prepared note number: the places in full left, and the count past them.
  struct MarkTally {
    std::size_t in_full_left = static_cast<std::size_t>(-1);
    std::size_t count = 0;
    std::size_t line = 0;
    std::size_t column = 0;
  };
  std::unique_ptr<MarkTally[]> tallies_;
  std::vector<std::uint8_t> counted_order_;
  std::size_t note_line_ = 0;
  std::size_t note_column_base_ = 0;
};

/// A whole line converted: what the window shows.
struct LineConversion {
  std::vector<DisplayCode> codes;
  std::vector<Note> notes;
  std::optional<InputError> error;
};

/// Converts one UTF-8 (or Windows-1251) line; `codes.size()` is its length
/// in characters. Invalid input stops it: the codes before stay.
LineConversion ConvertLine(std::string_view line, Encoding encoding = Encoding::kUtf8,
                           bool strict = false);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_LINE_CONVERSION_H_
