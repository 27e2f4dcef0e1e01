#include "shell/topic_choice.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/screen_services.h"
#include "screen/window_effects.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using namespace shell_screen;

// The topic menu: its place and item width by language, and its title.
constexpr ByLanguage<std::uint16_t> kTopicMenuColumn = {20, 17};
constexpr std::uint16_t kTopicMenuRow = 8;
constexpr ByLanguage<std::uint16_t> kTopicItemWidth = {35, 42};
constexpr Bilingual kTopicMenuTitle = {" Point paragraf ", " Выбеpите тему "_cp866};

constexpr Bilingual kExplainTitle = {" Explain ", " Пояснения "_cp866};
constexpr ByLanguage<int> kExplainTitleColumn = {27, 26};

// The shell's mode menu: the topic's items in fields of 20 characters.
constexpr std::uint16_t kModeMenuColumn = 50, kModeMenuRow = 5, kModeItemWidth = 20;
constexpr Bilingual kModeMenuTitle = {" Mode ", " Режим "_cp866};

// The items of one menu: each text blank-padded to the field width.
std::string MenuItems(const std::vector<std::string_view>& texts, std::size_t width) {
  // A longer text is cut and a shorter one padded, so item n starts at n * width in the one
  // string. CP866 has one byte per character: at width 20, the 16 characters of " Automatic solve"
  // get four blanks, and three items make 60.
  std::string items;
  for (std::string_view text : texts) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    items += field;
  }
  return items;
}

constexpr int kTopCentre = 2;

Window OpenExplainPanel(Language language) {
  Window panel = OpenWindow(kExplainPanel);
  SetTextColour(colour::Blue);
  MoveCursor(kExplainTitleColumn.In(language), 0);
  WriteText(kExplainTitle.In(language));
  SetTextColour(colour::LightCyan);
  return panel;
}

// The topics offered: with `plain` not the additions, which stand last.
Menu OpenTopicMenu(Language language, bool plain) {
  std::vector<std::string_view> names;
  for (const TopicRow& row : TopicRows())
    if (!plain || !row.addition) names.push_back(row.name.In(language));
  const std::uint16_t width = kTopicItemWidth.In(language);
  Menu menu = OpenMenu(kTopicMenuColumn.In(language), kTopicMenuRow, true,
                       static_cast<std::uint16_t>(names.size()), width, kFramedMenuStyle,
                       MenuItems(names, width));
  SetWindowTitle(menu.MenuWindow, kTopicMenuTitle.In(language), kTopCentre);
  return menu;
}

// The explanation of the topic with the number `index` from column 2: its
// first 61 characters on row 1, the next on row 2, and on the panel's last
// row what is left; the current window cleared first.
void ShowExplanation(std::uint16_t index, Language language) {
  constexpr std::size_t kLineLength = 61;
  constexpr int kLastRow = 3;
  ClearWindow();
  std::string_view text = TopicRowOf(index).explanation.In(language);
  for (int row = 1; !text.empty(); ++row) {
    MoveCursor(2, row);
    const std::size_t length = row == kLastRow ? text.size() : std::min(text.size(), kLineLength);
    WriteText(text.substr(0, length));
    text.remove_prefix(length);
  }
}

// The topic menu: RunMenu that shows the explanation of the highlighted topic.
void RunTopicMenu(std::uint16_t& selection, const Menu& menu, Window panel, Language language) {
  MenuHooks hooks;
  // ShowExplanation clears and writes the current window, so the panel must be current first, and
  // the menu's window must be current again before RunMenu goes on.
  hooks.afterMove = [&](std::uint16_t index) {
    SelectWindow(panel);
    ShowExplanation(index, language);
    SelectWindow(menu.MenuWindow);
  };
  // The key that ended the menu is not looked at: Esc takes the highlighted item as Enter does.
  RunMenu(selection, menu, kEscEnter, hooks);
}

// The mode chosen in the shell's mode menu of a topic with the items of `modes`.
ExerciseMode RunShellModeMenu(ModeMenu modes, Language language, Menu& menu) {
  std::vector<std::string_view> texts;
  for (const ModeItem& item : modes) texts.push_back(item.shell.In(language));
  menu = OpenMenu(kModeMenuColumn, kModeMenuRow, true, static_cast<std::uint16_t>(texts.size()),
                  kModeItemWidth, kFramedMenuStyle, MenuItems(texts, kModeItemWidth));
  SetWindowTitle(menu.MenuWindow, kModeMenuTitle.In(language), kTopCentre);
  std::uint16_t selection = 0;  // the first item, whatever the mode was
  RunMenu(selection, menu, kEscEnter);
  return modes[selection].mode;
}

}  // namespace

void ChooseTopicAndMode(LessonState& lesson, ShellScreen& screen) {
  const Language language = lesson.Language;
  Menu topicMenu = OpenTopicMenu(language, lesson.Plain);
  Window panel = OpenExplainPanel(language);

  lesson.Topic = 0;
  RunTopicMenu(lesson.Topic, topicMenu, panel, language);
  const TopicRow& topic = TopicRowOf(lesson.Topic);

  const bool hasModeMenu = !topic.modeMenu.empty();
  Menu modeMenu;
  ExerciseMode mode = lesson.Mode;
  if (hasModeMenu) mode = RunShellModeMenu(topic.modeMenu, language, modeMenu);

  CloseMenu(topicMenu);
  CloseWindow(panel);
  if (hasModeMenu) {
    CloseMenu(modeMenu);
    lesson.Mode = mode;
  }

  CloseWindow(screen.keyLine);
  ImplodeClose(screen.introFrame);
}

}  // namespace cltutor
