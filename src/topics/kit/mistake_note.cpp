#include "topics/kit/mistake_note.h"

#include <string>
#include <vector>

#include "basics/fixed_text.h"
#include "terms/engine_messages.h"
#include "terms/term_reading.h"

namespace cltutor {

namespace {

// Writes the lines (blank rows when there are none) in the window's own
// colours and puts back the current window and its colours.
void WritePlace(Window window, const MistakePlace& place, const std::vector<std::string>& lines) {
  const Window current = CurrentWindow();
  SelectWindow(window);
  const std::uint8_t attribute = TextAttribute();
  const WindowSpec look = GetWindowSpec(window);
  SetTextColour(look.TextFore);
  SetTextBackground(look.TextBack);
  for (int r = 0; r < place.rows; ++r) {
    const std::string line = static_cast<std::size_t>(r) < lines.size() ? lines[static_cast<std::size_t>(r)] : "";
    std::string field(static_cast<std::size_t>(place.width), ' ');
    field.replace(0, std::min(line.size(), field.size()), line.substr(0, field.size()));
    PutText(place.column, place.row + r, field, place.width);
  }
  SetTextColour(attribute & 0x0F);
  SetTextBackground(static_cast<std::uint8_t>(attribute >> 4));
  SelectWindow(current);
}

// The place as it stands is the lines written there, padded with blanks.
bool StillShown(Window window, const MistakePlace& place, const std::vector<std::string>& lines) {
  std::vector<Cell> cells(static_cast<std::size_t>(place.width));
  for (int r = 0; r < place.rows; ++r) {
    ReadCells(window, place.column, place.row + r, cells);
    std::string line = lines[static_cast<std::size_t>(r)];
    line.resize(cells.size(), ' ');
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (static_cast<char>(cells[i].ch) != line[i]) return false;
  }
  return true;
}

}  // namespace

// The nodes a step may need beyond the copy: more than a step of the
// tutor's terms and combinators takes.
constexpr std::uint16_t kRoomForTheStep = 128;

const TermNode* KeepTermBeforeStep(const TermNode* term, bool plain) {
  if (plain || FreeNodeCount() < kRoomForTheStep) return nullptr;
  const TermStoreMark mark = MarkTermStore();
  const TermNode* copy = CopySharedTerm(term);
  if (copy != nullptr && FreeNodeCount() < kRoomForTheStep) {
    ReleaseTermNodes(mark);
    return nullptr;
  }
  return copy;
}

TermNode* DropTermBeforeStep(TermStoreMark mark, TermNode* term, bool plain) {
  return plain ? term : CompactTermAbove(mark, term);
}

Diagnosis DiagnoseAnswer(StepKind kind, const TermNode* before, const TermNode* expected,
                         std::string_view answer) {
  if (before == nullptr) {
    Diagnosis unknown;
    unknown.kind = kind;
    return unknown;
  }
  return DiagnoseText(kind, before, expected, answer);
}

Diagnosis DiagnoseTypedAnswer(StepKind kind, std::span<const char> before,
                              const TermNode* expected, std::string_view answer) {
  Diagnosis unknown;
  unknown.kind = kind;
  const std::string_view text = TextOf(std::string_view(before.data(), before.size()));
  // A character makes at most two nodes: an atom and the application that takes it in.
  if (2u * text.size() + 2u > FreeNodeCount()) return unknown;
  const TermStoreScope reading;
  TermReading read;
  {
    const QuietEngineMessages quiet;
    read = !text.empty() && text.front() == 'l' ? ReadLambdaTerm(before) : ReadTerm(before);
  }
  if (!read.readable || read.term == nullptr) return unknown;
  return DiagnoseText(kind, read.term, expected, answer);
}

void MistakeNote::Show(const Diagnosis& diagnosis, Language language) {
  Clear();
  if (plain || diagnosis.mistake == Mistake::Right) return;
  const std::string text = ExplainDiagnosis(diagnosis, language);
  if (text.empty()) return;
  const std::vector<std::string> lines = WrapExplanation(text, static_cast<std::size_t>(place.width));
  if (lines.size() > static_cast<std::size_t>(place.rows)) return;  // a cut text could mislead
  if (place.row + place.rows - 1 > InnerHeight(window)) return;     // no free row left there
  WritePlace(window, place, lines);
  shown.assign(lines.begin(), lines.end());
  shown.resize(static_cast<std::size_t>(place.rows));
}

void MistakeNote::Clear() {
  if (shown.empty()) return;
  if (StillShown(window, place, shown)) WritePlace(window, place, {});
  shown.clear();
}

}  // namespace cltutor
