// While a topic screen waits for any key, its KeyLine says that any key goes
// on and offers nothing else; the topic's key help comes back after the key.
// In the whole program, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "screen/scripted_console.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {
namespace {

using testing::PickTopic;

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

struct InLanguage {
  std::string_view name;
  std::string toTopicMenu;
  int column;  // of the any-key text inside the KeyLine
  std::string anyKey;
  int listHelpColumn;
  std::string listHelp;
  int patternHelpColumn;
  std::string patternHelp;
};

const InLanguage kLanguages[] = {
    {"English", "{Enter}{Enter}{Down}{Enter}Ann{Enter}", 20, "Press any key to go on", 3,
     "F1 change mode", 10, "Correct the pattern, please"},
    {"Russian", "{Enter}{Enter}{Enter}Ann{Enter}", 12,
     Cp866ToUtf8(Cp866("Для продолжения нажмите любую клавишу")), 2,
     Cp866ToUtf8(Cp866("F1 изм.pежима")), 2,
     Cp866ToUtf8(Cp866("Для опpеделения свойства комбинатоpа поправьте образец"))},
};

// The screen cells a UTF-8 text takes.
std::size_t Cells(std::string_view utf8) {
  std::string cp866;
  Utf8ToCp866(utf8, cp866);
  return cp866.size();
}

// The inside of a KeyLine `width` wide holding only `text` at `column`.
std::string OnlyText(int column, std::string_view utf8, std::size_t length, int width) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(utf8) +
         std::string(static_cast<std::size_t>(width - column + 1) - length, ' ');
}

class KeyLineWait : public testing::TutorRun, public ::testing::WithParamInterface<InLanguage> {};

TEST_P(KeyLineWait, GuidedStepsAndTheEndOfASolutionSaySoAndTheListHelpComesBack) {
  const InLanguage& l = GetParam();
  // Complete reduction, Guided, S(KS)Kxyz: four steps awaited, then its end.
  const std::string waiting =
      l.toTopicMenu + PickTopic(CompleteReductionTopic) + "{Down}{Enter}" + "{Enter}";
  RunTutorWith(waiting + "{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}");
  const std::size_t length = Cells(l.anyKey);
  // The strip's inside starts at screen column 10 and is 61 wide.
  for (std::size_t wait = 0; wait < 5; ++wait)
    EXPECT_EQ(SeenAt(KeyCount(waiting) + wait, 10, 23, 61), OnlyText(l.column, l.anyKey, length, 61))
        << wait;
  const std::size_t list = KeyCount(waiting) + 5;
  EXPECT_EQ(SeenAt(list, 9 + l.listHelpColumn, 23, static_cast<int>(Cells(l.listHelp))),
            l.listHelp);
}

TEST_P(KeyLineWait, TheFaultCursorSaysSoAndThePatternHelpComesBack) {
  const InLanguage& l = GetParam();
  // The pattern as it stands is refused; the cursor waits at the fault.
  const std::string fault = l.toTopicMenu + PickTopic(CombinatorStudyTopic) + "{Enter}" + "{Enter}";
  RunTutorWith(fault + "{Enter}{Esc}{Esc}");
  const std::size_t k = KeyCount(fault);
  const std::size_t length = Cells(l.anyKey);
  // The framed KeyLine's inside starts at screen column 11 and is 59 wide.
  EXPECT_EQ(SeenAt(k, 11, 23, 59), OnlyText(l.column, l.anyKey, length, 59));
  EXPECT_TRUE(At(k).cursor.visible);
  EXPECT_EQ(At(k).cursor.row, 4);  // in the EnterCombWindow
  EXPECT_EQ(SeenAt(k + 1, 10 + l.patternHelpColumn, 23,
                   static_cast<int>(Cells(l.patternHelp))),
            l.patternHelp);
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyLineWait, ::testing::ValuesIn(kLanguages),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cltutor
