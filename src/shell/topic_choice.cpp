/*
 * Runs the topic menu beside an explanation panel, then a mode menu if the chosen topic has one,
 * and stores the answers in the lesson. The highlighted index drives the panel through a hook, and
 * the final index picks the topic row that decides whether a mode is asked and a study kind set.
 * Text goes to the current window, so the order of selecting, clearing and writing matters. The
 * menus and the panel stay open until the choices are made.
 */
#include "shell/topic_choice.h"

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

// The shell's mode menu: three items of 20 characters; the second names
// what Guided mode does in the topic.
constexpr std::uint16_t kModeMenuColumn = 50, kModeMenuRow = 5, kModeItemWidth = 20;
constexpr Bilingual kModeMenuTitle = {" Mode ", " Режим "_cp866};
constexpr Bilingual kAutomaticItem = {" Automatic solve", " Автоматически"_cp866};
constexpr Bilingual kCorrectAnswerItem = {" Correct answer", " Исправление ответа"_cp866};
constexpr Bilingual kReductionStepItem = {" Reduction step", " Пошаговый вывод"_cp866};
constexpr Bilingual kYourselfItem = {" Do it Yourself", " Самостоятельно"_cp866};

constexpr const Bilingual& GuidedItem(ModeMenuKind kind) {
  return kind == ModeMenuKind::Parenthesis ? kCorrectAnswerItem : kReductionStepItem;
}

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

Menu OpenTopicMenu(Language language) {
  std::vector<std::string_view> names;
  for (const TopicRow& row : TopicRows()) names.push_back(row.name.In(language));
  const std::uint16_t width = kTopicItemWidth.In(language);
  Menu menu = OpenMenu(kTopicMenuColumn.In(language), kTopicMenuRow, true,
                       static_cast<std::uint16_t>(names.size()), width, kFramedMenuStyle,
                       MenuItems(names, width));
  SetWindowTitle(menu.MenuWindow, kTopicMenuTitle.In(language), kTopCentre);
  return menu;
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

// The mode chosen in the shell's mode menu of a topic of `kind`.
ExerciseMode RunShellModeMenu(ModeMenuKind kind, Language language, Menu& menu) {
  const std::vector<std::string_view> texts = {
      kAutomaticItem.In(language), GuidedItem(kind).In(language), kYourselfItem.In(language)};
  menu = OpenMenu(kModeMenuColumn, kModeMenuRow, true, 3, kModeItemWidth, kFramedMenuStyle,
                  MenuItems(texts, kModeItemWidth));
  SetWindowTitle(menu.MenuWindow, kModeMenuTitle.In(language), kTopCentre);
  std::uint16_t selection = 0;  // automatic first, whatever the mode was
  RunMenu(selection, menu, kEscEnter);
  // Items 0, 1 and 2 become the values 1, 2 and 3, so the order of `texts` must match
  // ExerciseMode; the guided item, index 1, gives 2.
  return static_cast<ExerciseMode>(selection + 1);
}

}  // namespace

std::string_view ExplanationText(std::uint16_t index, Language language) {
  return TopicRowOf(index).explanation.In(language);
}

void ShowExplanation(std::uint16_t index, Language language) {
  constexpr std::size_t kLineLength = 61;
  ClearWindow();
  std::string_view text = ExplanationText(index, language);
  MoveCursor(2, 1);
  // The cut is by position, not at a word: 100 characters give 61 and 39. A text of exactly 61
  // leaves the second part empty.
  if (text.size() < kLineLength) {
    WriteText(text);
    return;
  }
  WriteText(text.substr(0, kLineLength));
  MoveCursor(2, 2);
  WriteText(text.substr(kLineLength));
}

void ChooseTopicAndMode(LessonState& lesson, ShellScreen& screen) {
  const Language language = lesson.Language;
  Menu topicMenu = OpenTopicMenu(language);
  Window panel = OpenExplainPanel(language);

  lesson.Topic = 0;
  RunTopicMenu(lesson.Topic, topicMenu, panel, language);
  const TopicRow& topic = TopicRowOf(lesson.Topic);

  Menu modeMenu;
  ExerciseMode mode = lesson.Mode;
  // Without a mode menu, `modeMenu` is never opened and lesson.Mode keeps its value from before.
  if (topic.modeMenu) mode = RunShellModeMenu(*topic.modeMenu, language, modeMenu);

  CloseMenu(topicMenu);
  CloseWindow(panel);
  if (topic.modeMenu) {
    CloseMenu(modeMenu);
    lesson.Mode = mode;
  }
  // Zero means that the topic sets no study kind; the one already in the lesson then stays.
  if (topic.studyKind != 0) lesson.StudyKind = topic.studyKind;

  CloseWindow(screen.keyLine);
  ImplodeClose(screen.introFrame);
}

}  // namespace cltutor
