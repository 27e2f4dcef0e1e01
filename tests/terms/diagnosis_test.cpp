/*
 * Checks how an answer to a tutor's task is classified and how the finding is worded in English
 * and Russian. Prepare sets up a fresh engine, adds a definition if the case has one, and builds
 * the term before the step and the term expected after it. The answer then goes to Diagnose as a
 * term or to DiagnoseText as CP866 text, and ExplainDiagnosis turns the result into a line of
 * text. Tasks and answers live in one term store, so the tests also compare nodes, free counts and
 * messages before and after, on small terms and on terms that nearly fill the store.
 */
#include "terms/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "basics/cp866.h"
#include "terms/abstraction.h"
#include "term_test_support.h"

namespace cltutor::testing {
namespace {

using K = StepKind;
using M = Mistake;

// Parenthesisation falls through to ReduceStep as well, but MakeTask makes no final step for that
// kind and its cases have prior 0, so no reduction is run for them.
StepOperation StepOf(StepKind kind) {
  if (kind == K::AbstractionIKS) return AbstractStepIKS;
  if (kind == K::AbstractionIBCS) return AbstractStepIBCS;
  return ReduceStep;
}

// The text is taken by value because DefineCombinator works on a writable buffer and may rewrite
// it. A failed ASSERT_TRUE leaves only this function, not the test that called it.
void Define(std::string text) {
  std::uint16_t pos = 0;
  ASSERT_TRUE(DefineCombinator(text, pos)) << text;
}

// A task as the tutor holds it: the term before the step (after `prior`
// steps made in place, its sharing as the tutor has it) and the term the
// next step gives, read and stepped apart.
struct Task {
  TermNode* before = nullptr;
  TermNode* expected = nullptr;
};

// Builds both terms by making the same prior steps on two separate readings, then one more on
// expected. Replaying the steps matters for sharing: D(Iy) with Dx=xx and prior 1 gives Iy(Iy),
// whose two halves are one node, so the next step contracts both and gives yy. Reading the text
// Iy(Iy) would not show that history.
Task MakeTask(StepKind kind, std::string_view utf8, int prior) {
  std::string text;
  // EXPECT_TRUE is used since the ASSERT macros need a function that returns void.
  EXPECT_TRUE(Utf8ToCp866(utf8, text));
  // Steps work in place, so a single reading used for both members would change before along with
  // expected.
  Task task{Read(text).term, Read(text).term};
  const StepOperation step = StepOf(kind);
  for (int i = 0; i < prior; ++i) {
    step(task.before);
    step(task.expected);
  }
  // If there is no redex, as in xy, expected stays equal to before, and repeating the task is then
  // the right answer.
  if (kind != K::Parenthesisation) step(task.expected);
  return task;
}

// A task and an answer to its next step.
struct Answered {
  StepKind kind;
  std::string_view definition;  // a combinator added first, or none
  std::string_view task;        // UTF-8
  int prior;                    // steps made on the task before the one answered
  std::string_view answer;      // UTF-8
};

// GoogleTest prints a parameter through this operator, so a failing case shows its task and answer
// in readable UTF-8.
std::ostream& operator<<(std::ostream& out, const Answered& a) {
  return out << a.task << " (" << a.prior << " steps made) answered " << a.answer;
}

// A fresh engine with the task made; `answer` gets the answer in CP866.
Task Prepare(const Answered& a, std::string& answer) {
  FreshEngine();
  // The definition has to be in place before MakeTask, whose prior steps may already use it, as
  // D(Iy) does.
  if (!a.definition.empty()) Define(std::string(a.definition));
  EXPECT_TRUE(Utf8ToCp866(a.answer, answer));
  return MakeTask(a.kind, a.task, a.prior);
}

struct DiagnosisCase {
  Answered answered;
  Mistake mistake;
};

std::ostream& operator<<(std::ostream& out, const DiagnosisCase& c) { return out << c.answered; }

class DiagnosisTable : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(DiagnosisTable, NamesTheFirstCategoryThatHolds) {
  const DiagnosisCase& c = GetParam();
  const StepKind kind = c.answered.kind;
  std::string answerText;
  const Task task = Prepare(c.answered, answerText);
  const ReadOutcome answer = Read(answerText);
  ASSERT_FALSE(answer.aborted);
  // Counted after the answer is read, so a difference later can come only from the diagnosis and
  // not from the reader.
  const std::uint16_t free = FreeNodeCount();
  ClearEngineError();

