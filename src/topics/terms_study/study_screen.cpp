/*
 * Opens and closes the windows of a terms study topic and writes the rule of a step, all driven by
 * a StudyPlan, so the three kinds share one layout. OpenStudyScreen fills the caller's windows and
 * list, which must later go back to CloseStudyScreen. WriteInputBar and ShowRule select no window
 * themselves: they write into the current one.
 */
#include "topics/terms_study/study_screen.h"

#include <array>

#include "basics/cp866.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "topics/kit/fields.h"
#include "topics/kit/key_help.h"

namespace cltutor::terms_study {

namespace {

using colour::Black, colour::LightGrey, colour::Magenta, colour::White;

// The frame white on blue, the title and key line black on light grey, the
// score and rule windows white on magenta.
constexpr WindowLook kFrameLook = {.frameChars = kDoubleFrame};
constexpr WindowLook kStripLook = {.fore = Black, .back = LightGrey, .frameFore = Black,
                                   .framed = false, .frameChars = {}};
constexpr WindowLook kMagentaLook = {.fore = White, .back = Magenta, .frameFore = White,
                                     .frameChars = kDoubleFrame, .startsHidden = true};

// The AnswerWindow's place comes from the kind.
constexpr std::array<WindowPlan, kScreenWindowCount> kScreen = {{
    {.layout = Box({3, 1, 75, 23}, kFrameLook)},
    {.layout = Box({15, 1, 65, 1}, kStripLook)},
    {.layout = Box({10, 23, 70, 23}, kStripLook)},
    // One row high: a framed window opens at least three rows high.
    {.layout = Box({7, 3, 16, 3}, kMagentaLook), .title = {" Score ", " Баллы "_cp866}},
    {.layout = Box({43, 17, 70, 20}, kMagentaLook), .title = {" RULE ", " Правило "_cp866}},
    {.layout = {}, .title = {" ANSWER ", " ОКНО РЕШЕНИЙ "_cp866}, .shadowed = true,
     .shadowColour = kShadowColour},
}};

constexpr Bilingual kTitle = {" TERMS REDUCTION STUDY ", " РЕДУКЦИЯ КОМБИНАТОРНЫХ ВЫРАЖЕНИЙ "_cp866};
// The strip is 51 columns wide: the 23-character English title ends at column 38, the 34-character
// Russian one at 43.
constexpr ByLanguage<int> kTitleColumn = {16, 10};

// The selected item differs by its letters alone, magenta for white, as both backgrounds are light
// grey.
constexpr MenuStyle kListStyle = {
    .NormalFore = White, .NormalBack = LightGrey, .HighFore = Magenta, .HighBack = LightGrey,
    .Shadowed = false, .Framed = true, .FrameChars = kDoubleFrame,
    .FrameFore = Black, .FrameBack = LightGrey};

constexpr int kInputColumn = 2;
constexpr int kDefinitionColumn = 5;
constexpr int kDefinitionRow = 2;
constexpr std::size_t kDefinitionWidth = 30;

}  // namespace

void OpenStudyScreen(StudyWindows& windows, Menu& list, const StudyPlan& plan,
                     Language language, bool inputBar) {
  // A copy, since the constant table leaves the AnswerWindow's layout empty; a Role's value is its
  // index here.
  std::array<WindowPlan, kScreenWindowCount> plans = kScreen;
  plans[static_cast<std::size_t>(Role::Answer)].layout = plan.answerWindow;
  windows.Open(plans, language);
  SelectWindow(windows[Role::Title]);
  MoveCursor(kTitleColumn.In(language), 1);
  WriteText(kTitle.In(language));
  SelectWindow(windows[Role::Key]);
  WriteListKeyHelp(language);
  // Window and colours come first, because the bar is just blanks in the current background.
  if (inputBar) {
    SelectWindow(windows[Role::Answer]);
    SetTextColour(White);
    SetTextBackground(Magenta);
    WriteInputBar(plan, 1);
  }
  list = OpenMenu(plan.listX, plan.listY, true, static_cast<std::uint16_t>(plan.exercises.size()),
                  plan.itemWidth, kListStyle, plan.listItems);
  AddShadow(list.MenuWindow, kShadowColour);
}

// Closes in the reverse of the opening order: the list was opened last, on top of the windows.
void CloseStudyScreen(StudyWindows& windows, Menu& list) {
  CloseMenu(list);
  windows.Close();
}

void WriteInputBar(const StudyPlan& plan, int row) {
  BlankField(kInputColumn, row, plan.inputBarWidth);
}

// Does not clear old text. A letter with no rule or definition writes nothing.
void ShowRule(const StudyPlan& plan, char letter) {
  if (!plan.rules.empty()) {
    for (const RuleLine& line : plan.rules) {
      // The search goes on after a match, as a rule may have two lines: 'B' in kIbcsRules writes
      // its equation on row 1 and its condition on row 2.
      if (line.letter != letter) continue;
      MoveCursor(line.column, line.row);
      WriteText(line.text);
    }
    return;
  }
  const CombinatorEntry* entry = nullptr;
  if (!FindCombinator(letter, entry)) return;
  WriteDefinitionField(*entry, kDefinitionColumn, kDefinitionRow, kDefinitionWidth);
}

}  // namespace cltutor::terms_study
