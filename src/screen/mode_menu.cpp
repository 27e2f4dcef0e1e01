/*
 * Runs the three-choice mode menu on the key line and turns the choice into a mode number. The
 * kind picks the item texts, the language picks one of the two strings and the matching field
 * width, and the menu functions do the drawing and key handling. The key line window must already
 * be open; it is cleared first and is selected again at the end.
 */
#include "screen/mode_menu.h"

#include <string_view>

#include "screen/cp866.h"
#include "screen/menus.h"

namespace cltutor {

namespace {

struct ModeItems {
  std::string_view English;  // three fields of 16
  std::string_view Russian;  // three fields of 19
};

// The Russian texts keep their Latin p and c look-alikes as the screens have them.
constexpr auto kParenthesisEnglish = Cp866("Automatic       Correct_answer  Do_it_Yourself  ");
constexpr auto kParenthesisRussian = Cp866("Автоматически      Испpавление_ответа Самоcтоятельно    ");
constexpr auto kTermsStudyEnglish = Cp866("Automatic       Reduction_step  Do_it_Yourself  ");
constexpr auto kTermsStudyRussian = Cp866("Автоматически      Пошаговая_pедукция Самоcтоятельно     ");
constexpr auto kCombinatorEnglish = Cp866("Automatic       Reduction_step  Do_it_YourSel   ");
constexpr auto kCombinatorRussian = Cp866("Автоматически      Пошаговая_pедукция Самостоятельно     ");

// The combinator texts are returned after the switch, so a kind outside the enumerators gets them
// too.
ModeItems ItemsOf(ModeMenuKind kind) {
  switch (kind) {
    case ModeMenuKind::Parenthesis:
      return {kParenthesisEnglish.view(), kParenthesisRussian.view()};
    case ModeMenuKind::TermsStudy:
      return {kTermsStudyEnglish.view(), kTermsStudyRussian.view()};
    case ModeMenuKind::CombinatorStudy:
      break;
  }
  return {kCombinatorEnglish.view(), kCombinatorRussian.view()};
}

// The mode line lies on the inside row of the KeyLine.
constexpr std::uint16_t kModeLineRow = 23;

}  // namespace

void RunModeMenu(ModeMenuKind kind, Window keyLine, Language language, std::uint16_t& mode,
                 std::uint16_t& previousMode) {
  SelectWindow(keyLine);
  ClearWindow();
  const ModeItems items = ItemsOf(kind);
  const bool russian = language == Language::Russian;
  // The field width must match the string chosen: 19 for the Russian items, 16 for the English
  // ones.
  Menu menu = russian ? OpenMenu(12, kModeLineRow, false, 3, 19, kModeLineStyle, items.Russian)
                      : OpenMenu(16, kModeLineRow, false, 3, 16, kModeLineStyle, items.English);
  // Modes count from 1 and menu selections from 0, so mode 2 starts on selection 1 and selection 1
  // comes back as mode 2. A mode out of range starts on the first item.
  std::uint16_t selection = mode >= Automatic && mode <= DoItYourself
                                ? static_cast<std::uint16_t>(mode - 1)
                                : std::uint16_t{0};
  // Saved before the menu result overwrites mode, and passed on as it came even when out of range.
  previousMode = mode;
  RunMenu(selection, menu, kEscEnter);
  mode = static_cast<std::uint16_t>(selection + 1);
  CloseMenu(menu);
  SelectWindow(keyLine);
}

}  // namespace cltutor
