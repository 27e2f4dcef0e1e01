/*
 * Checks the key reminder texts as they appear on a composed screen. A table pairs a writing
 * function and a language with the row expected from them, and one parameterized test runs through
 * the table. It fills a framed one-row window with a marker, lets the function write there, then
 * compares characters, trailing blanks and colour. The window has to be opened first, because the
 * functions receive a language but no window.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/shell_key_help.h"
#include "topics/kit/key_help.h"

namespace cltutor {
namespace {

// A KeyLine whose inside starts at screen column 10 of row 23.
constexpr WindowSpec kKeyLineSpec = {
    .Left = 9, .Top = 22, .Right = 70, .Bottom = 24, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kSingleFrame, .FrameFore = 15, .FrameBack = 1};
constexpr int kInsideColumn = 10;
// Columns 10 to 69, between the frame columns 9 and 70: 70 - 9 - 1 = 60. Both constants follow
// from Left and Right above and must change with them.
constexpr int kInsideWidth = 60;

struct HelpCase {
  const char* name;
  void (*write)(Language);
  Language language;
  std::string_view row;  // the inside of row 1 from inner column 1, UTF-8
};

// WriteIntroKeyHelp takes no language, so a lambda drops the argument, and its row is Russian
// although the case says English. Rows are compared exactly: a Latin p among Cyrillic letters is
// part of the expectation.
const HelpCase kHelp[] = {
    {"IntroKeyHelp", [](Language) { WriteIntroKeyHelp(); }, Language::English,
     "   Esc  Выход                           <──┘  Пpодолжение"},
    {"MenuKeyHelp", WriteMenuKeyHelp, Language::English,
     "  ↓↑ move cursor                     <──┘ make choise"},
    {"MenuKeyHelp", WriteMenuKeyHelp, Language::Russian,
     "  ↓↑ перемещение курсора           <──┘ выбор альтернативы"},
    {"EditKeyHelp", WriteEditKeyHelp, Language::English,
     "    Esc Exit         F1 change mode         <──┘ enter"},
    {"EditKeyHelp", WriteEditKeyHelp, Language::Russian,
     "   Esc Выход       F1 изменение pежима         <──┘ ввод"},
    // A topic without a mode menu offers no F1.
    {"EditKeyHelpWithoutF1", WriteEditKeyHelpWithoutF1, Language::English,
     "    Esc Exit                                <──┘ enter"},
    {"EditKeyHelpWithoutF1", WriteEditKeyHelpWithoutF1, Language::Russian,
     "   Esc Выход                                   <──┘ ввод"},
    {"AnswerKeyHelp", WriteAnswerKeyHelp, Language::English,
     "    Esc Exit         F1 change mode         <──┘ answer"},
    {"AnswerKeyHelp", WriteAnswerKeyHelp, Language::Russian,
     "   Esc Выход       F1 изменение pежима         <──┘ ответ"},
    // The arrows stand in the gap of the text, written after it.
    {"ListKeyHelp", WriteListKeyHelp, Language::English,
     "  F1 change mode     ↓ ↑ cursor moving     <──┘ make choise"},
    {"ListKeyHelp", WriteListKeyHelp, Language::Russian,
     " F1 изм.pежима     ↓ ↑ пеpедв. куpсоpа     <──┘ выб. альтеpн."},
    {"PatternKeyHelp", WritePatternKeyHelp, Language::English,
     "         Correct the pattern, please"},
    {"PatternKeyHelp", WritePatternKeyHelp, Language::Russian,
     " Для опpеделения свойства комбинатоpа поправьте образец"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HelpCase. The language is printed because most names occur twice in the table.
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.name << (c.language == Language::Russian ? " (Russian)" : " (English)");
}

class KeyHelpTexts : public testing::TestWithParam<HelpCase> {};

TEST_P(KeyHelpTexts, ClearTheKeyLineAndWriteAtTheirColumns) {
  const HelpCase& c = GetParam();
  ScriptedConsole console;
  StartScreen(console);
  OpenWindow(kKeyLineSpec);
  WriteRepeated('#', kInsideWidth);  // what the key line held before

  c.write(c.language);

  // Blanks after the text; a text longer than the key line is cut at its frame.
  std::string expected;
  std::size_t i = 0;
  int cells = 0;
  // DecodeUtf8 moves i past a whole character, which may take several bytes, while cells counts
  // one column for it. The Russian ListKeyHelp has 61 characters and loses its final dot.
  for (; i < c.row.size() && cells < kInsideWidth; ++cells)
    AppendUtf8(expected, DecodeUtf8(c.row, i));
  expected.append(static_cast<std::size_t>(kInsideWidth - cells), ' ');
  EXPECT_EQ(FrameText(ComposedScreen(), kInsideColumn, 23, kInsideWidth), expected);
  // Background 1 in the high four bits and foreground 15 in the low four: 1 * 16 + 15 = 0x1F.
  EXPECT_EQ(ComposedScreen()[23][kInsideColumn].attr, 0x1F);
}

INSTANTIATE_TEST_SUITE_P(AllTexts, KeyHelpTexts, testing::ValuesIn(kHelp));

}  // namespace
}  // namespace cltutor
