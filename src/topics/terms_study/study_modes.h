// The mode menu of the terms study topics: guided, the program reduces step
// by step.
#pragma once

#include <array>

#include "basics/cp866.h"
#include "topics/kit/mode_menu.h"

namespace cltutor::terms_study {

// The Russian texts keep their Latin p and c look-alikes as the screens have them.
inline constexpr std::array<ModeItem, 3> kModeMenu =
    ThreeModeMenu({"Automatic       "_cp866, "Автоматически      "_cp866},
                  {"Reduction_step  "_cp866, "Пошаговая_pедукция "_cp866},
                  {"Do_it_Yourself  "_cp866, "Самоcтоятельно     "_cp866}, kShellReductionStepItem);

}  // namespace cltutor::terms_study
