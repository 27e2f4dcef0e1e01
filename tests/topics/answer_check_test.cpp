// Judging an answer read from a field whose rest is blanks.
#include "topics/kit/answer_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "terms/term_model.h"

namespace cltutor {
namespace {

struct FieldCase {
  std::string_view name;
  std::string_view typed;
  AnswerVerdict verdict;
  std::uint16_t pos;  // where the reader stopped, for an unreadable answer
};

class AnswerInField : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override {
    ResetEngine();
    InitTermStore();
    InitCombinators();
  }
};

TEST_P(AnswerInField, IsJudgedAsTheReaderTakesTheWholeField) {
  const FieldCase& c = GetParam();
  const TermReading expected = ReadTerm(std::string_view("KSx(Kx)yz"));
  ASSERT_TRUE(expected.readable);
  const std::uint16_t freeBefore = FreeNodeCount();
  const AnswerCheck check = CheckAnswerInField(c.typed, 30, expected.term);
  EXPECT_EQ(check.verdict, c.verdict);
  if (c.verdict == AnswerVerdict::Unreadable) {
    EXPECT_EQ(check.pos, c.pos);
  }
  EXPECT_EQ(FreeNodeCount(), freeBefore);  // the answer's nodes went back
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerInField,
    ::testing::Values(FieldCase{"Nothing", "", AnswerVerdict::Empty, 0},
                      FieldCase{"Blanks", "   ", AnswerVerdict::Wrong, 0},
                      FieldCase{"Right", "K S x (K x) y z", AnswerVerdict::Right, 0},
                      FieldCase{"Wrong", "KSx", AnswerVerdict::Wrong, 0},
                      FieldCase{"StrayParenthesis", "K S)x", AnswerVerdict::Unreadable, 2},
                      // The field's last character, where the blanks run out.
                      FieldCase{"Unclosed", "((", AnswerVerdict::Unreadable, 29},
                      FieldCase{"NoVariable", "lx", AnswerVerdict::Unreadable, 30},
                      // The reader's end marker typed is an invalid symbol, not an end.
                      FieldCase{"EndMarker", "KSx(Kx)yz@", AnswerVerdict::Unreadable, 10},
                      FieldCase{"EndMarkerFirst", "@KSx(Kx)yz", AnswerVerdict::Unreadable, 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cltutor