  const Diagnosis d = Diagnose(kind, task.before, task.expected, answer.term);
  // Comparing names makes a failure show the category in words.
  EXPECT_EQ(MistakeName(d.mistake), MistakeName(c.mistake));
  EXPECT_EQ(FreeNodeCount(), free);
  EXPECT_EQ(EngineErrorCount(), 0u);
  // Diagnosing the typed text must agree with diagnosing the term read from it.
  EXPECT_EQ(DiagnoseText(kind, task.before, task.expected, answerText).mistake, d.mistake);
  // Both wordings have to fit the full width and also wrap into at most two lines of 26. CP866
  // uses one byte per character, so size() is the number of columns.
  for (Language language : {Language::English, Language::Russian}) {
    const std::string text = ExplainDiagnosis(d, language);
    EXPECT_LE(text.size(), kExplanationWidth) << Cp866ToUtf8(text);
    EXPECT_LE(WrapExplanation(text, 26).size(), 2u) << Cp866ToUtf8(text);
  }
}

constexpr auto R = K::Reduction;
constexpr auto Iks = K::AbstractionIKS;
constexpr auto Ibcs = K::AbstractionIBCS;
constexpr auto P = K::Parenthesisation;

// Several categories can hold at once, and the table fixes which one is named. For Kxy the answer
// y changes the normal form from x to y, yet it counts as WrongRule, while z is NotEqual. For
// K(Ix)y the right step gives Ix, so x is two steps on, whereas Kxy contracts the inner redex too
// early. Ix(yz) has the same normal form as its task but is not on the path, so it stays Unknown.
INSTANTIATE_TEST_SUITE_P(
    Reduction, DiagnosisTable,
    ::testing::Values(
        DiagnosisCase{{R, "", "Sxyz", 0, "xz(yz)"}, M::Right},
        DiagnosisCase{{R, "", "Sxyz", 0, "(xz)(yz)"}, M::Right},
        DiagnosisCase{{R, "", "xy", 0, "xy"}, M::Right},  // no step to make: the term itself
        DiagnosisCase{{R, "", "Sxyz", 0, "Sxyz"}, M::NoStep},
        DiagnosisCase{{R, "", "Sxyz", 0, "хz(yz)"}, M::Lookalike},  // a Cyrillic х
        DiagnosisCase{{R, "", "Kxy", 0, "х"}, M::Lookalike},
        DiagnosisCase{{R, "", "Sxyz", 0, "xzyz"}, M::Parentheses},  // not the rule of another combinator
        DiagnosisCase{{R, "", "Sxyz", 0, "x(z(yz))"}, M::Parentheses},
        DiagnosisCase{{R, "", "S(KS)Kxyz", 0, "x(yz)"}, M::SeveralSteps},
        DiagnosisCase{{R, "", "S(KS)Kxyz", 0, "S(Kx)yz"}, M::SeveralSteps},
        DiagnosisCase{{R, "", "K(Ix)y", 0, "x"}, M::SeveralSteps},
        DiagnosisCase{{R, "", "K(Ix)y", 0, "Kxy"}, M::OtherRedex},
        DiagnosisCase{{R, "", "x(Ia)(Ib)", 0, "x(Ia)b"}, M::OtherRedex},
        DiagnosisCase{{R, "Dx=xx", "D(Iy)", 1, "y(Iy)"}, M::SharedCopy},
        DiagnosisCase{{R, "Dx=xx", "D(Iy)", 1, "Iyy"}, M::SharedCopy},
        DiagnosisCase{{R, "", "Wf(Kab)", 1, "fa(Kab)"}, M::SharedCopy},
        DiagnosisCase{{R, "", "Sxyz", 0, "xzy"}, M::WrongRule},     // C's rule
        DiagnosisCase{{R, "", "Sxyz", 0, "x(yz)"}, M::WrongRule},   // B's rule
        DiagnosisCase{{R, "", "Sxyz", 0, "xzz"}, M::WrongRule},     // b dropped
        DiagnosisCase{{R, "", "Sxyz", 0, "yz(xz)"}, M::WrongRule},  // reordered
        DiagnosisCase{{R, "", "Kxy", 0, "y"}, M::WrongRule},
        DiagnosisCase{{R, "Gxyz=x(yz)", "Gabc", 0, "ac(bc)"}, M::WrongRule},
        DiagnosisCase{{R, "Gxyz=x(yz)", "Gabc", 0, "abc"}, M::Parentheses},
        DiagnosisCase{{R, "", "Kxy", 0, "z"}, M::NotEqual},
        DiagnosisCase{{R, "", "I(Kab)", 0, "b"}, M::NotEqual},
        DiagnosisCase{{R, "", "S(KS)Kxyz", 0, "Ix(yz)"}, M::Unknown},
        DiagnosisCase{{R, "", "Kx(SII(SII))", 0, "SII(SII)z"}, M::Unknown}));  // no end within the bounds

// The rightmost innermost lambda is next, so S(lf.f)(lf.x) should become S(lf.f)(Kx), and SI(lf.x)
// has taken the other lambda. From lx.fx over I, K, S the path is S(lx.f)(lx.x), S(lx.f)I, S(Kf)I,
// which makes the last two answers of two and three steps. Eta is recognised below an outer lambda
// too, as in lf.f for lfx.fx.
INSTANTIATE_TEST_SUITE_P(
    Abstraction, DiagnosisTable,
    ::testing::Values(
        DiagnosisCase{{Iks, "", "lx.x", 0, "I"}, M::Right},
        DiagnosisCase{{Iks, "", "lx.xy", 0, "S(lx.x)lx.y"}, M::Right},
        DiagnosisCase{{Iks, "", "lx.x", 0, "lx.x"}, M::NoStep},
        DiagnosisCase{{Iks, "", "lx.y", 0, "Кy"}, M::Lookalike},  // a Cyrillic К
        DiagnosisCase{{Iks, "", "lx.xy", 0, "S((lx.x)(lx.y))"}, M::Parentheses},
        DiagnosisCase{{Iks, "", "lx.fx", 0, "S(Kf)I"}, M::SeveralSteps},
        DiagnosisCase{{Iks, "", "lx.fx", 0, "S(lx.f)I"}, M::SeveralSteps},
        DiagnosisCase{{Iks, "", "S(lf.f)(lf.x)", 0, "SI(lf.x)"}, M::OtherLambda},
        DiagnosisCase{{Ibcs, "", "(lx.x)(ly.y)", 0, "I(ly.y)"}, M::OtherLambda},
        DiagnosisCase{{Iks, "", "lx.fx", 0, "f"}, M::Eta},
        DiagnosisCase{{Ibcs, "", "lx.fx", 0, "f"}, M::Eta},
        DiagnosisCase{{Iks, "", "lfx.fx", 0, "lf.f"}, M::Eta},
        DiagnosisCase{{Iks, "", "lx.fx", 0, "K(fx)"}, M::WrongRule},
        DiagnosisCase{{Iks, "", "lx.fx", 0, "Bf(lx.x)"}, M::WrongRule},
        DiagnosisCase{{Ibcs, "", "lx.xy", 0, "Bx(lx.y)"}, M::WrongRule},
        DiagnosisCase{{Ibcs, "", "lx.xy", 0, "S(lx.x)(lx.y)"}, M::WrongRule},
        DiagnosisCase{{Ibcs, "", "lx.y", 0, "I"}, M::WrongRule},
        DiagnosisCase{{Iks, "", "lx.x", 0, "K"}, M::Unknown}));

// Trees are compared, not texts, so both the fully parenthesised form and the task's own short
// form are right. Application groups to the left: xyvu is ((xy)v)u, and x(yvu) has the same
// letters in another tree.
INSTANTIATE_TEST_SUITE_P(
    Parenthesisation, DiagnosisTable,
    ::testing::Values(DiagnosisCase{{P, "", "SK(KS)a", 0, "((SK)(KS))a"}, M::Right},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SK(KS)a"}, M::Right},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "S(K(KS))a"}, M::Parentheses},
                      DiagnosisCase{{P, "", "lxy.xyvu", 0, "lx.(ly.x(yvu))"}, M::Parentheses},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SК(KS)a"}, M::Lookalike},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SK(KS)b"}, M::Unknown}));

