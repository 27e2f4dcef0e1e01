// Aiming an exercise at a mistake: which diagnosis categories can arise in
// which kind of exercise, and a scripted wrong answer of the category, found
// by working the exercise step by step with the engine and diagnosing each
// candidate answer as the topic would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generator/generated_exercise.h"

namespace cltutor {

// The category named as `cltutor-check judge` prints it.
std::optional<Mistake> MistakeNamed(std::string_view name);
// Whether answers to the kind's exercises can be diagnosed as the category.
bool CanAimAt(ExerciseKind kind, Mistake mistake);
// Why a category cannot be aimed at in the kind's exercises (English).
std::string WhyNotAimable(ExerciseKind kind, Mistake mistake);

struct TargetedAnswer {
  std::uint16_t step = 0;  // 1 = the first step of the exercise
  std::string answer;      // CP866, the tutor's term syntax
};

// The first step of the exercise with a wrong answer the diagnosis names
// as the target, and that answer; nothing when no step has one.
std::optional<TargetedAnswer> FindTargetedAnswer(const GeneratedExercise& exercise, Mistake target);

}  // namespace cltutor
