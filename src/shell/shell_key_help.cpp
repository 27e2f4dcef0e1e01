#include "shell/shell_key_help.h"

#include "basics/cp866.h"
#include "screen/screen_services.h"
#include "topics/kit/key_help.h"

namespace cltutor {

namespace {

// Russian only: shown before the language is chosen.
constexpr auto kIntroHelp = "Esc  Выход                           <──┘  Пpодолжение"_cp866;
constexpr int kIntroColumn = 4;
constexpr KeyLineText kMenuHelp = {
    {6, 6}, {"move cursor                     <──┘ make choise"_cp866,
             "перемещение курсора           <──┘ выбор альтернативы"_cp866}};

// The arrows of the menu help, in the gap its text leaves.
constexpr int kMenuArrowDown = 3;

}  // namespace

void WriteIntroKeyHelp() {
  ClearWindow();
  PutText(kIntroColumn, 1, kIntroHelp, static_cast<int>(kIntroHelp.size()));
}

void WriteMenuKeyHelp(Language language) {
  WriteKeyHelpText(kMenuHelp, language);
  PutKeyArrows(kMenuArrowDown, kMenuArrowDown + 1);
}

}  // namespace cltutor
