#include "cli/diagnostics.h"

#include <cstdio>

#include "cli/output.h"
#include "conversion/utf8.h"

namespace tavrelcod::cli {

void Diagnostics::Warning(const Place& place, std::string_view message) {
  if (!quiet_) Write(place, "warning", message);
}

void Diagnostics::Error(const Place& place, std::string_view message) {
  errors_ = true;
  Write(place, "error", message);
}

void Diagnostics::Error(std::string_view message) {
  errors_ = true;
  std::string text(kProgramName);
  text += ": error: ";
  text += message;
  text += '\n';
  WriteText(text);
}

void Diagnostics::Write(const Place& place, std::string_view kind, std::string_view message) {
  std::string text(kProgramName);
  text += ": ";
  text += place.source;
  text += ':';
  text += std::to_string(place.line);
  text += ':';
  text += std::to_string(place.column);
  text += ": ";
  text += kind;
  text += ": ";
  text += message;
  text += '\n';
  WriteText(text);
}

void Diagnostics::WriteText(const std::string& text) {
  if (!capturing_) {
    WriteAll(fd_, text);
    return;
  }
  if (overflowed_ || captured_.size() + text.size() > limit_) {
    overflowed_ = true;
    return;
  }
  // All the room at once, so that the buffer never grows past the limit.
  if (captured_.capacity() < limit_) captured_.reserve(limit_);
  captured_ += text;
}

std::string NameCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  const bool invisible = c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD ||
                         (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x200F) ||
                         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
                         (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF;
  if (invisible) return code;
  std::string name = "'";
  AppendUtf8(c, name);
  name += "' (";
  name += code;
  name += ')';
  return name;
}

}  // namespace tavrelcod::cli
