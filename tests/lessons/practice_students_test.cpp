// Simulated students working the practice topic itself on the scripted
// console: each answer is typed into the kind's screen as a student would,
// judged and diagnosed by the topic, and recorded in the answer log, from
// which every visit of the practice rebuilds the student's model. One
// student has a fixed bug, one answers all right, one at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "generator/exercise_measure.h"
#include "generator/exercise_random.h"
#include "generator/generated_exercise.h"
#include "generator/targeted_answers.h"
#include "practice_model/practice_kinds.h"
#include "practice_model/skill_table.h"
#include "screen/scripted_console.h"
#include "shell/answer_recording.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "terms/abstraction.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "topics/practice/practice_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using practice::KindOfWord;
using practice::PracticeKind;

// A kind's step, in place.
StepResult StepOf(PracticeKind kind, TermNode* term) {
  if (kind == PracticeKind::Iks) return AbstractStepIKS(term);
  if (kind == PracticeKind::Ibcs) return AbstractStepIBCS(term);
  return ReduceStep(term);
}

ExerciseKind GeneratorKind(PracticeKind kind) {
  static constexpr ExerciseKind kKinds[] = {ExerciseKind::Parens, ExerciseKind::Step, ExerciseKind::Reduce,
                                            ExerciseKind::Iks, ExerciseKind::Ibcs};
  return kKinds[static_cast<std::size_t>(kind)];
}

// One step of an exercise as the student meets it: the term before it, the
// rule the engine uses, the right answer.
struct Step {
  std::string before;
  char rule = 0;
  std::string right;
};

// The steps of an exercise, worked by the engine above a mark.
std::vector<Step> StepsOf(PracticeKind kind, std::string_view task) {
  const QuietEngineMessages quiet;
  const TermStoreScope nodes;
  if (kind == PracticeKind::Parens) return {{std::string(task), 0, "(" + std::string(task) + ")"}};
  TermNode* term = ReadTerm(std::span<const char>(task.data(), task.size())).term;
  std::vector<Step> steps;
  while (term != nullptr && steps.size() < 40) {
    Step step{.before = WrittenTerm(term), .rule = 0, .right = {}};
    const StepResult made = StepOf(kind, term);
    if (!made.Made()) break;
    step.rule = made.rule;
    step.right = WrittenTerm(term);
    steps.push_back(std::move(step));
    if (kind == PracticeKind::Step) break;
  }
  return steps;
}

// A wrong answer of `category` to the step, when there is one.
std::optional<std::string> WrongAnswer(PracticeKind kind, const Step& step, std::string_view category) {
  const std::optional<Mistake> mistake = MistakeNamed(category);
  if (!mistake) return std::nullopt;
  const QuietEngineMessages quiet;
  const TermStoreScope nodes;
  GeneratedExercise exercise;
  exercise.kind = GeneratorKind(kind);
  exercise.task = step.before;
  exercise.answer = step.right;
  exercise.steps = 1;
  const std::optional<TargetedAnswer> found = FindTargetedAnswer(exercise, *mistake);
  if (!found || found->step != 1) return std::nullopt;
  return found->answer;
}

// The term before the step with `change` made to it in a fresh reading;
// none when nothing changed it or it gives the right answer.
std::optional<std::string> Changed(const Step& step, const std::function<bool(TermNode* term)>& change) {
  const QuietEngineMessages quiet;
  const TermStoreScope nodes;
  TermNode* term = ReadTerm(std::span<const char>(step.before.data(), step.before.size())).term;
  if (term == nullptr || !change(term)) return std::nullopt;
  std::string answer = WrittenTerm(term);
  if (answer == step.right) return std::nullopt;
  return answer;
}

// The nodes of the term in preorder that `pick` accepts.
void Collect(TermNode* node, bool (*pick)(const TermNode*), std::vector<TermNode*>& found) {
  if (node == nullptr) return;
  if (pick(node)) found.push_back(node);
  if (node->kind != TermKind::Application) return;
  Collect(node->functionPart, pick, found);
  Collect(node->argumentPart, pick, found);
}

// Always the rightmost redex first: the last redex in preorder contracted.
std::optional<std::string> RightmostRedexFirst(const Step& step) {
  return Changed(step, [](TermNode* term) {
    std::vector<TermNode*> redexes;
    Collect(term, IsRedexNode, redexes);
    return !redexes.empty() && ReduceStep(redexes.back()).Made();
  });
}

