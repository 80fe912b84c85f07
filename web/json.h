// A string as a JSON string, for the page's answers and its words.

#ifndef TAVRELCOD_WEB_JSON_H_
#define TAVRELCOD_WEB_JSON_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrelcod::web {

// Copies the runs between the bytes that JSON escapes at once: a picture
// is a megabyte of SVG with a few quotes in it, which a byte at a time
// costs the page a keystroke's time.
inline void AppendJson(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto escaped = [](char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  };
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!escaped(c)) continue;
    out.append(text, run, i - run);
    run = i + 1;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += '\\';
      out += c;
    }
  }
  out.append(text, run);
  out += '"';
}

}  // namespace tavrelcod::web

#endif  // TAVRELCOD_WEB_JSON_H_
