/*
 * Splits a batch into lines in place, without copying; a CR is dropped only before an LF, so an
 * unended last line keeps its CR.
 */
#include "run/batch.h"

#include <cstring>

namespace tavrelcod {

std::string_view TakeLine(std::string_view& lines) {
  const void* found = std::memchr(lines.data(), '\n', lines.size());
  const std::size_t end =
      found ? static_cast<std::size_t>(static_cast<const char*>(found) - lines.data())
            : lines.size();
  std::string_view line = lines.substr(0, end);
  lines.remove_prefix(found ? end + 1 : end);
  if (found && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace tavrelcod