// W applied as xxy: the first W redex, W P Q, made P P Q.
std::optional<std::string> WAsXxy(const Step& step) {
  if (step.rule != 'W') return std::nullopt;
  return Changed(step, [](TermNode* term) {
    std::vector<TermNode*> redexes;
    Collect(term, IsRedexNode, redexes);
    for (TermNode* redex : redexes) {
      TermNode* head = redex->functionPart->functionPart;
      if (head->kind != TermKind::Atom || head->symbol != 'W') continue;
      TermNode* p = redex->functionPart->argumentPart;
      redex->functionPart = MakeApplication(p, p);
      return redex->functionPart != nullptr;
    }
    return false;
  });
}

// B where C is needed: at a step of the C rule, the answer of the B rule
// the diagnosis names.
std::optional<std::string> BWhereC(const Step& step) {
  if (step.rule != 'C') return std::nullopt;
  return WrongAnswer(PracticeKind::Ibcs, step, "wrong-rule");
}

// A fixed bug: the wrong answer it gives at a step of the kinds named,
// where it arises, and the category the diagnosis gives it.
struct Bug {
  std::string_view category;
  std::set<PracticeKind> kinds;
  std::optional<std::string> (*answer)(const Step& step) = nullptr;
};

// The columns of the step screen's answer field.
constexpr std::size_t kStepFieldWidth = 15;

enum class Behaviour { AllRight, WithBug, AtRandom };

// What the practice gave, exercise by exercise.
struct Given {
  PracticeKind kind;
  int level = 0;
  std::string target;
  bool bugCouldShow = false;  // a step of it gives the bug its chance
  bool bugTyped = false;      // the student typed the bug's answer in it
  bool bugShown = false;      // an answer of it was diagnosed with the bug's category
};

// The student at the keyboard: once the script runs out, it reads the task
// on the screen, knows from the lesson's tag (what the log records of the
// exercise) and the answers judged so far where it stands, and types the
// next answer, or ends a wait with Enter.
class SimulatedStudent : public ScriptedConsole {
 public:
  SimulatedStudent(const LessonState& lesson, Behaviour behaviour, Bug bug, std::uint64_t seed)
      : lesson_(lesson), behaviour_(behaviour), bug_(std::move(bug)), dice_(seed) {}

  KeyPress ReadKey() override {
    if (KeysLeft() == 0) {
      if (++calls_ > 20000) throw std::runtime_error("the student typed too long");
      AddKeys(Next());
    }
    return ScriptedConsole::ReadKey();
  }

  // Hears every judged answer.
  void Heard(const JudgedAnswer& answer) {
    ++judged_;
    lastVerdict_ = answer.verdict;
    if (answer.verdict == JudgedVerdict::Right || answer.verdict == JudgedVerdict::Program) {
      ++settled_;
      tries_ = 0;
    } else {
      ++tries_;
    }
    if (answer.verdict == JudgedVerdict::Wrong && answer.category == bug_.category && !given_.empty())
      given_.back().bugShown = true;
    if (answer.verdict == JudgedVerdict::Wrong || answer.verdict == JudgedVerdict::Unreadable) ++wrong_;
    ++answers_;
  }

  const std::vector<Given>& GivenSoFar() const { return given_; }
  int Answers() const { return answers_; }
  int Wrong() const { return wrong_; }

 private:
  std::string Next() {
    const PracticeTag& tag = lesson_.practice;
    if (tag.kind.empty()) return "{Enter}";  // the grade window
    const PracticeKind kind = *KindOfWord(tag.kind);
    if (tag.item != item_ || tag.kind != kindWord_) Begin(tag, kind);
    if (judged_ != seen_) {
      seen_ = judged_;
      // The key that ends a wait: after the exercise, or at the fault of
      // an unreadable answer on the screens that show it.
      if (settled_ >= steps_.size()) return "{Enter}";
      if (lastVerdict_ == JudgedVerdict::Unreadable && kind != PracticeKind::Step) return "{Enter}";
    }
    return Cp866ToUtf8(Answer(kind)) + "{Enter}";  // the script is UTF-8
  }

  void Begin(const PracticeTag& tag, PracticeKind kind) {
    item_ = tag.item;
    kindWord_ = std::string(tag.kind);
    steps_ = StepsOf(kind, TaskOnScreen(kind));
    settled_ = 0;
    tries_ = 0;
    seen_ = judged_;
    bugAnswers_.assign(steps_.size(), std::nullopt);
    Given given{.kind = kind, .level = tag.level, .target = std::string(tag.target)};
    if (bug_.kinds.contains(kind))
      for (std::size_t i = 0; i < steps_.size(); ++i) {
        bugAnswers_[i] = bug_.answer(steps_[i]);
        // A bug's answer longer than the step screen's field cannot be
        // typed there: cut, it would not read, and there an unreadable
        // answer costs nothing, so the student would type it for ever.
        if (kind == PracticeKind::Step && bugAnswers_[i] && bugAnswers_[i]->size() > kStepFieldWidth)
          bugAnswers_[i].reset();
        if (bugAnswers_[i]) given.bugCouldShow = true;
      }
    given_.push_back(given);
  }

