// What the kit tells of every answer it settles or sees: each answer a
// student gives and the topic judges, and each answer the program gives
// itself (after the failures allowed, or as a demonstration). The lesson's
// observer hears of it before the next exercise is shown; the topics know
// nothing of what it does with it (the shell writes the answer log).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cltutor {

enum class JudgedVerdict : std::uint8_t { Right, Wrong, Unreadable, Program };

struct JudgedAnswer {
  std::string_view exercise;    // the task as text, CP866
  std::string_view combinator;  // the step topic: its combinator; else empty
  int attempt = 1;              // the answer's number among the exercise's, from 1
  std::string_view answer;      // as typed, or as the program showed it; CP866
  JudgedVerdict verdict = JudgedVerdict::Right;
  std::string_view category;    // a failure's category word; empty for the others
  std::string explanation;      // the explanation the screen showed, CP866; empty for none
  int hints = 0;                // the hints shown for the exercise before this answer
  int points = 0;               // the points this answer gave
  std::uint64_t ms = 0;         // since the exercise was shown
};

using AnswerObserver = std::function<void(const JudgedAnswer& answer)>;

// The category words of failures the diagnosis does not name.
inline constexpr std::string_view kEmptyAnswerCategory = "empty";
inline constexpr std::string_view kSameAsTaskCategory = "same-as-task";
inline constexpr std::string_view kUnreadableCategory = "unreadable";

}  // namespace cltutor
