// One line of the answer log answers.jsonl: one answer the tutor judged, or
// one the program gave itself. Every text is UTF-8; the words (language,
// topic, mode, verdict, category) are the stable words the README lists, so
// that a reader of an older or newer tutor's log knows what they mean.
#pragma once

#include <cstdint>
#include <string>

namespace cltutor {

// The format version this tutor writes; a reader skips a line of a newer one.
inline constexpr int kAnswerLogVersion = 1;

// The name of the log in the working directory.
inline constexpr const char* kAnswerLogFile = "answers.jsonl";

struct AnswerRecord {
  int v = kAnswerLogVersion;
  std::string time;        // UTC, ISO 8601 with milliseconds: 2027-01-02T20:50:02.123Z
  std::string run;         // random, one per start of the tutor: 16 hexadecimal digits
  std::string name;        // the student's name as typed
  std::string lang;        // "en" or "ru"
  std::string topic;       // the topic's word: "parentheses", "step", ...
  std::string mode;        // "automatic", "guided" or "yourself"
  std::string exercise;    // the task as text: the term, or the term reduced so far
  std::string combinator;  // the step topic: the combinator drawn; else empty
  int attempt = 1;         // the line's number among its exercise's answers, from 1
  std::string answer;      // as typed (the program's answer as it showed it)
  std::string verdict;     // "right", "wrong", "unreadable" or "program"
  std::string category;    // a wrong answer's diagnosis, as cltutor-check judge names it
  std::string explanation;  // the explanation the screen showed; empty when none
  int hints = 0;           // hints shown for the exercise before this answer
  int points = 0;          // the points this answer gave
  std::int64_t ms = 0;     // milliseconds since the exercise was shown
  // An exercise of the practice (topic "practice"); written only then: its
  // kind ("parens", "step", "reduce", "iks", "ibcs"), its level (1 to 5),
  // the diagnosis category it was aimed at (empty for none), and its number
  // among the student's practice exercises, which tells one exercise from
  // the next.
  std::string kind{};
  int level = 0;
  std::string target{};
  int item = 0;

  friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};

// The verdict words.
namespace verdict {
inline constexpr const char* kRight = "right";
inline constexpr const char* kWrong = "wrong";
inline constexpr const char* kUnreadable = "unreadable";
inline constexpr const char* kProgram = "program";
}  // namespace verdict

// True for an answer the student gave (right, wrong or unreadable), false
// for one the program gave.
inline bool ByStudent(const AnswerRecord& record) { return record.verdict != verdict::kProgram; }

}  // namespace cltutor