struct ExplanationCase {
  Answered answered;
  std::string_view english;  // UTF-8
  std::string_view russian;
};

std::ostream& operator<<(std::ostream& out, const ExplanationCase& c) { return out << c.answered; }

class Explanations : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(Explanations, SayWhatTheDiagnosisFound) {
  const ExplanationCase& c = GetParam();
  std::string answer;
  const Task task = Prepare(c.answered, answer);
  // Going through the text form lets the table include answers that do not read as a term, such as
  // S; in the last case.
  const Diagnosis d = DiagnoseText(c.answered.kind, task.before, task.expected, answer);
  EXPECT_EQ(Cp866ToUtf8(ExplainDiagnosis(d, Language::English)), c.english);
  EXPECT_EQ(Cp866ToUtf8(ExplainDiagnosis(d, Language::Russian)), c.russian);
}

// Arguments are named by position, so in Sxyz the letters a, b, c stand for x, y, z, and xzz is
// reported as b dropped. Letters are counted from 1 without parentheses: in xzyz the grouping
// first goes wrong at y, the third. Step counts follow the path from S(KS)Kxyz through KSx(Kx)yz,
// S(Kx)yz and Kxz(yz) to x(yz), which is four. A redex too long for the line is cut and ends in >,
// at the same place in both languages.
INSTANTIATE_TEST_SUITE_P(
    Texts, Explanations,
    ::testing::Values(
        ExplanationCase{{R, "", "Sxyz", 0, "Sxyz"}, "No step made: that is the task",
                        "Шаг не сделан: это само задание"},
        ExplanationCase{{R, "", "Sxyz", 0, "хz(yz)"}, "Cyrillic х typed for Latin x",
                        "Русская х вместо латинской x"},
        ExplanationCase{{R, "", "Sхyz", 0, "xz(yz)"}, "Latin x typed for Cyrillic х",
                        "Латинская x вместо русской х"},
        ExplanationCase{{R, "", "Sxyz", 0, "xzyz"}, "Parentheses wrong at letter 3 (y)",
                        "Скобки неверны у буквы 3 (y)"},
        ExplanationCase{{R, "", "S(KS)Kxyz", 0, "x(yz)"}, "That is the normal form: 4 steps",
                        "Это нормальная форма: 4 шага"},
        ExplanationCase{{R, "", "S(KS)Kxyz", 0, "S(Kx)yz"}, "That is 2 steps: make one only",
                        "Это 2 шага: сделайте один"},
        ExplanationCase{{Iks, "", "lx.fx", 0, "S(Kf)I"}, "That is the end result: 3 steps",
                        "Это итог перевода: 3 шага"},
        ExplanationCase{{R, "", "K(Ix)y", 0, "Kxy"}, "First the redex K(Ix)y", "Сначала редекс K(Ix)y"},
        ExplanationCase{{R, "", "K(xxxxxxxxxxxxxxxx(Ia))y", 0, "K(xxxxxxxxxxxxxxxxa)y"},
                        "First the redex K(xxxxxxxxxxxxx>", "Сначала редекс K(xxxxxxxxxxxxx>"},
        ExplanationCase{{Iks, "", "S(lf.f)(lf.x)", 0, "SI(lf.x)"}, "First the lambda lf.x",
                        "Сначала лямбда lf.x"},
        ExplanationCase{{R, "Dx=xx", "D(Iy)", 1, "y(Iy)"}, "Contract all copies: Iy",
                        "Сократите все копии: Iy"},
        ExplanationCase{{Iks, "", "lx.fx", 0, "f"}, "No eta rule: lx.Px gives S(KP)I",
                        "Эта-правила нет: lx.Px даёт S(KP)I"},
        ExplanationCase{{Ibcs, "", "lx.fx", 0, "f"}, "No eta rule: lx.Px gives BPI",
                        "Эта-правила нет: lx.Px даёт BPI"},
        ExplanationCase{{R, "", "Sxyz", 0, "xzy"}, "That is the rule of C, not of S", "Это правило C, а не S"},
        ExplanationCase{{R, "", "Sxyz", 0, "xzz"}, "Rule of S: argument b dropped",
                        "Правило S: пропущен аргумент b"},
        ExplanationCase{{R, "", "Sxyz", 0, "xz(yzz)"}, "Rule of S: argument c repeated",
                        "Правило S: повторён аргумент c"},
        ExplanationCase{{R, "", "Sxyz", 0, "yz(xz)"}, "Rule of S: arguments reordered",
                        "Правило S: аргументы не на месте"},
        ExplanationCase{{Iks, "", "lf.xf", 0, "K(xf)"}, "Not rule K: f occurs in P", "Не правило K: f входит в P"},
        ExplanationCase{{Iks, "", "lx.fx", 0, "Bf(lx.x)"}, "No B in the basis I, K, S", "В базисе I, K, S нет B"},
        ExplanationCase{{Ibcs, "", "lx.xy", 0, "Bx(lx.y)"}, "Not rule B: x occurs in P",
                        "Не правило B: x входит в P"},
        ExplanationCase{{Ibcs, "", "lx.xy", 0, "S(lx.x)(lx.y)"}, "Not rule S: x is not in Q", "Не правило S: x нет в Q"},
        ExplanationCase{{Ibcs, "", "lx.yx", 0, "C(lx.y)x"}, "Not rule C: x is not in P", "Не правило C: x нет в P"},
        ExplanationCase{{Ibcs, "", "lx.y", 0, "I"}, "Not rule I: the body is not x", "Не правило I: тело не x"},
        ExplanationCase{{R, "", "Kxy", 0, "z"}, "That changes the normal form", "Это меняет нормальную форму"},
        ExplanationCase{{R, "", "S(KS)Kxyz", 0, "Ix(yz)"}, "That is not the next step", "Это не следующий шаг"},
        ExplanationCase{{P, "", "SK(KS)a", 0, "SK(KS)b"}, "The letters differ from the task",
                        "Буквы не те, что в задании"},
        ExplanationCase{{R, "", "Sxyz", 0, "S;"}, "That is not the next step", "Это не следующий шаг"}));

