// The fields the topics show an exercise in, and the bounds a verified
// exercise keeps within. The widths are those of the topics' screens: the
// generator lies below the topics and names them here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cltutor {

// The parenthesis topic: the task in the 12 columns before the answer field,
// the full form and the start of Guided mode in that field's 20.
inline constexpr std::size_t kParensTaskField = 12;
inline constexpr std::size_t kParensField = 20;
// The reduction-step topic: the redex from column 4 up to the answer field
// at column 18, and the reduct in that field's 15 columns (the exercise
// file holds both in 15).
inline constexpr std::size_t kStepRedexField = 14;
inline constexpr std::size_t kStepField = 15;
// The terms study: the exercise in 20 characters, and every term a step
// leads to on one row of its answer window without a cut.
inline constexpr std::size_t kStudyExerciseField = 20;
inline constexpr std::size_t kReduceRowField = 18;
inline constexpr std::size_t kIksRowField = 30;
inline constexpr std::size_t kIbcsRowField = 27;
// A line of the exercise file.
inline constexpr std::size_t kFileLineField = 71;

// Steps a verified exercise reaches its end within.
inline constexpr std::uint16_t kGeneratorStepLimit = 40;
// Nodes of the store the whole exercise, with every step, takes at most: a
// small part of the 1000 a topic has, so that no answer runs it out.
inline constexpr std::uint16_t kGeneratorNodeBudget = 400;

}  // namespace cltutor
