// Simulated students through the practice's choices: one with a fixed bug,
// one who answers all right, one who answers at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "practice_model/practice_rules.h"
#include "simulated_practice.h"

namespace cltutor::practice {
namespace {

using testing::Bug;
using testing::PracticeRun;
using testing::RunPractice;
using K = PracticeKind;

// One lab session: ninety minutes, of which an hour and a quarter at work.
// A student who knows the answers types one in about 40 s (a single step or
// a parenthesisation is one answer, a reduction or a translation two to
// four), so a session holds about 115 answers, or 70 exercises of the mix
// the practice gives; such a student should reach the top of every kind in
// one session.
constexpr int kPatience = 70;
// Long enough to see many mistakes of a bug that shows once in six steps.
constexpr int kLongSession = 200;

struct BugCase {
  std::string name;
  Bug bug;
};

// Always the rightmost redex first: wrong wherever a step has two redexes
// (a third of untargeted steps, every step aimed at it). W applied as xxy:
// wrong wherever the combinator is W (one step in six; one in two aimed at
// the rule). B where C is needed: every lambda whose variable lies in P only
// (two in five; all aimed at the rule).
const BugCase kBugs[] = {
    {"rightmost_redex", {{K::Step, K::Reduce}, "other-redex", 0.33, 1.0}},
    {"w_as_xxy", {{K::Step}, "wrong-rule", 0.17, 0.5}},
    {"b_for_c", {{K::Ibcs}, "wrong-rule", 0.4, 1.0}},
};

class BuggyStudent : public ::testing::TestWithParam<BugCase> {};

bool HasMistake(const std::vector<ObservedAnswer>& lines, const Bug& bug) {
  return std::ranges::any_of(lines, [&](const ObservedAnswer& a) {
    return a.verdict == Verdict::Wrong && a.category == bug.category && testing::Affects(bug, a.kind);
  });
}

TEST_P(BuggyStudent, MeetsAnExerciseAimedAtTheBugWithinThreeOfEachMistake) {
  const Bug& bug = GetParam().bug;
  const PracticeRun run = RunPractice(testing::WithBug(bug), kLongSession, 7);
  int mistakes = 0;
  int closedAfter = 0;
  for (std::size_t i = 0; i + kAgainWithin < run.choices.size(); ++i) {
    if (!HasMistake(run.answers[i], bug)) continue;
    ++mistakes;
    const PracticeKind kind = run.answers[i].back().kind;
    bool aimed = false;
    bool closed = false;  // the kind's base fell below its opening level
    for (std::size_t j = i + 1; j <= i + kAgainWithin; ++j) {
      aimed = aimed || (run.choices[j].kind == kind && run.choices[j].target == bug.category &&
                        run.choices[j].reason == ChoiceReason::Again);
      closed = closed || !Offered(run.before[j], kind);
    }
    if (closed && !aimed) {
      ++closedAfter;
      continue;
    }
    EXPECT_TRUE(aimed) << "the mistake in exercise " << i << " is not aimed at in the next three";
  }
  std::cout << "figure: " << GetParam().name << ": " << mistakes << " exercises with the mistake, "
            << closedAfter << " of them followed by the kind's closing\n";
  EXPECT_GE(mistakes, 10);
  EXPECT_LE(closedAfter * 10, mistakes);
}

// The exercises of the buggy skill: those in which the bug can show, aimed
// at it or drawn with a step that gives it its chance; and, for the record,
// every exercise of the kinds the bug lives in.
struct BugExercises {
  int ofSkill = 0;
  int ofKinds = 0;
};

BugExercises CountBugExercises(const PracticeRun& run, const Bug& bug) {
  BugExercises count;
  for (std::size_t i = 0; i < run.choices.size(); ++i) {
    count.ofKinds += testing::Affects(bug, run.choices[i].kind) ? 1 : 0;
    count.ofSkill += std::ranges::any_of(run.situations[i], [&](double situation) {
                       return testing::BugArises(bug, run.choices[i], situation);
                     }) ? 1 : 0;
  }
  return count;
}

// Ten students of each sort, a session each: few mistakes of a bug that
// shows once in six steps are too few to compare one student by.
TEST_P(BuggyStudent, GetsTwiceTheExercisesOfTheBuggySkillThatTheOneAllRightGets) {
  const Bug& bug = GetParam().bug;
  for (int length : {kPatience, kLongSession}) {
    BugExercises buggy, right;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      const BugExercises b = CountBugExercises(RunPractice(testing::WithBug(bug), length, seed), bug);
      const BugExercises r = CountBugExercises(RunPractice(testing::AllRight(), length, seed), bug);
      buggy = {buggy.ofSkill + b.ofSkill, buggy.ofKinds + b.ofKinds};
      right = {right.ofSkill + r.ofSkill, right.ofKinds + r.ofKinds};
    }
    std::cout << "figure: " << GetParam().name << ", 10 sessions of " << length << ": " << buggy.ofSkill
              << " exercises of the buggy skill (" << buggy.ofKinds << " of its kinds), against "
              << right.ofSkill << " (" << right.ofKinds << ") for the students all right\n";
    if (length == kPatience) {
      EXPECT_GE(buggy.ofSkill, 2 * right.ofSkill);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bugs, BuggyStudent, ::testing::ValuesIn(kBugs),
                         [](const auto& param) { return param.param.name; });

bool AllAtTop(const StudentState& state) {
  return std::ranges::all_of(state.kinds, [](const KindHistory& h) { return h.level == kTopLevel; });
}

TEST(AllRightStudent, ReachesTheTopLevelOfEveryKindWithinAStudentsPatience) {
  const PracticeRun run = RunPractice(testing::AllRight(), kLongSession, 3);
  std::size_t reached = run.before.size();
  for (std::size_t i = 0; i < run.before.size(); ++i)
    if (AllAtTop(run.before[i])) {
      reached = i;
      break;
    }
  std::size_t answers = 0;
  for (std::size_t i = 0; i < reached && i < run.answers.size(); ++i) answers += run.answers[i].size();
  std::cout << "figure: the student all right stands at level 5 in every kind after " << reached
            << " exercises, " << answers << " answers\n";
  EXPECT_LE(reached, static_cast<std::size_t>(kPatience));
  // Finished, the kinds come back for reviews and none falls.
  EXPECT_TRUE(AllAtTop(run.state));
  EXPECT_TRUE(std::ranges::all_of(run.state.kinds, [](const KindHistory& h) { return h.finished; }));
}

// The kind each kind builds on, by hand: what Offered must respect.
bool BasesAtLevelTwo(const StudentState& state, PracticeKind kind) {
  auto level = [&](PracticeKind k) { return state.kinds.at(IndexOf(k)).level; };
  switch (kind) {
    case K::Step: return level(K::Parens) >= 2;
    case K::Reduce: return level(K::Parens) >= 2 && level(K::Step) >= 2;
    case K::Ibcs: return level(K::Iks) >= 2;
    default: return true;
  }
}

TEST(RandomStudent, StaysOnTheFirstLevelsAndMeetsNoKindBeforeItsBases) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const PracticeRun run = RunPractice(testing::AtRandom(), 300, seed);
    int highest = 0;
    for (std::size_t i = 0; i < run.choices.size(); ++i) {
      EXPECT_TRUE(BasesAtLevelTwo(run.before[i], run.choices[i].kind)) << "exercise " << i;
      for (const KindHistory& h : run.before[i].kinds) highest = std::max<int>(highest, h.level);
    }
    std::set<std::string_view> met;
    for (const Choice& c : run.choices) met.insert(RowOf(c.kind).word);
    std::cout << "figure: the random student, seed " << seed << ": highest level " << highest << ", kinds met:";
    for (std::string_view kind : met) std::cout << " " << kind;
    std::cout << "\n";
    EXPECT_LE(highest, 2) << "seed " << seed;
  }
}

// Every kind practised by the students all right and with a bug is also
// offered to them only after its bases.
TEST(SimulatedStudents, NoneMeetsAKindBeforeItsBases) {
  std::vector<testing::Student> students = {testing::AllRight()};
  for (const BugCase& c : kBugs) students.push_back(testing::WithBug(c.bug));
  for (const testing::Student& student : students) {
    const PracticeRun run = RunPractice(student, kLongSession, 11);
    for (std::size_t i = 0; i < run.choices.size(); ++i)
      EXPECT_TRUE(BasesAtLevelTwo(run.before[i], run.choices[i].kind)) << "exercise " << i;
  }
}

}  // namespace
}  // namespace cltutor::practice
