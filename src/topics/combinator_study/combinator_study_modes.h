// The mode menu of the combinator-properties topic: guided, the program
// reduces step by step.
#pragma once

#include <array>

#include "basics/cp866.h"
#include "topics/kit/mode_menu.h"

namespace cltutor::combinator_study {

// The Russian texts keep a Latin p look-alike as the screen has it.
inline constexpr std::array<ModeItem, 3> kModeMenu =
    ThreeModeMenu({"Automatic       "_cp866, "Автоматически      "_cp866},
                  {"Reduction_step  "_cp866, "Пошаговая_pедукция "_cp866},
                  {"Do_it_YourSel   "_cp866, "Самостоятельно     "_cp866}, kShellReductionStepItem);

}  // namespace cltutor::combinator_study
