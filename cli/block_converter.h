// Whole blocks of lines on the common road, for converting many blocks at
// once on several threads. A block either converts entirely without a
// diagnostic, or is handed back to be converted line by line, in order,
// where diagnostics and errors get their places.

#ifndef TAVRELCOD_CLI_BLOCK_CONVERTER_H_
#define TAVRELCOD_CLI_BLOCK_CONVERTER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

struct BlockResult {
  /// Every line took the common road; otherwise `out` is to be ignored.
  bool converted = false;
  std::size_t lines = 0;
  /// The bytes of `block` that the lines in `out` came from: less than all
  /// when the next line might not fit in kBlockOutputLimit.
  std::size_t consumed = 0;
};

/// The most output of one block, so that memory stays bounded whatever
/// the lines (empty lines under long captions give far more output than
/// input). The rest of a block is left to the caller.
inline constexpr std::size_t kBlockOutputLimit = std::size_t{1} << 20;

/// Converts `block`: whole lines, each ending in LF except perhaps the last
/// line of the input, into `out` (emptied first), using `codes` as room.
/// Needs a one-line format (not c-header) and no decode. The buffers are
/// the caller's so that they keep their capacity from block to block.
BlockResult ConvertBlock(std::string_view block, const Options& options,
                         std::vector<DisplayCode>& codes, std::string& out);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_BLOCK_CONVERTER_H_
