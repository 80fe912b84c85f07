// Warnings that inform rather than flood: the same note on the same
// character (a '°' that shows as 'Ю') is written in full for its first
// kNotesInFull places, and then once at the end of the run, with how many
// more times it came and where it came last. Errors and the other warnings
// are always written in full, and --all-warnings writes every note.
//
// A batch counts its own notes on whichever thread converts it
// (BatchNotes); the run adds each batch to its count in input order
// (NoteTally), so that what is written is the same for every thread count
// and every size of batch.

#ifndef TAVRELCOD_CLI_WARNINGS_H_
#define TAVRELCOD_CLI_WARNINGS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "conversion/line_conversion.h"
#include "run/diagnostic.h"

namespace tavrelcod::cli {

inline constexpr std::size_t kNotesInFull = 10;

/// The notes of one batch: for each kind (a note's kind, code and
/// character), how often it came and where last, and the first
/// kNotesInFull places of each kind in order, the only ones of the batch
/// that may be written in full.
class BatchNotes final : public NoteSink {
 public:
  struct Kind {
    std::uint64_t key = 0;
    std::size_t count = 0;
    std::size_t last_line = 0;  // as a Diagnostic's line
    std::size_t last_column = 0;
    Note first{};
    std::size_t slot = 0;  // in the flat index, or kNoSlot
  };
  struct Entry {
    std::uint32_t kind;  // into kinds()
    std::uint32_t rank;  // of the kind's places in the batch, from 0
    std::size_t line;
    std::size_t before;  // the batch's diagnostics that come first
    Note note;
  };

  BatchNotes();

  void Take(std::size_t line, const Note& note, std::size_t before) override;
  void Count(std::size_t line, const Note& note, std::size_t count, std::size_t column) override;
  void Clear();
  /// Lines taken from now on count from this line of the batch.
  void set_line_base(std::size_t line) { line_base_ = line; }

  const std::vector<Kind>& kinds() const { return kinds_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Kind> kinds_;
  std::vector<Entry> entries_;
  // Kinds by note kind and character, for the characters of Windows-1251
  // (every sign that notes come in floods for); the rest in a map.
  std::vector<std::int32_t> flat_;
  std::unordered_map<std::uint64_t, std::uint32_t> others_;
  std::size_t line_base_ = 0;

  // The kind of `note`, made if it is new.
  Kind& KindOf(const Note& note);
};

/// The notes of a run so far, added a batch at a time in input order.
class NoteTally {
 public:
  /// Whether `entry` of `batch` is one of its kind's first kNotesInFull
  /// places in the run; call before Add(batch).
  bool InFull(const BatchNotes& batch, std::uint32_t kind, std::uint32_t rank) const;

  /// Adds the counts of `batch`, whose lines start at line `first_line`
  /// (from 1) of `source`; `column_base` moves the columns of its line 0
  /// on (the pieces of a long line).
  void Add(const BatchNotes& batch, const std::string& source, std::size_t first_line,
           std::size_t column_base);

  /// A kind that came more often than it was written in full.
  struct Summary {
    Note note;         // its first
    std::size_t more;  // the times past kNotesInFull
    std::string last;  // SOURCE:LINE:COLUMN
  };
  /// The kinds written in part, in the order of their first places.
  std::vector<Summary> Summaries() const;

 private:
  struct Kind {
    Note first;
    std::size_t count = 0;
    std::size_t source = 0;
    std::size_t line = 0;
    std::size_t column = 0;
  };
  std::vector<Kind> kinds_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  std::vector<std::string> sources_;
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_WARNINGS_H_
