/*
 * Converts input lines, in UTF-8 or Windows-1251, into formatted lines of display codes, and code
 * lines back into text. A plain line goes through BeginLine, FeedPieces or Feed, and EndLine; Feed
 * alternates between the look-ups of FastCodes and FeedSlow, which decodes into text_, converts
 * into codes_ and emits them. HeaderLine uses the same decoding and converting for a whole
 * declaration, and DecodeLine runs the other way. characters_ counts the codes of the current
 * plain line and is the base of the columns in its diagnostics, so it must grow with the codes
 * emitted.
 */
#include "cli/line_converter.h"

#include <cstdio>

#include "cli/code_parser.h"
#include "cli/composition.h"
#include "cli/fast_codes.h"
#include "conversion/display_code_table.h"
#include "conversion/display_decode.h"
#include "conversion/string_conversion.h"
#include "conversion/windows_1251.h"
#include "conversion/utf8.h"

namespace tavrelcod::cli {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

std::string Hex2(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
  return text;
}

// The characters of `bytes`, as columns count them.
std::size_t CountCharacters(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kWindows1251) return bytes.size();
  std::size_t n = 0;
  // A UTF-8 character has just one byte that is no continuation, so D0 90 D0 B1 counts as 2.
  // Nothing is composed here: a letter and its separate mark are two columns.
  for (char b : bytes) n += !IsContinuation(static_cast<unsigned char>(b));
  return n;
}

}  // namespace

// Searches backwards, so the piece is as long as the rules allow. Byte i would open the next
// piece, which is why i stops at 1 and at least the last byte stays behind: `abc` gives 2. A UTF-8
// character that the end of `bytes` splits goes whole to the next piece, since the cut falls
// before a lead and not inside a character.
std::size_t SafeCut(std::string_view bytes, Encoding encoding) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t fallback = 0;
  for (std::size_t i = bytes.size(); i-- > 1;) {
    if (bytes[i - 1] == '\r') continue;
    if (encoding == Encoding::kWindows1251) return i;
    // ASCII, and the leads of U+0400..U+047F: starters that nothing before
    // them composes with.
    if (at(i) < 0x80 || at(i) == 0xD0 || at(i) == 0xD1) return i;
    // A piece of some other script without one of those for 64 KiB ends at
    // any character; only a mark that composes across that very place
    // could tell the difference.
    if (fallback == 0 && !IsContinuation(at(i))) fallback = i;
  }
  return fallback;
}

LineConverter::LineConverter(const Options& options, Output& output, Diagnostics& diagnostics)
    : options_(options), output_(output), diagnostics_(diagnostics), writer_(options.format) {
  codes_.reserve(kPieceSize);
  // The look-ups write at most one code per input byte, so kPieceSize entries suffice as long as
  // Feed gets no longer piece.
  fast_codes_.reset(new DisplayCode[kPieceSize]);
}

void LineConverter::BeginLine(std::string_view source, std::size_t line_number) {
  source_ = source;
  line_ = line_number;
  characters_ = 0;
  writer_.BeginLine(output_.buffer());
}

bool LineConverter::Feed(std::string_view piece) {
  // The common road takes what it can; each character it cannot take starts
  // a careful stretch that ends before the next ASCII byte, since an ASCII
  // character never composes with what precedes it. So a line with one °
  // in it costs one careful character, not a careful line.
  while (!piece.empty()) {
    FastCodes::Run run = FastCodes::Get().Convert(piece, options_.from, fast_codes_.get());
    // With и, D0 B8, before U+0306, the run gives back two bytes and one code, so FeedSlow sees
    // all four bytes and can form й. The look-ups take only ASCII and two-byte letters, so the
    // last byte tells how many bytes to give back.
    if (run.bytes < piece.size() && run.codes > 0 && StartsWithComposable(piece.substr(run.bytes))) {
      // A combining mark may join the character before it, which goes along.
      run.bytes -= static_cast<unsigned char>(piece[run.bytes - 1]) < 0x80 ? 1u : 2u;
      --run.codes;
    }
    characters_ += run.codes;
    if (!Emit({fast_codes_.get(), run.codes})) return false;
    piece.remove_prefix(run.bytes);
    if (piece.empty()) break;
    // The first byte is taken whatever it is: it may be an ASCII letter handed back for the mark
    // after it, and taking it keeps the loop moving.
    std::size_t stretch = 1;
    while (stretch < piece.size() && static_cast<unsigned char>(piece[stretch]) >= 0x80) ++stretch;
    if (!FeedSlow(piece.substr(0, stretch))) {
      // What was converted stays written, and the line is closed so that
      // the output keeps one line per input line.
      writer_.EndLine(output_.buffer());
      output_.buffer() += '\n';
      output_.Flush();
      return false;
    }
    piece.remove_prefix(stretch);
  }
  return output_.ok();
}

