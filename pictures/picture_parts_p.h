// What the pictures share: numbers, colours and text written into XML, the
// picture of a code, glyph paths drawn once and used by reference, and what
// is said about characters past the right edge.

#ifndef TAVRELCOD_PICTURES_PICTURE_PARTS_P_H_
#define TAVRELCOD_PICTURES_PICTURE_PARTS_P_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "../conversion/basics/display_code.h"
#include "../conversion/basics/notation.h"
#include "../conversion/displays/character_generator.h"
#include "../conversion/displays/glyph.h"
#include "../conversion/displays/screen_plan.h"
#include "../conversion/messages.h"
#include "screen_picture.h"

namespace tavrelcod::internal {

inline constexpr std::string_view kSvgStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "version=\"1.1\"";

/// `units` of 0.05 mm as millimetres: "80.55", "64.5", "12".
void AppendMillimetres(long long units, std::string& out);
/// "#9bc23a".
void AppendColor(Rgb color, std::string& out);
/// `utf8` as XML character data or an attribute value: & < > " escaped,
/// the characters that XML 1.0 forbids (C0 controls but tab and line feed,
/// U+FFFE, U+FFFF) written as text such as "U+0001", and a byte that is no
/// UTF-8 as U+FFFD.
void AppendXmlText(std::string_view utf8, std::string& out);
/// The width, height and viewBox of a document `width` x `height` units.
void AppendSvgSize(long long width, long long height, std::string& out);

/// What `code` shows on `generator` with `cgram`: a glyph (all zero for a
/// blank cell), or nothing where the picture varies between makers.
std::optional<Glyph> CodePicture(const CharacterGenerator& generator, DisplayCode code,
                                 const Cgram& cgram);

/// Appends the dots of `glyph` as path data relative to its cell's corner,
/// one rectangle a dot.
void AppendGlyphDots(const Glyph& glyph, const PictureGeometry& geometry, std::string& out);

/// The glyphs that a document uses, each drawn once in <defs> as a path
/// with the id "g" and its number, and then used by reference: a screen of
/// text repeats a handful of glyphs many times.
class GlyphPaths {
 public:
  explicit GlyphPaths(const PictureGeometry& geometry) : geometry_(geometry) {}

  /// The number of `glyph`'s path, given on its first use.
  int Id(const Glyph& glyph);

  /// Appends a <path id="gN" d="..."/> for every glyph used, in order.
  void AppendDefs(std::string& out) const;

 private:
  PictureGeometry geometry_;
  std::unordered_map<std::uint64_t, int> ids_;
  std::string defs_;
};

/// What is said of a line of `length` characters, longer than `size` is
/// wide: which columns lie past the right edge.
std::string PastEdgeText(std::size_t line, std::size_t length, ModuleSize size, Language language);

/// The id of the path that holds all forty dots of a cell: the unlit dots
/// of the glass, and the dim cell of a code whose picture varies.
inline constexpr std::string_view kAllDotsId = "v";

}  // namespace tavrelcod::internal

#endif  // TAVRELCOD_PICTURES_PICTURE_PARTS_P_H_
