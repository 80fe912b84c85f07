#include "cli/warnings.h"

#include "conversion/basics/notation.h"

namespace tavrelcod::cli {
namespace {

// The characters of Windows-1251 lie below U+0800 and in U+2000..U+21FF:
// 0xA00 places for each note kind (room for eight); the rest go to the map.
constexpr std::size_t kFlatCharacters = 0xA00;
constexpr std::size_t kNoteKinds = 8;
constexpr std::size_t kNoSlot = kFlatCharacters * kNoteKinds;

std::size_t FlatSlot(const Note& note) {
  const auto kind = static_cast<std::size_t>(note.kind);
  if (kind >= kNoteKinds) return kNoSlot;
  const char32_t c = note.character;
  std::size_t tail = 0;
  if (c < 0x800) {
    tail = c;
  } else if (c - 0x2000u < 0x200u) {
    tail = 0x800 + (c - 0x2000u);
  } else {
    return kNoSlot;
  }
  return kind * kFlatCharacters + tail;
}

std::uint64_t KeyOf(const Note& note) {
  return std::uint64_t{static_cast<std::uint8_t>(note.kind)} << 40 |
         std::uint64_t{note.code.value()} << 32 | note.character;
}

}  // namespace

BatchNotes::BatchNotes() : NoteSink(kNotesInFull) {}

BatchNotes::Kind& BatchNotes::KindOf(const Note& note) {
  // Made with the first note, so that a run without notes (and each start
  // of the tool) costs nothing for it.
  if (flat_.empty()) flat_.assign(kNoSlot, -1);
  const std::size_t slot = FlatSlot(note);
  std::int32_t index = slot != kNoSlot ? flat_[slot] : -1;
  // A character has one code, whatever its note; the map takes one with a
  // code of its own (a custom glyph's slot) as a kind of its own.
  if (index < 0 || kinds_[static_cast<std::size_t>(index)].first.code != note.code) {
    const std::uint64_t key = KeyOf(note);
    const auto [it, added] = others_.try_emplace(key, static_cast<std::uint32_t>(kinds_.size()));
    if (added) kinds_.push_back({key, 0, 0, 0, note, kNoSlot});
    index = static_cast<std::int32_t>(it->second);
    if (slot != kNoSlot && flat_[slot] < 0) {
      flat_[slot] = index;
      kinds_[it->second].slot = slot;
    }
  }
  return kinds_[static_cast<std::size_t>(index)];
}

void BatchNotes::Take(std::size_t batch_line, const Note& note, std::size_t before) {
  const std::size_t line = line_base_ + batch_line;
  Kind& kind = KindOf(note);
  if (kind.count < kNotesInFull) {
    entries_.push_back({static_cast<std::uint32_t>(&kind - kinds_.data()),
                        static_cast<std::uint32_t>(kind.count), line, before, note});
  }
  ++kind.count;
  kind.last_line = line;
  kind.last_column = note.column;
}

void BatchNotes::Count(std::size_t batch_line, const Note& note, std::size_t count,
                       std::size_t column) {
  const std::size_t line = line_base_ + batch_line;
  Kind& kind = KindOf(note);
  kind.count += count;
  // Taken places may lie after the counted ones.
  if (line > kind.last_line || (line == kind.last_line && column > kind.last_column)) {
    kind.last_line = line;
    kind.last_column = column;
  }
}

void BatchNotes::Clear() {
  for (const Kind& kind : kinds_) {
    if (kind.slot != kNoSlot) flat_[kind.slot] = -1;
  }
  kinds_.clear();
  entries_.clear();
  others_.clear();
  line_base_ = 0;
}

bool NoteTally::InFull(const BatchNotes& batch, std::uint32_t kind, std::uint32_t rank) const {
  const auto it = index_.find(batch.kinds()[kind].key);
  const std::size_t before = it == index_.end() ? 0 : kinds_[it->second].count;
  return before + rank < kNotesInFull;
}

void NoteTally::Add(const BatchNotes& batch, const std::string& source, std::size_t first_line,
                    std::size_t column_base) {
  if (batch.kinds().empty()) return;
  if (sources_.empty() || sources_.back() != source) sources_.push_back(source);
  for (const BatchNotes::Kind& k : batch.kinds()) {
    const auto [it, added] = index_.try_emplace(k.key, kinds_.size());
    if (added) kinds_.push_back({k.first});
    Kind& kind = kinds_[it->second];
    kind.count += k.count;
    kind.source = sources_.size() - 1;
    kind.line = first_line + k.last_line;
    kind.column = (k.last_line == 0 ? column_base : 0) + k.last_column;
  }
}

std::vector<NoteTally::Summary> NoteTally::Summaries() const {
  std::vector<Summary> summaries;
  for (const Kind& kind : kinds_) {
    if (kind.count <= kNotesInFull) continue;
    Summary& s = summaries.emplace_back();
    s.note = kind.first;
    s.more = kind.count - kNotesInFull;
    s.last = sources_[kind.source];
    s.last += ':';
    AppendNumber(kind.line, s.last);
    s.last += ':';
    AppendNumber(kind.column, s.last);
  }
  return summaries;
}

}  // namespace tavrelcod::cli
