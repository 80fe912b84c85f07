/*
 * Words the program's messages in English and Russian. Builders such as NoteMessage and
 * CellMessage fill a Message with an id and its arguments; AppendMessage or Render hands it to
 * AppendEnglish or AppendRussian, where a switch on the id writes the sentence through Append and
 * the Put overloads. What number, limit, text or detail means depends on the id, so a builder and
 * both switches must agree on it. Overflow and file-mistake messages keep pointers to the caller's
 * objects, which must live until the text is written. PageWords and PageWordTemplate give
 * sentences with placeholders left in.
 */
#include "conversion/messages.h"

#include <algorithm>
#include <span>
#include <utility>

#include "conversion/basics/character_name.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"

namespace tavrelcod {
namespace {

// Appends the parts of a message in the order given; each part is a text,
// a number, or one of the markers below.
struct HexByte {
  // The type keeps a code apart from a plain number: Put sends HexByte{16} to AppendHex2, and the
  // size_t 16 to AppendNumber. No 0x is added, so a sentence that wants one carries it in its own
  // text, as "(byte 0x" does.
  unsigned value;
};
// A character as a sentence names it. A subject that is not empty is written as it stands, and the
// character is then ignored; with an empty one AppendCharacterName words the character, which is
// what the picture's overflow text asks for with Name{letter, {}}.
struct Name {
  char32_t character;
  std::string_view subject;
};
// Text that a sentence sets in quotes, such as a name or a malformed code. It is a view, so the
// text behind it must outlive it; in AppendEnglish and AppendRussian that holds, since both keep
// the Message by reference for the whole call.
struct InQuotes {
  std::string_view text;
};
// What a display shows for a character, in UTF-32. It is a run and not one char32_t, because a
// code may show a sign with its combining marks, or a group such as ⁻¹.
struct Shown {
  std::u32string_view text;
};

void Put(std::string& out, std::string_view text) { out += text; }
void Put(std::string& out, const char* text) { out += text; }
// A char would also land in this overload, by integral conversion, and come out as its number: 'x'
// as 120. Punctuation therefore goes into Append as string literals, or is added with out += where
// it is a single char.
void Put(std::string& out, std::size_t n) { AppendNumber(n, out); }
void Put(std::string& out, HexByte hex) { AppendHex2(hex.value, out); }
void Put(std::string& out, Name name) {
  if (name.subject.empty()) {
    AppendCharacterName(name.character, out);
  } else {
    out += name.subject;
  }
}
// The quotes go around the text as it is, and a quote inside it is not escaped: o'k comes out as
// 'o'k'.
void Put(std::string& out, InQuotes quoted) {
  out += '\'';
  out += quoted.text;
  out += '\'';
}
void Put(std::string& out, Shown shown) {
  for (const char32_t c : shown.text) AppendUtf8(c, out);
}

// A number that a template leaves to the page, as {number} or {limit}.
struct Placeholder {
  // The number that is written when the sentence is a finished one.
  std::size_t value;
  // The marker with its braces, written in place of the number when `left` is set. The page has to
  // look for exactly this spelling, so changing it changes what the templates promise.
  std::string_view name;
  bool left;
};
Placeholder NumberOf(const Message& m) { return {m.number, "{number}", m.placeholders}; }
Placeholder LimitOf(const Message& m) { return {m.limit, "{limit}", m.placeholders}; }
void Put(std::string& out, Placeholder p) {
  if (p.left) {
    out += p.name;
  } else {
    AppendNumber(p.value, out);
  }
}

// The fold over the comma operator calls Put from left to right, so the parts come out in the
// order written, with no separator: spaces belong to the literals. It returns void, which is why
// the switches may write `return Append(...)`. The overloads for numbers and standard types must
// stand above this template, since lookup at instantiation adds only the functions found through
// the arguments' own namespaces.
template <typename... Parts>
void Append(std::string& out, const Parts&... parts) {
  (Put(out, parts), ...);
}

// The noun that follows a Russian number: 1 символ, 2 символа, 5 символов.
std::string_view RussianPlural(std::size_t n, std::string_view one, std::string_view few,
                               std::string_view many) {
  // The last two digits are tested first, because 11 to 14 take the third form whatever their last
  // digit: 112 gives tens = 12 and so `many`, while 21 passes that test and gets `one` by 21 % 10
  // == 1. 22 gets `few`; 0 and 25 fall through to `many`. Callers pass the forms of the
  // grammatical case that their sentence needs, so the three strings may partly coincide.
  const std::size_t tens = n % 100;
  if (tens >= 11 && tens <= 14) return many;
  if (n % 10 == 1) return one;
  if (n % 10 >= 2 && n % 10 <= 4) return few;
  return many;
}

// What the display shows at a sign's code: the glyph the note names, or
// the Cyrillic generator's.
void PutSignShown(const Message& m, std::string& out) {
  // A glyph given in the message wins over the generator's own table, because a message about
  // another display, or about a drawn cell, already knows what is shown there.
  if (!m.shown.empty()) {
    Put(out, Shown{m.shown});
  } else {
    // A code for which GlyphLetter has no letter is written as '?', so the quotes around this text
    // are not left empty.
    AppendUtf8(GlyphLetter(m.code).value_or(U'?'), out);
  }
}

// The characters of an overflowing screen: the letters, then (named as
// theirs) the user's glyphs, where there are any.
void PutLetters(const ScreenOverflow& overflow, Language language, std::string& out) {
  // Tells the user's glyphs from the letters by a linear search, since overflow.letters holds both
  // kinds mixed. The lists belong to one screen and are short enough for that.
  const auto user = [&](char32_t c) {
    return std::find(overflow.user_glyphs.begin(), overflow.user_glyphs.end(), c) !=
           overflow.user_glyphs.end();
  };
  const bool en = language == Language::kEnglish;
  const bool both = !overflow.user_glyphs.empty();
  // The subtraction counts on each user glyph being in overflow.letters as well. The values are
  // unsigned, so a glyph listed only in user_glyphs would make the count too small, or wrap it to
  // a huge number.
  const std::size_t letters = overflow.letters.size() - overflow.user_glyphs.size();
  bool first = true;
  // Headings appear only when there are user glyphs to tell apart. With the letters Ж, U+E000 and
  // Ф, of which U+E000 is the user's, the text is "the letters Ж Ф and the glyphs of the glyph
  // files" and then the code point; with Ж and Ф alone it is just "Ж Ф".
  if (both && letters > 0) out += en ? "the letters" : "буквы";
  for (const char32_t c : overflow.letters) {
    if (user(c)) continue;
    // After a heading the first letter needs a space too; without one it must not have it, because
    // the caller has already written ": " or " (".
    if (!first || both) out += ' ';
    first = false;
    AppendUtf8(c, out);
  }
  if (!both) return;
  // When the user's glyphs are the whole list, there is nothing to join them to, and their heading
  // opens the text.
  if (letters > 0) out += en ? " and " : " и ";
  out += en ? "the glyphs of the glyph files" : "значки из файлов значков";
  for (const char32_t c : overflow.user_glyphs) {
    out += ' ';
    // A character of the Private Use Area shows as nothing: its code point.
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) {
      // E000 to F8FF is the Private Use Area of the basic plane, and from F0000 on lie the two
      // private planes 15 and 16. Fonts have no agreed picture for these, so the number is the one
      // thing a reader can recognise.
      AppendCodePoint(c, out);
    } else {
      AppendUtf8(c, out);
    }
  }
}

// The slots of a module that text may use, and the reserved ones where
// there are any.
void PutCapacity(const ScreenOverflow& overflow, Language language, std::string& out) {
  // The callers put this phrase in the middle of a sentence. With capacity 8 and nothing reserved
  // it is "8"; with capacity 6 and 2 reserved it is "6 left by the 2 reserved", so that the
  // English overflow text reads "more than the 6 left by the 2 reserved of a module".
  Append(out, overflow.capacity);
  if (overflow.reserved == 0) return;
  if (language == Language::kEnglish) {
    Append(out, " left by the ", overflow.reserved, " reserved");
  } else {
    Append(out, " (ещё ", overflow.reserved, " оставлены прошивке)");
  }
}

// The set of languages travels in Message::number as the value of a KeywordLanguages enumerator,
// and is cast back here. The two languages of the text differ just in the word that joins the
// names.
std::string_view KeywordLanguagesText(std::size_t languages, Language language) {
  const bool en = language == Language::kEnglish;
  switch (static_cast<KeywordLanguages>(languages)) {
    case KeywordLanguages::kC:
      return "C";
    case KeywordLanguages::kCpp:
      return "C++";
    case KeywordLanguages::kCAndCpp:
      return en ? "C and C++" : "C и C++";
    case KeywordLanguages::kCppAndGnuC:
      return en ? "C++ and of GNU C" : "C++ и GNU C";
  }
  // Reached only by a number that matches no enumerator. There is no default label in the switch,
  // so a compiler can warn when a new enumerator lacks its case.
  return "C";
}

// The name of the options that a remedy adds: as the tool's flags, as the
// page's words, or as a picture lists them.
std::string_view RemedyName(DisplayOptions added, bool flags, Language language) {
  // An `added` with both options gets the joint name, one with stand_ins its own, and whatever is
  // left reads as capitals; a remedy is thus expected to add at least one of the two.
  const bool both = added.stand_ins && added.capitals;
  if (language == Language::kEnglish) {
    if (flags)
      return both ? "--stand-ins with --capitals" : added.stand_ins ? "--stand-ins" : "--capitals";
    return both ? "stand-ins with capitals" : added.stand_ins ? "stand-ins" : "capitals";
  }
  // The Russian words stand in the instrumental case, since both callers write "с " before them:
  // "с заменами", "с заглавными". Used after another preposition they would be ungrammatical. The
  // flags are not declined.
  if (flags)
    return both ? "--stand-ins и --capitals" : added.stand_ins ? "--stand-ins" : "--capitals";
  return both ? "заменами и заглавными" : added.stand_ins ? "заменами" : "заглавными";
}

void AppendScreenOverflow(const Message& m, Language language, std::string& out) {
  const ScreenOverflow& o = *m.overflow;
  const bool en = language == Language::kEnglish;
  if (en) {
    // Only in a header does a screen have a name to be called by; m.text is ignored otherwise.
    if (m.in_header) {
      Append(out, "screen ", InQuotes{m.text});
    } else {
      out += "the screen";
    }
    // With `partial` the count is a lower bound, so the wording changes to "at least" here and to
    // "these" in the remedies below, which then speak of the glyphs counted so far and not of the
    // whole screen.
    Append(out, m.partial ? " needs at least " : " needs ", o.count(),
           " custom glyphs, more than the ");
    PutCapacity(o, language, out);
    out += " of a module: ";
    PutLetters(o, language, out);
  } else {
    // The Russian sentence puts the count after a colon, "нужно своих символов: 10", so the noun
    // keeps one form for every number and RussianPlural is not needed.
    out += "экрану";
    if (m.in_header) Append(out, " ", InQuotes{m.text});
    Append(out, " нужно своих символов: ", m.partial ? "не меньше " : "", o.count(),
           ", а в модуле их ");
    PutCapacity(o, language, out);
    out += ": ";
    PutLetters(o, language, out);
  }
  // OverflowHint gets the options already on together with the overflow, and its result decides
  // the ending: a clause for each remedy it returns, or, when it returns none, the advice to
  // divide the text.
  const auto hint = OverflowHint(o, m.on);
  for (const OverflowRemedy& r : hint) {
    const std::string_view name = RemedyName(r.added, m.option_flags, language);
    if (en) {
      Append(out, "; ", name, m.partial ? " would bring these to " : " would bring it to ",
             r.glyphs);
    } else {
      Append(out, "; с ", name, m.partial ? " этих станет " : " их будет ", r.glyphs);
    }
  }
  // With no option left to propose, the advice depends on the input: a header can be split by
  // [NAME] lines, while other input has no such lines and can only be converted in smaller
  // portions.
  if (hint.empty()) {
    if (en) {
      out += m.in_header ? "; split its lines into screens of their own ([NAME])"
                         : "; convert fewer lines at a time";
    } else {
      out += m.in_header ? "; разбейте строки на экраны ([ИМЯ])"
                         : "; преобразуйте меньше строк за раз";
    }
  }
}

// The picture's counterpart of AppendScreenOverflow. A picture is drawn in spite of the overflow,
// so this text also says from which letter and place on '?' is shown, and it lists what
// OverflowRemedies returns instead of the hint. It ignores m.partial, m.in_header and
// m.option_flags, which PictureOverflowMessage does not set.
void AppendPictureOverflow(const Message& m, Language language, std::string& out) {
  const ScreenOverflow& o = *m.overflow;
  const bool en = language == Language::kEnglish;
  if (en) {
    Append(out, "the screen needs ", o.count(), " custom glyphs and CGRAM holds ");
    PutCapacity(o, language, out);
    out += " (";
    PutLetters(o, language, out);
    // The empty subject in Name makes Put fall back to the character's own name.
    Append(out, "): from ", Name{o.first_unfit_letter, {}}, " at line ", o.first_unfit_place.line,
           ", column ", o.first_unfit_place.column, " on, letters without a slot show as '?'");
  } else {
    Append(out, "экрану нужно своих символов: ", o.count(), ", а CGRAM вмещает ");
    PutCapacity(o, language, out);
    out += " (";
    PutLetters(o, language, out);
    Append(out, "): начиная с ", Name{o.first_unfit_letter, {}}, " (строка ",
           o.first_unfit_place.line, ", столбец ", o.first_unfit_place.column,
           ") буквы без места показаны как '?'");
  }
  const auto remedies = OverflowRemedies(o, m.on);
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const DisplayOptions added = remedies[i].added;
    const bool both = added.stand_ins && added.capitals;
    if (en) {
      out += i == 0 ? "; with " : ", with ";
      out += both ? "both" : added.stand_ins ? "stand-ins" : "capitals";
      if (i == 0) out += " it would need";
      Append(out, " ", remedies[i].glyphs);
    } else {
      // RemedyName is called with flags off, so a picture shows the options as words and not as
      // the tool's flags.
      Append(out, i == 0 ? "; с " : ", с ", RemedyName(added, false, language),
             i == 0 ? " их было бы " : " — ", remedies[i].glyphs);
    }
  }
}

