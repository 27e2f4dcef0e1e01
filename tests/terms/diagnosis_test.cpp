#include "terms/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "basics/cp866.h"
#include "terms/abstraction.h"
#include "terms/term_writer.h"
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

// The diagnosis of a case: the category, the store and the messages as they
// were, the same verdict from the typed answer, and texts that fit.
Diagnosis CheckedDiagnosis(const Answered& answered, Mistake mistake) {
  const StepKind kind = answered.kind;
  std::string answerText;
  const Task task = Prepare(answered, answerText);
  const ReadOutcome answer = Read(answerText);
  EXPECT_FALSE(answer.aborted);
  const std::uint16_t free = FreeNodeCount();
  ClearEngineError();

  const Diagnosis d = Diagnose(kind, task.before, task.expected, answer.term);
  EXPECT_EQ(MistakeName(d.mistake), MistakeName(mistake));
  EXPECT_EQ(FreeNodeCount(), free);
  EXPECT_EQ(EngineErrorCount(), 0u);
  EXPECT_EQ(DiagnoseText(kind, task.before, task.expected, answerText).mistake, d.mistake);
  for (Language language : {Language::English, Language::Russian}) {
    const std::string text = ExplainDiagnosis(d, language);
    EXPECT_LE(text.size(), kExplanationWidth) << Cp866ToUtf8(text);
    EXPECT_LE(WrapExplanation(text, 26).size(), 2u) << Cp866ToUtf8(text);
  }
  return d;
}

class DiagnosisTable : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(DiagnosisTable, NamesTheFirstCategoryThatHolds) {
  CheckedDiagnosis(GetParam().answered, GetParam().mistake);
}

constexpr auto R = K::Reduction;
constexpr auto Iks = K::AbstractionIKS;
constexpr auto Ibcs = K::AbstractionIBCS;
constexpr auto P = K::Parenthesisation;

const DiagnosisCase kReductionCases[] = {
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
        DiagnosisCase{{R, "", "Kx(SII(SII))", 0, "SII(SII)z"}, M::Unknown}};  // no end within the bounds
INSTANTIATE_TEST_SUITE_P(Reduction, DiagnosisTable, ::testing::ValuesIn(kReductionCases));

const DiagnosisCase kAbstractionCases[] = {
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
        DiagnosisCase{{Iks, "", "lx.x", 0, "K"}, M::Unknown}};
INSTANTIATE_TEST_SUITE_P(Abstraction, DiagnosisTable, ::testing::ValuesIn(kAbstractionCases));

const DiagnosisCase kParenthesisCases[] = {DiagnosisCase{{P, "", "SK(KS)a", 0, "((SK)(KS))a"}, M::Right},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SK(KS)a"}, M::Right},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "S(K(KS))a"}, M::Parentheses},
                      DiagnosisCase{{P, "", "lxy.xyvu", 0, "lx.(ly.x(yvu))"}, M::Parentheses},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SК(KS)a"}, M::Lookalike},
                      DiagnosisCase{{P, "", "SK(KS)a", 0, "SK(KS)b"}, M::Unknown}};
INSTANTIATE_TEST_SUITE_P(Parenthesisation, DiagnosisTable, ::testing::ValuesIn(kParenthesisCases));

struct ExplanationCase {
  Answered answered;
  Mistake mistake;
  std::string_view english;  // UTF-8
  std::string_view russian;
};

std::ostream& operator<<(std::ostream& out, const ExplanationCase& c) { return out << c.answered; }

class Explanations : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(Explanations, NameTheMistakeAndSayWhatTheDiagnosisFound) {
  const ExplanationCase& c = GetParam();
  const Diagnosis d = CheckedDiagnosis(c.answered, c.mistake);
  EXPECT_EQ(Cp866ToUtf8(ExplainDiagnosis(d, Language::English)), c.english);
  EXPECT_EQ(Cp866ToUtf8(ExplainDiagnosis(d, Language::Russian)), c.russian);
}