std::optional<std::size_t> LineConverter::FeedPieces(std::string_view bytes, bool final) {
  std::size_t fed = 0;
  // Without `final`, a window is cut only when a full kPieceSize is at hand; with it, exactly
  // kPieceSize may go out as the last piece. Of 100000 ASCII bytes the loop feeds 65535, and the
  // other 34465 are either fed last or left to the caller.
  while (bytes.size() - fed > (final ? kPieceSize : kPieceSize - 1)) {
    std::size_t cut = SafeCut(bytes.substr(fed, kPieceSize), options_.from);
    // With no place to cut, the full window goes; a cut of 0 would repeat the loop without end.
    if (cut == 0) cut = kPieceSize;
    if (!Feed(bytes.substr(fed, cut))) return std::nullopt;
    fed += cut;
  }
  if (final) {
    if (!Feed(bytes.substr(fed))) return std::nullopt;
    fed = bytes.size();
  }
  return fed;
}

bool LineConverter::StartsWithComposable(std::string_view text) const {
  if (options_.from == Encoding::kWindows1251) return false;  // read without composition
  char32_t c = 0;
  const std::size_t n = DecodeUtf8(text, c);
  // A malformed sequence decodes to length 0 and counts as no mark; DecodeText reports it when the
  // careful stretch reaches it.
  return n != 0 && MayCompose(c);
}

// Callers learn of bad input by comparing the result with the size of `piece`; `error` is set only
// then. The characters before the bad byte stay in text_, in UTF-8 composed as well, so they are
// still converted and the column of the error can be counted from them.
std::size_t LineConverter::DecodeText(std::string_view piece, std::string& error) {
  text_.clear();
  const auto* const bytes = reinterpret_cast<const unsigned char*>(piece.data());
  if (options_.from == Encoding::kWindows1251) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const auto c = DecodeAnsiValue(bytes[i]);
      if (!c) {
        error = "byte 0x" + Hex2(bytes[i]) + " is undefined in Windows-1251";
        return i;
      }
      text_ += *c;
    }
    return piece.size();
  }
  bool compose = false;
  std::size_t i = 0;
  while (i < piece.size()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(piece.substr(i), c);
    if (n == 0) {
      error = "invalid UTF-8 (byte 0x" + Hex2(bytes[i]) + ")";
      break;
    }
    compose = compose || MayCompose(c);
    text_ += c;
    i += n;
  }
  if (compose) ComposeCanonically(text_);
  return i;
}

bool LineConverter::ConvertText(std::size_t column_base) {
  codes_.clear();
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char32_t c = text_[i];
    const DisplayCode code = ConvertCharacter(c);
    const Place place = At(column_base + i + 1);
    // A question mark in the text has this code in its own right, so only other characters count
    // as missing.
    if (code == kMissingCharacterCode && c != U'?') {
      if (options_.strict) {
        diagnostics_.Error(place, NameCharacter(c) + " is not in Windows-1251");
        return false;
      }
      if (diagnostics_.warns()) {
        diagnostics_.Warning(place,
                             NameCharacter(c) + " is not in Windows-1251; 3F ('?') stands for it");
      }
    } else if (const auto glyph = GlyphLetter(code);
               glyph && diagnostics_.warns() && !LookupDisplayCode(c)) {
      std::string message = NameCharacter(c) + " gives " + Hex2(code.value()) +
                            ", which the display shows as '";
      AppendUtf8(*glyph, message);
      message += '\'';
      diagnostics_.Warning(place, message);
    }
    codes_.push_back(code);
  }
  return true;
}

bool LineConverter::FeedSlow(std::string_view piece) {
  std::string error;
  const std::size_t valid = DecodeText(piece, error);
  const bool converted = ConvertText(characters_);
  // The order matters: ConvertText needs the count before this piece, and the error below needs
  // the count after it. With 10 characters so far and 3 valid ones here, the bad byte is at column
  // 14.
  characters_ += codes_.size();
  if (!Emit(codes_) || !converted) return false;
  if (valid < piece.size()) {
    diagnostics_.Error(At(characters_ + 1), error);
    return false;
  }
  return true;
}