// The Russian titles of the built-in generators and backlights, by name.
struct RussianTitle {
  // The built-in's name as GeneratorTitleMessage or BacklightTitleMessage puts it into
  // Message::text. It is compared whole and with case, so renaming a built-in elsewhere without
  // changing it here silently brings back the title that came with it.
  std::string_view name;
  std::string_view title;
};
// clang-format off
constexpr RussianTitle kRussianGeneratorTitles[] = {
    {"cyrillic", "Кириллический"},
    {"a02", "Европейский (A02)"},
    {"a00", "Японский (A00)"},
    {"ascii", "ASCII из ПЗУ HD44780"},
};
// Looked up by the backlight's name in the same way. The two tables are kept apart, so a name need
// only be unique within its own kind.
constexpr RussianTitle kRussianBacklightTitles[] = {
    {"yellow-green", "жёлто-зелёная подсветка, тёмные точки"},
    {"blue-white", "синяя подсветка, белые точки"},
    {"white-black", "белая подсветка, чёрные точки"},
};
// clang-format on

std::string_view RussianTitleOf(std::span<const RussianTitle> titles, const Message& m) {
  // The tables hold a handful of entries, so a plain scan is enough; the first match wins.
  for (const RussianTitle& t : titles) {
    if (t.name == m.text) return t.title;
  }
  // A name that is not built in, such as that of a generator read from a file, keeps the title
  // that it came with, whatever language that is in.
  return m.detail;
}

// "line 5", "lines 3 and 4", "lines 3 to 5"; a heading says "lines 3 to 4".
void AppendScreenLines(const Message& m, Language language, bool heading, std::string& out) {
  // These two ids use the fields in their own way: number is the first line and limit is how many
  // lines there are, not the last one.
  const std::size_t first = m.number;
  const std::size_t count = m.limit;
  // For first 3 and count 2, last is 4. With count 0 this would be one less than first, but `last`
  // is not read then: the branches for count <= 1 name the first line alone.
  const std::size_t last = first + count - 1;
  if (language == Language::kEnglish) {
    if (count <= 1) {
      Append(out, "line ", first);
    } else if (count == 2 && !heading) {
      Append(out, "lines ", first, " and ", last);
    } else {
      Append(out, "lines ", first, " to ", last);
    }
  } else {
    if (count <= 1) {
      Append(out, "строка ", first);
    } else if (count == 2 && !heading) {
      Append(out, "строки ", first, " и ", last);
    } else {
      Append(out, "строки с ", first, " по ", last);
    }
  }
  if (heading) out += ':';
}

// Says which columns of a line the module cannot show. Here number is the line, limit its length
// in characters, columns the module's width and drawn how many of the surplus characters a picture
// still draws. The length must exceed the width: the differences below are unsigned, and the text
// names columns + 1 as the first one outside.
void AppendPastEdge(const Message& m, Language language, std::string& out) {
  const std::size_t line = m.number;
  const std::size_t length = m.limit;
  const std::size_t columns = m.columns;
  // One character too many changes the whole sentence to the singular: 17 characters on 16 columns
  // give "column 17 lies" and "it", 18 give "columns 17 to 18 lie" and "them". The flag keeps
  // noun, verb and pronoun in step.
  const bool one = length == columns + 1;
  if (language == Language::kEnglish) {
    Append(out, "line ", line, " is ", length, " characters long: ");
    if (one) {
      Append(out, "column ", columns + 1, " lies");
    } else {
      Append(out, "columns ", columns + 1, " to ", length, " lie");
    }
    Append(out, " past the right edge of the ", columns, "-column module, which does not show ",
           one ? "it" : "them");
    // Added when the picture stops short of the line's end. With length 40, columns 16 and drawn
    // 16 the surplus is 24, which is more than 16, and "(the first 16 are drawn)" follows; a
    // surplus of 10 is drawn whole and needs no remark.
    if (length - columns > m.drawn) Append(out, " (the first ", m.drawn, " are drawn)");
    return;
  }
  // Two numbers here govern a noun, the length and the width, and each gets its own form: "21
  // символ" for a line, "20 столбцов" for a module.
  Append(out, "в строке ", line, " ", length, " ",
         RussianPlural(length, "символ", "символа", "символов"), ": ");
  if (one) {
    Append(out, "столбец ", columns + 1, " лежит");
  } else {
    Append(out, "столбцы с ", columns + 1, " по ", length, " лежат");
  }
  Append(out, " за правым краем модуля на ", columns, " ",
         RussianPlural(columns, "столбец", "столбца", "столбцов"), ", и модуль ",
         one ? "его" : "их", " не показывает");
  if (length - columns > m.drawn) Append(out, " (нарисованы первые ", m.drawn, ")");
}

// What a key of a generator file or glyph file takes, for kNeeds.
std::string_view RussianKeyNeeds(std::string_view key) {
  // clang-format off
  static constexpr std::pair<std::string_view, std::string_view> kNeeds[] = {
      {"name", "имя знакогенератора"},
      {"title", "название для людей"},
      {"base", "имя встроенного знакогенератора"},
      {"cell", "размер клетки, 5x8"},
      {"slots", "число мест CGRAM, которые может брать текст"},
      {"rules", "custom-glyphs или code-table"},
      {"code", "код и знак, который он показывает"},
      {"blank", "код или диапазон кодов, 80..9F"},
      {"varies", "код или диапазон кодов, 80..9F"},
      {"look-alike", "код и знаки, которые он показывает"},
      {"stand-in", "код и знаки, которые он показывает"},
      {"glyph", "имя и знак, которым значок пишется"},
      {"custom", "знак, который рисуется"},
      {"from", "имя знакогенератора и буквы, которые рисуются как у него"},
  };
  // clang-format on
  for (const auto& [name, needs] : kNeeds) {
    // Compared with the key as the file writes it, which the caller passes as the mistake's text.
    if (name == key) return needs;
  }
  // The neutral "value" for a key without an entry: a new key yields a vague sentence until it is
  // added to the table, not a broken one.
  return "значение";
}

// Whose rows of dots a mistake counts: "у кода 99", "у значка heart".
void PutRussianRowsOwner(const GeneratorFileError& e, std::string& out) {
  // The detail carries the file's own keyword, which is turned into a Russian noun for "code" and
  // "glyph"; any other word is written as it is. The caller goes on from here without a subject of
  // its own: detail "code", text "99" and 7 rows give "у кода 99 рядов точек: 7, а в клетке 5x8 их
  // 8".
  if (e.detail == "code") {
    out += "у кода";
  } else if (e.detail == "glyph") {
    out += "у значка";
  } else {
    Append(out, "у ", e.detail);
  }
  // The owner's name may be missing, and then neither it nor the space before it is written.
  if (!e.text.empty()) Append(out, " ", e.text);
}

