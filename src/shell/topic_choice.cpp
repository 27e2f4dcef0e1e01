#include "shell/topic_choice.h"

#include <array>
#include <string>

#include "basics/cp866.h"
#include "screen/menus.h"
#include "screen/screen_services.h"
#include "screen/window_effects.h"

namespace cltutor {
namespace {

using namespace shell_screen;

struct TopicTexts {
  std::string_view english;
  std::string_view russian;
};

// Explanations are stored with the inner blanks that make the cut after the
// 61st character fall between words.
constexpr auto kExplain0En = Cp866(
    "Insert full or  sufficient  amount of parenthesis in  the    "
    "following abbreviated l-terms");
constexpr auto kExplain0Ru = Cp866(
    "В  предложенных  комбинаторных  выражениях восстановите      "
    "правильные скобки");
constexpr auto kExplain1En = Cp866(
    "For each  expression replace  the most left occurrence of    "
    "combinator by its weak construction");
constexpr auto kExplain1Ru = Cp866("Выполните шаг редукции, используя указанный комбинатор");
constexpr auto kExplain2En = Cp866("Try to make reduction of combinator expression");
constexpr auto kExplain2Ru = Cp866(
    "Последовательное выполнение редукции выражения пока не будет "
    "достигнута слабая нормальная форма");
constexpr auto kExplain3En = Cp866("Try to present a term by combinators IKS");
constexpr auto kExplain3Ru = Cp866("Представление терма только с использованием комбинаторов IKS");
constexpr auto kExplain4En = Cp866("Try to present a term by combinators IBCS");
constexpr auto kExplain4Ru = Cp866("Представление терма только с использованием комбинаторов IBCS");
constexpr auto kExplain5En = Cp866("Add new combinators. Properties study. Complete reduction");
constexpr auto kExplain5Ru = Cp866(
    "Добавление новых комбинаторов. Изучение их свойств. Редукция "
    "выражения в расширенной системе");

constexpr std::array<TopicTexts, kTopicCount> kExplanations = {{
    {kExplain0En, kExplain0Ru}, {kExplain1En, kExplain1Ru}, {kExplain2En, kExplain2Ru},
    {kExplain3En, kExplain3Ru}, {kExplain4En, kExplain4Ru}, {kExplain5En, kExplain5Ru},
}};

constexpr auto kTopic0Ru = Cp866(" Скобки в комбинаторах");
constexpr auto kTopic1Ru = Cp866(" Шаг редукции");
constexpr auto kTopic2Ru = Cp866(" Полная редукция выражения");
constexpr auto kTopic3Ru = Cp866(" Разложение терма в базисе IKS");
constexpr auto kTopic4Ru = Cp866(" Разложение терма в базисе IBCS");
constexpr auto kTopic5Ru = Cp866(" Расширение заданной системы комбинаторов");

constexpr std::array<TopicTexts, kTopicCount> kTopicItems = {{
    {" Parenthesis in combinators", kTopic0Ru},
    {" Reduction step", kTopic1Ru},
    {" Complete reduction", kTopic2Ru},
    {" Term representation in IKS basis", kTopic3Ru},
    {" Term representation in IBCS basis", kTopic4Ru},
    {" Standart system expanding", kTopic5Ru},
}};

constexpr auto kMode1Ru = Cp866(" Автоматически");
constexpr auto kMode2ParenthesisRu = Cp866(" Исправление ответа");
constexpr auto kMode2StudyRu = Cp866(" Пошаговый вывод");
constexpr auto kMode3Ru = Cp866(" Самостоятельно");

// The items of one menu: each text blank-padded to the field width.
template <std::size_t N>
std::string MenuItems(const std::array<std::string_view, N>& texts, std::size_t width) {
  std::string items;
  for (std::string_view text : texts) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    items += field;
  }
  return items;
}

Window OpenExplainPanel(Language language) {
  Window panel = OpenWindow(kExplainPanel);
  SetTextColour(kBlue);
  if (language == Language::English) {
    MoveCursor(27, 0);
    WriteText(" Explain ");
  } else {
    MoveCursor(26, 0);
    WriteText(Cp866(" Пояснения "));
  }
  SetTextColour(kLightCyan);
  return panel;
}

// The topic menu: RunMenu that shows the explanation of the highlighted topic.
void RunTopicMenu(std::uint16_t& selection, const Menu& menu, Window panel, Language language) {
  MenuHooks hooks;
  hooks.afterMove = [&](std::uint16_t index) {
    SelectWindow(panel);
    ShowExplanation(index, language);
    SelectWindow(menu.MenuWindow);
  };
  RunMenu(selection, menu, kEscEnter, hooks);
}

std::uint16_t RunShellModeMenu(std::uint16_t topic, Language language, Menu& menu) {
  const bool english = language == Language::English;
  std::array<std::string_view, 3> texts;
  if (english)
    texts = {" Automatic solve", topic == 0 ? " Correct answer" : " Reduction step",
             " Do it Yourself"};
  else
    texts = {kMode1Ru, topic == 0 ? kMode2ParenthesisRu.view() : kMode2StudyRu.view(), kMode3Ru};
  menu = OpenMenu(50, 5, true, 3, 20, kFramedMenuStyle, MenuItems(texts, 20));
  SetWindowTitle(menu.MenuWindow, english ? std::string_view(" Mode ") : Cp866(" Режим ").view(),
                 2);
  std::uint16_t selection = 0;  // automatic first, whatever the mode was
  RunMenu(selection, menu, kEscEnter);
  return selection;
}

}  // namespace

std::string_view ExplanationText(std::uint16_t index, Language language) {
  const TopicTexts& texts = kExplanations.at(index);
  return language == Language::English ? texts.english : texts.russian;
}

void ShowExplanation(std::uint16_t index, Language language) {
  constexpr std::size_t kLineLength = 61;
  ClearWindow();
  std::string_view text = ExplanationText(index, language);
  MoveCursor(2, 1);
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
  const bool english = language == Language::English;

  std::array<std::string_view, kTopicCount> topicTexts;
  for (std::size_t i = 0; i < kTopicCount; ++i)
    topicTexts[i] = english ? kTopicItems[i].english : kTopicItems[i].russian;
  const std::uint16_t width = english ? 35 : 42;
  Menu topicMenu = OpenMenu(english ? 20 : 17, 8, true, kTopicCount, width, kFramedMenuStyle,
                            MenuItems(topicTexts, width));
  SetWindowTitle(topicMenu.MenuWindow,
                 english ? std::string_view(" Point paragraf ") : Cp866(" Выбеpите тему ").view(),
                 2);
  Window panel = OpenExplainPanel(language);

  lesson.Topic = 0;
  RunTopicMenu(lesson.Topic, topicMenu, panel, language);

  Menu modeMenu;
  std::uint16_t modeSelection = 0;
  if (lesson.Topic != 1) modeSelection = RunShellModeMenu(lesson.Topic, language, modeMenu);

  CloseMenu(topicMenu);
  CloseWindow(panel);
  if (lesson.Topic != 1) {
    CloseMenu(modeMenu);
    lesson.Mode = static_cast<std::uint16_t>(modeSelection + 1);
  }
  if (lesson.Topic >= 2) lesson.StudyKind = static_cast<std::uint16_t>(lesson.Topic - 1);

  CloseWindow(screen.keyLine);
  ImplodeClose(screen.introFrame);
}

}  // namespace cltutor
