// The mode menu of the parenthesis topic: guided, the program corrects the
// answer.
#pragma once

#include <array>

#include "basics/cp866.h"
#include "topics/kit/mode_menu.h"

namespace cltutor::parenthesis {

// The shell's item for the guided mode.
inline constexpr Bilingual kCorrectAnswerItem = {" Correct answer", " Исправление ответа"_cp866};

// The Russian texts keep their Latin p and c look-alikes as the screens have them.
inline constexpr std::array<ModeItem, 3> kModeMenu =
    ThreeModeMenu({"Automatic       "_cp866, "Автоматически      "_cp866},
                  {"Correct_answer  "_cp866, "Испpавление_ответа "_cp866},
                  {"Do_it_Yourself  "_cp866, "Самоcтоятельно    "_cp866}, kCorrectAnswerItem);

}  // namespace cltutor::parenthesis