void AppendRussianFileMistake(const GeneratorFileError& e, std::string& out) {
  const std::string_view text = e.text;
  const std::size_t n = e.number;
  switch (e.mistake) {
    case FileMistake::kWordedOnly:
      // Only the tool reports these, in English.
      out += e.message;
      return;
    case FileMistake::kInvalidUtf8:
      return Append(out, "неверный UTF-8");
    case FileMistake::kNotACodePoint:
      return Append(out, text,
                    " — не знак: U+ и от 4 до 6 шестнадцатеричных цифр, не больше U+10FFFF");
    case FileMistake::kNotOneCharacter:
      return Append(out, text, " — не один знак; несколько знаков пишите раздельно");
    case FileMistake::kControlCharacter:
      return Append(out, text, " — управляющий знак, его не показывает ни один код");
    case FileMistake::kNotACode:
      return Append(out, text, " — не код: шестнадцатеричный, от 10 до FF");
    case FileMistake::kCodeOutOfRange:
      return Append(out, "код ", text, " вне диапазона: коды идут до FF");
    case FileMistake::kCgramCode:
      return Append(out, "код ", text, " на любом знакогенераторе показывает свой символ из CGRAM");
    case FileMistake::kRangeBackwards:
      return Append(out, "диапазон ", text, " идёт в обратную сторону");
    case FileMistake::kNotADot:
      return Append(out, text, " в ряду точек: в ряду бывают только '#' и '.'");
    case FileMistake::kRowWidth:
      // The noun follows "из" and so stands in the genitive, where the forms for few and many
      // coincide: "ряд из 21 точки", but "ряд из 4 точек" and "ряд из 7 точек".
      return Append(out, "ряд из ", n, " ", RussianPlural(n, "точки", "точек", "точек"),
                    ": ряды клетки 5x8 шириной в 5 точек");
    case FileMistake::kTooManyRows:
      // The owner must be written before the rest, as the sentence begins with it: "у значка heart
      // больше 8 рядов точек".
      PutRussianRowsOwner(e, out);
      return Append(out, " больше 8 рядов точек, а в клетке 5x8 их 8");
    case FileMistake::kTooFewRows:
      PutRussianRowsOwner(e, out);
      return Append(out, " рядов точек: ", n, ", а в клетке 5x8 их 8");
    case FileMistake::kGeneratorFileTooLarge:
      return Append(out, "файл больше 1 МиБ, а файл знакогенератора и близко не бывает таким");
    case FileMistake::kGlyphFileTooLarge:
      return Append(out, "файл больше 1 МиБ, а файл значков и близко не бывает таким");
    case FileMistake::kNeeds:
      // The key serves twice, as the word quoted and as the index into the table of needs: for
      // "cell" the text is "после cell нужно: размер клетки, 5x8".
      return Append(out, "после ", text, " нужно: ", RussianKeyNeeds(text));
    case FileMistake::kUnexpectedAfter:
      return Append(out, "лишнее ", text, " после ", e.detail);
    case FileMistake::kUnexpectedAfterCharacter:
      return Append(out, "лишнее ", text, " после знака значка");
    case FileMistake::kKeyTwice:
      // In this and the other "twice" cases n is the line of the first occurrence, which is the
      // one the reader has to compare with. The line of the mistake itself is not part of the
      // sentence.
      return Append(out, text, " дан дважды (впервые в строке ", n, ")");
    case FileMistake::kRowsWithoutCode:
      return Append(out, "ряды точек без строки code перед ними");
    case FileMistake::kRowsWithoutGlyph:
      return Append(out, "ряды точек без строки glyph перед ними");
    case FileMistake::kBadGeneratorName:
      return Append(out, text, " — не имя: строчные буквы a-z, цифры, '-' и '_'");
    case FileMistake::kTitleControl:
      return Append(out, "в названии управляющий знак ", text);
    case FileMistake::kBaseAfterCodes:
      return Append(out, "base пишется раньше кодов, которые от него отличаются");
    case FileMistake::kNoBase:
      return Append(out, "нет знакогенератора ", text, ", от которого начать");
    case FileMistake::kCellSize:
      return Append(out, "клетка ", text, ": знаки здесь рисуются в клетке 5x8");
    case FileMistake::kSlots:
      return Append(out, "мест ", text, ": у модуля для текста их от 1 до 8");
    case FileMistake::kRules:
      return Append(out, "rules ", text, ": custom-glyphs или code-table");
    case FileMistake::kShowsSeveral:
      return Append(out, text,
                    " — не один знак: код показывает один знак, с его надстрочными знаками, или "
                    "группу верхних или нижних индексов вроде ⁻¹");
    case FileMistake::kCodeTwice:
      return Append(out, "код ", text, " описан дважды (впервые в строке ", n, ")");
    case FileMistake::kListedTwice:
      return Append(out, text, " перечислен дважды (впервые в строке ", n, ")");
    case FileMistake::kUnknownKey:
      // Here the detail is the ready list of the known keys, so the list is kept by the code that
      // reports the mistake and not repeated in this text.
      return Append(out, "неизвестный ключ ", text, "; ключи: ", e.detail);
    case FileMistake::kNoGlyphToStand:
      return Append(out, "код ", text, " не показывает знака, который мог бы заменить букву");
    case FileMistake::kNoName:
      return Append(out, "в файле нет имени: name ИМЯ");
    case FileMistake::kDrawnTwice:
      return Append(out, text, " нарисован дважды (впервые в строке ", n, ")");
    case FileMistake::kNoGenerator:
      return Append(out, "нет знакогенератора ", text);
    case FileMistake::kNoGlyphOf:
      return Append(out, "у ", e.detail, " нет знака для ", text);
    case FileMistake::kExpectedCustom:
      return Append(out, "ожидалось \"custom X\" с его рядами или \"from ИМЯ X Y ...\"");
    case FileMistake::kUnknownGlyphKey:
      return Append(out, "неизвестный ключ ", text,
                    "; в файле значков строки \"glyph ИМЯ ЗНАК\", каждая со своими рядами");
    case FileMistake::kBadGlyphName:
      return Append(out, text,
                    " — не имя значка: от 1 до 32 знаков из a-z, A-Z, 0-9, '_' и '-', первый — "
                    "буква");
    case FileMistake::kNameTwice:
      return Append(out, "имя ", text, " дано дважды (впервые в строке ", n, ")");
    case FileMistake::kSpaceCharacter:
      return Append(out, text, " — пробел, а значок не пишется пробелом");
    case FileMistake::kNameGivenBefore:
      // Two files are involved, so the detail names the earlier file and n counts lines in that
      // one, not in the file being read.
      return Append(out, "имя ", text, " уже дал файл ", e.detail, " (в строке ", n, ")");
    case FileMistake::kCharacterGivenBefore:
      return Append(out, "знак ", text, " уже дал файл ", e.detail, " (в строке ", n, ")");
    case FileMistake::kUnexpectedAfterCustom:
      return Append(out, "лишнее ", text, " после знака custom");
    case FileMistake::kShownByCode:
      return Append(out, "у ", text, " свой знак в коде ", e.detail,
                    ", и он показывает его раньше любого своего символа");
    case FileMistake::kLookAlikeOfCode:
      return Append(out, text, " выглядит как знак кода ", e.detail,
                    ", и тот показывает его раньше любого своего символа");
  }
}

