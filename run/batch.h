// The input that a run converts, a batch at a time: runs of whole lines, or
// pieces of a line too long for one batch. Who reads the input (the tool
// from files, the page from its box) makes the batches.

#ifndef TAVRELCOD_RUN_BATCH_H_
#define TAVRELCOD_RUN_BATCH_H_

#include <string>
#include <string_view>

namespace tavrelcod {

struct Batch {
  enum class Kind { kLines, kPiece };
  Kind kind = Kind::kLines;
  /// kLines: whole lines, each ended by LF but perhaps the input's last.
  /// kPiece: part of one line, without its LF (and the CR before it).
  std::string bytes;
  bool first = true;  ///< kPiece: the piece starts its line
  bool last = true;   ///< kPiece: the piece ends its line
};

/// Takes the next line off the front of `lines`, a batch's whole lines:
/// the line without its LF, and without the CR of a CR LF.
std::string_view TakeLine(std::string_view& lines);

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_BATCH_H_
