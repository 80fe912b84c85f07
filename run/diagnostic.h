// What conversion finds to say about a line, as a record: the tool writes
// it to standard error once its batch's turn comes (cli/diagnostics.h),
// the page gives it to its script.

#ifndef TAVRELCOD_RUN_DIAGNOSTIC_H_
#define TAVRELCOD_RUN_DIAGNOSTIC_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/line_conversion.h"

namespace tavrelcod {

/// One diagnostic of a batch, as conversion found it.
struct Diagnostic {
  enum class Kind : std::uint8_t {
    kNote,     ///< a warning: `note`
    kInput,    ///< an error: `input`
    kWidth,    ///< a warning: the line (or, in c-header, the text) has `count` characters
    kMessage,  ///< an error whose text is `message`
    kWarning,  ///< a warning whose text is `message`
  };
  Kind kind = Kind::kNote;
  bool text = false;       ///< kWidth: a c-header text, not a whole line
  bool absolute = false;   ///< `line` counts from the input's start, from 1
  std::size_t line = 0;    ///< within the batch, from 0
  std::size_t column = 0;  ///< within the piece, from 1
  std::size_t count = 0;
  Note note{};
  InputError input{};
  std::string message;
};

/// Takes a batch's notes as conversion finds them, in place of a
/// Diagnostic each: for a caller that counts notes rather than keeps every
/// one. `line` and the note's column are as a Diagnostic's; `before` is how
/// many of the batch's diagnostics came before the note.
class NoteSink {
 public:
  /// Writes a kind's first `in_full` places of a batch in full, at most.
  explicit NoteSink(std::size_t in_full) : in_full_(in_full) {}

  virtual void Take(std::size_t line, const Note& note, std::size_t before) = 0;
  /// `count` more places of a kind (a note's kind, code and character)
  /// that Take had in_full() of in the batch already, the last of them at
  /// `line` and `column`.
  virtual void Count(std::size_t line, const Note& note, std::size_t count, std::size_t column) = 0;
  std::size_t in_full() const { return in_full_; }

 protected:
  ~NoteSink() = default;

 private:
  std::size_t in_full_;
};

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_DIAGNOSTIC_H_
