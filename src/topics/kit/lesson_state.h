// The student's choices for the run, shared by the shell and the topics.
#pragma once

#include <array>
#include <cstdint>

#include "basics/language.h"

namespace cltutor {

enum ExerciseMode : std::uint16_t { Automatic = 1, Guided = 2, DoItYourself = 3 };

struct LessonState {
  std::array<char, 8> StudentName{};  // NUL-padded; no terminator when all 8 are used
  std::uint16_t Topic = 0;            // 0 to 5
  ::cltutor::Language Language = ::cltutor::Language::English;
  std::uint16_t Mode = Automatic;     // an ExerciseMode
  std::uint16_t StudyKind = 0;        // Topic - 1 for topics 2 to 5
};

}  // namespace cltutor