// Appends the English sentence for the message's id; nothing is written for a value that has no
// case. The switch has no default label, so a compiler can warn of an id that was forgotten. A new
// id needs a case here, in AppendRussian and in MessageKey, and an entry in PageWords if the page
// is to have it. Sentences end without a full stop unless they are the page's own prose, so a
// caller can build them into a longer line.
void AppendEnglish(const Message& m, std::string& out) {
  const Name name{m.character, m.subject};
  const HexByte code{m.code.value()};
  const InQuotes quoted{m.text};
  switch (m.id) {
    case MessageId::kSignShownAsLetter:
      // Not a single Append, because what stands between the quotes has two sources and
      // PutSignShown chooses between them. For ° on the Cyrillic generator the part in quotes is
      // 'Ю'.
      Append(out, name, " gives ", code, ", which the display shows as '");
      PutSignShown(m, out);
      out += '\'';
      return;
    case MessageId::kNotInWindows1251:
      return Append(out, name, " is not in Windows-1251; 3F ('?') stands for it");
    case MessageId::kNoGlyph:
      return Append(out, name, " has no glyph on ", m.text, "; 3F ('?') stands for it");
    case MessageId::kStandIn:
      // Without its glyph where the stand-in is not known to the text.
      if (m.shown.empty()) return Append(out, name, " is shown as a stand-in");
      // The glyph is known here, since an empty `shown` has taken the shorter sentence above.
      return Append(out, name, " is shown as '", Shown{m.shown}, "', a stand-in");
    case MessageId::kCellStandIn:
      return Append(out, name, " is shown as '", Shown{m.shown}, "' (", code, "), a stand-in");
    case MessageId::kCellCapital:
      // Two independent flags give four endings. `custom` says that the capital is drawn in CGRAM
      // and puts "custom glyph" before the code; `stand_in` says that what is shown is a look
      // close to the capital and not the capital itself. The opening bracket sits in one branch
      // pair and the closing one in the other, so both must be edited together.
      return Append(out, name, " is shown as '", Shown{m.shown},
                    m.custom ? "' (custom glyph " : "' (", code,
                    m.stand_in ? "), its capital's stand-in" : "), its capital");
    case MessageId::kCellCustomSlot:
      return Append(out, name, " gives ", code, ", which shows custom glyph ", m.number,
                    " of CGRAM");
    case MessageId::kCellBlank:
      return Append(out, name, " gives ", code, ", a blank cell on this display");
    case MessageId::kVaries:
      return Append(out, name, " gives ", code,
                    ", whose picture varies between makers of the character generator");
    case MessageId::kCellNoSlot:
      // Here number is how many slots there are, not the code or the column; SlotsInWords turns it
      // into the words that follow "the screen's".
      return Append(out, name, " needs a custom glyph, and the screen's ", SlotsInWords(m.number),
                    " are taken; 3F ('?') stands for it");
    case MessageId::kLineTooWide:
    case MessageId::kTextTooWide:
      return Append(out, m.id == MessageId::kTextTooWide ? "the text is " : "the line is ",
                    m.number, " characters long, wider than ", m.limit);
    case MessageId::kMoreTimes:
      // The place is a ready phrase in m.text, made beforehand in the same language. A single
      // repeat has no "last" one: number 1 gives "1 more time, at ...", number 3 gives "3 more
      // times, the last at ...".
      return Append(out, m.number, m.number == 1 ? " more time, at " : " more times, the last at ",
                    m.text);
    case MessageId::kNulInString:
      return Append(out, name,
                    " gives 00, where a C string ends: print() and strlen() stop there, before "
                    "the codes after it");
    case MessageId::kInvalidUtf8:
      // The byte travels in the size_t field number. The cast is needed because braces do not
      // allow a narrowing conversion, which size_t to unsigned is where size_t is the wider type.
      return Append(out, "invalid UTF-8 (byte 0x", HexByte{static_cast<unsigned>(m.number)}, ")");
    case MessageId::kUndefinedByte:
      return Append(out, "byte 0x", HexByte{static_cast<unsigned>(m.number)},
                    " is undefined in Windows-1251");
    case MessageId::kStrictNotInWindows1251:
      return Append(out, name, " is not in Windows-1251");
    case MessageId::kStrictNoGlyph:
      return Append(out, name, " has no glyph on ", m.text);
    case MessageId::kNoSlot:
      return Append(out, name, " needs a custom glyph, and the screen's ", SlotsInWords(m.number),
                    " are taken");
    case MessageId::kScreenOverflow:
      return AppendScreenOverflow(m, Language::kEnglish, out);
    case MessageId::kPictureOverflow:
      return AppendPictureOverflow(m, Language::kEnglish, out);
    case MessageId::kNotAnIdentifier:
      return Append(out, quoted, " is not a C identifier");
    case MessageId::kReservedDoubleUnderscore:
      return Append(out, quoted,
                    " is reserved: names with two underscores in a row belong to the compiler");
    case MessageId::kReservedLeadingUnderscore:
      return Append(out, quoted,
                    " is reserved: names that begin with an underscore belong to the compiler "
                    "and its library");
    case MessageId::kReservedGuardSuffix:
      return Append(out, quoted, " is reserved: names that end in _H_ are include guards");
    case MessageId::kKeyword:
      // The number is no count here but a KeywordLanguages value, as KeywordLanguagesText expects.
      return Append(out, quoted, " is a keyword of ",
                    KeywordLanguagesText(m.number, Language::kEnglish));
    case MessageId::kPredefinedMacro:
      return Append(out, quoted, " is a macro that compilers predefine");
    case MessageId::kLibraryName:
      return Append(out, quoted, " is a name of the C library");
    case MessageId::kEntryPoint:
      return Append(out, quoted, " is the program's entry point");
    case MessageId::kLibraryNamespace:
      return Append(out, quoted, " is the namespace of the C++ library");
    case MessageId::kSketchMacro:
      return Append(out, quoted, " is a macro that Arduino sketches see (from ", m.detail,
                    "): it would replace the name");
    case MessageId::kIncludeGuard:
      return Append(out, quoted, " is the header's include guard");
    case MessageId::kReservedSuffix:
      // The detail is the reserved ending, and extra says what such names are. Extra is inserted
      // untranslated, so the caller must supply it in the language of the message.
      return Append(out, quoted, " is reserved: names that end in ", m.detail, " are ", m.extra);
    case MessageId::kAlreadyDefined:
      return Append(out, quoted, " is already defined", m.detail.empty() ? "" : " ", m.detail);
    case MessageId::kOnLine:
      return Append(out, "on line ", m.number);
    case MessageId::kForTheFirstScreen:
      return Append(out, "for the first screen");
    case MessageId::kScreenGlyphArrays:
      return Append(out, "the custom glyphs of a screen");
    case MessageId::kExpectedDeclaration:
      return Append(out, "expected 'NAME = text'");
    case MessageId::kCommaWithoutCode:
      return Append(out, "a comma without a code before it");
    case MessageId::kBraceNotClosed:
      return Append(out, "'{' without its '}'");
    case MessageId::kTextAfterBrace:
      return Append(out, "text after '}'");
    case MessageId::kBraceNotOpened:
      return Append(out, "'}' without its '{'");
    case MessageId::kMalformedCode:
      return Append(out, "malformed code ", quoted,
                    " (codes are 0xNN or NN, NN two hexadecimal digits)");
    case MessageId::kPictureTooManyLines:
      return Append(out, "a picture takes at most ", m.number, " lines");
    case MessageId::kPictureLineTooLong:
      return Append(out, "the line is longer than ", m.number,
                    " bytes, the most that a picture takes");
    case MessageId::kEditorTitle:
      return Append(out, "Your own glyphs");
    case MessageId::kEditorIntro:
      return Append(out,
                    "Draw a glyph of 5x8 dots with the mouse or a finger, or with the arrow keys "
                    "and Space; give it a character and insert it into the text.");
    case MessageId::kEditorGrid:
      return Append(out, "The glyph's dots");
    case MessageId::kEditorCell:
      // Both numbers go through NumberOf and LimitOf, so this sentence can be handed out as a
      // template with the two places left open.
      return Append(out, "row ", NumberOf(m), ", column ", LimitOf(m));
    case MessageId::kEditorName:
      return Append(out, "Name");
    case MessageId::kEditorCharacter:
      return Append(out, "Character that stands for it in the text");
    case MessageId::kEditorCharacterHint:
      return Append(out,
                    "One character, as itself or as U+XXXX; a new glyph takes one of the Private "
                    "Use Area, from U+E000. A letter of the generator's is replaced by the glyph.");
    case MessageId::kEditorInsert:
      return Append(out, "Insert into the text");
    case MessageId::kEditorNew:
      return Append(out, "New glyph");
    case MessageId::kEditorClear:
      return Append(out, "Clear the dots");
    case MessageId::kEditorHex:
      return Append(out, "Bytes in hexadecimal");
    case MessageId::kEditorBinary:
      return Append(out, "Bytes in binary");
    case MessageId::kEditorSketch:
      return Append(out, "For a LiquidCrystal sketch");
    case MessageId::kEditorPaste:
      return Append(out,
                    "Bytes to read: 0x0E, 0b01110, B01110 or 14, an array of a sketch or the "
                    "tool's cgram block");
    case MessageId::kEditorRead:
      return Append(out, "Show the glyph");
    case MessageId::kEditorList:
      return Append(out, "The glyphs");
    case MessageId::kEditorNone:
      return Append(out, "No glyph yet: the first dot drawn makes one.");
    case MessageId::kEditorEdit:
      return Append(out, "Edit");
    case MessageId::kEditorRemove:
      return Append(out, "Remove");
    case MessageId::kEditorDownload:
      return Append(out, "Download the glyph file");
    case MessageId::kEditorUpload:
      return Append(out, "Upload a glyph file (its glyphs replace these)");
    case MessageId::kEditorReserve:
      return Append(out, "Slots left to the firmware");
    case MessageId::kEditorReserveHint:
      return Append(out,
                    "The first slots of CGRAM stay the firmware's (for bar graphs or big digits "
                    "it draws itself); the screens use the others.");
    case MessageId::kEditorNoBytes:
      return Append(out, "no bytes to read");
    case MessageId::kEditorNotAByte:
      return Append(out, quoted, " is not a byte (write 0x0E, 0b01110, B01110 or 14)");
    case MessageId::kEditorByteTooWide:
      return Append(out, quoted, " lights dots past the 5 of a row (a row is at most 0x1F)");
    case MessageId::kEditorRowCount:
      // The verb depends on m.number even when the digits are left to the page. A template made
      // for 1 therefore reads "here is {number}" and one made for 7 "here are {number}", which is
      // why the page gets this sentence for a given count.
      return Append(out, "a glyph has 8 rows, and here ", m.number == 1 ? "is " : "are ",
                    NumberOf(m));
    case MessageId::kEditorExpectedGlyph:
      return Append(out, "expected 'glyph NAME CHARACTER'");
    case MessageId::kEditorBadName:
      return Append(out, quoted,
                    " is not a glyph's name: 1 to 32 of a-z, A-Z, 0-9, '_' and '-', the first a "
                    "letter");
    case MessageId::kEditorBadCharacter:
      return Append(out, quoted,
                    " is not one character: write it as itself or as U+XXXX, neither a control "
                    "nor a space");
    case MessageId::kEditorNameTaken:
      return Append(out, "another glyph is called ", quoted);
    case MessageId::kEditorCharacterTaken:
      return Append(out, quoted, " stands for another glyph");
    case MessageId::kEditorBadRow:
      return Append(out, "a row is 5 dots, '#' lit and '.' dark");
    case MessageId::kEditorMissingRows:
      return Append(out, "the glyph has ", NumberOf(m), " of its 8 rows");
    case MessageId::kDeviceName:
      return Append(out, "the name of the device ", m.text,
                    " on Windows, with or without an extension: not a file");
    case MessageId::kGeneratorTitle:
    case MessageId::kBacklightTitle:
      // English takes the title as it came with the generator or backlight; the name in m.text
      // matters only to the Russian lookup.
      return Append(out, m.detail);
    case MessageId::kPictureTitle:
      // Four arguments meet here: text is the generator, detail the module, extra a further
      // description after the comma, and number the lines, which alone decides between "line" and
      // "lines".
      return Append(out, m.text, " character generator on a ", m.detail, " module, ", m.extra, ": ",
                    m.number, m.number == 1 ? " line" : " lines");
    case MessageId::kScreenLines:
    case MessageId::kScreenHeading:
      return AppendScreenLines(m, Language::kEnglish, m.id == MessageId::kScreenHeading, out);
    case MessageId::kPastEdge:
      return AppendPastEdge(m, Language::kEnglish, out);
    case MessageId::kChartHeading:
      return Append(out, m.text, " character generator");
    case MessageId::kChartTitle:
      return Append(out, "Code chart of the ", m.text, " character generator");
    case MessageId::kChartLegend:
      return Append(out,
                    "C0..C7: the custom glyphs of CGRAM. Dim cells: what the code shows varies "
                    "between makers.");
    case MessageId::kChartCustomSlot:
      return Append(out, "custom glyph ", m.number, " of CGRAM");
    case MessageId::kChartCustomGlyphs:
      return Append(out,
                    "Custom glyphs, each written to a free CGRAM slot where a screen needs it");
    case MessageId::kChartCustomGlyph:
      return Append(out, "custom glyph, written to a free slot of CGRAM");
    case MessageId::kChartBlank:
      return Append(out, "blank");
    case MessageId::kChartVaries:
      return Append(out, "varies between makers of the character generator");
    case MessageId::kFileMistake:
      // The error already holds its English wording. The pointer must be set, and the error it
      // points to must still exist, when the text is made.
      return Append(out, m.file_error->message);
    case MessageId::kPageTagline:
      return Append(out,
                    "Text for an HD44780 character LCD module: its codes, a picture of the screen "
                    "and a header for firmware.");
    case MessageId::kPageLanguage:
      return Append(out, "Language");
    case MessageId::kPageLanguageName:
      return Append(out, "English");
    case MessageId::kPageLinesLabel:
      return Append(out, "Lines, one for each line of the module");
    case MessageId::kPageLinesHint:
      return Append(out,
                    "A line [MAIN_MENU] starts a screen of its own, as in c-header input (in Latin "
                    "letters: it names the C strings).");
    case MessageId::kPageDisplayLabel:
      return Append(out, "Character generator");
    case MessageId::kPageSizeLabel:
      return Append(out, "Size");
    case MessageId::kPageColorsLabel:
      return Append(out, "Backlight");
    case MessageId::kPageCustomGlyphs:
      return Append(out, "Custom glyphs in CGRAM (°, Ь and the letters of other alphabets)");
    case MessageId::kPageOptionsLegend:
      return Append(out, "On A02, A00 and with custom glyphs");
    case MessageId::kPageStandIns:
      return Append(out, "Stand-ins (Γ for Г, 3 for З)");
    case MessageId::kPageCapitals:
      return Append(out, "Capitals for small letters");
    case MessageId::kPageScreensTitle:
      return Append(out, "The module's screen");
    case MessageId::kPageLoading:
      return Append(out, "Loading…");
    case MessageId::kPageLoadFailed:
      return Append(out,
                    "The page did not load: it must be opened from a web server (not file://) in a "
                    "browser with WebAssembly");
    case MessageId::kPageCodesTitle:
      return Append(out, "Codes");
    case MessageId::kPageChartsTitle:
      return Append(out, "Which generator does the module carry?");
    case MessageId::kPageChartsListTitle:
      return Append(out, "Code charts");
    case MessageId::kPageTellTalesIntro:
      return Append(out,
                    "Three codes tell the generators apart at a glance: show them on the module "
                    "and compare it with the pictures.");
    case MessageId::kPageChart:
      return Append(out, "Code chart");
    case MessageId::kPageFirstScreen:
      return Append(out, "Screen");
    case MessageId::kPageScreen:
      return Append(out, "Screen");
    case MessageId::kPageNoLines:
      return Append(out, "empty");
    case MessageId::kPageDownloadSvg:
      return Append(out, "Download SVG");
    case MessageId::kPageDownloadHeader:
      return Append(out, "Download lcd_strings.h");
    case MessageId::kPageCopy:
      return Append(out, "Copy");
    case MessageId::kPageCopied:
      return Append(out, "Copied");
    case MessageId::kPageCopyFailed:
      return Append(out, "Could not copy: select the text and press Ctrl+C");
    case MessageId::kPageCopyLink:
      return Append(out, "Copy link");
    case MessageId::kPageLinkTooLong:
      return Append(out,
                    "The text is too long for a link (a link holds up to 32 768 characters after "
                    "its \"#\"): the link keeps only the options.");
    case MessageId::kPageDownloadText:
      return Append(out, "Download the text");
    case MessageId::kPageLinkBroken:
      return Append(out, "The link is damaged: the first text is shown");
    case MessageId::kPageNotes:
      return Append(out, "Shown otherwise than typed:");
    case MessageId::kPageAt:
      return Append(out, "line ", NumberOf(m), ", column ", LimitOf(m));
    case MessageId::kPageStopped:
      return Append(out, "The codes stop at line ", NumberOf(m), ", column ", LimitOf(m), ":");
    case MessageId::kPageLine:
      return Append(out, "line ", NumberOf(m));
    case MessageId::kPageHeaderErrors:
      return Append(out, "The header is not made:");
    case MessageId::kPageHeaderNames:
      return Append(
          out,
          "Lines are declared as LINE_1, LINE_2… (after [MAIN_MENU], MAIN_MENU_1, MAIN_MENU_2…).");
    case MessageId::kPageHeaderPending:
      return Append(out, "The header is made once typing pauses.");
    case MessageId::kPageScreenPending:
      return Append(out, "The other screens are being drawn…");
    case MessageId::kPageGeneratorFileLabel:
      return Append(out, "Your own generator: a file, as for --display");
    case MessageId::kPageGeneratorFileErrors:
      return Append(out, m.text, " is not read:");
    case MessageId::kPageDecodeTitle:
      return Append(out, "Codes read back");
    case MessageId::kPageDecodeLabel:
      return Append(out, "Codes, a line of codes for each line of the module");
    case MessageId::kPageDecodeHint:
      return Append(out, "As the tool writes them: 0xA8, 0x70, or A8 70, or {0xA8, 0x70}.");
    case MessageId::kPageDecodedPicture:
      return Append(out, "What the module shows for these codes");
    case MessageId::kPageDecodedText:
      return Append(out, "The text on the module:");
    case MessageId::kPageFormatList:
      return Append(out, "List of codes with the length");
    case MessageId::kPageFormatHex:
      return Append(out, "hex");
    case MessageId::kPageFormatCString:
      return Append(out, "c-string");
    case MessageId::kPageFormatCHeader:
      return Append(out, "c-header, with the CGRAM arrays");
    case MessageId::kPageFormatCgram:
      return Append(out, "cgram: the screen's custom glyphs");
  }
}

