// The exercise generator, checked from outside: every exercise is read, its
// answer worked out and its fields measured again with the engine's reader,
// reduction and abstraction, as the topics use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>

#include "generator/difficulty_bands.h"
#include "generator/exercise_generator.h"
#include "generator/exercise_random.h"
#include "generator/targeted_answers.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "terms/term_writer.h"

namespace cltutor {
namespace {

// The tests that go through the kinds loop over this table, so a kind missing from it would be
// neither generated nor checked by them.
constexpr std::array<ExerciseKind, 5> kKinds = {ExerciseKind::Parens, ExerciseKind::Step, ExerciseKind::Reduce,
                                                ExerciseKind::Iks, ExerciseKind::Ibcs};
// 4000 of each of 25 kinds and levels, 100,000 exercises, unless
// CLTUTOR_GENERATED_EACH asks for another number of each (a long run by hand).
std::uint32_t PerKindAndLevel() {
  // An unset variable, a text that starts with no number, zero and a negative number all end at
  // 4000, because strtol gives 0 where it finds no digits.
  const char* each = std::getenv("CLTUTOR_GENERATED_EACH");
  const long n = each != nullptr ? std::strtol(each, nullptr, 10) : 0;
  return n > 0 ? static_cast<std::uint32_t>(n) : 4000;
}

class Generator : public ::testing::Test {
 protected:
  // Runs before each TEST_F, so no test builds on engine state left by another.
  // ExerciseRandomDraws is a plain TEST and does not pass through here.
  void SetUp() override {
    ResetEngine();
    InitCombinators();
  }
};

TermNode* Read(const std::string& text) {
  // The span covers the characters alone, without the string's closing NUL. A text that does not
  // read comes back as null, which Fault turns into a message.
  const TermReading r = ReadTerm(std::span<const char>(text.data(), text.size()));
  return r.readable ? r.term : nullptr;
}

std::size_t WrittenLength(const TermNode* t) {
  // The written text is thrown away; only its length counts, for the row check in Fault.
  std::array<char, kWriteLimit> line{};
  return WriteLambdaPrefix(t, line);
}

std::string WithoutParentheses(std::string text) {
  // Texts that differ in grouping alone become equal: a(bc) and (ab)c both give abc.
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return text;
}

std::uint16_t Atoms(const TermNode* t) {
  // A lambda is an application whose function part is a binder atom. The binder counts 0, so a
  // lambda over x with the body xy has size 2. There is no null check: both parts of an
  // application must be present.
  if (t->kind == TermKind::Atom) return t->isBinder ? 0 : 1;
  return static_cast<std::uint16_t>(Atoms(t->functionPart) + Atoms(t->argumentPart));
}

StepResult StepOf(ExerciseKind kind, TermNode* t) {
  // The step rewrites the term in place, so callers go on with the same pointer. Parens, Step and
  // Reduce all fall through to ReduceStep.
  if (kind == ExerciseKind::Iks) return AbstractStepIKS(t);
  if (kind == ExerciseKind::Ibcs) return AbstractStepIBCS(t);
  return ReduceStep(t);
}

// Everything item by item; an empty text when the exercise holds.
std::string Fault(const GeneratedExercise& e) {
  // The checks run in order and the first broken one is returned. The terms read below belong to
  // this scope, so the function hands back a text and no node pointer.
  const TermStoreScope nodes;
  const QuietEngineMessages quiet;
  TermNode* task = Read(e.task);
  if (task == nullptr) return "the task does not read";
  // Compared before any step is made, since the steps below change the task itself.
  if (Atoms(task) != e.features.size) return "its size is not the one measured";
  if (e.kind == ExerciseKind::Parens) {
    if (e.task.size() > 20 || e.answer.size() > 20 || e.start.size() > 20) return "a text is over 20";
    const TermNode* full = Read(e.answer);
    const TermNode* start = Read(e.start);
    if (full == nullptr || !TermsEqual(full, task)) return "the full form is another term";
    // A term of n atoms has n - 1 applications, and the full form leaves out the outermost pair,
    // so n - 2 opening parentheses remain. For ((ab)c)d that is 2, and 2 + 2 gives its 4 atoms.
    if (std::count(e.answer.begin(), e.answer.end(), '(') + 2 != Atoms(task)) return "the full form lacks parentheses";
    // The start text must keep the task's letters in their order and yet read as another term.
    if (start == nullptr || TermsEqual(start, task) || WithoutParentheses(e.start) != WithoutParentheses(e.task))
      return "the start text is not the task grouped otherwise";
    return "";
  }
  if (e.kind == ExerciseKind::Step) {
    if (e.task.size() > 14 || e.answer.size() > 15) return "the redex is over 14 columns or the reduct over 15";
    std::string letters = e.task;
    // Only the variables stay, since combinators are capitals. Sorting then brings equal letters
    // together: Sxyx gives xyx, then xxy, and the pair of x is found.
    std::erase_if(letters, [](char c) { return c < 'a' || c > 'z'; });
    std::sort(letters.begin(), letters.end());
    if (std::adjacent_find(letters.begin(), letters.end()) != letters.end()) return "a variable twice";
    // From here on the task is the reduct. The rule is compared too, so a step made by another
    // combinator fails whatever term it leaves.
    const StepResult step = ReduceStep(task);
    if (!step.Made() || step.rule != e.combinator) return "the step is not made by its combinator";
    const TermNode* reduct = Read(e.answer);
    return reduct != nullptr && TermsEqual(reduct, task) ? "" : "the reduct is not the step's";
  }
  if (e.task.size() > 20) return "the exercise is over 20 characters";
  const bool lambda = e.kind != ExerciseKind::Reduce;
  if (lambda != (e.task[0] == 'l')) return "a lambda term where none belongs, or none where one does";
  // The width depends on the kind and is held against the term after each step, not just against
  // the last one.
  const std::size_t row = e.kind == ExerciseKind::Reduce ? 18 : e.kind == ExerciseKind::Iks ? 30 : 27;
  std::uint16_t steps = 0;
  for (;;) {
    const StepResult step = StepOf(e.kind, task);
    // Has to come before the Made test: a step refused by a full store is not made either, and
    // would pass for the end of the reduction.
    if (step.outcome == StepOutcome::StoreFull) return "the store ran out";
    if (!step.Made()) break;
    if (e.kind == ExerciseKind::Ibcs && step.rule == 'K') return "a step without a rule over I, B, C, S";
    if (WrittenLength(task) > row) return "a step does not fit its row";
    // Only steps really made are counted. Forty are accepted; making a forty-first is a fault.
    if (++steps > 40) return "no end within the step limit";
  }
  if (TermStoreExhausted()) return "the store was exhausted";
  if (steps != e.steps || steps != e.features.steps) return "another number of steps";
  const TermNode* answer = Read(e.answer);
  return answer != nullptr && TermsEqual(answer, task) ? "" : "the answer is not where the steps end";
}

// The sum of the features some level of the kind bounds.
std::uint32_t FeatureSum(ExerciseKind kind, const ExerciseFeatures& f) {
  // Gathered over all five levels, not just the exercise's own, so that every level of a kind sums
  // the same features and their means can be compared. The set keeps a feature bounded at several
  // levels from counting twice.
  std::set<Feature> bounded;
  for (std::uint16_t level = 1; level <= 5; ++level)
    for (const FeatureRange& r : LevelBand(kind, level)) bounded.insert(r.feature);
  std::uint32_t sum = 0;
  for (const Feature feature : bounded) sum += f.Of(feature);
  return sum;
}

TEST_F(Generator, EveryExerciseOfEveryKindAndLevelIsVerifiedInItsBandAndHarderWithTheLevel) {
  for (const ExerciseKind kind : kKinds) {
    // Starts again for each kind, so means are compared within a kind only, and level 1 must have
    // a mean above 0.
    double previousMean = 0;
    for (std::uint16_t level = 1; level <= 5; ++level) {
      std::uint64_t sum = 0;
      const std::uint32_t count = PerKindAndLevel();
      for (std::uint32_t i = 0; i < count; ++i) {
        // The seed follows from the level and the index, so a failing exercise comes up again on
        // the next run.
        const ExerciseOutcome o = GenerateExercise({.kind = kind, .level = level, .target = std::nullopt,
                                                    .seed = DerivedSeed(level, i), .combinator = 0});
        ASSERT_TRUE(o.exercise) << ExerciseKindName(kind) << " " << level << ": " << o.failure;
        const GeneratedExercise& e = *o.exercise;
        ASSERT_EQ(Fault(e), "") << ExerciseKindName(kind) << " " << level << ": " << e.task;
        ASSERT_TRUE(InBand(kind, level, e.features)) << ExerciseKindName(kind) << " " << level << ": " << e.task;
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(e.level, level);
        sum += FeatureSum(kind, e.features);
      }
      const double mean = static_cast<double>(sum) / count;
      // Strictly greater: two neighbouring levels with equal means fail.
      EXPECT_GT(mean, previousMean) << ExerciseKindName(kind) << " level " << level;
      previousMean = mean;
    }
  }
}

// The step the target names, worked out again: the steps before it made in
// place, the sharing they leave kept, and the scripted answer diagnosed.
Mistake DiagnosedAtTarget(const GeneratedExercise& e) {
  const TermStoreScope nodes;
  TermNode* t = Read(e.task);
  // There is no step in this kind, so the same term stands for before and after.
  if (e.kind == ExerciseKind::Parens) return DiagnoseText(StepKind::Parenthesisation, t, t, e.targetAnswer).mistake;
  // Steps are numbered from 1: a target step of 3 makes two steps here and the third below.
  for (std::uint16_t k = 1; k < e.targetStep; ++k) StepOf(e.kind, t);
  // The next step rewrites t in place; without a copy, before and t would be the same term.
  const TermNode* before = CopySharedTerm(t);
  StepOf(e.kind, t);
  return DiagnoseText(DiagnosisKindOf(e.kind), before, t, e.targetAnswer).mistake;
}

TEST_F(Generator, AnExerciseAimedAtACategoryHasAnAnswerDiagnosedAsIt) {
  for (const ExerciseKind kind : kKinds) {
    // Relies on Unknown being the last value, with no gaps before it; a category added after it
    // would not be tried.
    for (int m = 0; m <= static_cast<int>(Mistake::Unknown); ++m) {
      const auto mistake = static_cast<Mistake>(m);
      if (!CanAimAt(kind, mistake)) {
        const ExerciseOutcome o = GenerateExercise({.kind = kind, .level = 3, .target = mistake, .seed = 1, .combinator = 0});
        EXPECT_FALSE(o.exercise);
        EXPECT_EQ(o.failure, WhyNotAimable(kind, mistake));
        continue;
      }
      int levelsMet = 0;
      for (std::uint16_t level = 1; level <= 5; ++level) {
        // One seed finds out whether this level and category go together at all. If not, the
        // failure has to say so; any other reason fails the test.
        const ExerciseOutcome first = GenerateExercise({.kind = kind, .level = level, .target = mistake, .seed = 7, .combinator = 0});
        if (!first.exercise) {
          EXPECT_NE(first.failure.find("cannot be met together"), std::string::npos);
          continue;
        }
        ++levelsMet;
        for (std::uint32_t i = 0; i < 40; ++i) {
          const ExerciseOutcome o = GenerateExercise({.kind = kind, .level = level, .target = mistake,
                                                      .seed = DerivedSeed(99, i), .combinator = 0});
          // A single seed may find nothing even where the level can be met, so it is passed over.
          if (!o.exercise) continue;
          const GeneratedExercise& e = *o.exercise;
          // Must stop the test on a fault, because DiagnosedAtTarget reads the task again without
          // a null check.
          ASSERT_EQ(Fault(e), "") << e.task;
          EXPECT_TRUE(InBand(kind, level, e.features));
          EXPECT_EQ(e.target, mistake);
          EXPECT_EQ(DiagnosedAtTarget(e), mistake)
              << ExerciseKindName(kind) << " " << MistakeName(mistake) << " " << e.task << " step " << e.targetStep
              << " answer " << e.targetAnswer;
        }
      }
      // A category that counts as aimable must be reached at one level at least.
      EXPECT_GT(levelsMet, 0) << ExerciseKindName(kind) << " " << MistakeName(mistake);
    }
  }
}

// The levels with room for 1500 exercises drawn at random to hold no two
// alike; the others are listed with the repeats their few exercises bring.
TEST_F(Generator, ThirtyStudentsWithFiftyExercisesEachSeeNoneTwiceWhereTheLevelHasRoom) {
  // Repeats at these levels are printed, not failed; the other levels must have none.
  const std::set<std::pair<ExerciseKind, std::uint16_t>> small = {
      {ExerciseKind::Parens, 1}, {ExerciseKind::Step, 1}, {ExerciseKind::Reduce, 1},
      {ExerciseKind::Reduce, 2}, {ExerciseKind::Iks, 1},  {ExerciseKind::Iks, 2},
      {ExerciseKind::Iks, 3},    {ExerciseKind::Iks, 4},  {ExerciseKind::Iks, 5},
      {ExerciseKind::Ibcs, 1},   {ExerciseKind::Ibcs, 2}, {ExerciseKind::Ibcs, 3},
      {ExerciseKind::Ibcs, 4}};
  for (const ExerciseKind kind : kKinds) {
    for (std::uint16_t level = 1; level <= 5; ++level) {
      // Shared by all thirty students of a level, so a task given to two different students counts
      // as a repeat as well.
      std::set<std::string> seen;
      int repeats = 0;
      for (int student = 1; student <= 30; ++student) {
        const std::string name = "Student " + std::to_string(student);
        for (std::uint64_t counter = 0; counter < 50; ++counter) {
          const ExerciseOutcome o = GenerateExercise({.kind = kind, .level = level, .target = std::nullopt,
                                                      .seed = StudentSeed(name, counter), .combinator = 0});
          ASSERT_TRUE(o.exercise);
          // A task drawn three times adds two repeats.
          if (!seen.insert(o.exercise->task).second) ++repeats;
        }
      }
      if (small.contains({kind, level}))
        std::printf("%s level %u: %d repeats in 1500\n", std::string(ExerciseKindName(kind)).c_str(), level, repeats);
      else
        EXPECT_EQ(repeats, 0) << ExerciseKindName(kind) << " level " << level;
    }
  }
}

TEST_F(Generator, TheSameRequestGivesTheSameExerciseAndLeavesTheStoreAsItWas) {
  const TermStoreMark before = MarkTermStore();
  for (const ExerciseKind kind : kKinds) {
    const ExerciseRequest request{.kind = kind, .level = 4, .target = std::nullopt, .seed = 12345, .combinator = 0};
    const ExerciseOutcome a = GenerateExercise(request);
    const ExerciseOutcome b = GenerateExercise(request);
    ASSERT_TRUE(a.exercise && b.exercise);
    EXPECT_EQ(a.exercise->task, b.exercise->task);
    EXPECT_EQ(a.exercise->answer, b.exercise->answer);
    // Equal draws show that the second search took as many random numbers as the first, not just
    // that it ended at the same task.
    EXPECT_EQ(a.draws, b.draws);
  }
  // Ten generations, two for each kind, must leave no node taken and no engine error behind.
  EXPECT_EQ(MarkTermStore().used, before.used);
  EXPECT_FALSE(LastEngineError().has_value());
}

TEST_F(Generator, AStepExerciseContractsTheCombinatorAsked) {
  for (const char c : std::string_view("BCSWIK")) {
    const ExerciseOutcome o = GenerateExercise({.kind = ExerciseKind::Step, .level = 5, .target = std::nullopt, .seed = 3, .combinator = c});
    ASSERT_TRUE(o.exercise);
    EXPECT_EQ(o.exercise->combinator, c);
  }
  // An unknown combinator or a level above 5 yields no exercise; neither is replaced by a nearby
  // valid value.
  EXPECT_FALSE(GenerateExercise({.kind = ExerciseKind::Step, .level = 1, .target = std::nullopt, .seed = 3, .combinator = 'Q'}).exercise);
  EXPECT_FALSE(GenerateExercise({.kind = ExerciseKind::Reduce, .level = 6, .target = std::nullopt, .seed = 3, .combinator = 0}).exercise);
}

TEST(ExerciseRandomDraws, StayInTheirRangeAndCoverIt) {
  ExerciseRandom random(42);
  std::array<int, 7> counts{};
  // The draw indexes a table of seven, so it must stay below 7. About 1000 draws fall to each
  // value, and the bound of 800 leaves room for chance; the fixed seed repeats the same draws.
  for (int i = 0; i < 7000; ++i) ++counts[random.Below(7)];
  for (const int c : counts) EXPECT_GT(c, 800);
  for (int i = 0; i < 1000; ++i) {
    // Both ends belong to the range.
    const std::uint32_t v = random.Between(3, 5);
    EXPECT_TRUE(v >= 3 && v <= 5);
  }
  // An empty range gives 0.
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_NE(StudentSeed("Ann", 0), StudentSeed("Ann", 1));
  EXPECT_NE(StudentSeed("Ann", 0), StudentSeed("Anna", 0));
}

}  // namespace
}  // namespace cltutor