using E = ExplanationCase;

const ExplanationCase kExplanationCases[] = {
    E{{R, "", "Sxyz", 0, "Sxyz"}, M::NoStep, "No step made: that is the task", "Шаг не сделан: это само задание"},
    E{{R, "", "Sxyz", 0, "хz(yz)"}, M::Lookalike, "Cyrillic х typed for Latin x", "Русская х вместо латинской x"},
    E{{R, "", "Sхyz", 0, "xz(yz)"}, M::Lookalike, "Latin x typed for Cyrillic х", "Латинская x вместо русской х"},
    E{{R, "", "Sxyz", 0, "xzyz"}, M::Parentheses, "Put yz in parentheses", "Возьмите yz в скобки"},
    E{{R, "", "S(KS)Kxyz", 0, "x(yz)"}, M::SeveralSteps, "Already the normal form: 4 steps",
      "Уже нормальная форма (4 шага)"},
    E{{R, "", "S(KS)Kxyz", 0, "S(Kx)yz"}, M::SeveralSteps, "Two steps, S then K: make one",
      "Здесь два шага, S и K: нужен один"},
    E{{Iks, "", "lx.fx", 0, "S(Kf)I"}, M::SeveralSteps, "That is the end result: 3 steps",
      "Уже итог перевода (3 шага)"},
    E{{R, "", "K(Ix)y", 0, "Kxy"}, M::OtherRedex, "First the redex K(Ix)y", "Первым идёт редекс K(Ix)y"},
    // Too long to name whole: named by its head and the cut mark.
    E{{R, "", "K(xxxxxxxxxxxxxxxx(Ia))y", 0, "K(xxxxxxxxxxxxxxxxa)y"}, M::OtherRedex, "First the redex K~",
      "Первым идёт редекс K~"},
    E{{R, "", "S(K(Iab))(K(Icd))e", 0, "S(K(Iab))(K(cd))e"}, M::OtherRedex, "First the redex S(K(Iab))~",
      "Первым идёт редекс S(K(Iab))~"},
    E{{Iks, "", "S(lf.f)(lf.x)", 0, "SI(lf.x)"}, M::OtherLambda, "First the lambda lf.x", "Первой идёт лямбда lf.x"},
    E{{R, "Dx=xx", "D(Iy)", 1, "y(Iy)"}, M::SharedCopy, "Contract every copy of Iy", "Замените все копии редекса Iy"},
    // Exactly the width of an explanation: shown whole.
    E{{R, "Dx=xx", "D(S(Kab)(Kc)d)", 1, "Kabd(Kcd)(S(Kab)(Kc)d)"}, M::SharedCopy,
      "Contract every copy of S(Kab)(Kc)d", "Замените все копии редекса S(Kab)~"},
    E{{Iks, "", "lx.fx", 0, "f"}, M::Eta, "No eta rule: lx.Px gives S(KP)I", "Эта-правила нет: lx.Px даёт S(KP)I"},
    E{{Ibcs, "", "lx.fx", 0, "f"}, M::Eta, "No eta rule: lx.Px gives BPI", "Эта-правила нет: lx.Px даёт BPI"},
    E{{R, "", "Sxyz", 0, "xzy"}, M::WrongRule, "That is the rule of C, not of S", "Это правило C, а не S"},
    E{{R, "", "Sxyz", 0, "xzz"}, M::WrongRule, "Rule of S: y is lost", "Правило S: пропущен y"},
    E{{R, "", "Sxyz", 0, "xz(yzz)"}, M::WrongRule, "Rule of S gives xz(yz)", "По правилу S будет xz(yz)"},
    E{{R, "", "Sxyz", 0, "yz(xz)"}, M::WrongRule, "Rule of S: x and y swapped", "Правило S: x и y переставлены"},
    E{{Iks, "", "lf.xf", 0, "K(xf)"}, M::WrongRule, "S, not K: f is in the body", "S, а не K: f входит в тело"},
    E{{Iks, "", "lx.fx", 0, "Bf(lx.x)"}, M::WrongRule, "S, not B: no B in I, K, S", "S, а не B: в базисе I, K, S нет B"},
    E{{Ibcs, "", "lx.xy", 0, "Bx(lx.y)"}, M::WrongRule, "C, not B: x only in the left part",
      "C, а не B: x только в левой части"},
    E{{Ibcs, "", "lx.xy", 0, "S(lx.x)(lx.y)"}, M::WrongRule, "C, not S: x only in the left part",
      "C, а не S: x только в левой части"},
    E{{Ibcs, "", "lx.yx", 0, "C(lx.y)x"}, M::WrongRule, "B, not C: x only in the right part",
      "B, а не C: x только в правой части"},
    E{{Ibcs, "", "lx.y", 0, "I"}, M::WrongRule, "K, not I: the body is not x", "K, а не I: тело не равно x"},
    E{{R, "", "Kxy", 0, "z"}, M::NotEqual, "That changes the normal form", "Нормальная форма стала другой"},
    E{{R, "", "S(KS)Kxyz", 0, "Ix(yz)"}, M::Unknown, "That is not the next step", "Это не следующий шаг"},
    E{{P, "", "SK(KS)a", 0, "SK(KS)b"}, M::Unknown, "The letters differ from the task", "Буквы не те, что в задании"},
};
INSTANTIATE_TEST_SUITE_P(Texts, Explanations, ::testing::ValuesIn(kExplanationCases));

