// Every note and error that reaches a user, written once: a Message is an
// id with its arguments, and AppendMessage writes it in English (the words
// of the tool, of its pictures and of lcd.h's warnings, which its tests
// hold the tool to) or in Russian (the page's other language).
//
// Conversion keeps its records (a Note, an InputError, a ScreenOverflow)
// and the message is made where it is shown, from the record and what the
// record does not know (the display's name, the screen's slots). A message
// holds views of its texts, so it lives no longer than they do; rendering
// appends to a buffer and allocates nothing of its own, so that a run of
// a million notes costs what writing their text costs.

#ifndef TAVRELCOD_CONVERSION_MESSAGES_H_
#define TAVRELCOD_CONVERSION_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "basics/display_code.h"
#include "displays/character_generator.h"
#include "displays/generator_file.h"
#include "displays/rendition.h"
#include "displays/screen_plan.h"
#include "line_conversion.h"

namespace tavrelcod {

enum class Language : std::uint8_t { kEnglish, kRussian };

/// The language that `code` names ("en", "ru"), or nothing.
std::optional<Language> FindLanguage(std::string_view code);

/// The languages that a keyword belongs to, for kKeyword.
enum class KeywordLanguages : std::uint8_t { kC, kCpp, kCAndCpp, kCppAndGnuC };

enum class MessageId : std::uint8_t {
  // What the display shows otherwise than typed: the tool's notes.
  kSignShownAsLetter,  ///< `character` gives `code`, which shows as `shown`
  kNotInWindows1251,   ///< Windows-1251 lacks `character`: 3F stands for it
  kNoGlyph,            ///< nothing on the display `text` shows `character`: 3F
  kStandIn,            ///< `character` is shown as `shown`, a stand-in
  kVaries,             ///< `character` gives `code`, whose picture varies between makers;
                       ///< a picture's cell says it too, and --strict refuses it
  // What a picture's cell says; the code is shown where the tool's note
  // leaves it out.
  kCellStandIn,     ///< as kStandIn, at `code`
  kCellCapital,     ///< `character` is shown as its capital `shown` at `code`;
                    ///< `custom`: a custom glyph; `stand_in`: the capital's stand-in
  kCellCustomSlot,  ///< `character` gives `code`, custom glyph `number` of CGRAM
  kCellBlank,       ///< `character` gives `code`, a blank cell
  kCellNoSlot,      ///< `character` needs a custom glyph, and the `number` slots are taken: 3F
  // Widths, warnings: `number` characters, more than the width `limit`.
  kLineTooWide,
  kTextTooWide,  ///< a c-header text
  // A note that came `number` times more than the tool writes in full;
  // `text` is where it came last ("strings.txt:998:14").
  kMoreTimes,
  // What C makes of the codes.
  kNulInString,  ///< `character` (NUL) gives 00, where a C string ends
  // Input that stops a conversion.
  kInvalidUtf8,             ///< `number` is the byte that starts no sequence
  kUndefinedByte,           ///< `number` is the byte
  kStrictNotInWindows1251,  ///< `character`
  kStrictNoGlyph,           ///< `character` on the display `text`
  kNoSlot,                  ///< `character` needs a custom glyph, the `number` slots are taken
  // A screen that needs more custom glyphs than the module holds.
  kScreenOverflow,   ///< the tool's error; see ScreenOverflowMessage
  kPictureOverflow,  ///< a picture's warning; see PictureOverflowMessage
  // Why a name cannot be declared in a C header; `text` is the name.
  kNotAnIdentifier,
  kReservedDoubleUnderscore,
  kReservedLeadingUnderscore,
  kReservedGuardSuffix,
  kKeyword,          ///< `number` is its KeywordLanguages
  kPredefinedMacro,  ///< GCC predefines it outside strict ISO mode
  kLibraryName,
  kEntryPoint,
  kLibraryNamespace,
  kSketchMacro,     ///< `detail` is the header that defines it
  kIncludeGuard,    ///< the header's own guard
  kReservedSuffix,  ///< `detail` is the suffix, `extra` what such names are
  kAlreadyDefined,  ///< `detail` is where it was ("on line 3"), maybe empty
  // The parts of those messages that the header's callers give.
  kOnLine,             ///< "on line `number`"
  kForTheFirstScreen,  ///< where the first screen's glyph array is declared
  kScreenGlyphArrays,  ///< what the names ending in _CGRAM are
  // Input of the other formats.
  kExpectedDeclaration,  ///< a c-header line that is neither NAME = text nor [NAME]
  kCommaWithoutCode,     ///< codes to decode
  kBraceNotClosed,
  kTextAfterBrace,
  kBraceNotOpened,
  kMalformedCode,        ///< `text` is the code as written
  kPictureTooManyLines,  ///< `number` lines at most
  kPictureLineTooLong,   ///< `number` bytes at most
  // The page's glyph editor: its words (no argument unless said) and the
  // mistakes of the bytes and glyph files it reads, of which `text` is the
  // word as written. kEditorTitle and kEditorMissingRows bound the block.
  kEditorTitle,
  kEditorIntro,
  kEditorGrid,
  kEditorCell,  ///< the dot in row `number`, column `limit`, from 1
  kEditorName,
  kEditorCharacter,
  kEditorCharacterHint,
  kEditorInsert,
  kEditorNew,
  kEditorClear,
  kEditorHex,
  kEditorBinary,
  kEditorSketch,
  kEditorPaste,
  kEditorRead,
  kEditorList,
  kEditorNone,
  kEditorEdit,
  kEditorRemove,
  kEditorDownload,
  kEditorUpload,
  kEditorReserve,
  kEditorReserveHint,
  kEditorNoBytes,
  kEditorNotAByte,
  kEditorByteTooWide,
  kEditorRowCount,  ///< `number` rows given
  kEditorExpectedGlyph,
  kEditorBadName,
  kEditorBadCharacter,
  kEditorNameTaken,
  kEditorCharacterTaken,
  kEditorBadRow,
  kEditorMissingRows,  ///< `number` rows given
  // A file's name that the system gives to something else.
  kDeviceName,  ///< `text` is the device (AUX) that Windows takes the name for
  // What the pictures and charts write of themselves: titles, captions and
  // the names of what they show.
  kGeneratorTitle,     ///< the generator called `text`, whose own title is `detail`
  kBacklightTitle,     ///< the backlight called `text`, whose own title is `detail`
  kPictureTitle,       ///< generator `text` on a module of size `detail`, backlight
                       ///< `extra`: `number` lines
  kScreenLines,        ///< a screen's `limit` lines from line `number`
  kScreenHeading,      ///< the same, as a terminal picture heads a screen
  kPastEdge,           ///< line `number` of `limit` characters on a module `columns`
                       ///< wide, of whose further characters `drawn` are drawn
  kChartHeading,       ///< the chart of generator `text`, written on it
  kChartTitle,         ///< the same, as the document's title
  kChartLegend,        ///< what the dim cells and C0..C7 mean
  kChartCustomSlot,    ///< a code that shows custom glyph `number`
  kChartCustomGlyphs,  ///< the heading of the custom glyphs under the codes
  kChartCustomGlyph,   ///< what one of them is
  kChartBlank,
  kChartVaries,
  // A mistake of a generator file or a glyph file, `file_error`: in
  // English the parser's own words, which the tool writes.
  kFileMistake,
  // The page's own words: its form's, its headings', its notices'. kPageAt
  // and kPageStopped are at line `number`, column `limit`; kPageLine at
  // line `number`; kPageGeneratorFileErrors of the file `text`.
  kPageTagline,
  kPageLanguage,
  kPageLanguageName,
  kPageLinesLabel,
  kPageLinesHint,
  kPageDisplayLabel,
  kPageCustomGlyphs,
  kPageSizeLabel,
  kPageColorsLabel,
  kPageOptionsLegend,
  kPageStandIns,
  kPageCapitals,
  kPageScreensTitle,
  kPageLoading,
  kPageLoadFailed,
  kPageCodesTitle,
  kPageChartsTitle,
  kPageChartsListTitle,
  kPageTellTalesIntro,
  kPageChart,
  kPageFirstScreen,
  kPageScreen,
  kPageNoLines,
  kPageDownloadSvg,
  kPageDownloadHeader,
  kPageCopy,
  kPageCopied,
  kPageCopyFailed,
  kPageCopyLink,
  kPageLinkTooLong,
  kPageDownloadText,
  kPageLinkBroken,
  kPageNotes,
  kPageAt,
  kPageStopped,
  kPageLine,
  kPageHeaderErrors,
  kPageHeaderNames,
  kPageHeaderPending,
  kPageScreenPending,
  kPageGeneratorFileLabel,
  kPageGeneratorFileErrors,
  kPageDecodeTitle,
  kPageDecodeLabel,
  kPageDecodeHint,
  kPageDecodedPicture,
  kPageDecodedText,
  kPageFormatList,
  kPageFormatHex,
  kPageFormatCString,
  kPageFormatCHeader,
  kPageFormatCgram,
};

/// One message: its id and the arguments that its id reads (see MessageId;
/// the others stay at their defaults).
struct Message {
  MessageId id = MessageId::kNotInWindows1251;
  char32_t character = 0;
  DisplayCode code{};
  std::u32string_view shown = {};
  /// What the message names in place of `character`, where the character
  /// itself is not known to the text: lcd.h's warnings speak of "a
  /// character of the literal", whose code point the compiler then shows.
  std::string_view subject = {};
  std::string_view text = {};
  std::string_view detail = {};
  std::string_view extra = {};
  std::size_t number = 0;
  std::size_t limit = 0;
  // kPastEdge.
  std::size_t columns = 0;
  std::size_t drawn = 0;
  bool custom = false;
  bool stand_in = false;
  // kScreenOverflow and kPictureOverflow.
  const ScreenOverflow* overflow = nullptr;
  DisplayOptions on{};
  bool partial = false;
  bool in_header = false;
  bool option_flags = true;
  // kFileMistake.
  const GeneratorFileError* file_error = nullptr;
  /// `number` and `limit` written as {number} and {limit}: a template that
  /// the page fills in (see PageWords).
  bool placeholders = false;
};

/// The note on a character, on the display named `display` (for kNoGlyph).
/// A sign's note without `shown` says what the Cyrillic generator shows at
/// its code.
Message NoteMessage(const Note& note, std::string_view display);

/// The error that stopped a line; `display` names the module's generator
/// and `slots` are the custom glyphs that its screens may use.
Message InputErrorMessage(const InputError& error, std::string_view display, std::size_t slots);

/// A line (or, `text`, a c-header text) of `characters`, wider than `width`.
Message WidthMessage(std::size_t characters, std::size_t width, bool text);

/// What a picture's cell says when the display shows `code` for `typed`,
/// which `rendition` renders on `generator`; nothing when it shows what was
/// typed.
std::optional<Message> CellMessage(char32_t typed, const Rendition& rendition, DisplayCode code,
                                   const CharacterGenerator& generator);

/// The tool's error on a screen that needs more custom glyphs than the
/// module holds: how many, which, and OverflowHint's options beyond those
/// `on`, else what to do instead: split the screens of a c-header
/// (`in_header`, where the screen is called by its `name`) or convert fewer
/// lines. `partial`: the conversion stopped at the first letter without a
/// slot, so that the letters are those up to it. `option_flags`: the
/// options are named as the tool's flags (--stand-ins), else in words.
Message ScreenOverflowMessage(const ScreenOverflow& overflow, DisplayOptions on, bool partial,
                              bool in_header = false, std::string_view name = {},
                              bool option_flags = true);

/// A picture's warning on the same screen: where letters begin to show as
/// '?', and what the screen would need with each OverflowRemedies option.
Message PictureOverflowMessage(const ScreenOverflow& overflow, DisplayOptions on);

/// The message of a generator file's or glyph file's mistake, which it
/// points into.
Message FileMistakeMessage(const GeneratorFileError& error);

/// A message with no argument but, maybe, the name or number it is about.
Message NameMessage(MessageId id, std::string_view name, std::string_view detail = {},
                    std::string_view extra = {});
Message NumberMessage(MessageId id, std::size_t number);

/// The title of `generator`, of `backlight`, for people: in English their
/// own, in Russian the catalogue's for the built-in ones (a generator file
/// keeps its own title).
Message GeneratorTitleMessage(const CharacterGenerator& generator);
Message BacklightTitleMessage(std::string_view name, std::string_view title);

/// Appends `message` in `language`, without a line end.
void AppendMessage(const Message& message, Language language, std::string& out);

/// The text of AppendMessage as a string of its own.
std::string Render(const Message& message, Language language);

/// The id's name for data ("sign-shown-as-letter"), stable across versions,
/// so that a page can tell messages apart without reading their text.
std::string_view MessageKey(MessageId id);

/// What a word of the page takes: nothing; a text, written {text} in its
/// template; numbers, {number} and {limit}; or a count, {number}, whose
/// noun agrees with it, so that its template differs between the plural
/// categories of Unicode's CLDR (one, few, many, other).
enum class PageArguments : std::uint8_t { kNone, kText, kNumbers, kCount };

struct PageWord {
  MessageId id;
  PageArguments arguments;
};

/// Every word that the page shows of its own: its form's and its glyph
/// editor's, each with what it takes. The page has them all from the
/// build, generated from this catalogue (web/words.cc).
std::span<const PageWord> PageWords();

/// The template of `word` in `language`: its text with {text}, {number}
/// and {limit} where its arguments go; a count's for the count `count`
/// (its plural category's, as 1, 2 or 5 stand for theirs).
std::string PageWordTemplate(const PageWord& word, Language language, std::size_t count = 1);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_MESSAGES_H_