  // The task as the kind's screen shows it: the parenthesis task on the
  // first row of the task window, the redex on the first row of the step
  // screen, the only item of the study screen's list.
  std::string TaskOnScreen(PracticeKind kind) const {
    struct Place {
      int column, row, length;
    };
    const Place place = kind == PracticeKind::Parens ? Place{6, 4, 12}
                        : kind == PracticeKind::Step ? Place{9, 10, 14}
                        : kind == PracticeKind::Ibcs ? Place{8, 10, 30}
                                                     : Place{9, 10, 30};
    std::string task;
    for (int i = 0; i < place.length; ++i) {
      const char c = static_cast<char>(Screen()[place.row][place.column + i].ch);
      if (c == ' ' || c == '\xBA') break;  // a blank or the list's frame ║ ends it
      task += c;
    }
    return task;
  }

  std::string Answer(PracticeKind kind) {
    if (settled_ >= steps_.size()) return "x";  // not expected: the exercise is over
    const Step& step = steps_[settled_];
    switch (behaviour_) {
      case Behaviour::AllRight: return step.right;
      case Behaviour::WithBug:
        if (!bugAnswers_[settled_]) return step.right;
        given_.back().bugTyped = true;
        return *bugAnswers_[settled_];
      case Behaviour::AtRandom: break;
    }
    // Right one time in five, unreadable one in ten, else wrong in any
    // category the kind's skills name.
    const std::uint32_t roll = dice_.Below(10);
    if (roll < 2) return step.right;
    if (roll < 3) return "((";
    const practice::SkillRange range = practice::SkillsOf(kind);
    const auto& skill = practice::SkillRows()[range.first + dice_.Below(static_cast<std::uint32_t>(range.count))];
    return WrongAnswer(kind, step, skill.category).value_or("y");
  }

  const LessonState& lesson_;
  Behaviour behaviour_;
  Bug bug_;
  ExerciseRandom dice_;
  std::uint32_t item_ = 0;
  std::string kindWord_;
  std::vector<Step> steps_;
  std::vector<std::optional<std::string>> bugAnswers_;
  std::size_t settled_ = 0;
  int tries_ = 0;
  int judged_ = 0, seen_ = 0;
  JudgedVerdict lastVerdict_ = JudgedVerdict::Right;
  std::vector<Given> given_;
  int answers_ = 0, wrong_ = 0;
  int calls_ = 0;
};

// The exercises a student works: seven visits of ten, one 90-minute lab
// session (see the README).
constexpr int kVisits = 7;

class PracticeStudents : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareWorkingFiles(); }

  // Runs kVisits visits of the practice for `student`, the answers logged.
  // Each student has a name of their own in the one log.
  std::vector<Given> Practise(Behaviour behaviour, Bug bug = {}, std::uint64_t seed = 1) {
    LessonState lesson;
    const std::string name = "Sim" + std::to_string(++students_);
    std::copy(name.begin(), name.end(), lesson.StudentName.begin());
    lesson.Mode = ExerciseMode::DoItYourself;
    SimulatedStudent student(lesson, behaviour, std::move(bug), seed);
    AnswerRecording recording(true);
    const AnswerObserver log = recording.ObserverFor(lesson);
    lesson.answerObserver = [&](const JudgedAnswer& answer) {
      student.Heard(answer);
      log(answer);
    };
    const TopicRow& row = testing::RowOfDriver(PracticeTopic);
    lesson.Topic = row.number;
    StartScreen(student);
    for (int visit = 0; visit < kVisits; ++visit) {
      std::int16_t score = 0;
      PracticeTopic(row, lesson, score);
    }
    StopScreen();
    answers_ = student.Answers();
    wrong_ = student.Wrong();
    return student.GivenSoFar();
  }

  int answers_ = 0, wrong_ = 0;
  int students_ = 0;
  testing::ScratchDirectory directory_;
};

// The highest level each kind was given at.
std::map<PracticeKind, int> HighestLevels(const std::vector<Given>& given) {
  std::map<PracticeKind, int> highest;
  for (const Given& g : given) highest[g.kind] = std::max(highest[g.kind], g.level);
  return highest;
}

