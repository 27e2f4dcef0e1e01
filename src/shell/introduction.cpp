/*
 * Leads the user from the opening screen to the choice of topic: two pages of text, a language
 * menu, a name prompt on the first pass, then the topic and mode. RunIntroAndMenus sets the order
 * and keeps the frame and the key line in a ShellScreen that the later steps share, while each
 * step closes its own panel. Text goes to the selected window, so a step selects its window before
 * it writes. Esc on either page ends the sequence through Quit.
 */
#include "shell/introduction.h"

#include <string_view>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "screen/line_editor.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/screen_services.h"
#include "screen/window_effects.h"
#include "shell/journal.h"
#include "shell/shell_windows.h"
#include "shell/topic_choice.h"
#include "shell/shell_key_help.h"
#include "topics/kit/key_help.h"

namespace cltutor {
namespace {

using namespace shell_screen;

constexpr Bilingual kNameTitle = {" Name ? ", " Имя ? "_cp866};

void WriteAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

// Reads keys until Enter or Esc; true for Enter. The second code of an
// extended key is dropped, so that it cannot pass for another key.
bool WaitForEnterOrEsc() {
  for (;;) {
    const std::uint8_t code = WaitForKey().scan;
    if (code == scan::Enter) return true;
    if (code == scan::Esc) return false;
  }
}

// Relies on the panel still being selected, as FlyInOpen leaves it.
void ShowFirstPage() {
  SetTextColour(colour::LightGreen);
  WriteAt(2, 2, Cp866("-  демонстpация основных идей;"));
  WriteAt(2, 3, Cp866("-  подpобные пояснения"));
  WriteAt(2, 4, Cp866("-  и квалификация по pезультату обучения"));
  WriteAt(15, 6, Cp866("по"));
  SetTextColour(colour::Red);
  WriteAt(18, 6, Cp866("КОМБИНАТОРНОЙ ЛОГИКЕ -"));
  SetTextColour(colour::LightGreen);
  WriteAt(2, 8, Cp866("самой пpостой и самой изящной фоpмализации понятия"));
  WriteAt(2, 9, Cp866("алгоpитма"));
}

// Reuses the panel of the first page, so the old text has to be cleared.
void ShowSecondPage(Window panel) {
  SelectWindow(panel);
  ClearWindow();
  SetTextColour(colour::Red);
  WriteAt(2, 1, Cp866("Вы можете : "));
  SetTextColour(colour::LightGreen);
  WriteAt(2, 3, Cp866("-  выбрать одну из предложенных тем"));
  WriteAt(2, 4, Cp866("-  проверить ваши знания по выбранным темам"));
  WriteAt(2, 5, Cp866("-  получить навык работы с некоторыми комбинаторами"));
  WriteAt(2, 7, Cp866("Для каждого pаздела пpедлагается набоp задач и"));
  WriteAt(2, 8, Cp866("выбоp pежима для pаботы: обучение pешению пpимеpов"));
  WriteAt(2, 9, Cp866("и оценка знаний по теме."));
}

void Quit(ShellScreen& screen, Window& panel, bool& continueLesson) {
  // The only place here that sets the flag; on the normal path it keeps the value the caller
  // passed in.
  continueLesson = false;
  CloseWindow(screen.keyLine);
  CloseWindow(panel);
  CloseWindow(screen.introFrame);
}

// Returns the language chosen in the language menu.
Language ChooseLanguage(ShellScreen& screen) {
  FlightStarts starts;
  PushFlightStart(starts, 12, 8, 66, 16);
  Window panel = FlyInOpen(starts, kLanguagePanel);
  SetTextColour(colour::Blue);
  WriteAt(4, 0, Cp866(" Язык "));
  WriteAt(2, 4, Cp866(" Language "));  // row 4 is clamped to the bottom frame line

  Menu menu = OpenMenu(36, 12, true, 2, 9, kPlainMenuStyle, Cp866(" Русский  English "));
  std::uint16_t selection = 0;
  RunMenu(selection, menu, kEscEnter);
  // Only selection 1, the second menu item, gives English; any other value the menu leaves means
  // Russian.
  Language language = Language::Russian;
  if (selection == 1) {
    language = Language::English;
    // The caller has already written the key line in Russian, so only English needs it rewritten.
    SelectWindow(screen.keyLine);
    WriteMenuKeyHelp(Language::English);
  }
  CloseMenu(menu);
  CloseWindow(panel);
  return language;
}

void AskName(ShellScreen& screen, LessonState& lesson) {
  SelectWindow(screen.introFrame);
  ShowJournal();

  FlightStarts starts;
  // The first pushed start is the one whose window stays as the panel.
  PushFlightStart(starts, 6, 4, 6, 4);
  PushFlightStart(starts, 6, 20, 6, 20);
  Window panel = FlyInOpen(starts, kNamePanel);
  SetWindowTitle(panel, kNameTitle.In(lesson.Language), 2);
  // Clears the name before editing, so that one from earlier does not show up in the prompt.
  lesson.StudentName.fill('\0');
  // The jump thrown for Esc is caught here, so it ends only the prompt and the introduction goes
  // on with an empty name. Both ways out must hide the cursor again.
  try {
    ShowCursor();
    MoveCursor(2, 1);
    EditLine(lesson.StudentName, 8);
    HideCursor();
  } catch (const LessonPointJump&) {
    // Esc in the prompt: the editor has put the empty name back.
    HideCursor();
  }
  CloseWindow(panel);
  SelectWindow(screen.introFrame);
  // Wipes the journal shown behind the prompt, leaving the frame blank for the topic choice.
  ClearWindow();
}

}  // namespace

void RunIntroAndMenus(LessonState& lesson, bool& continueLesson, std::uint16_t passNumber) {
  ShellScreen screen;
  HideCursor();
  screen.introFrame = ExplodeOpen(kIntroFrame);
  HideCursor();
  SetWindowTitle(screen.introFrame, " ", 1);

  screen.keyLine = OpenWindow(kKeyLine);
  ClearWindow();
  WriteIntroKeyHelp();

  FlightStarts starts;
  // Four single-cell starts near the screen corners converge on the panel; the window from 6, 4
  // survives as the first pushed.
  PushFlightStart(starts, 6, 4, 6, 4);
  PushFlightStart(starts, 72, 4, 72, 4);
  PushFlightStart(starts, 6, 20, 6, 20);
  PushFlightStart(starts, 72, 20, 72, 20);
  Window panel = FlyInOpen(starts, kIntroPanel);
  SetWindowTitle(panel, Cp866(" ОБУЧАЮЩАЯ СИСТЕМА "), 2);
  ShowFirstPage();
  if (!WaitForEnterOrEsc()) return Quit(screen, panel, continueLesson);

  ShowSecondPage(panel);
  if (!WaitForEnterOrEsc()) return Quit(screen, panel, continueLesson);
  CloseWindow(panel);

  SelectWindow(screen.keyLine);
  // No language has been chosen yet, so the help starts in Russian.
  WriteMenuKeyHelp(Language::Russian);
  lesson.Language = ChooseLanguage(screen);

  // Later passes skip the prompt and leave the stored name alone.
  if (passNumber == 1) AskName(screen, lesson);

  // Needs the language stored above; the frame and the key line are still open and are handed over
  // in screen.
  ChooseTopicAndMode(lesson, screen);
}

}  // namespace cltutor