// The mistakes a teacher meets most, each named in the student's letters.
const ExplanationCase kStudentsMistakes[] = {
    // The rule due used wrongly: what the answer did with which argument.
    E{{R, "", "Wxy", 0, "xxy"}, M::WrongRule, "Rule of W: x twice, in place of y", "Правило W: x повторён вместо y"},
    E{{R, "", "Kba", 0, "a"}, M::WrongRule, "Rule of K: a kept in place of b", "Правило K: остаётся b, а не a"},
    E{{R, "", "x(Kab)c", 0, "xbc"}, M::WrongRule, "Rule of K: b kept in place of a", "Правило K: остаётся a, а не b"},
    E{{R, "", "Sxyz", 0, "xy(xz)"}, M::WrongRule, "Rule of S gives xz(yz)", "По правилу S будет xz(yz)"},
    E{{R, "", "Wxy", 0, "xyyy"}, M::WrongRule, "Rule of W gives xyy", "По правилу W будет xyy"},
    E{{R, "", "Sxy(Kz)", 0, "xy(y(Kz))"}, M::WrongRule, "Rule of S: y twice, in place of Kz",
      "Правило S: y повторён вместо Kz"},
    E{{R, "", "Cfab", 0, "fab"}, M::WrongRule, "That is the rule of I, not of C", "Это правило I, а не C"},
    E{{R, "", "Bxyz", 0, "xzy"}, M::WrongRule, "That is the rule of C, not of B", "Это правило C, а не B"},
    // K's rule used on an S redex.
    E{{R, "", "Sxyz", 0, "xz"}, M::WrongRule, "That is the rule of K, not of S", "Это правило K, а не S"},
    E{{R, "", "S(Kab)cd", 0, "Kabd"}, M::WrongRule, "That is the rule of K, not of S", "Это правило K, а не S"},
    // An argument outside the redex, or one too many for the combinator.
    E{{R, "", "Kxyz", 0, "x"}, M::NotEqual, "K takes 2 arguments: keep z", "У K только 2 аргумента: z остаётся"},
    E{{R, "", "Sxyzw", 0, "xz(yz)"}, M::NotEqual, "S takes 3 arguments: keep w", "У S только 3 аргумента: w остаётся"},
    E{{R, "", "x(Iy)z", 0, "xy"}, M::NotEqual, "z is outside the redex: keep it", "z не входит в редекс: оставьте"},
    E{{R, "", "Kxyz", 0, "xzz"}, M::NotEqual, "z is outside the redex: not twice", "z вне редекса: не удваивайте"},
    E{{R, "", "Kxyzw", 0, "xwz"}, M::NotEqual, "w moved: it is outside the redex", "w не на месте: он вне редекса"},
    E{{R, "", "Ia(Kbc)", 0, "a"}, M::NotEqual, "I takes 1 argument: keep Kbc", "У I только 1 аргумент: K~ остаётся"},
    E{{R, "", "x(Iy)(Kab)", 0, "xy"}, M::NotEqual, "Kab is outside the redex: keep it", "Kab не входит в редекс: оставьте"},
    // Several steps: an answer four steps ahead that is not the end.
    E{{R, "", "I(S(KS)Kxyz)", 0, "Kxz(yz)"}, M::SeveralSteps, "That is 4 steps: make one only", "Здесь 4 шага, а нужен один"},
    E{{R, "", "S(Ia)bc", 0, "ac(bc)"}, M::SeveralSteps, "Already the normal form: 2 steps",
      "Уже нормальная форма (2 шага)"},
    // A combination replaced by the combinator it acts as.
    E{{R, "", "S(KS)Kxyz", 0, "Bxyz"}, M::BehavesLike, "S(KS)K acts as B: a step applies S",
      "S(KS)K как B, но шаг делает S"},
    E{{R, "", "SKKx", 0, "Ix"}, M::BehavesLike, "SKK acts as I: a step applies S", "SKK как I, но шаг делает S"},
    E{{R, "", "C(KI)xy", 0, "Kxy"}, M::BehavesLike, "C(KI) acts as K: a step applies C", "C(KI) как K, но шаг делает C"},
    // Look-alike letters: all of them, the first pair first.
    E{{R, "", "Sxyz", 0, "хz(уz)"}, M::Lookalike, "Cyrillic х, у typed for Latin x, y", "Русские х, у вместо латинских x, y"},
    E{{R, "", "Scxy", 0, "су(ху)"}, M::Lookalike, "3 Cyrillic letters for Latin ones", "3 русские буквы вместо латинских"},
    E{{R, "", "Kxy", 0, "у"}, M::NotEqual, "That changes the normal form", "Нормальная форма стала другой"},
    // Parentheses: the group that differs.
    E{{P, "", "SK(KS)a", 0, "SK(KSa)"}, M::Parentheses, "Put KS in parentheses", "Возьмите KS в скобки"},
    E{{P, "", "SK(KS)a", 0, "S(K(KS))a"}, M::Parentheses, "No parentheses around K(KS)", "Скобки вокруг K(KS) не нужны"},
    // In a lambda term, the letter where the grouping differs, told apart
    // from its other uses; the bound letters are not counted.
    E{{P, "", "lxy.xyvu", 0, "lx.(ly.x(yvu))"}, M::Parentheses, "Parentheses wrong at y", "Скобки неверны у буквы y"},
    E{{P, "", "lx.xxx", 0, "lx.x(xx)"}, M::Parentheses, "Parentheses wrong at the 2nd x", "Скобки неверны у 2-й буквы x"},
    // A lambda's l and . left out is no parentheses mistake.
    E{{P, "", "lx.xy", 0, "xxy"}, M::Unknown, "The letters differ from the task", "Буквы не те, что в задании"},
    // Abstraction: the lambda left off a part of the rule.
    E{{Iks, "", "lx.fx", 0, "S(lx.f)x"}, M::LostLambda, "Write lx. before the 2nd part of S",
      "Допишите lx. ко второй части S"},
    E{{Iks, "", "lx.fx", 0, "Sf(lx.x)"}, M::LostLambda, "Write lx. before the 1st part of S",
      "Допишите lx. к первой части S"},
    E{{Iks, "", "lx.fx", 0, "Sfx"}, M::LostLambda, "Write lx. before both parts of S", "Допишите lx. к обеим частям S"},
    E{{Ibcs, "", "lx.fx", 0, "Bfx"}, M::LostLambda, "Write lx. before the 2nd part of B",
      "Допишите lx. ко второй части B"},
    E{{Ibcs, "", "lx.xf", 0, "Cxf"}, M::LostLambda, "Write lx. before the 1st part of C", "Допишите lx. к первой части C"},
    // The K rule left out.
    E{{Iks, "", "lx.y", 0, "y"}, M::KRuleMissed, "No x in the body: it gives Ky", "x в теле нет: получится Ky"},
    E{{Ibcs, "", "lx.fg", 0, "fg"}, M::KRuleMissed, "No x in the body: it gives K(fg)", "x в теле нет: получится K(fg)"},
    // The body reduced inside the lambda.
    E{{Iks, "", "lx.Ix", 0, "lx.x"}, M::Reduced, "Do not reduce here: keep Ix", "Не редуцируйте, оставьте Ix"},
    E{{Ibcs, "", "lx.Kxy", 0, "lx.x"}, M::Reduced, "Do not reduce here: keep Kxy", "Не редуцируйте, оставьте Kxy"},
    // B, C or S where another of them fits.
    E{{Ibcs, "", "lx.xf", 0, "B(lx.x)f"}, M::WrongRule, "C, not B: x only in the left part",
      "C, а не B: x только в левой части"},
    E{{Ibcs, "", "lx.fx", 0, "Cf(lx.x)"}, M::WrongRule, "B, not C: x only in the right part",
      "B, а не C: x только в правой части"},
    E{{Ibcs, "", "lx.xf", 0, "S(lx.x)(lx.f)"}, M::WrongRule, "C, not S: x only in the left part",
      "C, а не S: x только в левой части"},
    E{{Iks, "", "lx.x", 0, "Kx"}, M::WrongRule, "I, not K: the body is x", "I, а не K: тело равно x"},
    // The bound variable renamed, with the step or without it.
    E{{Iks, "", "lx.fx", 0, "S(ly.f)(ly.y)"}, M::Renamed, "Keep x: do not rename it to y", "Не переименовывайте x в y"},
    E{{Ibcs, "", "lx.fx", 0, "ly.fy"}, M::Renamed, "Keep x: do not rename it to y", "Не переименовывайте x в y"},
    // Two steps at once, and which.
    E{{Iks, "", "lx.fx", 0, "S(lx.f)I"}, M::SeveralSteps, "Two steps, S then I: make one",
      "Здесь два шага, S и I: нужен один"},
    E{{Ibcs, "", "lx.fx", 0, "BfI"}, M::SeveralSteps, "That is the end result: 2 steps", "Уже итог перевода (2 шага)"},
    // An eta step after a right step; none where x occurs in P.
    E{{Iks, "", "lx.f(gx)", 0, "S(lx.f)g"}, M::Eta, "Right step, then eta: no eta rule", "Шаг верен, но эта-правила нет"},
    E{{Iks, "", "lx.xx", 0, "x"}, M::Unknown, "That is not the next step", "Это не следующий шаг"},
    // A combination that acts as a combinator, inside a lambda.
    E{{Iks, "", "lx.SKKx", 0, "lx.Ix"}, M::BehavesLike, "SKK acts as I: keep it as it is", "SKK как I, но оставьте его"},
};
INSTANTIATE_TEST_SUITE_P(StudentsMistakes, Explanations, ::testing::ValuesIn(kStudentsMistakes));

