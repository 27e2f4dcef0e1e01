#include "topics/terms_study/study_screen.h"

#include <array>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/key_help.h"

namespace cltutor::terms_study {

namespace {

constexpr WindowSpec Layout(std::uint16_t left, std::uint16_t top, std::uint16_t right,
                          std::uint16_t bottom, std::uint8_t fore, std::uint8_t back,
                          bool hidden, bool framed, std::uint8_t frameFore) {
  return {.Left = left, .Top = top, .Right = right, .Bottom = bottom,
          .TextFore = fore, .TextBack = back,
          .CursorShown = false, .Wraps = false, .StartsHidden = hidden, .Framed = framed,
          .FrameChars = framed ? kDoubleFrame : std::array<char, 9>{},
          .FrameFore = frameFore, .FrameBack = back};
}

using colour::Black, colour::LightGrey, colour::Magenta, colour::White, colour::Blue;

// The AnswerWindow's place comes from the kind.
constexpr std::array<WindowPlan, kScreenWindowCount> kScreen = {{
    {.layout = Layout(3, 1, 75, 23, White, Blue, false, true, White)},
    {.layout = Layout(15, 1, 65, 1, Black, LightGrey, false, false, Black)},
    {.layout = Layout(10, 23, 70, 23, Black, LightGrey, false, false, Black)},
    // One row high: a framed window opens at least three rows high.
    {.layout = Layout(7, 3, 16, 3, White, Magenta, true, true, White),
     .title = {" Score ", " Баллы "_cp866}},
    {.layout = Layout(43, 17, 70, 20, White, Magenta, true, true, White),
     .title = {" RULE ", " Правило "_cp866}},
    {.layout = {}, .title = {" ANSWER ", " ОКНО РЕШЕНИЙ "_cp866}, .shadowed = true,
     .shadowColour = kShadowColour},
}};

constexpr Bilingual kTitle = {" TERMS REDUCTION STUDY ", " РЕДУКЦИЯ КОМБИНАТОРНЫХ ВЫРАЖЕНИЙ "_cp866};
constexpr ByLanguage<int> kTitleColumn = {16, 10};

constexpr MenuStyle kListStyle = {
    .NormalFore = White, .NormalBack = LightGrey, .HighFore = Magenta, .HighBack = LightGrey,
    .Shadowed = false, .Framed = true, .FrameChars = kDoubleFrame,
    .FrameFore = Black, .FrameBack = LightGrey};

constexpr int kInputColumn = 2;
constexpr int kDefinitionColumn = 5;
constexpr int kDefinitionRow = 2;
constexpr std::size_t kDefinitionSize = 30;

}  // namespace

void OpenStudyScreen(StudyScreen& screen, const StudyKindPlan& plan, Language language,
                     bool inputBar) {
  std::array<WindowPlan, kScreenWindowCount> plans = kScreen;
  plans[static_cast<std::size_t>(Role::Answer)].layout = plan.answerWindow;
  screen.windows.Open(plans, language);
  SelectWindow(screen[Role::Title]);
  MoveCursor(kTitleColumn.In(language), 1);
  WriteText(kTitle.In(language));
  SelectWindow(screen[Role::Key]);
  WriteListKeyHelp(language);
  if (inputBar) {
    SelectWindow(screen[Role::Answer]);
    SetTextColour(White);
    SetTextBackground(Magenta);
    WriteInputBar(plan, 1);
  }
  screen.list = OpenMenu(plan.listX, plan.listY, true, static_cast<std::uint16_t>(plan.exercises.size()),
                         plan.itemWidth, kListStyle, plan.listItems);
  AddShadow(screen.list.MenuWindow, kShadowColour);
}

void CloseStudyScreen(StudyScreen& screen) {
  CloseMenu(screen.list);
  screen.windows.Close();
}

void WriteInputBar(const StudyKindPlan& plan, int row) {
  MoveCursor(kInputColumn, row);
  WriteRepeated(' ', plan.inputBarWidth);
  MoveCursor(kInputColumn, row);
}

void ShowRule(const StudyKindPlan& plan, char letter) {
  if (!plan.rules.empty()) {
    for (const RuleLine& line : plan.rules) {
      if (line.letter != letter) continue;
      MoveCursor(line.column, line.row);
      WriteText(line.text);
    }
    return;
  }
  const CombinatorEntry* entry = nullptr;
  if (!FindCombinator(letter, entry)) return;
  FixedText<kDefinitionSize> definition;
  FillText(definition, ' ');
  std::uint16_t pos = 0;
  WriteDefinition(*entry, pos, definition);
  MoveCursor(kDefinitionColumn, kDefinitionRow);
  WriteText(std::string_view(definition.data(), definition.size()));
}

}  // namespace cltutor::terms_study
