// The constant data of the combinator-properties screen: its nine windows,
// their titles, the help texts and the limits of its inputs and answers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/cp866.h"
#include "screen/screen_services.h"

namespace cltutor::combinator_study {

// --- Colours ---------------------------------------------------------------------

inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;

inline constexpr std::uint8_t kShadowColour = kDarkGrey;

// --- Windows, in the order they open -------------------------------------------------

namespace detail {
constexpr WindowSpec CyanBox(std::uint16_t left, std::uint16_t top, std::uint16_t right,
                             std::uint16_t bottom, bool hidden = false) {
  return {.Left = left, .Top = top, .Right = right, .Bottom = bottom,
          .TextFore = kWhite, .TextBack = kCyan,
          .CursorShown = false, .Wraps = false, .StartsHidden = hidden, .Framed = true,
          .FrameChars = kDoubleFrame, .FrameFore = kWhite, .FrameBack = kCyan};
}
constexpr WindowSpec BlueBox(std::uint16_t left, std::uint16_t top, std::uint16_t right,
                             std::uint16_t bottom) {
  return {.Left = left, .Top = top, .Right = right, .Bottom = bottom,
          .TextFore = kWhite, .TextBack = kBlue,
          .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
          .FrameChars = kSingleFrame, .FrameFore = kWhite, .FrameBack = kBlue};
}
}  // namespace detail

// Bottom 25 is cut to the last screen row when the window opens.
inline constexpr WindowSpec kBackWindow = {
    .Left = 0, .Top = 0, .Right = 79, .Bottom = 25, .TextFore = kWhite, .TextBack = kLightGrey,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = false,
    .FrameChars = {}, .FrameFore = kWhite, .FrameBack = kLightGrey};
inline constexpr WindowSpec kFrameWindow = detail::BlueBox(3, 1, 75, 23);
// One row inside once opened (a framed window is at least three rows high).
inline constexpr WindowSpec kKeyLine = detail::BlueBox(10, 22, 70, 22);
inline constexpr WindowSpec kScoreWindow = detail::CyanBox(7, 3, 16, 3, true);
inline constexpr WindowSpec kNewCombsWindow = detail::CyanBox(7, 8, 25, 12);
inline constexpr WindowSpec kEnterCombWindow = detail::CyanBox(50, 3, 70, 5);
inline constexpr WindowSpec kExpressionWindow = detail::CyanBox(50, 8, 70, 10);
inline constexpr WindowSpec kMessageWindow = detail::CyanBox(7, 15, 45, 20);
inline constexpr WindowSpec kAnswerWindow = detail::CyanBox(50, 13, 70, 20);

inline constexpr auto kFrameTitleEnglish = Cp866(" COMBINATOR PROPERTIES STUDY ");
inline constexpr auto kFrameTitleRussian = Cp866(" ИЗУЧЕНИЕ СВОЙСТВ КОМБИНАТОРОВ ");
inline constexpr auto kScoreTitleEnglish = Cp866(" Score ");
inline constexpr auto kScoreTitleRussian = Cp866(" Баллы ");
inline constexpr auto kNewCombsTitleEnglish = Cp866(" New Combs ");
inline constexpr auto kNewCombsTitleRussian = Cp866(" Новые Комб ");
inline constexpr auto kEnterCombTitleEnglish = Cp866(" Enter Comb ");
inline constexpr auto kEnterCombTitleRussian = Cp866(" Комбинатоp ");
inline constexpr auto kExpressionTitleEnglish = Cp866(" Expression ");
inline constexpr auto kExpressionTitleRussian = Cp866(" Выpажение ");
inline constexpr auto kMessageTitleEnglish = Cp866(" Message ");
inline constexpr auto kMessageTitleRussian = Cp866(" Правило ");
inline constexpr auto kAnswerTitleEnglish = Cp866(" ANSWER ");
inline constexpr auto kAnswerTitleRussian = Cp866(" ОКНО РЕШЕНИЙ ");

// --- Inputs ------------------------------------------------------------------------

// Every input of the screen (definition, expression, answer) takes 17 characters.
inline constexpr std::size_t kFieldSize = 17;
// The input bar and every field start at column 2 of their row.
inline constexpr int kFieldColumn = 2;
// The first definition of every series starts from this pattern.
inline constexpr std::string_view kPattern = "G xxx = s(ss)s";

// A series holds three definitions; a reduction shows at most six steps.
inline constexpr std::uint16_t kSeriesLength = 3;
inline constexpr std::uint16_t kMaxAnswerLines = 6;

// Points of a step in DoItYourself.
inline constexpr int kFirstTryPoints = 5;
inline constexpr int kSecondTryPoints = 3;
inline constexpr int kShownPoints = -3;

// The score text of this screen is 7 characters wide.
inline constexpr std::size_t kScoreTextSize = 7;

// Where the rule of a step goes in the MessageWindow.
inline constexpr int kRuleColumn = 5;
inline constexpr int kRuleRow = 2;

// --- Help texts -------------------------------------------------------------------

// One line of a fixed text: its place inside the window and its CP866 characters.
struct PlacedLine {
  static constexpr std::size_t kCapacity = 50;

