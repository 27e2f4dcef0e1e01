// The " TERMS REDUCTION STUDY " screen: its windows, the exercise list with
// its shadow, and how the screen is opened and closed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basics/language.h"
#include "screen/menus.h"
#include "screen/screen_services.h"
#include "topics/terms_study/study_kinds.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/window_plan.h"

namespace cltutor::terms_study {

// The windows of the screen, in the order they are opened.
enum class Role : std::size_t { Frame, Title, Key, Score, Rule, Answer };
inline constexpr std::size_t kScreenWindowCount = 6;

inline constexpr std::uint8_t kShadowColour = colour::Black;

// The FrameWindow's row under the RuleWindow and its shadow is free: the
// explanation of a wrong step goes there, whole, where the RuleWindow has
// no row of its width to spare.
inline constexpr MistakePlace kMistakePlace = {.column = 38, .row = 21, .width = 34, .rows = 1};

using StudyWindows = ScreenWindows<kScreenWindowCount>;

// Opens the windows with the AnswerWindow of the kind, writes the title and
// the ListKeyHelp; with `inputBar` (DoItYourself) paints the InputBar on the
// AnswerWindow's first row. Then opens the exercise list with its shadow.
void OpenStudyScreen(StudyWindows& windows, Menu& list, const StudyPlan& plan,
                     Language language, bool inputBar);
// Closes the list and every window, each with its shadow.
void CloseStudyScreen(StudyWindows& windows, Menu& list);

// The run of blanks from column 2 of `row` in the colours in force, where an
// answer is typed; the cursor is put back at its start.
void WriteInputBar(const StudyPlan& plan, int row);

// Shows the rule of `letter` in the current window (the RuleWindow): the
// kind's rule lines, or for complete reduction the combinator's definition
// at column 5, row 2. A letter without a rule writes nothing.
void ShowRule(const StudyPlan& plan, char letter);

}  // namespace cltutor::terms_study
