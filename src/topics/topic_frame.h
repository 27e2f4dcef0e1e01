// What every topic screen shares: the grades and their limits, the closing
// GradeWindow, the score text and its display, fixed-size answer texts and
// their blank-free copies, key waits, reading an answer as a term, and
// leaving a topic through the LessonPoint.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/screen_services.h"
#include "shell/lesson_state.h"
#include "terms/term_model.h"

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
inline constexpr WindowSpec kGradeWindowSpec = {
    .Left = 1, .Top = 1, .Right = 75, .Bottom = 23,
    .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 15, .FrameBack = 1};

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

// Where the score text goes on row 1 of a ScoreWindow.
inline constexpr int kExerciseScoreColumn = 4;  // parenthesis and reduction-step screens
inline constexpr int kStudyScoreColumn = 2;     // study screens

// The PreviousMode a screen sets once its ScoreWindow has got its shadow.
inline constexpr std::uint16_t kScoreShadowGiven = 4;

// Clears the current window and writes the score text at `column`, row 1.
void WriteScore(std::int16_t score, int column);
// The score display of the screens with a mode menu: raises the ScoreWindow,
// writes the score; when previousMode is still 1 (Automatic), gives the window
// a shadow of `shadowColour` and sets previousMode to kScoreShadowGiven. The
// caller selects its own window again.
void ShowScore(Window scoreWindow, std::int16_t score, int column, std::uint16_t& previousMode,
               std::uint8_t shadowColour);

// --- Fixed-size texts ----------------------------------------------------------

// A text in a fixed array: NUL-terminated, or without terminator when full.
template <std::size_t N>
using FixedText = std::array<char, N>;

// The text up to its first NUL, or the whole array.
std::string_view TextOf(std::span<const char> text);
// Copies `value` into the array, cut to its size, the rest NUL.
void SetText(std::span<char> text, std::string_view value);

template <std::size_t N>
constexpr FixedText<N> MakeFixedText(std::string_view value) {
  FixedText<N> text{};
  for (std::size_t i = 0; i < value.size() && i < N; ++i) text[i] = value[i];
  return text;
}

// Every character of the text except blanks, in order, NUL-padded to the same size.
template <std::size_t N>
FixedText<N> StripBlanks(const FixedText<N>& text) {
  FixedText<N> copy{};
  std::size_t k = 0;
  for (char c : TextOf(text))
    if (c != ' ') copy[k++] = c;
  return copy;
}

// --- Reading answers ------------------------------------------------------------

// One text read as a term under the AnswerRecoveryPoint.
struct TermReading {
  bool readable = false;      // false when the reader met a syntax error
  TermNode* term = nullptr;   // none for a text without items
  std::uint16_t pos = 0;      // where the reader stopped: near the fault on an error
};

// Reads the whole text (closer "@", pos from 0). On a syntax error the reader
// has shown its message in the engine's error window, which stays selected.
TermReading ReadTerm(std::span<const char> text);

// --- Leaving --------------------------------------------------------------------

// Closes every window with its shadow, the last one of the span first (the
// reverse of the opening order when the span lists them as opened); the
// handles are emptied.
void CloseWithShadows(std::span<Window> windows);

// Leaves the topic through the LessonPoint: closes the windows with their
// shadows and throws LessonPointJump.
[[noreturn]] void LeaveTopic(std::span<Window> windows);

}  // namespace cltutor
