#include "cli/block_converter.h"

#include <cstring>

#include "cli/code_writer.h"
#include "cli/fast_codes.h"
#include "conversion/string_conversion.h"

namespace tavrelcod::cli {

BlockConverter::BlockConverter(const Options& options, std::string_view source)
    : options_(options),
      source_(source),
      output_(Output::InMemory{}),
      diagnostics_(Diagnostics::Capture{kBlockDiagnosticsLimit}, options.quiet),
      careful_(options, output_, diagnostics_) {}

BlockResult BlockConverter::Convert(std::string_view block, std::size_t first_line) {
  BlockResult result;
  const FastCodes& fast = FastCodes::Get();
  CodeWriter writer(options_.format);
  if (codes_.size() < block.size()) codes_.resize(block.size());
  std::string& out = output_.buffer();
  out.clear();
  diagnostics_.Reset();
  // The buffer never grows past its first size: a line goes in only when
  // its output surely fits, however it is made up. The careful road gives
  // no more codes than the line has bytes either: it composes characters,
  // never splits them.
  out.reserve(kBlockOutputLimit);
  const std::size_t line_overhead = 16 + (options_.length ? 64 : 0);
  const std::size_t size = block.size();
  while (!block.empty()) {
    const void* found = std::memchr(block.data(), '\n', block.size());
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) -
                                                             block.data())
                                  : block.size();
    if (out.size() + end * CodeWriter::kMaxBytesPerCode + line_overhead > kBlockOutputLimit) break;
    std::string_view line = block.substr(0, end);
    if (found && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const FastCodes::Run run = fast.Convert(line, options_.from, codes_.data());
    if (run.bytes == line.size() && (!options_.width || run.codes <= *options_.width)) {
      writer.BeginLine(out);
      writer.Append({codes_.data(), run.codes}, out);
      writer.EndLine(out);
      out += '\n';
      if (options_.length) {
        out += FormatLengthCaption(run.codes);
        out += '\n';
      }
    } else {
      // A line with warnings, or an error, or too many warnings to keep:
      // on an error the line is taken back whole, to be converted again
      // where its error and the output before it go straight out.
      result.careful = true;
      const std::size_t out_mark = out.size();
      const std::size_t warnings_mark = diagnostics_.captured().size();
      if (!careful_.ConvertLine(source_, first_line + result.lines, line) ||
          diagnostics_.overflowed()) {
        out.resize(out_mark);
        diagnostics_.Rewind(warnings_mark);
        break;
      }
    }
    block.remove_prefix(found ? end + 1 : end);
    ++result.lines;
  }
  result.consumed = size - block.size();
  return result;
}

}  // namespace tavrelcod::cli
