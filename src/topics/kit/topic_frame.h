// What every topic screen shares: the grades and their limits, the closing
// GradeWindow, the score text and its display, and the hooks a screen hands
// the line editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "basics/language.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/screen_services.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/fields.h"
#include "topics/kit/mode_menu.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

// --- Grades -------------------------------------------------------------------

enum class Grade : std::uint8_t { Top, Middle, Bottom };

// A score reaches a grade only when it is strictly greater than its limit.
struct GradeThresholds {
  std::int16_t Top = 0;
  std::int16_t Middle = 0;
};

Grade GradeFor(std::int16_t score, GradeThresholds limits);
// The verdict in the lesson language (CP866).
std::string_view GradeText(Grade grade, Language language);

// The closing window of every topic: 1,1 - 75,23, white on blue, double frame.
inline constexpr WindowSpec kGradeWindowSpec = Box({1, 1, 75, 23}, {.frameChars = kDoubleFrame});

// Ends a topic whose windows are already closed: opens the GradeWindow with
// ExplodeOpen; with a result, writes the score text at column 12, row 12 and
// the grade at column 12, row 13 and waits for one key; without, closes the
// window again at once. Closes it with ImplodeClose.
void ShowGradeWindow(Language language, std::int16_t score, GradeThresholds limits,
                     bool withResult);

// --- Score ----------------------------------------------------------------------

// The decimal text of a score: "-" for a negative value only, no leading
// zeros, no blanks. Every 16-bit value fits ("-32768" is the longest).
std::string ScoreText(std::int16_t score);

// Adds points to a topic score.
void AddPoints(std::int16_t& score, int points);

// Where the score text goes on row 1 of a ScoreWindow.
inline constexpr int kExerciseScoreColumn = 4;  // parenthesis and reduction-step screens
inline constexpr int kStudyScoreColumn = 2;     // study screens

// Clears the current window and writes the score text at `column`, row 1.
void WriteScore(std::int16_t score, int column);
// The score display of the screens with a mode menu: raises the ScoreWindow,
// writes the score; while `previous` is untouched, gives the window a shadow
// of `shadowColour` and records that it has one. The caller selects its own
// window again.
void ShowScore(Window scoreWindow, std::int16_t score, int column, PreviousMode& previous,
               std::uint8_t shadowColour);

// --- Editing answers -----------------------------------------------------------

// The mode menu of a topic screen, run from its key line: it may change the
// lesson's mode and records the mode in force in `previous`. Without items
// it does nothing.
struct ScreenModeMenu {
  ModeMenu menu;
  Window keyLine;
  LessonState& lesson;
  PreviousMode& previous;

  void Run() const;
};

// What a topic screen hands the line editor: Esc calls `closeScreen` (the
// editor then leaves through the LessonPoint); F1 runs the mode menu and
// writes the EditKeyHelp on the key line again, and is ignored where there
// is no mode menu.
EditHooks TopicEditHooks(std::function<void()> closeScreen, const ScreenModeMenu& modeMenu);

}  // namespace cltutor
