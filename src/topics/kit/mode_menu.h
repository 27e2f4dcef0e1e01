// A topic's mode menu: the items that F1 opens side by side on the row of a
// topic screen's KeyLine and that the shell's mode menu offers before the
// topic starts. A topic names its menu in its row; a topic without one has
// no mode menu at all and keeps the mode it finds.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "basics/cp866.h"
#include "basics/language.h"
#include "screen/screen_services.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// One item of a mode menu.
struct ModeItem {
  ExerciseMode mode;  // what choosing the item sets
  Bilingual keyLine;  // its field of the KeyLine's mode line, blanks as the screen has them
  Bilingual shell;    // its item of the shell's mode menu
};

// The items of a topic's mode menu in order; empty: the topic has none.
using ModeMenu = std::span<const ModeItem>;

// The shell's items for the automatic mode and for working alone, the same
// in every topic's menu, and for the guided mode of the topics that reduce
// step by step.
inline constexpr Bilingual kShellAutomaticItem = {" Automatic solve", " Автоматически"_cp866};
inline constexpr Bilingual kShellYourselfItem = {" Do it Yourself", " Самостоятельно"_cp866};
inline constexpr Bilingual kShellReductionStepItem = {" Reduction step", " Пошаговый вывод"_cp866};

// The menu of the three modes in order, by the texts of their KeyLine
// fields and the shell's item for the guided mode.
constexpr std::array<ModeItem, 3> ThreeModeMenu(Bilingual automatic, Bilingual guided,
                                                Bilingual yourself, Bilingual shellGuided) {
  return {{{.mode = ExerciseMode::Automatic, .keyLine = automatic, .shell = kShellAutomaticItem},
           {.mode = ExerciseMode::Guided, .keyLine = guided, .shell = shellGuided},
           {.mode = ExerciseMode::DoItYourself, .keyLine = yourself, .shell = kShellYourselfItem}}};
}

// What a screen with a mode menu decides some of its displays by (its
// PreviousMode): the menu sets the first field and clears the second.
struct PreviousMode {
  // The mode in force when the mode menu last opened; Automatic at entry.
  ExerciseMode beforeMenu = ExerciseMode::Automatic;
  // The ScoreWindow has got its shadow since the menu last ran.
  bool scoreShadowGiven = false;

  // Automatic before the menu and no score shadow given since.
  constexpr bool Untouched() const {
    return beforeMenu == ExerciseMode::Automatic && !scoreShadowGiven;
  }
};

// Clears `keyLine`, lets the student pick an item of `menu` there (starting
// at the item of `mode`, which the menu must hold), records the mode in force
// in `previous` and sets `mode` to the item chosen (Esc keeps the highlighted
// one too). Leaves the KeyLine empty and current; the caller writes its key
// help again.
void RunModeMenu(ModeMenu menu, Window keyLine, Language language, ExerciseMode& mode,
                 PreviousMode& previous);

// The place of `mode` in `menu`; a mode the menu lacks is a programming
// error (std::logic_error).
std::uint16_t ModeItemIndex(ModeMenu menu, ExerciseMode mode);

}  // namespace cltutor
