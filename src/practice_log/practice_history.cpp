#include "practice_log/practice_history.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "answer_log/answer_log_reader.h"
#include "practice_model/practice_kinds.h"

namespace cltutor::practice {

namespace {

// The topics whose answers are exercises of one of the kinds.
struct TopicKind {
  std::string_view topic;
  PracticeKind kind;
};
constexpr TopicKind kTopicKinds[] = {
    {"parentheses", PracticeKind::Parens}, {"step", PracticeKind::Step},
    {"reduction", PracticeKind::Reduce},   {"iks", PracticeKind::Iks},
    {"ibcs", PracticeKind::Ibcs},
};

std::optional<PracticeKind> KindOfTopic(std::string_view topic) {
  for (const TopicKind& row : kTopicKinds)
    if (row.topic == topic) return row.kind;
  return std::nullopt;
}

std::optional<Verdict> VerdictOf(std::string_view word) {
  if (word == verdict::kRight) return Verdict::Right;
  if (word == verdict::kWrong) return Verdict::Wrong;
  if (word == verdict::kUnreadable) return Verdict::Unreadable;
  if (word == verdict::kProgram) return Verdict::Program;
  return std::nullopt;
}

std::uint16_t Narrow(int value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, 65535));
}

}  // namespace

std::optional<ObservedAnswer> AnswerMapping::Map(const AnswerFacts& facts) {
  const bool practised = facts.topic == "practice";
  const std::optional<PracticeKind> kind = practised ? KindOfWord(facts.kind) : KindOfTopic(facts.topic);
  std::optional<Verdict> verdict = VerdictOf(facts.verdict);
  if (!kind || !verdict) return std::nullopt;
  // The program's answers of the modes that show them teach nothing of the student.
  if (*verdict == Verdict::Program && facts.mode != "yourself") return std::nullopt;
  std::string category(facts.category);
  // An empty answer shows nothing; the task typed again made no step.
  if (category == "empty") verdict = Verdict::Unreadable;
  if (category == "same-as-task") category = "no-step";
  if (*verdict != Verdict::Wrong) category.clear();

  // A practice exercise is its run and number; another topic's is its text,
  // which for the study topics is the term before each step: each step of
  // theirs counts as an exercise of its own.
  std::string exercise = practised ? std::string(facts.run) + "#" + std::to_string(facts.item)
                                   : std::string(facts.exercise);
  if (exercise != exercise_) {
    exercise_ = exercise;
    hints_ = 0;
    offset_ = 0;
  } else if (facts.attempt <= 1) {
    offset_ = hints_;  // a new step: its hints count on from the steps before
  }
  hints_ = std::max<std::uint16_t>(hints_, Narrow(offset_ + facts.hints));
  return ObservedAnswer{.timeMs = facts.timeMs,
                        .kind = *kind,
                        .level = practised ? static_cast<std::uint8_t>(std::clamp(facts.level, 1, int{kTopLevel}))
                                           : std::uint8_t{0},
                        .exercise = std::move(exercise),
                        .target = practised ? std::string(facts.target) : std::string(),
                        .attempt = Narrow(std::max(facts.attempt, 1)),
                        .verdict = *verdict,
                        .category = std::move(category),
                        .hints = hints_};
}

AnswerFacts FactsOf(const AnswerRecord& record) {
  return {.timeMs = TimeMsOf(record.time),
          .topic = record.topic,
          .mode = record.mode,
          .kind = record.kind,
          .level = record.level,
          .target = record.target,
          .item = record.item,
          .run = record.run,
          .exercise = record.exercise,
          .attempt = record.attempt,
          .verdict = record.verdict,
          .category = record.category,
          .hints = record.hints};
}

std::int64_t TimeMsOf(std::string_view iso) {
  std::tm utc{};
  int ms = 0;
  const std::string text(iso);
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms) != 7)
    return 0;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t seconds = timegm(&utc);
  if (seconds < 0) return 0;
  return static_cast<std::int64_t>(seconds) * 1000 + ms;
}

std::vector<ObservedAnswer> StudentHistory(const std::string& path, std::string_view name) {
  std::vector<ObservedAnswer> answers;
  AnswerMapping mapping;
  for (const AnswerRecord& record : ReadStudentAnswers(path, name))
    if (std::optional<ObservedAnswer> answer = mapping.Map(FactsOf(record))) answers.push_back(std::move(*answer));
  return answers;
}

}  // namespace cltutor::practice
