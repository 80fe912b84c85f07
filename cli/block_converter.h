// Whole blocks of lines, for converting many blocks at once on several
// threads. A block converts into memory, output and warnings alike, until
// its end or its first error; the caller writes both when the block's turn
// comes and converts what is left line by line, in order, where errors get
// their places.

#ifndef TAVRELCOD_CLI_BLOCK_CONVERTER_H_
#define TAVRELCOD_CLI_BLOCK_CONVERTER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/line_converter.h"
#include "cli/options.h"
#include "cli/output.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

struct BlockResult {
  /// The lines converted, from the first on.
  std::size_t lines = 0;
  /// The bytes of the block that those lines came from. Less than all when
  /// a line ended in an error (which the caller is to meet again in its
  /// place), or when the next line's output or warnings might not fit.
  std::size_t consumed = 0;
  /// Whether some line needed the careful road, converted or not: a block
  /// without one is written as a block, as it always was.
  bool careful = false;
};

/// The most output of one block, so that memory stays bounded whatever
/// the lines (empty lines under long captions give far more output than
/// input). The rest of a block is left to the caller.
inline constexpr std::size_t kBlockOutputLimit = std::size_t{1} << 20;

/// The most warning text of one block, for the same reason: a line of
/// signs can give forty times its size in warnings.
inline constexpr std::size_t kBlockDiagnosticsLimit = std::size_t{1} << 20;

/// Converts blocks one after another, keeping its buffers' capacity from
/// block to block. Needs a one-line format (not c-header) and no decode.
class BlockConverter {
 public:
  /// `source` names the input in warnings and must outlive the converter.
  BlockConverter(const Options& options, std::string_view source);

  /// Converts `block`: whole lines, each ending in LF except perhaps the
  /// last line of the input, the first of them line `first_line` of the
  /// input. Empties out() and diagnostics() first.
  BlockResult Convert(std::string_view block, std::size_t first_line);

  const std::string& out() { return output_.buffer(); }
  /// The warnings of the lines converted, in the order they were issued.
  const Diagnostics& diagnostics() const { return diagnostics_; }

 private:
  const Options& options_;
  std::string_view source_;
  Output output_;
  Diagnostics diagnostics_;
  LineConverter careful_;  // for the lines that the common road cannot take
  std::vector<DisplayCode> codes_;
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_BLOCK_CONVERTER_H_