bool LineConverter::Emit(std::span<const DisplayCode> codes) {
  writer_.Append(codes, output_.buffer());
  // A long line is written as it goes, not held whole.
  if (output_.buffer().size() >= Output::kFlushThreshold) return output_.Flush();
  return output_.ok();
}

bool LineConverter::EndLine() {
  std::string& out = output_.buffer();
  writer_.EndLine(out);
  out += '\n';
  if (options_.length) {
    out += FormatLengthCaption(characters_);
    out += '\n';
  }
  if (options_.width && characters_ > *options_.width) {
    diagnostics_.Warning(At(*options_.width + 1),
                         "the line is " + std::to_string(characters_) +
                             " characters long, wider than " + std::to_string(*options_.width));
  }
  return output_.LineDone();
}

void LineConverter::BeginHeader(std::string_view guard) {
  std::string& out = output_.buffer();
  out += "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n";
  out += "#ifndef ";
  out += guard;
  out += "\n#define ";
  out += guard;
  out += "\n\n";
}

bool LineConverter::EndHeader(std::string_view guard) {
  std::string& out = output_.buffer();
  out += "\n#endif  /* ";
  out += guard;
  out += " */\n";
  return output_.Flush();
}

bool LineConverter::HeaderLine(std::string_view source, std::size_t line_number,
                               std::string_view line) {
  source_ = source;
  line_ = line_number;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return true;
  const auto fail = [&](std::size_t byte, const std::string& message) {
    diagnostics_.Error(At(CountCharacters(line.substr(0, byte), options_.from) + 1), message);
    // Earlier declarations may still be in the buffer; a failed line does not hold them back.
    output_.Flush();
    return false;
  };
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return fail(first, "expected 'NAME = text'");
  std::string_view name = line.substr(first, eq - first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  if (!IsCIdentifier(name)) {
    std::string message = "'";
    message.append(name);
    message += "' is not a C identifier";
    return fail(first, message);
  }
  // The names are kept from line to line and across sources, so two inputs cannot define the same
  // name in one header.
  if (const auto it = header_names_.find(name); it != header_names_.end()) {
    std::string message = "'";
    message.append(name);
    message += "' is already defined on line ";
    message += std::to_string(it->second);
    return fail(first, message);
  }
  header_names_.emplace(std::string(name), line_);

  std::size_t text_start = eq + 1;
  if (text_start < line.size() && line[text_start] == ' ') ++text_start;
  // In `NAME = text` the text starts at byte 7, so column_base is 7 and its first character is in
  // column 8. Only one space is dropped; further ones belong to the text.
  const std::size_t column_base = CountCharacters(line.substr(0, text_start), options_.from);
  std::string error;
  const std::size_t valid = DecodeText(line.substr(text_start), error);
  // The declaration is written only after the entire text has converted, so an error leaves no
  // half of it in the header.
  if (!ConvertText(column_base)) {
    output_.Flush();
    return false;
  }
  if (valid < line.size() - text_start) {
    diagnostics_.Error(At(column_base + text_.size() + 1), error);
    output_.Flush();
    return false;
  }
  if (options_.width && text_.size() > *options_.width) {
    diagnostics_.Warning(At(column_base + *options_.width + 1),
                         "the text is " + std::to_string(text_.size()) +
                             " characters long, wider than " + std::to_string(*options_.width));
  }
  std::string& out = output_.buffer();
  std::string original;
  for (char32_t c : text_) AppendUtf8(c, original);
  out += "/* \"";
  out += CommentSafe(original);
  out += "\", ";
  out += std::to_string(text_.size());
  out += text_.size() == 1 ? " character */\n" : " characters */\n";
  out += "static const char ";
  out += name;
  out += "[] = ";
  writer_.BeginLine(out);
  writer_.Append(codes_, out);
  writer_.EndLine(out);
  out += ";\n";
  return output_.LineDone();
}

bool LineConverter::DecodeLine(std::string_view source, std::size_t line_number,
                               std::string_view line) {
  source_ = source;
  line_ = line_number;
  codes_.clear();
  const auto error = ParseCodeLine(line, codes_);
  std::string& out = output_.buffer();
  // The codes read before an error are still shown, so the text goes out before the error is
  // reported.
  AppendDisplayText(codes_, out);
  out += '\n';
  if (error) {
    diagnostics_.Error(At(error->column), error->message);
    output_.Flush();
    return false;
  }
  if (options_.length) {
    out += FormatLengthCaption(codes_.size());
    out += '\n';
  }
  return output_.LineDone();
}

}  // namespace tavrelcod::cli
