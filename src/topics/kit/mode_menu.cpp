#include "topics/kit/mode_menu.h"

#include <string_view>

#include "basics/cp866.h"
#include "screen/menus.h"

namespace cltutor {

namespace {

// The Russian texts keep their Latin p and c look-alikes as the screens have them.
constexpr Bilingual kParenthesisItems = {
    "Automatic       Correct_answer  Do_it_Yourself  "_cp866,
    "Автоматически      Испpавление_ответа Самоcтоятельно    "_cp866};
constexpr Bilingual kTermsStudyItems = {
    "Automatic       Reduction_step  Do_it_Yourself  "_cp866,
    "Автоматически      Пошаговая_pедукция Самоcтоятельно     "_cp866};
constexpr Bilingual kCombinatorItems = {
    "Automatic       Reduction_step  Do_it_YourSel   "_cp866,
    "Автоматически      Пошаговая_pедукция Самостоятельно     "_cp866};

constexpr Bilingual ItemsOf(ModeMenuKind kind) {
  switch (kind) {
    case ModeMenuKind::Parenthesis: return kParenthesisItems;
    case ModeMenuKind::TermsStudy: return kTermsStudyItems;
    case ModeMenuKind::CombinatorStudy: break;
  }
  return kCombinatorItems;
}

// Where the three fields start and how wide each is.
constexpr ByLanguage<std::uint16_t> kModeLineColumn = {16, 12};
constexpr ByLanguage<std::uint16_t> kModeFieldWidth = {16, 19};

// The mode line lies on the inside row of the KeyLine.
constexpr std::uint16_t kModeLineRow = 23;

}  // namespace

void RunModeMenu(ModeMenuKind kind, Window keyLine, Language language, ExerciseMode& mode,
                 std::uint16_t& previousMode) {
  SelectWindow(keyLine);
  ClearWindow();
  Menu menu = OpenMenu(kModeLineColumn.In(language), kModeLineRow, false, 3,
                       kModeFieldWidth.In(language), kModeLineStyle, ItemsOf(kind).In(language));
  const std::uint16_t word = ModeWord(mode);
  std::uint16_t selection =
      word >= ModeWord(ExerciseMode::Automatic) && word <= ModeWord(ExerciseMode::DoItYourself)
          ? static_cast<std::uint16_t>(word - 1)
          : std::uint16_t{0};
  previousMode = word;
  RunMenu(selection, menu, kEscEnter);
  mode = static_cast<ExerciseMode>(selection + 1);
  CloseMenu(menu);
  SelectWindow(keyLine);
}

}  // namespace cltutor
