#include "cli/block_converter.h"

#include <cstring>

#include "cli/code_writer.h"
#include "cli/fast_codes.h"
#include "conversion/string_conversion.h"

namespace tavrelcod::cli {

BlockResult ConvertBlock(std::string_view block, const Options& options,
                         std::vector<DisplayCode>& codes, std::string& out) {
  BlockResult result;
  const FastCodes& fast = FastCodes::Get();
  CodeWriter writer(options.format);
  if (codes.size() < block.size()) codes.resize(block.size());
  out.clear();
  // The buffer never grows past its first size: a line goes in only when
  // its output surely fits, however it is made up.
  out.reserve(kBlockOutputLimit);
  const std::size_t line_overhead = 16 + (options.length ? 64 : 0);
  const std::size_t size = block.size();
  while (!block.empty()) {
    const void* found = std::memchr(block.data(), '\n', block.size());
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) -
                                                             block.data())
                                  : block.size();
    if (out.size() + end * CodeWriter::kMaxBytesPerCode + line_overhead > kBlockOutputLimit) break;
    std::string_view line = block.substr(0, end);
    block.remove_prefix(found ? end + 1 : end);
    if (found && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const FastCodes::Run run = fast.Convert(line, options.from, codes.data());
    if (run.bytes != line.size() || (options.width && run.codes > *options.width)) return {};
    writer.BeginLine(out);
    writer.Append({codes.data(), run.codes}, out);
    writer.EndLine(out);
    out += '\n';
    if (options.length) {
      out += FormatLengthCaption(run.codes);
      out += '\n';
    }
    ++result.lines;
  }
  result.converted = true;
  result.consumed = size - block.size();
  return result;
}

}  // namespace tavrelcod::cli
