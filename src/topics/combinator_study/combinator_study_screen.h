// The constant data of the combinator-properties screen: its nine windows,
// the help texts and the limits of its inputs and answers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "basics/cp866.h"
#include "basics/language.h"
#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/kit/answer_loop.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_line_question.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/window_plan.h"

namespace cltutor::combinator_study {

// --- Windows, in the order they open -------------------------------------------------

enum class Role : std::size_t {
  Back, Frame, Key, Score, NewCombs, EnterComb, Expression, Message, Answer
};

inline constexpr std::uint8_t kShadowColour = colour::DarkGrey;

// The boxes of the screen: white on cyan in a double frame.
inline constexpr WindowLook kCyanBox = {.fore = colour::White, .back = colour::Cyan,
                                        .frameFore = colour::White, .frameChars = kDoubleFrame};

inline constexpr std::array<WindowPlan, 9> kScreen = {{
    // Bottom 25 is cut to the last screen row when the window opens.
    {.layout = Box({0, 0, 79, 25}, {.fore = colour::White, .back = colour::LightGrey,
                                    .frameFore = colour::White, .framed = false, .frameChars = {}})},
    {.layout = Box({3, 1, 75, 23}, {}),
     .title = {" COMBINATOR PROPERTIES STUDY ", " ИЗУЧЕНИЕ СВОЙСТВ КОМБИНАТОРОВ "_cp866}},
    {.layout = FramedKeyLine(10)},
    {.layout = Box({7, 3, 16, 3}, kCyanBox.Hidden()), .title = {" Score ", " Баллы "_cp866}},
    // One column wider than the 17 characters of a definition from column 2,
    // so that its last character shows.
    Shadowed(Box({7, 8, 26, 12}, kCyanBox), {" New Combs ", " Новые Комб "_cp866}, kShadowColour),
    Shadowed(Box({50, 3, 70, 5}, kCyanBox), {" Enter Comb ", " Комбинатоp "_cp866}, kShadowColour),
    Shadowed(Box({50, 8, 70, 10}, kCyanBox), {" Expression ", " Выpажение "_cp866}, kShadowColour),
    Shadowed(Box({7, 15, 45, 20}, kCyanBox), {" Message ", " Правило "_cp866}, kShadowColour),
    Shadowed(Box({50, 13, 70, 20}, kCyanBox), {" ANSWER ", " ОКНО РЕШЕНИЙ "_cp866}, kShadowColour),
}};

// --- Inputs and steps -------------------------------------------------------------------

// Every input of the screen (definition, expression, answer) takes 17
// characters, edited from column 2 of its row.
inline constexpr std::size_t kFieldSize = 17;
inline constexpr int kFieldColumn = 2;

// The first definition of every series starts from this pattern.
inline constexpr std::string_view kPattern = "G xxx = s(ss)s";

// A series holds three definitions; a reduction shows at most six steps,
// one on each row of the AnswerWindow.
inline constexpr std::uint16_t kSeriesLength = 3;
inline constexpr int kMaxAnswerLines = 6;

// Points of a step in DoItYourself: right at the first or the second try,
// or shown by the program after two failures.
inline constexpr PointsPolicy kStepPoints = {.firstTry = 5, .laterTry = 3, .programAnswered = -3};

// Where the rule of a step goes in the MessageWindow, and two rows under it
// the explanation of a wrong step.
inline constexpr int kRuleColumn = 5;
inline constexpr int kRuleRow = 2;
inline constexpr MistakePlace kMistakePlace = {.column = 2, .row = 4, .width = 36, .rows = 1};

// --- Texts ------------------------------------------------------------------------

// One line of a fixed text and its place inside the window.
struct PlacedLine {
  int column = 0;
  int row = 0;
  std::string_view text;
};
using PlacedLines = std::span<const PlacedLine>;

namespace detail {
inline constexpr std::array<PlacedLine, 4> kPatternHelpEnglish = {{
    {5, 1, "G - combinator name,"},
    {9, 2, "contains one symbol"},
    {3, 3, "xxx - combinator arguments"},
    {3, 4, "s(ss)s - combinator characteristic"},
}};
inline constexpr std::array<PlacedLine, 3> kPatternHelpRussian = {{
    {3, 1, "G - имя комбинатора, один символ"_cp866},
    {3, 2, "xxx - аргументы комбинатора"_cp866},
    {3, 3, "sss - свойство комбинатора"_cp866},
}};
inline constexpr std::array<PlacedLine, 4> kPropertyHelpEnglish = {{
    {2, 1, "Combinator property is defined by"},
    {3, 2, "- parenthesis"},
    {3, 3, "- argument order change"},
    {3, 4, "- argument number change"},
}};
inline constexpr std::array<PlacedLine, 4> kPropertyHelpRussian = {{
    {2, 1, "Cвойство комбинатоpа опpеделяется"_cp866},
    {3, 2, "- pасстановкой скобок"_cp866},
    {3, 3, "- изменением поpядка аpгументов"_cp866},
    {3, 4, "- изменением количества аpгументов"_cp866},
}};
inline constexpr std::array<PlacedLine, 3> kExpressionHelpEnglish = {{
    {2, 1, "Expression is a sequence"},
    {2, 2, "of combinators, vars and"},
    {2, 3, "parenthesis"},
}};
inline constexpr std::array<PlacedLine, 3> kExpressionHelpRussian = {{
    {2, 1, "Выpажением может быть последова-"_cp866},
    {2, 2, "тельность комбинатоpов, скобок и"_cp866},
    {2, 3, "пеpеменных"_cp866},
}};
inline constexpr std::array<PlacedLine, 2> kNoRedexEnglish = {{
    {2, 2, "No redexes in"},
    {2, 3, "given expression"},
}};
inline constexpr std::array<PlacedLine, 2> kNoRedexRussian = {{
    {2, 2, "Выpажение не со-"_cp866},
    {2, 3, "деpжит pедексов"_cp866},
}};
}  // namespace detail

// MessageWindow: while the first definition of a series is asked.
inline constexpr ByLanguage<PlacedLines> kPatternHelp = {detail::kPatternHelpEnglish,
                                                          detail::kPatternHelpRussian};
// MessageWindow: from the first accepted definition of a series on.
inline constexpr ByLanguage<PlacedLines> kPropertyHelp = {detail::kPropertyHelpEnglish,
                                                           detail::kPropertyHelpRussian};
// MessageWindow: after an empty expression.
inline constexpr ByLanguage<PlacedLines> kExpressionHelp = {detail::kExpressionHelpEnglish,
                                                             detail::kExpressionHelpRussian};
// AnswerWindow: an expression whose first step finds no redex.
inline constexpr ByLanguage<PlacedLines> kNoRedex = {detail::kNoRedexEnglish,
                                                      detail::kNoRedexRussian};

// KeyLine, after every three definitions: only the proposed letter itself
// (a capital) goes on.
inline constexpr KeyLineQuestion kMorePrompt = {
    .question = {{9, 3},
                 {"You\"ve defined 3 combinators. Do more ? ",
                  "Вы определили 3 комбинатора. Будете продолжать ? "_cp866}},
    .answerColumn = {50, 52},
    .answer = {"Y", "Д"_cp866},
};

}  // namespace cltutor::combinator_study
