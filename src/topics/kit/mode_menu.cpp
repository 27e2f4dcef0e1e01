#include "topics/kit/mode_menu.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "screen/menus.h"

namespace cltutor {

namespace {

// Where the fields start and how wide each is.
constexpr ByLanguage<std::uint16_t> kModeLineColumn = {16, 12};
constexpr ByLanguage<std::uint16_t> kModeFieldWidth = {16, 19};

// The mode line lies on the inside row of the KeyLine.
constexpr std::uint16_t kModeLineRow = 23;

// The key-line texts of the items, each in a field of `width`.
std::string ModeLineItems(ModeMenu menu, Language language, std::uint16_t width) {
  std::string items;
  for (const ModeItem& item : menu) {
    std::string field(item.keyLine.In(language).substr(0, width));
    field.resize(width, ' ');
    items += field;
  }
  return items;
}

}  // namespace

std::uint16_t ModeItemIndex(ModeMenu menu, ExerciseMode mode) {
  for (std::size_t i = 0; i < menu.size(); ++i)
    if (menu[i].mode == mode) return static_cast<std::uint16_t>(i);
  throw std::logic_error("the mode menu has no item for the mode in force");
}

void RunModeMenu(ModeMenu menu, Window keyLine, Language language, ExerciseMode& mode,
                 PreviousMode& previous) {
  std::uint16_t selection = ModeItemIndex(menu, mode);
  SelectWindow(keyLine);
  ClearWindow();
  const std::uint16_t width = kModeFieldWidth.In(language);
  Menu line = OpenMenu(kModeLineColumn.In(language), kModeLineRow, false,
                       static_cast<std::uint16_t>(menu.size()), width, kModeLineStyle,
                       ModeLineItems(menu, language, width));
  previous = {.beforeMenu = mode, .scoreShadowGiven = false};
  RunMenu(selection, line, kEscEnter);
  mode = menu[selection].mode;
  CloseMenu(line);
  SelectWindow(keyLine);
}

}  // namespace cltutor