TEST_F(PracticeStudents, OneWhoAnswersAllRightReachesTheTopLevelOfEveryKindWithinSeventyExercises) {
  const std::vector<Given> given = Practise(Behaviour::AllRight);
  ASSERT_EQ(given.size(), 70u);
  // The first exercise at which every kind had been given at the top level.
  std::set<PracticeKind> atTop;
  for (std::size_t i = 0; i < given.size() && atTop.size() < practice::kKindCount; ++i) {
    if (given[i].level == 5) atTop.insert(given[i].kind);
    if (atTop.size() == practice::kKindCount) RecordProperty("exercises_to_the_top", static_cast<int>(i + 1));
  }
  EXPECT_EQ(wrong_, 0) << "an answer the student took for right was judged otherwise";
  // The level shown for the next exercise of every kind is the top one.
  const std::map<PracticeKind, int> highest = HighestLevels(given);
  for (const practice::KindRow& kind : practice::KindRows())
    EXPECT_EQ(highest.contains(kind.kind) ? highest.at(kind.kind) : 0, 5) << kind.word;
}

struct BugCase {
  const char* name;
  Bug bug;
};

class PracticeBugs : public PracticeStudents, public ::testing::WithParamInterface<BugCase> {};

TEST_P(PracticeBugs, AreAimedAtWithinThreeExercisesAndPractisedTwiceAsOftenAsByOneWhoKnows) {
  const Bug& bug = GetParam().bug;
  const std::vector<Given> buggy = Practise(Behaviour::WithBug, bug);
  const std::vector<Given> right = Practise(Behaviour::AllRight, bug);
  int shown = 0, missed = 0;
  int typed = 0;
  for (std::size_t i = 0; i < buggy.size(); ++i) {
    typed += buggy[i].bugTyped;
    if (!buggy[i].bugShown) continue;
    ++shown;
    bool aimed = false;
    for (std::size_t k = i + 1; k <= i + 3 && k < buggy.size(); ++k)
      aimed = aimed || (buggy[k].kind == buggy[i].kind && buggy[k].target == bug.category);
    // The last exercises of the last visit have no three after them.
    if (!aimed && i + 3 < buggy.size()) ++missed;
  }
  EXPECT_GT(shown, 5) << "the bug hardly showed";
  // The diagnosis names the bug's answers by its category, but for one
  // that is also another mistake it tests first (the inner of two I
  // redexes contracted only regroups the letters: parentheses).
  EXPECT_GE(10 * shown, 9 * typed) << shown << " of " << typed << " named " << bug.category;
  EXPECT_EQ(missed, 0) << missed << " of " << shown << " mistakes were not aimed at within three";
  const auto ofSkill = [](const std::vector<Given>& g) {
    return std::count_if(g.begin(), g.end(), [](const Given& x) { return x.bugCouldShow; });
  };
  EXPECT_GE(ofSkill(buggy), 2 * ofSkill(right))
      << "with the bug " << ofSkill(buggy) << ", all right " << ofSkill(right);
  RecordProperty("exercises_with_the_bug_typed", typed);
  RecordProperty("mistakes_diagnosed", shown);
  RecordProperty("exercises_of_the_skill_with_bug", static_cast<int>(ofSkill(buggy)));
  RecordProperty("exercises_of_the_skill_all_right", static_cast<int>(ofSkill(right)));
}

INSTANTIATE_TEST_SUITE_P(
    Bugs, PracticeBugs,
    ::testing::Values(
        BugCase{"RightmostRedexFirst",
                {.category = "other-redex", .kinds = {PracticeKind::Step, PracticeKind::Reduce},
                 .answer = RightmostRedexFirst}},
        BugCase{"WAsXxy", {.category = "wrong-rule", .kinds = {PracticeKind::Step}, .answer = WAsXxy}},
        BugCase{"BWhereCIsNeeded", {.category = "wrong-rule", .kinds = {PracticeKind::Ibcs}, .answer = BWhereC}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PracticeStudents, OneWhoAnswersAtRandomStaysInTheFirstLevelsAndMeetsNoKindBeforeItsBases) {
  for (const std::uint64_t seed : {1u, 2u}) {
    const std::vector<Given> given = Practise(Behaviour::AtRandom, {}, seed);
    std::map<PracticeKind, int> highest;
    for (const Given& g : given) {
      EXPECT_LE(g.level, 2) << "seed " << seed;
      if (const auto base = practice::RowOf(g.kind).buildsOn) {
        EXPECT_GE(highest[*base], 2) << "seed " << seed << ": " << practice::RowOf(g.kind).word
                                     << " before its base";
      }
      highest[g.kind] = std::max(highest[g.kind], g.level);
    }
  }
}

}  // namespace
}  // namespace cltutor