// The narrowest place a topic gives an explanation: one row of 34.
constexpr std::size_t kNarrowestPlace = 34;

// A name as the explanation writes it, without its cut mark.
std::string_view Uncut(std::string_view name) {
  if (!name.empty() && name.back() == kTermCut) name.remove_suffix(1);
  return name;
}

// What an explanation names is true of the task and the answer as typed: a
// letter or subterm it names stands in one of them, one it calls lost is
// not in the answer, and the text fits one row of the narrowest place.
void CheckTruth(const Answered& a) {
  SCOPED_TRACE(::testing::PrintToString(a));
  std::string task, answer;
  ASSERT_TRUE(Utf8ToCp866(a.task, task));
  ASSERT_TRUE(Utf8ToCp866(a.answer, answer));
  std::string answerText;
  const Task made = Prepare(a, answerText);
  const Diagnosis d = DiagnoseText(a.kind, made.before, made.expected, answerText);
  auto typed = [&](std::string_view part) {
    return task.find(part) != std::string::npos || answer.find(part) != std::string::npos;
  };
  // What a rule gives is named as the fix, not as a part of the task.
  const bool subjectIsFix = d.mistake == M::KRuleMissed ||
                            (d.mistake == M::WrongRule && d.argumentFault == ArgumentFault::Other);
  if (!subjectIsFix) {
    EXPECT_TRUE(typed(Uncut(d.subject))) << Cp866ToUtf8(d.subject);
  }
  EXPECT_TRUE(typed(Uncut(d.first))) << Cp866ToUtf8(d.first);
  EXPECT_TRUE(typed(Uncut(d.second))) << Cp866ToUtf8(d.second);
  if (d.firstLost) {
    EXPECT_FALSE(d.first.empty());
    EXPECT_EQ(answer.find(Uncut(d.first)), std::string::npos) << Cp866ToUtf8(d.first);
  }
  for (char c : d.typedLetters) EXPECT_NE(answer.find(c), std::string::npos);
  // The letter meant may be one the step brings in (K of lx.y).
  std::array<char, kWriteLimit> line{};
  const std::string expected(line.data(), WriteLambdaPrefix(made.expected, line));
  for (char c : d.meantLetters) EXPECT_TRUE(typed(std::string(1, c)) || expected.find(c) != std::string::npos);
  for (Language language : {Language::English, Language::Russian}) {
    const std::string text = ExplainDiagnosis(d, language);
    EXPECT_EQ(WrapExplanation(text, kNarrowestPlace).size(), 1u) << Cp866ToUtf8(text);
    EXPECT_EQ(text.find("??"), std::string::npos) << Cp866ToUtf8(text);
  }
}

