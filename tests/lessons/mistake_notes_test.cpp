// The explanation of a wrong answer in every topic: the engine's diagnosis
// written in a free place of the screen, in English and in Russian, while
// the next answer is typed; with --plain the place stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/scripted_console.h"
#include "support/scratch_directory.h"
#include "support/study_topics.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/step/step_topic.h"
#include "topics/terms_study/terms_study_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using testing::PickTopic;
using testing::WriteFileBytes;

// Keys from the first page to the topic menu, in a language, with the name Ann.
std::string ToTopicMenu(Language language) {
  return language == Language::English ? "{Enter}{Enter}{Down}{Enter}Ann{Enter}"
                                       : "{Enter}{Enter}{Enter}Ann{Enter}";
}

// The topic menu's keys to the terms study of `kind`.
std::string PickStudy(std::uint16_t kind) { return testing::PickTopic(testing::StudyDriverOf(kind)); }

const std::string kYourself = "{Down}{Down}{Enter}";  // the shell's mode menu

std::string Answer(std::string_view text) { return std::string(text) + "{Enter}"; }

// Where a topic writes its explanation: screen column and row, and width.
struct Place {
  int column, row, width;
};
constexpr Place kUnderFirstTask{6, 5, 35};   // the parenthesis task window, row 3
constexpr Place kStepMessage{6, 4, 34};      // the step topic's message window
constexpr Place kUnderRule{41, 22, 34};      // the study screen's frame, under the rule
constexpr Place kPropertyMessage{9, 19, 36};  // the properties message window, row 4

// One visit: keys before each judged answer, and what the place shows after it.
struct Shown {
  std::string lead;     // keys before the answer: right answers to earlier steps
  std::string answer;   // the wrong answer
  std::string english;  // its explanation, UTF-8
  std::string russian;
};
struct Visit {
  const char* name;
  std::string (*start)(Language);  // keys from the first page into the topic
  Place place;
  std::vector<Shown> answers;
  std::string end;  // keys that leave the topic and end the lesson
};

std::string Parenthesis(Language l) {
  return ToTopicMenu(l) + PickTopic(ParenthesisTopic) + kYourself + "{Enter}";
}
std::string Step(Language l) { return ToTopicMenu(l) + PickTopic(StepTopic); }
std::string Study(Language l, std::uint16_t kind) {
  return ToTopicMenu(l) + PickStudy(kind) + kYourself + "{Enter}";
}
std::string Reduction(Language l) { return Study(l, 1); }
std::string Iks(Language l) { return Study(l, 2); }
std::string Ibcs(Language l) { return Study(l, 3); }
std::string Properties(Language l) {
  std::string keys = ToTopicMenu(l) + PickTopic(CombinatorStudyTopic) + kYourself + "{Home}";
  for (int i = 0; i < 14; ++i) keys += "{Del}";
  return keys + Answer("D x = xx") + Answer("D(Iy)");
}

