// What the combinator-properties screen relies on in the engine: its pattern
// refused, definitions read from a 17-character field, defined combinators
// taking part in reduction, reductions that never end and shared redexes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "term_test_support.h"

namespace cltutor::testing {
namespace {

// A 17-character field without blanks, NUL-padded (the screen pads it with
// blanks, which the reader skips).
using Field = std::array<char, 17>;

Field FieldOf(std::string_view text) {
  Field field{};
  text.copy(field.data(), field.size());
  return field;
}

std::string FieldText(const Field& field) { return {field.data(), field.size()}; }

struct Defined {
  bool added = false;
  std::uint16_t pos = 0;
};

Defined Define(Field& field) {
  Defined d;
  d.added = DefineCombinator(field, d.pos);
  return d;
}

Defined Define(std::string_view text) {
  Field field = FieldOf(text);
  return Define(field);
}

TEST(CombinatorStudyEngine, ThePatternRepeatsItsArgumentName) {
  FreshEngine();
  Field pattern = FieldOf("Gxxx=s(ss)s");
  const Defined d = Define(pattern);
  EXPECT_FALSE(d.added);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 9);
  EXPECT_EQ(LastEngineError()->parameter, "x");
  EXPECT_EQ(d.pos, 3);  // just after the second x: the screen's cursor goes to column 5
  EXPECT_EQ(FieldText(pattern), FieldText(FieldOf("Gxxx=s(ss)s")));
  const CombinatorEntry* g = nullptr;
  EXPECT_FALSE(FindCombinator('G', g));
}

TEST(CombinatorStudyEngine, ThePatternNamesAnExistingG) {
  FreshEngine();
  ASSERT_TRUE(Define("Gxyz=x(yz)").added);
  Field pattern = FieldOf("Gxxx=s(ss)s");
  const Defined d = Define(pattern);
  EXPECT_FALSE(d.added);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 7);
  // The field now holds the definition in force, blank-padded to its end.
  const std::string inForce = "G abc = a(bc)    ";
  EXPECT_EQ(FieldText(pattern), inForce);
  EXPECT_EQ(LastEngineError()->parameter, inForce);
  EXPECT_EQ(d.pos, 13);
  EXPECT_EQ(EngineErrorCount(), 1u);
}

TEST(CombinatorStudyEngine, AFullFieldIsOneDefinition) {
  FreshEngine();
  // Seventeen characters, no terminator.
  const Defined d = Define("Fxyz=x(yz)(zy)xyz");
  EXPECT_TRUE(d.added);
  EXPECT_EQ(d.pos, 17);
  const CombinatorEntry* f = nullptr;
  ASSERT_TRUE(FindCombinator('F', f));
  std::string buffer(30, ' ');
  std::uint16_t pos = 0;
  WriteDefinition(*f, pos, buffer);
  EXPECT_EQ(buffer.substr(0, pos), "F abc = a(bc)(cb)abc");
}

TEST(CombinatorStudyEngine, DefinitionsOfAVisitAllTakePart) {
  FreshEngine();
  ASSERT_TRUE(Define("Gxyz=x(yz)").added);
  ASSERT_TRUE(Define("Hxy=yx").added);
  ASSERT_TRUE(Define("Jx=GxxK").added);  // a body may use earlier combinators
  EXPECT_EQ(Steps(Read("Jab").term, ReduceStep),
            (std::vector<std::string>{"J GaaKb", "G a(aK)b"}));
  EXPECT_EQ(Steps(Read("Hxy").term, ReduceStep), (std::vector<std::string>{"H yx"}));
  // A term that uses no combinator has no redex.
  StepOutcome end = StepOutcome::Made;
  EXPECT_TRUE(Steps(Read("xyz").term, ReduceStep, 1000, &end).empty());
  EXPECT_EQ(end, StepOutcome::NoStep);
}

TEST(CombinatorStudyEngine, ABodyThatRepeatsItsHeadNeverReachesANormalForm) {
  FreshEngine();
  ASSERT_TRUE(Define("Gx=Gxx").added);
  TermNode* t = Read("Ga").term;
  const std::vector<std::string> steps = Steps(t, ReduceStep, 7);
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps.front(), "G Gaa");
  EXPECT_EQ(steps[5], "G Gaaaaaaa");
  EXPECT_TRUE(ReduceStep(t).Made());  // still a redex
  EXPECT_FALSE(LastEngineError().has_value());
}

TEST(CombinatorStudyEngine, ARedexSharedByTwoPlacesIsContractedOnce) {
  FreshEngine();
  ASSERT_TRUE(Define("Dx=xx").added);
  TermNode* t = Read("D(Kab)").term;
  StepResult step = ReduceStep(t);
  ASSERT_TRUE(step.Made());
  EXPECT_EQ(step.rule, 'D');
  EXPECT_EQ(Written(t), "Kab(Kab)");
  EXPECT_EQ(t->functionPart, t->argumentPart);  // one subterm in both places
  step = ReduceStep(t);
  ASSERT_TRUE(step.Made());
  EXPECT_EQ(step.rule, 'K');
  EXPECT_EQ(Written(t), "aa");
  EXPECT_EQ(ReduceStep(t).outcome, StepOutcome::NoStep);
}

TEST(CombinatorStudyEngine, ALongTermIsCutAtTheField) {
  FreshEngine();
  ASSERT_TRUE(Define("Ex=xxxxxxxxx").added);
  TermNode* t = Read("E(ab)").term;
  ASSERT_TRUE(ReduceStep(t).Made());
  Field shown;
  shown.fill(' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(t, pos, shown);
  EXPECT_EQ(FieldText(shown), "ab(ab)(ab)(ab)(ab");
  EXPECT_EQ(pos, 17);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 2);
}

}  // namespace
}  // namespace cltutor::testing
