// The student's choices for the run, shared by the shell and the topics.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "basics/language.h"
#include "topics/kit/judged_answer.h"

namespace cltutor {

// How the student works a topic; the values are the mode words 1 to 3.
enum class ExerciseMode : std::uint16_t { Automatic = 1, Guided = 2, DoItYourself = 3 };

// The practice's exercise under way, for the answer log: its kind's word,
// level, the category it is aimed at and its number among the student's
// practice exercises; no kind outside the practice.
struct PracticeTag {
  std::string_view kind;
  std::uint8_t level = 0;
  std::string_view target;
  std::uint32_t item = 0;
};

struct LessonState {
  std::array<char, 8> StudentName{};  // NUL-padded; no terminator when all 8 are used
  std::uint16_t Topic = 0;            // the topic table's number of the topic chosen
  ::cltutor::Language Language = ::cltutor::Language::English;
  ExerciseMode Mode = ExerciseMode::Automatic;
  bool Plain = false;                 // no explanations of wrong answers (cltutor --plain)
  AnswerObserver answerObserver{};    // hears of every answer settled; none: nobody listens
  PracticeTag practice{};             // set by the practice for each of its exercises
};

}  // namespace cltutor