// The Russian counterpart of AppendEnglish, with the same ids and the same meaning of the fields.
// It is a second full switch and not a table of words, because the order of the parts differs
// between the languages and nouns change with their number. A change to what a field means for an
// id has to be made in both.
void AppendRussian(const Message& m, std::string& out) {
  const Name name{m.character, m.subject};
  const HexByte code{m.code.value()};
  const InQuotes quoted{m.text};
  switch (m.id) {
    case MessageId::kSignShownAsLetter:
      Append(out, name, " даёт код ", code, ", который дисплей показывает как '");
      PutSignShown(m, out);
      out += '\'';
      return;
    case MessageId::kNotInWindows1251:
      // The name stands at the end of the clause here, while English begins with it; the parts are
      // the same and only their order changes.
      return Append(out, "в Windows-1251 нет ", name, "; вместо него 3F ('?')");
    case MessageId::kNoGlyph:
      return Append(out, "на ", m.text, " нет знака для ", name, "; вместо него 3F ('?')");
    case MessageId::kStandIn:
      if (m.shown.empty()) return Append(out, name, " показан заменой");
      return Append(out, name, " показан как '", Shown{m.shown}, "', замена");
    case MessageId::kCellStandIn:
      return Append(out, name, " показан как '", Shown{m.shown}, "' (", code, "), замена");
    case MessageId::kCellCapital:
      // The same four endings as in English, made from `custom` and `stand_in`, and with the
      // bracket opened and closed in separate parts.
      return Append(out, name, " показан как '", Shown{m.shown},
                    m.custom ? "' (свой символ " : "' (", code,
                    m.stand_in ? "), замена его заглавной" : "), его заглавная");
    case MessageId::kCellCustomSlot:
      return Append(out, name, " даёт код ", code, ", который показывает свой символ ", m.number,
                    " из CGRAM");
    case MessageId::kCellBlank:
      return Append(out, name, " даёт код ", code, " — на этом дисплее пустая клетка");
    case MessageId::kVaries:
      return Append(out, name, " даёт код ", code,
                    ", а его знак у разных производителей знакогенератора разный");
    case MessageId::kCellNoSlot:
      // The number of slots is set apart in brackets, "(их 8)", so no noun has to agree with it.
      return Append(out, "для ", name, " нужен свой символ, а все места экрана заняты (их ",
                    m.number, "); вместо него 3F ('?')");
    case MessageId::kLineTooWide:
    case MessageId::kTextTooWide:
      // RussianPlural fits the noun to the length, "в строке 21 символ" and "в строке 18
      // символов", while the width at the end stands after "ширины" and needs no noun.
      return Append(out, m.id == MessageId::kTextTooWide ? "в тексте " : "в строке ", m.number, " ",
                    RussianPlural(m.number, "символ", "символа", "символов"), ", больше ширины ",
                    m.limit);
    case MessageId::kMoreTimes:
      // Two different tests on one number. The noun follows the grammar, so 21 takes the form for
      // one, "21 раз"; the choice between ", в " and ", последний в " asks for exactly one repeat,
      // so 21 still says "последний".
      return Append(out, "ещё ", m.number, " ", RussianPlural(m.number, "раз", "раза", "раз"),
                    m.number == 1 ? ", в " : ", последний в ", m.text);
    case MessageId::kNulInString:
      return Append(out, name,
                    " даёт код 00, на котором строка C кончается: print() и strlen() "
                    "останавливаются на нём, не доходя до кодов после него");
    case MessageId::kInvalidUtf8:
      return Append(out, "неверный UTF-8 (байт 0x", HexByte{static_cast<unsigned>(m.number)}, ")");
    case MessageId::kUndefinedByte:
      return Append(out, "байт 0x", HexByte{static_cast<unsigned>(m.number)},
                    " в Windows-1251 не определён");
    case MessageId::kStrictNotInWindows1251:
      return Append(out, "в Windows-1251 нет ", name);
    case MessageId::kStrictNoGlyph:
      return Append(out, "на ", m.text, " нет знака для ", name);
    case MessageId::kNoSlot:
      return Append(out, "для ", name, " нужен свой символ, а все места экрана заняты (их ",
                    m.number, ")");
    case MessageId::kScreenOverflow:
      return AppendScreenOverflow(m, Language::kRussian, out);
    case MessageId::kPictureOverflow:
      return AppendPictureOverflow(m, Language::kRussian, out);
    case MessageId::kNotAnIdentifier:
      return Append(out, quoted, " — не идентификатор C");
    case MessageId::kReservedDoubleUnderscore:
      return Append(out, quoted,
                    " зарезервировано: имена с двумя подчёркиваниями подряд принадлежат "
                    "компилятору");
    case MessageId::kReservedLeadingUnderscore:
      return Append(out, quoted,
                    " зарезервировано: имена, которые начинаются с подчёркивания, принадлежат "
                    "компилятору и его библиотеке");
    case MessageId::kReservedGuardSuffix:
      return Append(out, quoted,
                    " зарезервировано: имена на _H_ — это защита заголовков от повторного "
                    "включения");
    case MessageId::kKeyword:
      return Append(out, quoted, " — ключевое слово ",
                    KeywordLanguagesText(m.number, Language::kRussian));
    case MessageId::kPredefinedMacro:
      return Append(out, quoted, " — макрос, который компиляторы определяют сами");
    case MessageId::kLibraryName:
      return Append(out, quoted, " — имя из библиотеки C");
    case MessageId::kEntryPoint:
      return Append(out, quoted, " — точка входа программы");
    case MessageId::kLibraryNamespace:
      return Append(out, quoted, " — пространство имён библиотеки C++");
    case MessageId::kSketchMacro:
      return Append(out, quoted, " — макрос, который видят скетчи Arduino (из ", m.detail,
                    "): он заменил бы имя");
    case MessageId::kIncludeGuard:
      return Append(out, quoted, " — защита этого заголовка от повторного включения");
    case MessageId::kReservedSuffix:
      return Append(out, quoted, " зарезервировано: имена на ", m.detail, " — это ", m.extra);
    case MessageId::kAlreadyDefined:
      return Append(out, quoted, " уже определено", m.detail.empty() ? "" : " ", m.detail);
    case MessageId::kOnLine:
      return Append(out, "в строке ", m.number);
    case MessageId::kForTheFirstScreen:
      return Append(out, "для первого экрана");
    case MessageId::kScreenGlyphArrays:
      return Append(out, "свои символы экрана");
    case MessageId::kExpectedDeclaration:
      return Append(out, "ожидалось 'ИМЯ = текст'");
    case MessageId::kCommaWithoutCode:
      return Append(out, "запятая без кода перед ней");
    case MessageId::kBraceNotClosed:
      return Append(out, "'{' без закрывающей '}'");
    case MessageId::kTextAfterBrace:
      return Append(out, "текст после '}'");
    case MessageId::kBraceNotOpened:
      return Append(out, "'}' без открывающей '{'");
    case MessageId::kMalformedCode:
      return Append(out, "неверный код ", quoted,
                    " (коды пишутся как 0xNN или NN, где NN — две шестнадцатеричные цифры)");
    case MessageId::kPictureTooManyLines:
      // After "не больше" the noun is in the genitive, so the forms for few and many are the same
      // word: "21 строки", "4 строк", "8 строк".
      return Append(out, "картинка вмещает не больше ", m.number, " ",
                    RussianPlural(m.number, "строки", "строк", "строк"));
    case MessageId::kPictureLineTooLong:
      return Append(out, "строка длиннее ", m.number, " ",
                    RussianPlural(m.number, "байта", "байт", "байт"),
                    ", а больше картинка не берёт");
    case MessageId::kEditorTitle:
      return Append(out, "Свои значки");
    case MessageId::kEditorIntro:
      return Append(out,
                    "Нарисуйте значок из 5x8 точек мышью или пальцем, или стрелками и пробелом; "
                    "дайте ему знак и вставьте его в строки.");
    case MessageId::kEditorGrid:
      return Append(out, "Точки значка");
    case MessageId::kEditorCell:
      return Append(out, "строка ", NumberOf(m), ", столбец ", LimitOf(m));
    case MessageId::kEditorName:
      return Append(out, "Имя");
    case MessageId::kEditorCharacter:
      return Append(out, "Знак, которым значок пишется в строках");
    case MessageId::kEditorCharacterHint:
      return Append(out,
                    "Один знак, сам или его номер, как U+E000; новый значок получает знак из "
                    "области для частного использования, начиная с U+E000. Букву знакогенератора "
                    "значок заменяет.");
    case MessageId::kEditorInsert:
      return Append(out, "Вставить в строки");
    case MessageId::kEditorNew:
      return Append(out, "Новый значок");
    case MessageId::kEditorClear:
      return Append(out, "Погасить все точки");
    case MessageId::kEditorHex:
      return Append(out, "Байты, шестнадцатеричные");
    case MessageId::kEditorBinary:
      return Append(out, "Байты, двоичные");
    case MessageId::kEditorSketch:
      return Append(out, "Для скетча: массив и его загрузка в CGRAM");
    case MessageId::kEditorPaste:
      return Append(out,
                    "Байты для чтения: шестнадцатеричные, двоичные или десятичные, массив из "
                    "скетча или блок cgram");
    case MessageId::kEditorRead:
      return Append(out, "Показать значок");
    case MessageId::kEditorList:
      return Append(out, "Значки");
    case MessageId::kEditorNone:
      return Append(out, "Значков пока нет: первая нарисованная точка создаёт значок.");
    case MessageId::kEditorEdit:
      return Append(out, "Изменить");
    case MessageId::kEditorRemove:
      return Append(out, "Удалить");
    case MessageId::kEditorDownload:
      return Append(out, "Скачать файл значков");
    case MessageId::kEditorUpload:
      return Append(out, "Загрузить файл значков (его значки заменят эти)");
    case MessageId::kEditorReserve:
      return Append(out, "Места, оставленные прошивке");
    case MessageId::kEditorReserveHint:
      return Append(out,
                    "Первые места CGRAM остаются прошивке (для полос или больших цифр, которые "
                    "она рисует сама); экраны берут остальные.");
    case MessageId::kEditorNoBytes:
      return Append(out, "нет байтов для чтения");
    case MessageId::kEditorNotAByte:
      return Append(out, quoted, " — не байт (пишите 0x0E, 0b01110, B01110 или 14)");
    case MessageId::kEditorByteTooWide:
      return Append(out, quoted,
                    " зажигает точки дальше пяти точек строки (строка не больше 0x1F)");
    case MessageId::kEditorRowCount:
      // This wording has no word that depends on the count, so its templates are alike for all
      // numbers, unlike the English ones.
      return Append(out, "у значка 8 рядов точек, а здесь ", NumberOf(m));
    case MessageId::kEditorExpectedGlyph:
      return Append(out, "ожидалось 'glyph ИМЯ ЗНАК'");
    case MessageId::kEditorBadName:
      return Append(out, quoted,
                    " — не имя значка: от 1 до 32 знаков из a-z, A-Z, 0-9, '_' и '-', первый — "
                    "буква");
    case MessageId::kEditorBadCharacter:
      return Append(out, quoted,
                    " — не один знак: пишите его сам или как U+XXXX, не управляющий и не пробел");
    case MessageId::kEditorNameTaken:
      return Append(out, "имя ", quoted, " уже у другого значка");
    case MessageId::kEditorCharacterTaken:
      return Append(out, quoted, " уже обозначает другой значок");
    case MessageId::kEditorBadRow:
      return Append(out, "ряд — это 5 точек: '#' горит, '.' погашена");
    case MessageId::kEditorMissingRows:
      // The noun is chosen by m.number even when the digits stay open: for 1 the template has
      // "{number} ряд", for 2 "{number} ряда", for 5 "{number} рядов". The page must ask for the
      // template with the count that it will fill in.
      return Append(out, "у значка ", NumberOf(m), " ",
                    RussianPlural(m.number, "ряд", "ряда", "рядов"), " точек из 8");
    case MessageId::kDeviceName:
      return Append(out, "в Windows это имя устройства ", m.text,
                    ", с расширением или без, а не файла");
    case MessageId::kGeneratorTitle:
      // The title is looked up by name, and one that came from outside is kept as it is.
      return Append(out, RussianTitleOf(kRussianGeneratorTitles, m));
    case MessageId::kBacklightTitle:
      return Append(out, RussianTitleOf(kRussianBacklightTitles, m));
    case MessageId::kPictureTitle:
      // The generator's name is set in Russian quotation marks, and the line count takes one of
      // three noun forms: "1 строка", "2 строки", "5 строк".
      return Append(out, "знакогенератор «", m.text, "» на модуле ", m.detail, ", ", m.extra, ": ",
                    m.number, " ", RussianPlural(m.number, "строка", "строки", "строк"));
    case MessageId::kScreenLines:
    case MessageId::kScreenHeading:
      return AppendScreenLines(m, Language::kRussian, m.id == MessageId::kScreenHeading, out);
    case MessageId::kPastEdge:
      return AppendPastEdge(m, Language::kRussian, out);
    case MessageId::kChartHeading:
      return Append(out, "Знакогенератор «", m.text, "»");
    case MessageId::kChartTitle:
      return Append(out, "Таблица кодов знакогенератора «", m.text, "»");
    case MessageId::kChartLegend:
      return Append(out,
                    "C0..C7: свои символы из CGRAM. Бледные клетки: что показывает такой код, "
                    "у разных производителей по-разному.");
    case MessageId::kChartCustomSlot:
      return Append(out, "свой символ ", m.number, " из CGRAM");
    case MessageId::kChartCustomGlyphs:
      return Append(out,
                    "Свои символы: каждый пишется в свободное место CGRAM, где он нужен экрану");
    case MessageId::kChartCustomGlyph:
      return Append(out, "свой символ, пишется в свободное место CGRAM");
    case MessageId::kChartBlank:
      return Append(out, "пустая клетка");
    case MessageId::kChartVaries:
      return Append(out, "у разных производителей знакогенератора по-разному");
    case MessageId::kFileMistake:
      // The error is passed whole, because the Russian sentence is built from its kind, text,
      // detail and number and not from its message.
      return AppendRussianFileMistake(*m.file_error, out);
    case MessageId::kPageTagline:
      return Append(out,
                    "Текст для символьного ЖК-модуля HD44780: его коды, картинка экрана и "
                    "заголовок для прошивки.");
    case MessageId::kPageLanguage:
      return Append(out, "Язык");
    case MessageId::kPageLanguageName:
      return Append(out, "Русский");
    case MessageId::kPageLinesLabel:
      return Append(out, "Строки, по одной на строку модуля");
    case MessageId::kPageLinesHint:
      return Append(out,
                    "Строка [MAIN_MENU] начинает свой экран, как во входе c-header (имя экрана — "
                    "латиницей: из него имена в C).");
    case MessageId::kPageDisplayLabel:
      return Append(out, "Знакогенератор");
    case MessageId::kPageSizeLabel:
      return Append(out, "Размер");
    case MessageId::kPageColorsLabel:
      return Append(out, "Подсветка");
    case MessageId::kPageCustomGlyphs:
      return Append(out, "Свои знаки в CGRAM (°, Ь и буквы других алфавитов)");
    case MessageId::kPageOptionsLegend:
      return Append(out, "На A02, A00 и со своими знаками");
    case MessageId::kPageStandIns:
      return Append(out, "Замены (Γ вместо Г, 3 вместо З)");
    case MessageId::kPageCapitals:
      return Append(out, "Заглавные вместо строчных");
    case MessageId::kPageScreensTitle:
      return Append(out, "Экран модуля");
    case MessageId::kPageLoading:
      return Append(out, "Загрузка…");
    case MessageId::kPageLoadFailed:
      return Append(out,
                    "Страница не загрузилась: её нужно открывать с веб-сервера (не file://) в "
                    "браузере с WebAssembly");
    case MessageId::kPageCodesTitle:
      return Append(out, "Коды");
    case MessageId::kPageChartsTitle:
      return Append(out, "Какой знакогенератор у модуля?");
    case MessageId::kPageChartsListTitle:
      return Append(out, "Таблицы кодов");
    case MessageId::kPageTellTalesIntro:
      return Append(out,
                    "Три кода отличают знакогенераторы с первого взгляда: выведите их на модуль и "
                    "сравните с рисунками.");
    case MessageId::kPageChart:
      return Append(out, "Таблица кодов");
    case MessageId::kPageFirstScreen:
      return Append(out, "Экран");
    case MessageId::kPageScreen:
      return Append(out, "Экран");
    case MessageId::kPageNoLines:
      return Append(out, "пусто");
    case MessageId::kPageDownloadSvg:
      return Append(out, "Скачать SVG");
    case MessageId::kPageDownloadHeader:
      return Append(out, "Скачать lcd_strings.h");
    case MessageId::kPageCopy:
      return Append(out, "Копировать");
    case MessageId::kPageCopied:
      return Append(out, "Скопировано");
    case MessageId::kPageCopyFailed:
      return Append(out, "Не удалось скопировать: выделите текст и нажмите Ctrl+C");
    case MessageId::kPageCopyLink:
      return Append(out, "Копировать ссылку");
    case MessageId::kPageLinkTooLong:
      return Append(out,
                    "Текст слишком длинный для ссылки (в ссылке до 32 768 знаков после «#»): "
                    "ссылка хранит только настройки.");
    case MessageId::kPageDownloadText:
      return Append(out, "Скачать текст");
    case MessageId::kPageLinkBroken:
      return Append(out, "Ссылка повреждена: открыт начальный текст");
    case MessageId::kPageNotes:
      return Append(out, "Показано не то, что набрано:");
    case MessageId::kPageAt:
      return Append(out, "строка ", NumberOf(m), ", столбец ", LimitOf(m));
    case MessageId::kPageStopped:
      return Append(out, "Коды обрываются на строке ", NumberOf(m), ", столбце ", LimitOf(m), ":");
    case MessageId::kPageLine:
      return Append(out, "строка ", NumberOf(m));
    case MessageId::kPageHeaderErrors:
      return Append(out, "Заголовок не собран:");
    case MessageId::kPageHeaderNames:
      return Append(
          out,
          "Строки объявлены как LINE_1, LINE_2… (после [MAIN_MENU] — MAIN_MENU_1, MAIN_MENU_2…).");
    case MessageId::kPageHeaderPending:
      return Append(out, "Заголовок будет собран, когда набор остановится.");
    case MessageId::kPageScreenPending:
      return Append(out, "Остальные экраны рисуются…");
    case MessageId::kPageGeneratorFileLabel:
      return Append(out, "Свой знакогенератор: файл его описания, как для инструмента");
    case MessageId::kPageGeneratorFileErrors:
      return Append(out, "Файл ", m.text, " не прочитан:");
    case MessageId::kPageDecodeTitle:
      return Append(out, "Коды обратно в текст");
    case MessageId::kPageDecodeLabel:
      return Append(out, "Коды, по строке кодов на строку модуля");
    case MessageId::kPageDecodeHint:
      return Append(out, "Как их пишет инструмент: 0xA8, 0x70, или A8 70, или {0xA8, 0x70}.");
    case MessageId::kPageDecodedPicture:
      return Append(out, "Что модуль покажет для этих кодов");
    case MessageId::kPageDecodedText:
      return Append(out, "Текст на модуле:");
    case MessageId::kPageFormatList:
      return Append(out, "Список кодов с длиной строки");
    case MessageId::kPageFormatHex:
      return Append(out, "hex: коды через пробел");
    case MessageId::kPageFormatCString:
      return Append(out, "c-string: строка C");
    case MessageId::kPageFormatCHeader:
      return Append(out, "c-header, с массивами CGRAM");
    case MessageId::kPageFormatCgram:
      return Append(out, "cgram: свои символы экрана");
  }
}

}  // namespace

