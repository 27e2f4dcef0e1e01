// The mode menu that F1 opens on a topic screen: three modes side by side on
// the row of the screen's KeyLine.
#pragma once

#include <cstdint>

#include "screen/screen_services.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// The three copies differ only in their item texts.
enum class ModeMenuKind { Parenthesis, TermsStudy, CombinatorStudy };

// Clears `keyLine`, lets the student pick a mode there (starting at `mode`),
// sets `previousMode` to the mode word on entry and `mode` to the one chosen
// (Esc keeps the highlighted one too). Leaves the KeyLine empty and current;
// the caller writes its key help again.
void RunModeMenu(ModeMenuKind kind, Window keyLine, Language language, ExerciseMode& mode,
                 std::uint16_t& previousMode);

}  // namespace cltutor
