// The student model's view of answers: each answer of the log, or of the
// practice under way, mapped to an ObservedAnswer. The log holds the
// answers of every topic; those of the five kinds the practice draws count,
// the practice's own with their level, the others at level 0 (they inform
// the skills, not the levels). The mapping keeps what lies across lines: a
// study exercise is logged a step at a time, each step's hints from 0, and
// the model wants one exercise with a count of hints that grows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_log/answer_record.h"
#include "practice_model/observed_answer.h"

namespace cltutor::practice {

// The fields of an answer the model needs, as the log words them.
struct AnswerFacts {
  std::int64_t timeMs = 0;
  std::string_view topic;     // the topic's word: "step", "practice", ...
  std::string_view mode;      // "automatic", "guided", "yourself"
  std::string_view kind;      // the practice's exercises: the kind's word; else empty
  int level = 0;
  std::string_view target;
  int item = 0;               // the practice's exercise number
  std::string_view run;       // the run id, to tell exercises of two runs apart
  std::string_view exercise;  // the task as the log holds it
  int attempt = 1;
  std::string_view verdict;   // "right", "wrong", "unreadable", "program"
  std::string_view category;
  int hints = 0;
};

class AnswerMapping {
 public:
  // The answer as the model takes it; none for an answer it does not count
  // (another topic, or one the program showed in Automatic or Guided mode).
  std::optional<ObservedAnswer> Map(const AnswerFacts& facts);

 private:
  std::string exercise_;   // the exercise of the last answer mapped
  std::uint16_t hints_ = 0;  // its hints so far, grown over its steps
  std::uint16_t offset_ = 0; // the hints of the steps before the current one
};

// The facts of a log record.
AnswerFacts FactsOf(const AnswerRecord& record);
// "2027-01-02T20:50:02.123Z" as milliseconds since 1970; 0 for a text that
// does not read.
std::int64_t TimeMsOf(std::string_view iso);

// The answers of the student `name` (UTF-8, as the log writes it) in the log
// at `path`, mapped in their order; none when there is no log.
std::vector<ObservedAnswer> StudentHistory(const std::string& path, std::string_view name);

}  // namespace cltutor::practice