const Visit kVisits[] = {
    {"Parenthesis", Parenthesis, kUnderFirstTask,
     {{"", "SK(KSa)", "Put KS in parentheses", "Возьмите KS в скобки"},
      {"", "SK(KS)а", "Cyrillic а typed for Latin a", "Русская а вместо латинской a"}},
     "{Esc}{Esc}"},
    // Every exercise of the file below is K(Ix)y, reduct Ix: each combinator
    // is answered wrong once, then right.
    {"Step", Step, kStepMessage,
     {{"", "K(Ix)y", "No step made: that is the task", "Шаг не сделан: это само задание"},
      {Answer("Ix"), "x", "Already the normal form: 2 steps", "Уже нормальная форма (2 шага)"},
      {Answer("Ix"), "Kxy", "First the redex K(Ix)y", "Первым идёт редекс K(Ix)y"}},
     Answer("Ix") + "{Esc}{Enter}{Esc}"},
    {"CompleteReduction", Reduction, kUnderRule,
     {{"", "S(KS)Kxyz", "No step made: that is the task", "Шаг не сделан: это само задание"},
      {"", "KS(Kx)xyz", "Rule of S gives KSx(Kx)", "По правилу S будет KSx(Kx)"},
      {"", "Kxz(yz)", "Two steps, K then S: make one", "Здесь два шага, K и S: нужен один"}},
     "{Esc}{Esc}"},
    {"Iks", Iks, kUnderRule,
     {{"", "lf.fx", "No step made: that is the task", "Шаг не сделан: это само задание"},
      {"", "K(fx)", "S, not K: f is in the body", "S, а не K: f входит в тело"},
      {"", "SI(Kx)", "That is the end result: 2 steps", "Уже итог перевода (2 шага)"}},
     "{Esc}{Esc}"},
    {"Ibcs", Ibcs, kUnderRule,
     {{"", "lf.fx", "No step made: that is the task", "Шаг не сделан: это само задание"},
      {"", "CIx", "That is the end result: 2 steps", "Уже итог перевода (2 шага)"},
      {"", "C(Kf)x", "I, not K: the body is f", "I, а не K: тело равно f"}},
     "{Esc}{Esc}"},
    // D(Iy) goes to Iy(Iy), the argument shared, and then to yy.
    {"Properties", Properties, kPropertyMessage,
     {{"", "D(Iy)", "No step made: that is the task", "Шаг не сделан: это само задание"},
      {"", "Iy", "That is the rule of I, not of D", "Это правило I, а не D"},
      {"", "y(Iy)", "Contract every copy of Iy", "Замените все копии редекса Iy"}},
     "{Esc}{Esc}"},
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

// The shipped file has no exercise with two redexes under every letter; this
// one has six combinators of five exercises, all K(Ix)y.
std::string TwoRedexFile() {
  std::string file;
  for (char letter : std::string("KSBCWI")) {
    file += std::string(1, letter) + "\r\n";
    for (int i = 0; i < 5; ++i) file += "  K(Ix)y          Ix\r\n";
  }
  return file;
}

class MistakeNotes : public testing::TutorRun, public ::testing::WithParamInterface<Visit> {
 protected:
  // The place as seen when the tutor waits for the key after each answer.
  struct Seen {
    std::vector<std::string> after;
  };
  Seen Run(Language language, bool plain) {
    WriteFileBytes("cmb.txt", TwoRedexFile());
    const Visit& v = GetParam();
    std::string keys = v.start(language);
    std::vector<std::size_t> after;
    for (const Shown& s : v.answers) {
      keys += s.lead + Answer(s.answer);
      after.push_back(ScriptedConsole(keys).KeysLeft());
    }
    RunTutorWith(keys + v.end, plain);
    Seen seen;
    const Place& p = v.place;
    for (std::size_t k : after) seen.after.push_back(SeenAt(k, p.column, p.row, p.width));
    return seen;
  }

  static std::string Padded(const std::string& text, int width) {
    std::string out = text;
    std::size_t cells = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++cells;
    out.append(static_cast<std::size_t>(width) - cells, ' ');
    return out;
  }
};

TEST_P(MistakeNotes, ExplainEachWrongAnswerInEnglish) {
  const Visit& v = GetParam();
  const Seen seen = Run(Language::English, false);
  for (std::size_t i = 0; i < v.answers.size(); ++i)
    EXPECT_EQ(seen.after[i], Padded(v.answers[i].english, v.place.width)) << v.answers[i].answer;
}

TEST_P(MistakeNotes, ExplainEachWrongAnswerInRussian) {
  const Visit& v = GetParam();
  const Seen seen = Run(Language::Russian, false);
  for (std::size_t i = 0; i < v.answers.size(); ++i)
    EXPECT_EQ(seen.after[i], Padded(v.answers[i].russian, v.place.width)) << v.answers[i].answer;
}

// The place as the topic leaves it without explanations: blank.
TEST_P(MistakeNotes, PlainShowsNoExplanation) {
  const Visit& v = GetParam();
  const Seen seen = Run(Language::English, true);
  for (std::size_t i = 0; i < v.answers.size(); ++i)
    EXPECT_EQ(seen.after[i], std::string(static_cast<std::size_t>(v.place.width), ' ')) << v.answers[i].answer;
}

INSTANTIATE_TEST_SUITE_P(Topics, MistakeNotes, ::testing::ValuesIn(kVisits),
                         [](const auto& visit) { return std::string(visit.param.name); });

}  // namespace
}  // namespace cltutor