// The match is exact: "en" and "ru" in small letters. "RU" or "en-US" gives nullopt, and the
// caller decides what language to take then.
std::optional<Language> FindLanguage(std::string_view code) {
  if (code == "en") return Language::kEnglish;
  if (code == "ru") return Language::kRussian;
  return std::nullopt;
}

// Turns a note of the line converter into a message. The character, code and glyph are copied for
// every kind, and the sentence picks what it needs. The note's column is not carried over: the
// sentence does not name a place, so a caller that wants one adds it.
Message NoteMessage(const Note& note, std::string_view display) {
  Message m;
  m.character = note.character;
  m.code = note.code;
  m.shown = note.shown;
  switch (note.kind) {
    case NoteKind::kMissing:
      m.id = MessageId::kNotInWindows1251;
      break;
    case NoteKind::kGlyph:
      m.id = MessageId::kSignShownAsLetter;
      break;
    case NoteKind::kStandIn:
      m.id = MessageId::kStandIn;
      break;
    case NoteKind::kNoGlyph:
      m.id = MessageId::kNoGlyph;
      // The one kind of note whose sentence names the display.
      m.text = display;
      break;
    case NoteKind::kVaries:
      m.id = MessageId::kVaries;
      break;
  }
  return m;
}

// Turns the error that stopped a line into a message. The strict kinds get wordings of their own,
// which do not claim that 3F stands for the character, since no code is written for it. As with
// notes, the column is left to the caller.
Message InputErrorMessage(const InputError& error, std::string_view display, std::size_t slots) {
  Message m;
  m.character = error.character;
  // Set for every kind, though only the two kinds about a byte read it; kNoSlot overwrites it
  // below with the number of slots.
  m.number = error.byte;
  switch (error.kind) {
    case InputErrorKind::kInvalidUtf8:
      m.id = MessageId::kInvalidUtf8;
      break;
    case InputErrorKind::kUndefinedByte:
      m.id = MessageId::kUndefinedByte;
      break;
    case InputErrorKind::kMissing:
      m.id = MessageId::kStrictNotInWindows1251;
      break;
    case InputErrorKind::kNoGlyph:
      m.id = MessageId::kStrictNoGlyph;
      m.text = display;
      break;
    case InputErrorKind::kNoSlot:
      m.id = MessageId::kNoSlot;
      // Replaces the byte set above, because the kNoSlot sentence reads number as how many slots
      // the screen has.
      m.number = slots;
      break;
    case InputErrorKind::kVaries:
      // The strict error shares the sentence of the note: it states what the code does and
      // promises no substitute, so it is true in both cases.
      m.id = MessageId::kVaries;
      m.code = error.code;
      break;
  }
  return m;
}

// Fills in the numbers without comparing them; whether the line is too wide has been settled by
// the caller. `text` only changes the subject of the sentence, "the text" or "the line".
Message WidthMessage(std::size_t characters, std::size_t width, bool text) {
  Message m;
  m.id = text ? MessageId::kTextTooWide : MessageId::kLineTooWide;
  m.number = characters;
  m.limit = width;
  return m;
}

