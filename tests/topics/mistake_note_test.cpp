// A mistake note on a window of its own: shown after a wrong answer, and on
// clearing it blanks only what still stands there as it wrote it.
#include "topics/kit/mistake_note.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/scripted_console.h"
#include "terms/reduction.h"
#include "terms/term_reading.h"

namespace cltutor {
namespace {

class MistakeNoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen(console);
    ResetEngine();
    InitTermStore();
    InitCombinators();
    WindowSpec s;
    s.Left = 10;
    s.Top = 5;
    s.Right = 41;
    s.Bottom = 9;
    s.TextFore = 15;
    s.TextBack = 1;
    window = OpenWindow(s);
  }
  void TearDown() override { StopScreen(); }

  // The diagnosis of "xzyz" for the step of Sxyz: parentheses.
  Diagnosis Parentheses() {
    const TermReading before = ReadTerm(std::string_view("Sxyz"));
    const TermReading expected = ReadTerm(std::string_view("xz(yz)"));
    return DiagnoseAnswer(StepKind::Reduction, before.term, expected.term, "xzyz");
  }
  // Row `row` of the window (unframed: its inside starts at its corner).
  static std::string Row(int row) { return FrameText(ComposedScreen(), 10, 4 + row, 30); }

  ScriptedConsole console;
  Window window;
};

TEST_F(MistakeNoteTest, ClearingBlanksOnlyWhatStillStandsAsWritten) {
  MistakeNote note{.window = window, .place = {.column = 1, .row = 1, .width = 30, .rows = 2}};
  const Diagnosis d = Parentheses();
  ASSERT_EQ(d.mistake, Mistake::Parentheses);
  note.Show(d, Language::English);
  ASSERT_NE(Row(1), std::string(30, ' '));  // the explanation is there
  note.Clear();
  EXPECT_EQ(Row(1), std::string(30, ' '));

  // Written over by the screen since: the new text stays.
  note.Show(d, Language::English);
  SelectWindow(window);
  PutText(1, 1, "a message of the screen", 30);
  note.Clear();
  EXPECT_EQ(Row(1), "a message of the screen       ");
}

// The free nodes after each of `steps` steps of `text`, the term before each
// step kept for the diagnosis as a lesson does (`keep`), or not at all.
std::vector<std::uint16_t> FreeNodesOverSteps(std::string_view text, int steps, bool keep, bool plain) {
  ResetEngine();
  InitTermStore();
  InitCombinators();
  TermNode* term = ReadTerm(text).term;
  std::vector<std::uint16_t> free;
  for (int i = 0; i < steps; ++i) {
    const TermStoreMark mark = MarkTermStore();
    if (keep) KeepTermBeforeStep(term, plain);
    if (!ReduceStep(term).Made()) break;
    if (keep) term = DropTermBeforeStep(mark, term, plain);
    free.push_back(FreeNodeCount());
  }
  return free;
}

TEST(KeptTerm, APlainLessonTakesNoCopyOverALongReduction) {
  const auto bare = FreeNodesOverSteps("WWWx", 300, false, false);
  ASSERT_EQ(bare.size(), 300u);
  EXPECT_EQ(FreeNodesOverSteps("WWWx", 300, true, true), bare);
  // Without --plain the copy is kept while a step is judged and given back
  // after it, and the term is compacted: the store stays roomier than bare.
  const auto kept = FreeNodesOverSteps("WWWx", 300, true, false);
  ASSERT_EQ(kept.size(), 300u);
  EXPECT_GT(kept.back(), bare.back());
}

}  // namespace
}  // namespace cltutor
