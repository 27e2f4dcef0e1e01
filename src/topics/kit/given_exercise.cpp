/*
 * Shows the level and the reason of a handed-over exercise in a one-row window that lives as long
 * as its object.
 */
#include "topics/kit/given_exercise.h"

#include "screen/colours.h"

namespace cltutor {

GivenLines::GivenLines(const GivenExercise& given) {
  std::string text = given.levelLine;
  if (!text.empty() && !given.reasonLine.empty()) text += "  ";
  text += given.reasonLine;
  // The handle stays empty, and the destructor then closes nothing.
  if (text.empty()) return;
  // Only as wide as its text: the rest of the row keeps the screen's cells.
  constexpr std::size_t kLongest = 76 - kGivenLineColumn;
  if (text.size() > kLongest) text.resize(kLongest);
  const auto left = static_cast<std::uint16_t>(kGivenLineColumn);
  // Both edges belong to the window: ten characters take columns 3 to 12, and the longest text,
  // 73, ends at column 75.
  const WindowSpec layout = {.Left = left, .Top = kGivenLineRow,
                             .Right = static_cast<std::uint16_t>(left + text.size() - 1),
                             .Bottom = kGivenLineRow, .TextFore = colour::Yellow,
                             .TextBack = colour::Black};
  const Window previous = CurrentWindow();
  row_ = OpenWindow(layout);
  MoveCursor(1, 1);
  WriteText(text);
  SelectWindow(previous);
}

GivenLines::~GivenLines() {
  if (row_) CloseWindow(row_);
}

}  // namespace cltutor
