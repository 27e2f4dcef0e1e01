#include "topics/kit/key_line_question.h"

#include <gtest/gtest.h>

#include <string_view>

#include "basics/cp866.h"
#include "screen/scripted_console.h"
#include "topics/kit/key_help.h"

namespace cltutor {
namespace {

constexpr KeyLineQuestion kQuestion = {
    .question = {{4, 3}, {"Go on ? ", "Дальше ? "_cp866}},
    .answerColumn = {12, 13},
    .answer = {"Y", "Д"_cp866},
};

struct Reply {
  std::string_view keys;  // the reply, then one more key
  Language language;
  bool yes;
  std::string_view shown;  // what stands where the proposed letter was
};

class KeyLineQuestions : public testing::TestWithParam<Reply> {};

TEST_P(KeyLineQuestions, OnlyTheProposedCapitalMeansYes) {
  const Reply& r = GetParam();
  ScriptedConsole console(r.keys);
  StartScreen(console);
  Window keyLine = OpenWindow(FramedKeyLine(10));
  WriteText("old help");
  EXPECT_EQ(AnswersYes(keyLine, kQuestion, r.language), r.yes);
  // When the key was read, the question and the proposed letter were shown.
  const std::string_view question = kQuestion.question.text.In(r.language);
  const int letter = 10 + kQuestion.answerColumn.In(r.language);
  EXPECT_EQ(FrameText(console.AtKey(0).screen, 10 + kQuestion.question.column.In(r.language), 23,
                      static_cast<int>(question.size())),
            Cp866ToUtf8(question));
  EXPECT_EQ(FrameText(console.AtKey(0).screen, letter, 23, 1),
            Cp866ToUtf8(kQuestion.answer.In(r.language)));
  EXPECT_EQ(FrameText(console.AtKey(0).screen, 11, 23, 2), "  ");  // the old help is gone
  // The key pressed is written over the letter; an extended key's second code
  // does not reach the next read.
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_EQ(console.Text(letter, 23, 1), r.shown);
  StopScreen();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyLineQuestions,
    testing::Values(Reply{"Yz", Language::English, true, "Y"},
                    Reply{"yz", Language::English, false, "y"},
                    Reply{"{Enter}z", Language::English, false, "♪"},
                    Reply{"{F1}z", Language::English, false, " "},
                    Reply{"Дz", Language::Russian, true, "Д"},
                    Reply{"дz", Language::Russian, false, "д"},
                    Reply{"Yz", Language::Russian, false, "Y"}));

}  // namespace
}  // namespace cltutor