  template <std::size_t N>
  consteval PlacedLine(int atColumn, int atRow, const Cp866Literal<N>& literal)
      : column(atColumn), row(atRow), size(literal.size) {
    if (literal.size > kCapacity) throw "a placed line holds at most 50 characters";
    for (std::size_t i = 0; i < literal.size; ++i) chars[i] = literal.bytes[i];
  }
  constexpr std::string_view text() const { return {chars.data(), size}; }

  int column = 0;
  int row = 0;
  std::array<char, kCapacity> chars{};
  std::size_t size = 0;
};

// MessageWindow: the first definition of a series.
inline constexpr std::array<PlacedLine, 4> kPatternHelpEnglish = {{
    {5, 1, Cp866("G - combinator name,")},
    {9, 2, Cp866("contains one symbol")},
    {3, 3, Cp866("xxx - combinator arguments")},
    {3, 4, Cp866("s(ss)s - combinator characteristic")},
}};
inline constexpr std::array<PlacedLine, 3> kPatternHelpRussian = {{
    {3, 1, Cp866("G - имя комбинатора, один символ")},
    {3, 2, Cp866("xxx - аргументы комбинатора")},
    {3, 3, Cp866("sss - свойство комбинатора")},
}};
// MessageWindow: from the first accepted definition of a series on.
inline constexpr std::array<PlacedLine, 4> kPropertyHelpEnglish = {{
    {2, 1, Cp866("Combinator property is defined by")},
    {3, 2, Cp866("- parenthesis")},
    {3, 3, Cp866("- argument order change")},
    {3, 4, Cp866("- argument number change")},
}};
inline constexpr std::array<PlacedLine, 4> kPropertyHelpRussian = {{
    {2, 1, Cp866("Cвойство комбинатоpа опpеделяется")},
    {3, 2, Cp866("- pасстановкой скобок")},
    {3, 3, Cp866("- изменением поpядка аpгументов")},
    {3, 4, Cp866("- изменением количества аpгументов")},
}};
// MessageWindow: after an empty expression.
inline constexpr std::array<PlacedLine, 3> kExpressionHelpEnglish = {{
    {2, 1, Cp866("Expression is a sequence")},
    {2, 2, Cp866("of combinators, vars and")},
    {2, 3, Cp866("parenthesis")},
}};
inline constexpr std::array<PlacedLine, 3> kExpressionHelpRussian = {{
    {2, 1, Cp866("Выpажением может быть последова-")},
    {2, 2, Cp866("тельность комбинатоpов, скобок и")},
    {2, 3, Cp866("пеpеменных")},
}};
// AnswerWindow: an expression whose first step finds no redex.
inline constexpr std::array<PlacedLine, 2> kNoRedexEnglish = {{
    {2, 2, Cp866("No redexes in")},
    {2, 3, Cp866("given expression")},
}};
inline constexpr std::array<PlacedLine, 2> kNoRedexRussian = {{
    {2, 2, Cp866("Выpажение не со-")},
    {2, 3, Cp866("деpжит pедексов")},
}};

// KeyLine: the question after every three definitions and the answer it proposes.
// Only the proposed letter itself, typed as a capital, goes on.
inline constexpr PlacedLine kMorePromptEnglish = {
    9, 1, Cp866("You\"ve defined 3 combinators. Do more ? ")};
inline constexpr PlacedLine kMorePromptRussian = {
    3, 1, Cp866("Вы определили 3 комбинатора. Будете продолжать ? ")};
inline constexpr int kMoreAnswerColumnEnglish = 50;
inline constexpr int kMoreAnswerColumnRussian = 52;
inline constexpr char kMoreAnswerEnglish = 'Y';
inline constexpr char kMoreAnswerRussian = '\x84';  // Д

}  // namespace cltutor::combinator_study
