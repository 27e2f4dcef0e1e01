/*
 * Lays out blank-padded fields of fixed width for typed answers and for shown terms and
 * definitions. Text too wide for its field ends in the cut mark; plain text is measured by its
 * length, a term by whether the engine's error count rose.
 */
#include "topics/kit/fields.h"

#include <string>
#include <string_view>

#include "screen/screen_services.h"
#include "terms/engine_messages.h"
#include "terms/term_writer.h"

namespace cltutor {

void BlankField(int column, int row, int width) {
  MoveCursor(column, row);
  WriteRepeated(' ', width);
  MoveCursor(column, row);
}

void ClearMessageWindow(Window window) {
  const Window current = CurrentWindow();
  SelectWindow(window);
  ClearWindow();
  SelectWindow(current);
}

std::string FieldText(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  if (text.size() > width && width > 0) field.back() = kCutMark;
  field.resize(width, ' ');
  return field;
}

std::string TermFieldText(const TermNode* term, std::size_t width, bool* cut) {
  std::string field(width, ' ');
  std::uint16_t pos = 0;
  // The count is compared, not reset, so errors from earlier work do not make this term look cut.
  const std::uint32_t errorsBefore = EngineErrorCount();
  WriteLambdaTerm(term, pos, field);
  const bool wasCut = EngineErrorCount() != errorsBefore;
  if (wasCut && width > 0) field.back() = kCutMark;
  if (cut != nullptr) *cut = wasCut;
  return field;
}

void WriteDefinitionField(const CombinatorEntry& entry, int column, int row, std::size_t width) {
  // Written whole first, so that the writer has no overflow to report here.
  std::string whole(kWriteLimit, ' ');
  std::uint16_t pos = 0;
  WriteDefinition(entry, pos, whole);
  // FieldText judges by length, so the unused blanks after pos must go first or they would count
  // as text.
  whole.resize(pos);
  MoveCursor(1, row);
  WriteRepeated(' ', InnerWidth(CurrentWindow()));
  MoveCursor(column, row);
  WriteText(FieldText(whole, width));
}

}  // namespace cltutor
