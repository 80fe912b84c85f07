// The parts of a generated C header that come from its input: the comment
// over each declaration, the names it declares, and its include guard.
//
// A strings file may come from translators, so it is hostile input: nothing
// in a text may end the comment, splice a line into the code after it, open
// a nested comment (which -Wcomment turns into an error) or hold a character
// that compilers refuse in a comment (an unpaired bidirectional control);
// no name may be reserved, a keyword or a macro of C or C++, or clash with
// another name of the header; and headers made from different files must
// have different guards, so that including both hides neither.

#ifndef TAVRELCOD_CONVERSION_C_HEADER_H_
#define TAVRELCOD_CONVERSION_C_HEADER_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"

namespace tavrelcod {

/// Appends the comment over a declaration, `/* "Привет", 6 characters */`
/// (no line feed), where `characters` is the text's length as the display
/// counts it. UTF-8 text stands as it is, with these exceptions: a space
/// parts `*/`, `/*` and the third character of a trigraph (`?? =`); a
/// backslash is doubled; LF and CR are `\n` and `\r`, other control
/// characters (C0 but tab, DEL, C1) `\xNN` or `\uNNNN`; line and paragraph
/// separators and bidirectional controls are `\uNNNN`; a byte that is not
/// UTF-8 is `\xNN`. The comment is therefore one line whatever the text.
void AppendDeclarationComment(std::string_view utf8_text, std::size_t characters, std::string& out);

/// Why `name` can never name an object that a header declares, or nothing
/// when it can: it must be an identifier of ASCII letters, digits and
/// underscores that starts with a letter; it must have no two underscores
/// in a row and not end in _H_ (the form of include guards); it must not be
/// a keyword of C (through C23, with GNU's asm) or C++ (through C++23,
/// alternative tokens included), a macro that GCC predefines outside strict
/// ISO mode (linux, unix, ...), a name of the C library that a header
/// included before it would clash with (NULL, errno, stdin, ...), main or
/// std, or an object-like macro of the Arduino core or avr-libc that a
/// sketch sees (LOW, HEX, PI, PROGMEM, PGM_P, PORTB, B101, ...).
/// The reason is a sentence about the name: "'class' is a keyword of C++".
std::optional<std::string> IdentifierFault(std::string_view name);

/// `name` with its Cyrillic letters written in Latin ones, by a table of
/// our own: the letters of Russian (ж zh, х kh, ц ts, ч ch, ш sh, щ shch,
/// ы y, э e, ю yu, я ya, й y, ё yo; ъ and ь are dropped), of Ukrainian
/// (є ye, і i, ї yi, ґ g), Belarusian (ў u), Serbian and Macedonian (ђ dj,
/// ј j, љ lj, њ nj, ћ c, џ dz, ѓ gj, ќ kj, ѕ dz) and Kazakh (ә a, ғ gh,
/// қ q, ң ng, ө o, ұ u, ү u, һ h). A capital gives a capital and then small
/// letters (Щ Shch), or all capitals where `name` has no small letter
/// (МЕНЮ MENYU). Every other character stays as it is, so that меню gives
/// menyu and a name of Latin letters is itself.
std::string TransliteratedName(std::string_view name);

/// The reason of IdentifierFault as the catalogue's message, for rendering
/// in another language; it views `name`.
std::optional<Message> IdentifierFaultMessage(std::string_view name);

/// The names of one header: its guard, the names that its input declares
/// and the names that the header declares of its own accord (the glyph
/// arrays of screens, say), so that no two of them are the same. What is
/// said of a name that cannot be taken is written in the language given.
class HeaderNames {
 public:
  /// Names for a header guarded by `guard`, which no declaration may take.
  explicit HeaderNames(std::string guard, Language language = Language::kEnglish);

  const std::string& guard() const { return guard_; }

  /// Keeps the names that end in `suffix` for the header's own declarations
  /// (DeclareOwn); `what` says what they are (kScreenGlyphArrays).
  void ReserveSuffix(std::string suffix, MessageId what);

  /// Takes `name` for a declaration of the input made `where` (kOnLine, or
  /// a message of no text such as kForTheFirstScreen: told in the message
  /// of a later clash), or says why it cannot: the reason of
  /// IdentifierFault, a reserved suffix, the guard, or "'A' is already
  /// defined on line 3".
  std::optional<std::string> Declare(std::string_view name, const Message& where);

  /// As Declare, for a name that the header makes itself: the reserved
  /// suffixes do not apply to it.
  std::optional<std::string> DeclareOwn(std::string_view name, const Message& where);

 private:
  std::optional<std::string> Take(std::string_view name, const Message& where, bool own);

  struct Suffix {
    std::string suffix;
    MessageId what;
  };
  std::string guard_;
  Language language_;
  std::vector<Suffix> suffixes_;
  std::map<std::string, Message, std::less<>> taken_;  // name -> where
};

/// The guard of a header made from standard input or from TEXT arguments.
inline constexpr std::string_view kDefaultHeaderGuard = "LCD_STRINGS_H_";

/// The include guard of a header made from the file `path`, after its last
/// '/'. A usual name keeps the plain guard: strings.txt and main_menu.txt
/// (a lower-case letter, then lower-case letters and digits with single
/// underscores between, then .txt) give STRINGS_H_ and MAIN_MENU_H_. Every
/// other name spells itself out behind an x, so that no two names share a
/// guard: a.en.txt gives xA_EN_TXT_H_, Strings.txt xkSkTRINGS_TXT_H_, and
/// привет.txt hexadecimal bytes. A guard is always a valid identifier that
/// no compiler reserves, and never kDefaultHeaderGuard but for no file.
std::string HeaderGuard(std::optional<std::string_view> path);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_C_HEADER_H_
