/*
 * Checks normal-order reduction step by step, and the definitions that add combinators to the
 * table it uses. Terms are read from text, stepped in place through the same pointer, and written
 * back for comparison. Reduction and definition share one node store, one combinator table and one
 * last-error record, so each test starts with FreshEngine. The tests on a full store rely on exact
 * node counts, which change if reading or stepping takes nodes differently.
 */
#include <gtest/gtest.h>

#include "support/study_exercises.h"
#include "term_test_support.h"

namespace cltutor::testing {
namespace {

// An empty `steps` means that the term is already normal, as with "Ka", where K lacks its second
// argument.
struct ReduceCase {
  std::string_view text;
  std::vector<std::string> steps;  // "R TERM" after each step
};

class Reduction : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(Reduction, StepsInNormalOrder) {
  FreshEngine();
  const ReduceCase& c = GetParam();
  ReadOutcome r = Read(c.text);
  ASSERT_FALSE(r.aborted);
  StepOutcome end = StepOutcome::Made;
  // Steps stops without complaint at its limit, so the NoStep below is what proves that the list
  // runs to the normal form.
  EXPECT_EQ(Steps(r.term, ReduceStep, 1000, &end), c.steps);
  EXPECT_EQ(end, StepOutcome::NoStep);
  EXPECT_FALSE(LastEngineError().has_value());
}

// In S(KS)Kxyz, S takes KS, K and x and gives KSx(Kx)yz. K then drops x, leaving S(Kx)yz, S gives
// Kxz(yz), and K drops z, leaving x(yz). Arguments beyond the arity stay behind the contractum.
// The last case shows that the body of a lambda is reduced too.
INSTANTIATE_TEST_SUITE_P(
    Terms, Reduction,
    ::testing::Values(
        ReduceCase{"Kab", {"K a"}}, ReduceCase{"Kabc", {"K ac"}}, ReduceCase{"Ka", {}},
        ReduceCase{"K", {}}, ReduceCase{"I", {}}, ReduceCase{"x(Iy)", {"I xy"}},
        ReduceCase{"Ix", {"I x"}}, ReduceCase{"I(xy)z", {"I xyz"}},
        ReduceCase{"S(KS)Kxyz", {"S KSx(Kx)yz", "K S(Kx)yz", "S Kxz(yz)", "K x(yz)"}},
        // The shared argument is contracted in both places at once.
        ReduceCase{"Wf(Kab)", {"W f(Kab)(Kab)", "K faa"}},
        ReduceCase{"x(Ka)(Kbc)", {"K x(Ka)b"}},
        // With no redex at the head, the arguments are searched left to right.
        ReduceCase{"x(Ia)(Ib)", {"I xa(Ib)", "I xab"}}, ReduceCase{"Bxyzu", {"B x(yz)u"}},
        ReduceCase{"Cxyz", {"C xzy"}}, ReduceCase{"SKKx", {"S Kx(Kx)", "K x"}},
        ReduceCase{"lx.Ixy", {"I lx.(xy)"}}));

class CompleteReductionExercises : public ::testing::TestWithParam<StudyExercise> {};

// The exercise table gives only the number of steps and the last term, so a different order of
// contraction shows up here only if it changes one of these.
TEST_P(CompleteReductionExercises, ReachTheNormalForm) {
  FreshEngine();
  const StudyExercise& e = GetParam();
  ReadOutcome r = Read(e.text);
  ASSERT_FALSE(r.aborted);
  StepOutcome end = StepOutcome::Made;
  std::vector<std::string> steps = Steps(r.term, ReduceStep, 1000, &end);
  ASSERT_EQ(steps.size(), e.steps);
  EXPECT_EQ(Written(r.term), e.last);
  EXPECT_EQ(end, StepOutcome::NoStep);
}

INSTANTIATE_TEST_SUITE_P(Table, CompleteReductionExercises,
                         ::testing::ValuesIn(kCompleteReductionExercises));

TEST(Reduction, CollectArgumentsFindsTheRedexAndItsArguments) {
  FreshEngine();
  TermNode* t = Read("Sabcd").term;
  TermNode* redex = nullptr;
  const CombinatorEntry* entry = nullptr;
  // The result is 0 for a complete redex, the number of missing arguments if the head combinator
  // has too few, and -1 if the head is no combinator. So "Sab" below gives 1 and "xab" gives -1.
  EXPECT_EQ(CollectArguments(t, redex, entry), 0);
  EXPECT_EQ(entry->name, 'S');
  EXPECT_EQ(redex, t->functionPart);  // d stays outside the redex
  EXPECT_EQ(ArgumentSlots()[0]->symbol, 'a');
  EXPECT_EQ(ArgumentSlots()[2]->symbol, 'c');
  // InstantiateBody is given only the body. The arguments come from the slots that
  // CollectArguments filled, so that call must come first.
  TermNode* contractum = InstantiateBody(entry->body);
  EXPECT_EQ(Written(contractum), "ac(bc)");
  EXPECT_EQ(CollectArguments(Read("Sab").term, redex, entry), 1);
  EXPECT_EQ(CollectArguments(Read("xab").term, redex, entry), -1);
  EXPECT_EQ(CollectArguments(Read("x").term, redex, entry), -1);
}

TEST(Reduction, AbsentTermHasNoRedex) {
  FreshEngine();
  const StepResult result = ReduceStep(nullptr);
  EXPECT_EQ(result.outcome, StepOutcome::NoStep);
  EXPECT_EQ(result.rule, 0);
}

TEST(Reduction, RefusedStepLeavesTheTermUnchanged) {
  // WWW reduces to itself, taking two nodes at every step, until the store
  // runs out.
  FreshEngine();
  TermNode* t = Read("WWW").term;
  int steps = 0;
  std::string before;
  StepResult result;
  while (true) {
    before = Written(t);
    std::uint16_t freeBefore = FreeNodeCount();
    result = ReduceStep(t);
    if (!result.Made()) {
      // A refused step must not keep nodes it took before it found the store too small.
      EXPECT_EQ(FreeNodeCount(), freeBefore);
      break;
    }
    // Bounds the loop in case the store never runs out.
    ASSERT_LT(++steps, 2000);
  }
  EXPECT_EQ(result.outcome, StepOutcome::StoreFull);
  EXPECT_TRUE(TermStoreExhausted());
  EXPECT_EQ(LastEngineError()->code, 1);
  EXPECT_EQ(Written(t), before);
  // WWW is three atoms and two applications, five nodes of the 1000. At two nodes a step, 497
  // steps take 994 of the 995 left, and the last free node is too few for step 498.
  EXPECT_EQ(steps, 497);  // 995 free nodes after the reading
  EXPECT_EQ(FreeNodeCount(), 1);
}

// The contractum of K is an argument that already exists. The caller's pointer is passed by value
// and still shows the result, so the step rewrites the root node itself.
TEST(Reduction, StepNeedingNoNodeWorksOnAFullStore) {
  FreshEngine();
  TermNode* t = Read("Kab").term;  // 5 nodes
  // Takes nodes until NewNode refuses, which leaves the store empty and an error recorded.
  while (NewNode() != nullptr) {
  }
  EXPECT_EQ(ReduceStep(t).outcome, StepOutcome::Made);
  EXPECT_EQ(Written(t), "a");
}

struct DefineCase {
  std::string_view text;
  std::uint16_t code;          // 0: accepted
  std::string_view parameter;  // of the message
};

class Definitions : public ::testing::TestWithParam<DefineCase> {};

// A refusal comes either as a false result or as a jump out of the reader. Both leave `added`
// false and must leave the code, its parameter and an unchanged table.
TEST_P(Definitions, AcceptOrRefuseWithTheirMessage) {
  FreshEngine();
  const DefineCase& c = GetParam();
  std::string text(c.text);
  std::uint16_t pos = 0;
  bool added = false;
  try {
    added = DefineCombinator(text, pos);
  } catch (const AnswerPointJump&) {
    // a syntax error in the body aborts the reading, as in the topics
  }
  EXPECT_EQ(added, c.code == 0);
  const auto error = LastEngineError();
  if (c.code == 0) {
    EXPECT_FALSE(error.has_value());
    return;
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, c.code);
  EXPECT_EQ(error->parameter, c.parameter);
  std::string order;
  // The list runs from the newest entry, so a definition added by mistake would stand before K.
  for (const CombinatorEntry* e = FirstCombinator(); e != nullptr; e = e->next) order += e->name;
  EXPECT_EQ(order, "KIWSCB");  // the table is unchanged
}

// Eleven arguments are refused with message 8 and ten are accepted. Among argument names, l is an
// ordinary letter, as "Gxly=y" shows, while in a body it begins a lambda.
INSTANTIATE_TEST_SUITE_P(
    Texts, Definitions,
    ::testing::Values(DefineCase{"Gxyz=x(yz)", 0, ""}, DefineCase{"GSK=KS", 0, ""},
                      DefineCase{"Gxy", 13, "Gxy"}, DefineCase{"G", 13, "G"},
                      DefineCase{"G(x)=x", 10, "("}, DefineCase{"Gxx=x", 9, "x"},
                      DefineCase{"G=x", 11, ""}, DefineCase{"Gx=", 5, ""},
                      DefineCase{"Gx=x@y", 3, "@"}, DefineCase{"Gx=lx.x@y", 3, "@"},
                      DefineCase{"G@=x", 3, "@"}, DefineCase{"@x=x", 3, "@"}, DefineCase{"(x)=x", 6, ""},
                      DefineCase{"=x", 6, ""}, DefineCase{"lx=x", 6, ""},
                      DefineCase{"Gabcdefghijk=a", 8, ""}, DefineCase{"Gabcdefghij=j", 0, ""},
                      DefineCase{"Gxly=y", 0, ""}));

TEST(Definitions, DefinedCombinatorsReduce) {
  FreshEngine();
  std::string def = "Gxyz=x(yz)";
  std::uint16_t pos = 0;
  ASSERT_TRUE(DefineCombinator(def, pos));
  const CombinatorEntry* g = nullptr;
  ASSERT_TRUE(FindCombinator('G', g));
  EXPECT_EQ(g->arity, 3);
  EXPECT_EQ(Steps(Read("Gabc").term, ReduceStep), std::vector<std::string>{"G a(bc)"});

  // Argument names hide the combinators of the same name.
  def = "HSK=KS";
  pos = 0;
  ASSERT_TRUE(DefineCombinator(def, pos));
  const CombinatorEntry* h = nullptr;
  ASSERT_TRUE(FindCombinator('H', h));
  std::string buffer(20, ' ');
  pos = 0;
  WriteBody(h->body, pos, buffer);
  // S is the first argument and K the second, so the body KS is second before first. WriteBody
  // letters arguments by position, which gives "ba".
  EXPECT_EQ(buffer.substr(0, pos), "ba");

  // Constants of a body are new atoms; ten arguments are the most.
  def = "Dabcdefghij=jKa";
  pos = 0;
  ASSERT_TRUE(DefineCombinator(def, pos));
  // The arguments a to j take 0 to 9, so jKa becomes 9K0 and the spare x follows. The head is then
  // 9, and K, itself an argument, has none of its own to contract.
  EXPECT_EQ(Steps(Read("D0123456789x").term, ReduceStep),
            std::vector<std::string>{"D 9K0x"});
}

TEST(Definitions, DuplicateNameShowsTheDefinitionInForce) {
  FreshEngine();
  std::string text = "Kab=b";
  // The refused text is overwritten with the definition in force, so the buffer needs room for
  // more than was typed. The rest is filled with blanks, and pos ends after the definition.
  text.resize(20, '\0');
  std::uint16_t pos = 0;
  EXPECT_FALSE(DefineCombinator(text, pos));
  EXPECT_EQ(text, "K ab = a" + std::string(12, ' '));
  EXPECT_EQ(pos, 8);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 7);
  EXPECT_EQ(LastEngineError()->parameter, text);

  // A buffer too short for the definition keeps what fits.
  FreshEngine();
  // The definition "S abc = ac(bc)" has 14 characters and the buffer holds 4, so ten are refused
  // with a message each.
  std::string shortText = "Sab=";
  pos = 0;
  EXPECT_FALSE(DefineCombinator(shortText, pos));
  EXPECT_EQ(shortText, "S ab");
  EXPECT_EQ(EngineErrorCount(), 11u);  // ten refused characters, then error 7
  EXPECT_EQ(LastEngineError()->code, 7);
}

// The texts share one engine, so no failed definition may leave G behind for the next. The code
// checked at the end is that of the last text, "G;=x".
TEST(Definitions, BodyErrorsAbortLikeTheReader) {
  FreshEngine();
  for (std::string_view bad : {"Gx=(x", "Gx=x;", "G;=x"}) {
    std::string text(bad);
    std::uint16_t pos = 0;
    EXPECT_THROW(DefineCombinator(text, pos), AnswerPointJump) << bad;
    const CombinatorEntry* e = nullptr;
    EXPECT_FALSE(FindCombinator('G', e));
  }
  EXPECT_EQ(LastEngineError()->code, 3);
}

}  // namespace
}  // namespace cltutor::testing
