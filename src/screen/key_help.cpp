/*
 * Fills the one-row key-help window in Russian or English for the different kinds of input screen.
 * A writer clears the current window, then places ready-made CP866 texts through Put. Where a text
 * speaks of moving the cursor, the arrows are written separately with PutChar.
 */
#include "screen/key_help.h"

#include <string_view>

#include "screen/cp866.h"
#include "screen/screen_services.h"

namespace cltutor {

namespace {

// Control-range bytes that the PC character set shows as arrows, so they are kept apart from the
// converted texts.
constexpr char kArrowUp = '\x18';
constexpr char kArrowDown = '\x19';

constexpr auto kIntroRussian = Cp866("Esc  Выход                           <──┘  Пpодолжение");
constexpr auto kMenuEnglish = Cp866("move cursor                     <──┘ make choise");
constexpr auto kMenuRussian = Cp866("перемещение курсора           <──┘ выбор альтернативы");
constexpr auto kEditEnglish = Cp866("Esc Exit         F1 change mode         <──┘ enter");
constexpr auto kEditRussian = Cp866("Esc Выход       F1 изменение pежима         <──┘ ввод");
constexpr auto kAnswerEnglish = Cp866("Esc Exit         F1 change mode         <──┘ answer");
constexpr auto kAnswerRussian = Cp866("Esc Выход       F1 изменение pежима         <──┘ ответ");
constexpr auto kListEnglish = Cp866("F1 change mode         cursor moving     <──┘ make choise");
constexpr auto kListRussian = Cp866("F1 изм.pежима         пеpедв. куpсоpа     <──┘ выб. альтеpн.");
constexpr auto kPatternEnglish = Cp866("Correct the pattern, please");
constexpr auto kPatternRussian = Cp866("Для опpеделения свойства комбинатоpа поправьте образец");

// CP866 takes one byte per character, so the byte count is also the number of cells to write.
void Put(int column, std::string_view text) {
  PutText(column, 1, text, static_cast<int>(text.size()));
}

void PutChar(int column, char ch) { Put(column, std::string_view(&ch, 1)); }

// Any value other than Russian selects the English text.
bool IsRussian(Language language) { return language == Language::Russian; }

}  // namespace

void WriteIntroKeyHelp() {
  ClearWindow();
  Put(4, kIntroRussian);
}

void WriteMenuKeyHelp(Language language) {
  ClearWindow();
  PutChar(3, kArrowDown);
  PutChar(4, kArrowUp);
  Put(6, IsRussian(language) ? kMenuRussian.view() : kMenuEnglish.view());
}

void WriteEditKeyHelp(Language language) {
  ClearWindow();
  if (IsRussian(language))
    Put(4, kEditRussian);
  else
    Put(5, kEditEnglish);
}

void WriteAnswerKeyHelp(Language language) {
  ClearWindow();
  if (IsRussian(language))
    Put(4, kAnswerRussian);
  else
    Put(5, kAnswerEnglish);
}

// The arrows go into the gap the text leaves for them.
void WriteListKeyHelp(Language language) {
  ClearWindow();
  if (IsRussian(language)) {
    Put(2, kListRussian);
    // The arrows come after the text, whose blanks would otherwise overwrite them. "F1 изм.pежима"
    // fills columns 2 to 14 and the next word starts at 24, so 20 and 22 lie in the gap.
    PutChar(20, kArrowDown);
    PutChar(22, kArrowUp);
  } else {
    Put(3, kListEnglish);
    // Here the gap runs from column 17 to 25; a change to the text's start or spacing must keep
    // both arrows inside it.
    PutChar(22, kArrowDown);
    PutChar(24, kArrowUp);
  }
}

void WritePatternKeyHelp(Language language) {
  ClearWindow();
  if (IsRussian(language))
    Put(2, kPatternRussian);
  else
    Put(10, kPatternEnglish);
}

}  // namespace cltutor