namespace cltutor {
namespace {

class StepTopicNotes : public testing::TutorRun {
 protected:
  // The keys into the step topic over the file of K(Ix)y exercises, two
  // wrong answers, the key that ends the program's answer, a right answer
  // to the next exercise and the way out.
  void RunTwoWrongAnswers(bool plain) {
    WriteFileBytes("cmb.txt", TwoRedexFile());
    const std::string toAnswers = Step(Language::English);
    firstAnswered_ = ScriptedConsole(toAnswers + Answer("K(Ix)y")).KeysLeft();
    programsAnswer_ = ScriptedConsole(toAnswers + Answer("K(Ix)y") + Answer("x")).KeysLeft();
    nextAnswered_ = ScriptedConsole(toAnswers + Answer("K(Ix)y") + Answer("x") + "{Enter}" + Answer("Ix")).KeysLeft();
    RunTutorWith(toAnswers + Answer("K(Ix)y") + Answer("x") + "{Enter}" + Answer("Ix") + "{Esc}{Enter}{Esc}",
                 plain);
  }

  // The message window's row in the frames of the pauses between two keys.
  std::vector<std::string> MessagesWhilePausing(std::size_t fromKey, std::size_t toKey) const {
    std::vector<std::string> seen;
    for (const PresentedFrame& frame : console_.PauseFrames())
      if (frame.timeMs >= At(fromKey).timeMs && frame.timeMs < At(toKey).timeMs)
        seen.push_back(FrameText(frame.screen, 6, 4, 34));
    return seen;
  }

  std::size_t firstAnswered_ = 0;
  std::size_t programsAnswer_ = 0;
  std::size_t nextAnswered_ = 0;
};

// The first wrong answer is explained as soon as it is judged, while the
// rule's hint is still typing; the second on the free row under its
// exercise, where it stands beside the program's answer.
TEST_F(StepTopicNotes, BothWrongAnswersAreExplainedTheFirstBeforeTheHintEnds) {
  RunTwoWrongAnswers(false);
  const std::vector<std::string> typing = MessagesWhilePausing(firstAnswered_ - 1, firstAnswered_);
  ASSERT_FALSE(typing.empty());
  EXPECT_EQ(typing.front(), "No step made: that is the task    ");
  EXPECT_EQ(SeenAt(programsAnswer_, 6, 11, 34), "Already the normal form: 2 steps  ");
  EXPECT_EQ(SeenAt(programsAnswer_, 6, 4, 34), "    It\"s my answer                ");
  // The next answer takes it away.
  EXPECT_EQ(SeenAt(nextAnswered_, 6, 11, 34), std::string(34, ' '));
}

TEST_F(StepTopicNotes, PlainShowsNeither) {
  RunTwoWrongAnswers(true);
  for (const std::string& seen : MessagesWhilePausing(firstAnswered_ - 1, firstAnswered_))
    EXPECT_EQ(seen, std::string(34, ' '));
  EXPECT_EQ(SeenAt(programsAnswer_, 6, 11, 34), std::string(34, ' '));
}

class UnknownAnswerNote : public testing::TutorRun {};

// An answer no category names gets the general line, the one judge prints.
TEST_F(UnknownAnswerNote, InAStudyTopicIsTheLineJudgePrints) {
  const std::string keys = Reduction(Language::English) + Answer("Ix(yz)");
  const std::size_t after = ScriptedConsole(keys).KeysLeft();
  RunTutorWith(keys + "{Esc}{Esc}");
  EXPECT_EQ(SeenAt(after, kUnderRule.column, kUnderRule.row, kUnderRule.width),
            "That is not the next step         ");
}

}  // namespace
}  // namespace cltutor