// Explains what one drawn cell shows for the character typed there, or gives nullopt when the cell
// shows the character itself and needs no remark. It works from the rendition, the code written
// and the generator, with no Note involved. The lack of a slot is tested first; after that the
// kind of rendition decides.
std::optional<Message> CellMessage(char32_t typed, const Rendition& r, DisplayCode code,
                                   const CharacterGenerator& generator) {
  constexpr DisplayCode kUnfitCode{0x3F};
  Message m;
  m.character = typed;
  m.code = code;
  m.shown = r.shown;
  // A custom glyph that found no slot is written as 3F.
  if (r.custom() && code == kUnfitCode) {
    // This must come before the switch: a kCustom rendition would otherwise return nullopt, as if
    // the glyph were on the screen, and a custom capital would be reported as shown although the
    // cell holds '?'.
    m.id = MessageId::kCellNoSlot;
    m.number = static_cast<std::size_t>(generator.custom_slots());
    return m;
  }
  switch (r.kind) {
    // For these three the reader sees what was typed, whether from a built-in code, a sign that
    // looks the same or a glyph drawn in CGRAM.
    case RenditionKind::kBuiltIn:
    case RenditionKind::kLookAlike:
    case RenditionKind::kCustom:
      return std::nullopt;
    case RenditionKind::kStandIn:
      m.id = MessageId::kCellStandIn;
      return m;
    case RenditionKind::kCapital:
      m.id = MessageId::kCellCapital;
      m.custom = r.custom();
      m.stand_in = r.glyph_kind == RenditionKind::kStandIn;
      return m;
    case RenditionKind::kCodePageByte: {
      // A known glyph at the code settles the matter: the reader is told what is shown instead.
      // Only when it is empty does the generator's own cell have to explain the code.
      if (!r.shown.empty()) {
        m.id = MessageId::kSignShownAsLetter;
        return m;
      }
      // The remaining outcomes come from the cell: a CGRAM slot is named by its number, a blank is
      // called blank, and any other kind of cell is said to vary between makers.
      const Cell& cell = generator.At(code);
      if (cell.kind == CellKind::kCustomSlot) {
        m.id = MessageId::kCellCustomSlot;
        m.number = static_cast<std::size_t>(cell.slot);
      } else if (cell.kind == CellKind::kBlank) {
        m.id = MessageId::kCellBlank;
      } else {
        m.id = MessageId::kVaries;
      }
      return m;
    }
    case RenditionKind::kMissing:
      // Leaves the switch for the end of the function, where the generator's rules choose the
      // wording.
      break;
  }
  // On cyrillic, which has a glyph for every letter, only what Windows-1251
  // lacks has no code.
  if (generator.rules() == GeneratorRules::kCodeTable) {
    m.id = MessageId::kNotInWindows1251;
  } else {
    // Other rules can lack a glyph for a letter that Windows-1251 does have, so the sentence
    // blames the generator and names it.
    m.id = MessageId::kNoGlyph;
    m.text = generator.name();
  }
  return m;
}

// Gathers what AppendScreenOverflow reads. Only the address of `overflow` is stored, so it must
// stay alive and in place until the message is rendered; passing a temporary and rendering later
// would leave a dangling pointer. `name` matters only with in_header, and option_flags chooses
// between the tool's flags and plain words for the remedies.
Message ScreenOverflowMessage(const ScreenOverflow& overflow, DisplayOptions on, bool partial,
                              bool in_header, std::string_view name, bool option_flags) {
  Message m;
  m.id = MessageId::kScreenOverflow;
  m.overflow = &overflow;
  m.on = on;
  m.partial = partial;
  m.in_header = in_header;
  m.text = name;
  m.option_flags = option_flags;
  return m;
}

// For a picture, which needs neither a name nor flags. The overflow is again held by address and
// must outlive the message.
Message PictureOverflowMessage(const ScreenOverflow& overflow, DisplayOptions on) {
  Message m;
  m.id = MessageId::kPictureOverflow;
  m.overflow = &overflow;
  m.on = on;
  return m;
}

// Keeps the address of the error, not a copy, since the two languages read different fields of it.
// The error must live until the text is written.
Message FileMistakeMessage(const GeneratorFileError& error) {
  Message m;
  m.id = MessageId::kFileMistake;
  m.file_error = &error;
  return m;
}

// The general builder for sentences made of text alone. What name, detail and extra stand for is
// fixed by the id: for kSketchMacro the detail is where the macro comes from, for kReservedSuffix
// it is the ending and extra its explanation. Nothing checks that an id gets the arguments it
// reads.
Message NameMessage(MessageId id, std::string_view name, std::string_view detail,
                    std::string_view extra) {
  Message m;
  m.id = id;
  m.text = name;
  m.detail = detail;
  m.extra = extra;
  return m;
}

Message NumberMessage(MessageId id, std::size_t number) {
  Message m;
  m.id = id;
  m.number = number;
  return m;
}

// Hands over both the name and the title: Russian looks the name up and falls back to the title,
// English writes the title.
Message GeneratorTitleMessage(const CharacterGenerator& generator) {
  return NameMessage(MessageId::kGeneratorTitle, generator.name(), generator.title());
}

// Works as for generators, with the name as the key to the Russian table and the title as English
// text and fallback.
Message BacklightTitleMessage(std::string_view name, std::string_view title) {
  return NameMessage(MessageId::kBacklightTitle, name, title);
}

// The one place where the language is chosen. The text is added to what `out` already holds, so a
// caller can put a place before it or join several messages in one string.
void AppendMessage(const Message& message, Language language, std::string& out) {
  if (language == Language::kRussian) {
    AppendRussian(message, out);
  } else {
    AppendEnglish(message, out);
  }
}

// The same text as a string of its own, for callers with no buffer to append to.
std::string Render(const Message& message, Language language) {
  std::string text;
  AppendMessage(message, language, text);
  return text;
}

// A key for an id that does not depend on the language. Keys mostly repeat the enumerator's name
// in small letters with hyphens, but each is written out, so renaming an enumerator does not
// change the key that others may have stored or compare with.
std::string_view MessageKey(MessageId id) {
  switch (id) {
    case MessageId::kSignShownAsLetter:
      return "sign-shown-as-letter";
    case MessageId::kNotInWindows1251:
      return "not-in-windows-1251";
    case MessageId::kNoGlyph:
      return "no-glyph";
    case MessageId::kStandIn:
      return "stand-in";
    case MessageId::kCellStandIn:
      return "cell-stand-in";
    case MessageId::kCellCapital:
      return "cell-capital";
    case MessageId::kCellCustomSlot:
      return "cell-custom-slot";
    case MessageId::kCellBlank:
      return "cell-blank";
    case MessageId::kVaries:
      // The key does not follow the enumerator's name here: kVaries is "cell-varies", although
      // notes and strict errors use the same id.
      return "cell-varies";
    case MessageId::kCellNoSlot:
      return "cell-no-slot";
    case MessageId::kLineTooWide:
      return "line-too-wide";
    case MessageId::kTextTooWide:
      return "text-too-wide";
    case MessageId::kMoreTimes:
      return "more-times";
    case MessageId::kNulInString:
      return "nul-in-string";
    case MessageId::kInvalidUtf8:
      return "invalid-utf-8";
    case MessageId::kUndefinedByte:
      return "undefined-byte";
    case MessageId::kStrictNotInWindows1251:
      return "strict-not-in-windows-1251";
    case MessageId::kStrictNoGlyph:
      return "strict-no-glyph";
    case MessageId::kNoSlot:
      return "no-slot";
    case MessageId::kScreenOverflow:
      return "screen-overflow";
    case MessageId::kPictureOverflow:
      return "picture-overflow";
    case MessageId::kNotAnIdentifier:
      return "not-an-identifier";
    case MessageId::kReservedDoubleUnderscore:
      return "reserved-double-underscore";
    case MessageId::kReservedLeadingUnderscore:
      return "reserved-leading-underscore";
    case MessageId::kReservedGuardSuffix:
      return "reserved-guard-suffix";
    case MessageId::kKeyword:
      return "keyword";
    case MessageId::kPredefinedMacro:
      return "predefined-macro";
    case MessageId::kLibraryName:
      return "library-name";
    case MessageId::kEntryPoint:
      return "entry-point";
    case MessageId::kLibraryNamespace:
      return "library-namespace";
    case MessageId::kSketchMacro:
      return "sketch-macro";
    case MessageId::kIncludeGuard:
      return "include-guard";
    case MessageId::kReservedSuffix:
      return "reserved-suffix";
    case MessageId::kAlreadyDefined:
      return "already-defined";
    case MessageId::kOnLine:
      return "on-line";
    case MessageId::kForTheFirstScreen:
      return "for-the-first-screen";
    case MessageId::kScreenGlyphArrays:
      return "screen-glyph-arrays";
    case MessageId::kExpectedDeclaration:
      return "expected-declaration";
    case MessageId::kCommaWithoutCode:
      return "comma-without-code";
    case MessageId::kBraceNotClosed:
      return "brace-not-closed";
    case MessageId::kTextAfterBrace:
      return "text-after-brace";
    case MessageId::kBraceNotOpened:
      return "brace-not-opened";
    case MessageId::kMalformedCode:
      return "malformed-code";
    case MessageId::kPictureTooManyLines:
      return "picture-too-many-lines";
    case MessageId::kPictureLineTooLong:
      return "picture-line-too-long";
    case MessageId::kEditorTitle:
      return "editor-title";
    case MessageId::kEditorIntro:
      return "editor-intro";
    case MessageId::kEditorGrid:
      return "editor-grid";
    case MessageId::kEditorCell:
      return "editor-cell";
    case MessageId::kEditorName:
      return "editor-name";
    case MessageId::kEditorCharacter:
      return "editor-character";
    case MessageId::kEditorCharacterHint:
      return "editor-character-hint";
    case MessageId::kEditorInsert:
      return "editor-insert";
    case MessageId::kEditorNew:
      return "editor-new";
    case MessageId::kEditorClear:
      return "editor-clear";
    case MessageId::kEditorHex:
      return "editor-hex";
    case MessageId::kEditorBinary:
      return "editor-binary";
    case MessageId::kEditorSketch:
      return "editor-sketch";
    case MessageId::kEditorPaste:
      return "editor-paste";
    case MessageId::kEditorRead:
      return "editor-read";
    case MessageId::kEditorList:
      return "editor-list";
    case MessageId::kEditorNone:
      return "editor-none";
    case MessageId::kEditorEdit:
      return "editor-edit";
    case MessageId::kEditorRemove:
      return "editor-remove";
    case MessageId::kEditorDownload:
      return "editor-download";
    case MessageId::kEditorUpload:
      return "editor-upload";
    case MessageId::kEditorReserve:
      return "editor-reserve";
    case MessageId::kEditorReserveHint:
      return "editor-reserve-hint";
    case MessageId::kEditorNoBytes:
      return "editor-no-bytes";
    case MessageId::kEditorNotAByte:
      return "editor-not-a-byte";
    case MessageId::kEditorByteTooWide:
      return "editor-byte-too-wide";
    case MessageId::kEditorRowCount:
      return "editor-row-count";
    case MessageId::kEditorExpectedGlyph:
      return "editor-expected-glyph";
    case MessageId::kEditorBadName:
      return "editor-bad-name";
    case MessageId::kEditorBadCharacter:
      return "editor-bad-character";
    case MessageId::kEditorNameTaken:
      return "editor-name-taken";
    case MessageId::kEditorCharacterTaken:
      return "editor-character-taken";
    case MessageId::kEditorBadRow:
      return "editor-bad-row";
    case MessageId::kEditorMissingRows:
      return "editor-missing-rows";
    case MessageId::kDeviceName:
      return "device-name";
    case MessageId::kGeneratorTitle:
      return "generator-title";
    case MessageId::kBacklightTitle:
      return "backlight-title";
    case MessageId::kPictureTitle:
      return "picture-title";
    case MessageId::kScreenLines:
      return "screen-lines";
    case MessageId::kScreenHeading:
      return "screen-heading";
    case MessageId::kPastEdge:
      return "past-edge";
    case MessageId::kChartHeading:
      return "chart-heading";
    case MessageId::kChartTitle:
      return "chart-title";
    case MessageId::kChartLegend:
      return "chart-legend";
    case MessageId::kChartCustomSlot:
      return "chart-custom-slot";
    case MessageId::kChartCustomGlyphs:
      return "chart-custom-glyphs";
    case MessageId::kChartCustomGlyph:
      return "chart-custom-glyph";
    case MessageId::kChartBlank:
      return "chart-blank";
    case MessageId::kChartVaries:
      return "chart-varies";
    case MessageId::kFileMistake:
      return "file-mistake";
    case MessageId::kPageTagline:
      return "page-tagline";
    case MessageId::kPageLanguage:
      return "page-language";
    case MessageId::kPageLanguageName:
      return "page-language-name";
    case MessageId::kPageLinesLabel:
      return "page-lines-label";
    case MessageId::kPageLinesHint:
      return "page-lines-hint";
    case MessageId::kPageDisplayLabel:
      return "page-display-label";
    case MessageId::kPageSizeLabel:
      return "page-size-label";
    case MessageId::kPageColorsLabel:
      return "page-colors-label";
    case MessageId::kPageCustomGlyphs:
      return "page-custom-glyphs";
    case MessageId::kPageOptionsLegend:
      return "page-options-legend";
    case MessageId::kPageStandIns:
      return "page-stand-ins";
    case MessageId::kPageCapitals:
      return "page-capitals";
    case MessageId::kPageScreensTitle:
      return "page-screens-title";
    case MessageId::kPageLoading:
      return "page-loading";
    case MessageId::kPageLoadFailed:
      return "page-load-failed";
    case MessageId::kPageCodesTitle:
      return "page-codes-title";
    case MessageId::kPageChartsTitle:
      return "page-charts-title";
    case MessageId::kPageChartsListTitle:
      return "page-charts-list-title";
    case MessageId::kPageTellTalesIntro:
      return "page-tell-tales-intro";
    case MessageId::kPageChart:
      return "page-chart";
    case MessageId::kPageFirstScreen:
      return "page-first-screen";
    case MessageId::kPageScreen:
      return "page-screen";
    case MessageId::kPageNoLines:
      return "page-no-lines";
    case MessageId::kPageDownloadSvg:
      return "page-download-svg";
    case MessageId::kPageDownloadHeader:
      return "page-download-header";
    case MessageId::kPageCopy:
      return "page-copy";
    case MessageId::kPageCopied:
      return "page-copied";
    case MessageId::kPageCopyFailed:
      return "page-copy-failed";
    case MessageId::kPageCopyLink:
      return "page-copy-link";
    case MessageId::kPageLinkTooLong:
      return "page-link-too-long";
    case MessageId::kPageDownloadText:
      return "page-download-text";
    case MessageId::kPageLinkBroken:
      return "page-link-broken";
    case MessageId::kPageNotes:
      return "page-notes";
    case MessageId::kPageAt:
      return "page-at";
    case MessageId::kPageStopped:
      return "page-stopped";
    case MessageId::kPageLine:
      return "page-line";
    case MessageId::kPageHeaderErrors:
      return "page-header-errors";
    case MessageId::kPageHeaderNames:
      return "page-header-names";
    case MessageId::kPageHeaderPending:
      return "page-header-pending";
    case MessageId::kPageScreenPending:
      return "page-screen-pending";
    case MessageId::kPageGeneratorFileLabel:
      return "page-generator-file-label";
    case MessageId::kPageGeneratorFileErrors:
      return "page-generator-file-errors";
    case MessageId::kPageDecodeTitle:
      return "page-decode-title";
    case MessageId::kPageDecodeLabel:
      return "page-decode-label";
    case MessageId::kPageDecodeHint:
      return "page-decode-hint";
    case MessageId::kPageDecodedPicture:
      return "page-decoded-picture";
    case MessageId::kPageDecodedText:
      return "page-decoded-text";
    case MessageId::kPageFormatList:
      return "page-format-list";
    case MessageId::kPageFormatHex:
      return "page-format-hex";
    case MessageId::kPageFormatCString:
      return "page-format-c-string";
    case MessageId::kPageFormatCHeader:
      return "page-format-c-header";
    case MessageId::kPageFormatCgram:
      return "page-format-cgram";
  }
  // For a value outside the enumeration; every named case above has a key that is not empty.
  return "";
}

