#include "topics/practice/practice_topic.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "answer_log/answer_record.h"
#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "practice_model/next_exercise.h"
#include "practice_model/student_model.h"
#include "terms/term_model.h"
#include "topics/kit/topic_frame.h"
#include "topics/kit/verdict_word.h"
#include "topics/parenthesis/parenthesis_one_exercise.h"
#include "topics/practice/practice_exercise.h"
#include "practice_log/practice_history.h"
#include "topics/step/step_one_exercise.h"
#include "topics/terms_study/study_one_exercise.h"

namespace cltutor {

namespace practice {
namespace {

using Entry = GivenOutcome (*)(const TopicRow&, LessonState&, std::int16_t&, const GivenExercise&);

// Each kind's one-exercise entry, by PracticeKind.
constexpr std::array<Entry, kKindCount> kEntries = {
    ParenthesisOneExercise, StepOneExercise, ReductionOneExercise, IksOneExercise, IbcsOneExercise};

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The name as typed, as the log writes it: UTF-8, no trailing blanks.
std::string LogName(const LessonState& lesson) {
  std::string name(TextOf(lesson.StudentName));
  name.erase(name.find_last_not_of(' ') + 1);
  return Cp866ToUtf8(name);
}

// What the practice changes in the lesson for its time, put back however it
// ends: the mode (Do it yourself), the answer observer (the model hears each
// answer before the log does) and the tag of the exercise under way.
class LessonChanges {
 public:
  LessonChanges(LessonState& lesson, AnswerObserver model)
      : lesson_(lesson), mode_(lesson.Mode), observer_(lesson.answerObserver) {
    lesson.Mode = ExerciseMode::DoItYourself;
    lesson.answerObserver = [model = std::move(model), log = observer_](const JudgedAnswer& answer) {
      model(answer);
      if (log) log(answer);
    };
  }
  ~LessonChanges() {
    lesson_.Mode = mode_;
    lesson_.answerObserver = observer_;
    lesson_.practice = {};
  }
  LessonChanges(const LessonChanges&) = delete;
  LessonChanges& operator=(const LessonChanges&) = delete;

 private:
  LessonState& lesson_;
  ExerciseMode mode_;
  AnswerObserver observer_;
};

}  // namespace
}  // namespace practice

void PracticeTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  using namespace practice;
  topicScore = 0;
  const std::string name = LogName(lesson);
  StudentState state = BuildState(StudentHistory(kAnswerLogFile, name));
  AnswerMapping mapping;
  // The combinator of the last step exercise with a mistake of each
  // category: an exercise aimed at the category contracts it again.
  std::map<std::string, char, std::less<>> mistakenCombinator;
  const LessonChanges changes(lesson, [&](const JudgedAnswer& answer) {
    const PracticeTag& tag = lesson.practice;
    if (answer.verdict == JudgedVerdict::Wrong && answer.combinator.size() == 1)
      mistakenCombinator[std::string(answer.category)] = answer.combinator.front();
    const std::optional<ObservedAnswer> observed = mapping.Map(
        {.timeMs = NowMs(), .topic = "practice", .mode = "yourself", .kind = tag.kind,
         .level = tag.level, .target = tag.target, .item = static_cast<int>(tag.item), .run = "now",
         .exercise = answer.exercise, .attempt = answer.attempt,
         .verdict = VerdictWord(answer.verdict), .category = answer.category, .hints = answer.hints});
    if (observed) Observe(state, *observed);
  });

  for (int left = kPracticeExercises; left > 0; --left) {
    const Choice choice = ChooseNext(state, NowMs());
    const std::uint32_t number = state.exercises + 1;
    // The generator works in the store with the standard combinators.
    InitTermStore();
    InitCombinators();
    const auto mistaken = mistakenCombinator.find(choice.target);
    const char combinator = mistaken == mistakenCombinator.end() ? '\0' : mistaken->second;
    std::optional<PracticeExercise> drawn = DrawExercise(choice, name, number, lesson.Language, combinator);
    if (!drawn) break;
    lesson.practice = {.kind = RowOf(choice.kind).word, .level = drawn->level,
                       .target = drawn->target, .item = number};
    kEntries[IndexOf(choice.kind)](topic, lesson, topicScore, drawn->given);
    FinishExercise(state);
    lesson.practice = {};
  }
  ShowGradeWindow(lesson.Language, topicScore, topic.limits.For(), /*withResult=*/true);
}

}  // namespace cltutor
