#include "topics/kit/fields.h"

#include <string>
#include <string_view>

#include "screen/screen_services.h"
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

void WriteDefinitionField(const CombinatorEntry& entry, int column, int row, std::size_t width) {
  std::string field(width, ' ');
  std::uint16_t pos = 0;
  WriteDefinition(entry, pos, field);
  MoveCursor(column, row);
  WriteText(field);
}

}  // namespace cltutor