// Lists the messages that the page and its glyph editor need as text, with what each leaves open.
// The second column must agree with the wordings above: kNumbers where NumberOf or LimitOf stands,
// kText where m.text does, kCount where the sentence itself may change with the number, and kNone
// for a fixed text. The array is static, so the span stays valid after the return.
std::span<const PageWord> PageWords() {
  // clang-format off
  static constexpr PageWord kWords[] = {
    {MessageId::kPageTagline, PageArguments::kNone},
    {MessageId::kPageLanguage, PageArguments::kNone},
    {MessageId::kPageLanguageName, PageArguments::kNone},
    {MessageId::kPageLinesLabel, PageArguments::kNone},
    {MessageId::kPageLinesHint, PageArguments::kNone},
    {MessageId::kPageDisplayLabel, PageArguments::kNone},
    {MessageId::kPageCustomGlyphs, PageArguments::kNone},
    {MessageId::kPageSizeLabel, PageArguments::kNone},
    {MessageId::kPageColorsLabel, PageArguments::kNone},
    {MessageId::kPageOptionsLegend, PageArguments::kNone},
    {MessageId::kPageStandIns, PageArguments::kNone},
    {MessageId::kPageCapitals, PageArguments::kNone},
    {MessageId::kPageScreensTitle, PageArguments::kNone},
    {MessageId::kPageLoading, PageArguments::kNone},
    {MessageId::kPageLoadFailed, PageArguments::kNone},
    {MessageId::kPageCodesTitle, PageArguments::kNone},
    {MessageId::kPageChartsTitle, PageArguments::kNone},
    {MessageId::kPageChartsListTitle, PageArguments::kNone},
    {MessageId::kPageTellTalesIntro, PageArguments::kNone},
    {MessageId::kPageChart, PageArguments::kNone},
    {MessageId::kPageFirstScreen, PageArguments::kNone},
    {MessageId::kPageScreen, PageArguments::kNone},
    {MessageId::kPageNoLines, PageArguments::kNone},
    {MessageId::kPageDownloadSvg, PageArguments::kNone},
    {MessageId::kPageDownloadHeader, PageArguments::kNone},
    {MessageId::kPageCopy, PageArguments::kNone},
    {MessageId::kPageCopied, PageArguments::kNone},
    {MessageId::kPageCopyFailed, PageArguments::kNone},
    {MessageId::kPageCopyLink, PageArguments::kNone},
    {MessageId::kPageLinkTooLong, PageArguments::kNone},
    {MessageId::kPageDownloadText, PageArguments::kNone},
    {MessageId::kPageLinkBroken, PageArguments::kNone},
    {MessageId::kPageNotes, PageArguments::kNone},
    {MessageId::kPageAt, PageArguments::kNumbers},
    {MessageId::kPageStopped, PageArguments::kNumbers},
    {MessageId::kPageLine, PageArguments::kNumbers},
    {MessageId::kPageHeaderErrors, PageArguments::kNone},
    {MessageId::kPageHeaderNames, PageArguments::kNone},
    {MessageId::kPageHeaderPending, PageArguments::kNone},
    {MessageId::kPageScreenPending, PageArguments::kNone},
    {MessageId::kPageGeneratorFileLabel, PageArguments::kNone},
    {MessageId::kPageGeneratorFileErrors, PageArguments::kText},
    {MessageId::kPageDecodeTitle, PageArguments::kNone},
    {MessageId::kPageDecodeLabel, PageArguments::kNone},
    {MessageId::kPageDecodeHint, PageArguments::kNone},
    {MessageId::kPageDecodedPicture, PageArguments::kNone},
    {MessageId::kPageDecodedText, PageArguments::kNone},
    {MessageId::kPageFormatList, PageArguments::kNone},
    {MessageId::kPageFormatHex, PageArguments::kNone},
    {MessageId::kPageFormatCString, PageArguments::kNone},
    {MessageId::kPageFormatCHeader, PageArguments::kNone},
    {MessageId::kPageFormatCgram, PageArguments::kNone},
    {MessageId::kEditorTitle, PageArguments::kNone},
    {MessageId::kEditorIntro, PageArguments::kNone},
    {MessageId::kEditorGrid, PageArguments::kNone},
    {MessageId::kEditorCell, PageArguments::kNumbers},
    {MessageId::kEditorName, PageArguments::kNone},
    {MessageId::kEditorCharacter, PageArguments::kNone},
    {MessageId::kEditorCharacterHint, PageArguments::kNone},
    {MessageId::kEditorInsert, PageArguments::kNone},
    {MessageId::kEditorNew, PageArguments::kNone},
    {MessageId::kEditorClear, PageArguments::kNone},
    {MessageId::kEditorHex, PageArguments::kNone},
    {MessageId::kEditorBinary, PageArguments::kNone},
    {MessageId::kEditorSketch, PageArguments::kNone},
    {MessageId::kEditorPaste, PageArguments::kNone},
    {MessageId::kEditorRead, PageArguments::kNone},
    {MessageId::kEditorList, PageArguments::kNone},
    {MessageId::kEditorNone, PageArguments::kNone},
    {MessageId::kEditorEdit, PageArguments::kNone},
    {MessageId::kEditorRemove, PageArguments::kNone},
    {MessageId::kEditorDownload, PageArguments::kNone},
    {MessageId::kEditorUpload, PageArguments::kNone},
    {MessageId::kEditorReserve, PageArguments::kNone},
    {MessageId::kEditorReserveHint, PageArguments::kNone},
    {MessageId::kEditorNoBytes, PageArguments::kNone},
    {MessageId::kEditorNotAByte, PageArguments::kText},
    {MessageId::kEditorByteTooWide, PageArguments::kText},
    {MessageId::kEditorRowCount, PageArguments::kCount},
    {MessageId::kEditorExpectedGlyph, PageArguments::kNone},
    {MessageId::kEditorBadName, PageArguments::kText},
    {MessageId::kEditorBadCharacter, PageArguments::kText},
    {MessageId::kEditorNameTaken, PageArguments::kText},
    {MessageId::kEditorCharacterTaken, PageArguments::kText},
    {MessageId::kEditorBadRow, PageArguments::kNone},
    {MessageId::kEditorMissingRows, PageArguments::kCount},
  };
  // clang-format on
  return kWords;
}

// Renders a page message with its arguments left open, by passing markers through the ordinary
// wording. kPageAt in English gives "line {number}, column {limit}", and kEditorNameTaken gives
// "another glyph is called '{text}'". The page thus has the same sentences as the rest of the
// program, with no second copy of them.
std::string PageWordTemplate(const PageWord& word, Language language, std::size_t count) {
  Message m;
  m.id = word.id;
  // Makes NumberOf and LimitOf write their markers instead of digits.
  m.placeholders = true;
  // Not shown as a digit by the templates, but the wording still reads it: for kEditorMissingRows
  // in Russian a count of 2 gives "{number} ряда" and 5 gives "{number} рядов".
  m.number = count;
  // The marker takes the place of the text itself, so the quotes that a sentence puts around its
  // text are already in the template and the page must not add them.
  if (word.arguments == PageArguments::kText) m.text = "{text}";
  return Render(m, language);
}

}  // namespace tavrelcod