// Every node the terms reach, once, with its place in the store and what it holds.
std::vector<std::string> Fingerprint(std::initializer_list<const TermNode*> terms) {
  std::vector<std::string> nodes;
  // Marks visited nodes by store index. Without it a shared node would be walked once per path to
  // it, and the doubling chain has far too many paths to finish.
  std::vector<bool> met(kTermStoreCapacity, false);
  std::vector<const TermNode*> pending(terms);
  while (!pending.empty()) {
    const TermNode* n = pending.back();
    pending.pop_back();
    const int index = TermStoreIndex(n);
    // Null children, such as those an atom may have, and pointers with a negative index end the
    // path here.
    if (n == nullptr || index < 0 || met[static_cast<std::size_t>(index)]) continue;
    met[static_cast<std::size_t>(index)] = true;
    // Child indices are recorded along with the symbol and binder mark, so relinking to an equal
    // subterm elsewhere shows up even though the written term would look the same.
    nodes.push_back(std::to_string(index) + (n->kind == TermKind::Atom ? " atom " : " app ") +
                    std::string(1, n->symbol) + (n->isBinder ? "^ " : " ") +
                    std::to_string(TermStoreIndex(n->functionPart)) + " " +
                    std::to_string(TermStoreIndex(n->argumentPart)));
    pending.push_back(n->functionPart);
    pending.push_back(n->argumentPart);
  }
  // Sorting as text puts 10 before 2, which does no harm because the lists are only compared for
  // equality.
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

// "Wf(Wf(...(Wfx)...))" with n levels.
std::string DoublingChain(std::size_t n) {
  // Wfx reduces to fxx with x shared, so each level doubles the leaves x while adding few nodes:
  // two levels give f(fxx)(fxx).
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "Wf(";
  return text + "x" + std::string(n, ')');
}

// "x(x(...(x(Iy))...))" with n atoms x: 2n + 3 nodes, its redex at the bottom.
std::string DeepRedex(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "x(";
  return text + "Iy" + std::string(n, ')');
}

struct LargestCase {
  std::string_view shape;
  bool fill;  // the store's last free nodes taken too
};

class DiagnosisOnTheLargestTerms : public ::testing::TestWithParam<LargestCase> {};

// The task and the expected term fill the store (the doubling chain's normal
// form is a tree of 2^166 leaves in 997 nodes); every kind of diagnosis of
// several answers leaves every node as it was, takes none and shows nothing.
TEST_P(DiagnosisOnTheLargestTerms, LeaveTheStoreAsTheyFoundItAndShowNothing) {
  FreshEngine();
  Task task;
  const std::string_view shape = GetParam().shape;
  if (shape == "doubling") {
    task.before = Read(DoublingChain(166)).term;
    // Reduces to the normal form in place. Before and expected are then the same term, a task with
    // no step left to make.
    while (ReduceStep(task.before).Made()) {
    }
    task.expected = task.before;
  } else if (shape == "left") {
    // A long left spine with its redex Kyx at the bottom: 249 atoms and 248 applications make 497
    // nodes, and MakeTask reads the text twice, for 994.
    task = MakeTask(K::Reduction, "Ky" + std::string(247, 'x'), 0);
  } else {
    // The same 497 nodes per reading, but nested to the right, so the walk to the redex goes down
    // the argument side.
    task = MakeTask(K::Reduction, DeepRedex(247), 0);
  }
  // Read before the store is filled, since reading needs free nodes of its own.
  const TermNode* answer = Read("yx").term;
  ASSERT_NE(answer, nullptr);
  // Stops at zero without asking for one node more, so the store is full but not marked as
  // exhausted, which the second assertion below confirms.
  if (GetParam().fill)
    while (FreeNodeCount() > 0) MakeAtom('z');
  ASSERT_LE(FreeNodeCount(), 6);
  ASSERT_FALSE(TermStoreExhausted());

  int shown = 0;
  // The hook holds a reference to the local shown, so it must be removed before the test returns.
  // The checks from here on are EXPECT, which do not leave early, so the reset at the end is
  // reached.
  SetEngineMessageHook([&shown](std::uint16_t, std::string_view) { ++shown; });
  ClearEngineError();
  const std::uint16_t free = FreeNodeCount();
  const std::vector<std::string> before = Fingerprint({task.before, task.expected, answer});
  for (StepKind kind : {K::Reduction, K::AbstractionIKS, K::AbstractionIBCS, K::Parenthesisation}) {
    // Besides a plain answer, the task itself, the expected term and a null answer are diagnosed,
    // the first two sharing their nodes with the arguments.
    for (const TermNode* a : std::initializer_list<const TermNode*>{answer, task.before, task.expected, nullptr})
      Diagnose(kind, task.before, task.expected, a);
    DiagnoseText(kind, task.before, task.expected, "yx");
    // This text does not read as a term, so the failed read must also return its nodes and stay
    // silent.
    DiagnoseText(kind, task.before, task.expected, "S(;");
  }
  // A correct answer is still recognised with no free node. In the doubling shape it is also the
  // task itself, and Right takes precedence over NoStep.
  EXPECT_EQ(Diagnose(K::Reduction, task.before, task.expected, task.expected).mistake, M::Right);
  EXPECT_EQ(Fingerprint({task.before, task.expected, answer}), before);
  EXPECT_EQ(FreeNodeCount(), free);
  EXPECT_FALSE(TermStoreExhausted());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(EngineErrorCount(), 0u);
  SetEngineMessageHook({});
}

// Each shape runs with its few spare nodes left free and again with none.
INSTANTIATE_TEST_SUITE_P(Shapes, DiagnosisOnTheLargestTerms,
                         ::testing::Values(LargestCase{"doubling", false}, LargestCase{"doubling", true},
                                           LargestCase{"left", false}, LargestCase{"left", true},
                                           LargestCase{"deep", false}, LargestCase{"deep", true}));

// With room to spare, the searches that step copies run, and still give
// every node back.
TEST(Diagnosis, StepsCopiesAboveTheStoreAndGivesThemBack) {
  // The small task leaves plenty of free nodes for stepping copies, unlike the shapes above, so
  // the search can follow all four steps to the normal form.
  FreshEngine();
  const Task task = MakeTask(K::Reduction, "S(KS)Kxyz", 0);
  const TermNode* answer = Read("x(yz)").term;
  const std::vector<std::string> before = Fingerprint({task.before, task.expected, answer});
  const std::uint16_t free = FreeNodeCount();
  int shown = 0;
  SetEngineMessageHook([&shown](std::uint16_t, std::string_view) { ++shown; });
  const Diagnosis d = Diagnose(K::Reduction, task.before, task.expected, answer);
  EXPECT_EQ(d.mistake, M::SeveralSteps);
  EXPECT_EQ(d.steps, 4);
  // Set here because x(yz) is the end of the reduction and not just a later term on the way, such
  // as S(Kx)yz.
  EXPECT_TRUE(d.wholeWay);
  EXPECT_EQ(Fingerprint({task.before, task.expected, answer}), before);
  EXPECT_EQ(FreeNodeCount(), free);
  EXPECT_EQ(shown, 0);
  SetEngineMessageHook({});
}

TEST(Explanation, WrapsAtBlanksIntoTheWidth) {
  // The first line is exactly 26 characters, so the width itself is still allowed.
  EXPECT_EQ(WrapExplanation("That is the normal form: 4 steps", 26),
            (std::vector<std::string>{"That is the normal form: 4", "steps"}));
  EXPECT_EQ(WrapExplanation("First the redex SKKSKKSKKSKKSK", 20),
            (std::vector<std::string>{"First the redex", "SKKSKKSKKSKKSK"}));
  // A word longer than the width is split, as it has no blank to break at.
  EXPECT_EQ(WrapExplanation("abcdefgh", 3), (std::vector<std::string>{"abc", "def", "gh"}));
  // Text of blanks alone gives no line at all, not an empty one.
  EXPECT_TRUE(WrapExplanation("   ", 10).empty());
}

}  // namespace
}  // namespace cltutor::testing