TEST(DiagnosisTruth, EveryCaseOfTheTablesNamesWhatIsThere) {
  for (const auto& c : kReductionCases) CheckTruth(c.answered);
  for (const auto& c : kAbstractionCases) CheckTruth(c.answered);
  for (const auto& c : kParenthesisCases) CheckTruth(c.answered);
  for (const auto& c : kExplanationCases) CheckTruth(c.answered);
  for (const auto& c : kStudentsMistakes) CheckTruth(c.answered);
}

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

// Up to the step limit, every count of steps fits the narrowest place.
TEST(Explanation, EveryCountOfStepsFits) {
  for (StepKind kind : {K::Reduction, K::AbstractionIKS}) {
    for (std::uint16_t steps = 2; steps <= 200; ++steps) {
      for (bool wholeWay : {false, true}) {
        Diagnosis d;
        d.kind = kind;
        d.mistake = M::SeveralSteps;
        d.steps = steps;
        d.wholeWay = wholeWay;
        for (Language language : {Language::English, Language::Russian})
          EXPECT_LE(ExplainDiagnosis(d, language).size(), kNarrowestPlace) << steps;
      }
    }
  }
}

TEST(Explanation, WrapsAtBlanksIntoTheWidth) {
  EXPECT_EQ(WrapExplanation("Already the normal form: 4 steps", 26),
            (std::vector<std::string>{"Already the normal form: 4", "steps"}));
  EXPECT_EQ(WrapExplanation("First the redex SKKSKKSKKSKKSK", 20),
            (std::vector<std::string>{"First the redex", "SKKSKKSKKSKKSK"}));
  EXPECT_EQ(WrapExplanation("abcdefgh", 3), (std::vector<std::string>{"abc", "def", "gh"}));
  EXPECT_TRUE(WrapExplanation("   ", 10).empty());
}

}  // namespace
}  // namespace cltutor::testing
