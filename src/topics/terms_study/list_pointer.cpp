/*
 * Draws or erases a bent line from a list item to the answer window. Erasing writes blanks along
 * the same path, so it needs the column and item used for drawing.
 */
#include "topics/terms_study/list_pointer.h"

#include "basics/cp866.h"

namespace cltutor::terms_study {

namespace {
constexpr std::uint8_t kLightGreen = 10;
constexpr auto kFromItem = Cp866("<───────────┘");
constexpr auto kToAnswer = Cp866("┌────────────");
constexpr char kUpright = '\xB3';  // │
constexpr int kPointerLength = 13;
}  // namespace

void DrawListPointer(Window frame, int column, std::uint16_t item, bool shown) {
  SelectWindow(frame);
  SetTextColour(kLightGreen);
  const int itemRow = item + 9;
  // The corner is the 13th character of kFromItem: column 22 turns at 34. The assertion below
  // guards that length.
  const int turn = column + 12;
  auto put = [&](int x, int y, std::string_view text) {
    MoveCursor(x, y);
    if (shown)
      WriteText(text);
    else
      WriteRepeated(' ', static_cast<int>(text.size()));
  };
  put(column, itemRow, kFromItem.view());
  put(turn, 3, kToAnswer.view());
  for (int row = 4; row < itemRow; ++row) put(turn, row, std::string_view(&kUpright, 1));
  static_assert(kFromItem.view().size() == kPointerLength && kToAnswer.view().size() == kPointerLength);
}

}  // namespace cltutor::terms_study
