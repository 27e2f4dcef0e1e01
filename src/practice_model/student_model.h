// The state of one student: the chance that each skill is known (Bayesian
// knowledge tracing over the skill table, with the student's aptitude that
// all skills share), each kind's level and history, and the mistakes still
// to be practised again. Built from the student's answers in their order,
// and updated after each.
//
// Inference is exact: given the aptitude the skills are independent, so the
// state keeps, for each of its values, the chance of each skill and how
// likely the value is; the chance of a skill is their mean, weighted.
//
// Evidence: a first answer to a step is evidence of its kind's skills,
// unless a hint came before it; a later try follows the program's feedback
// and is evidence only when it makes the mistake of the try before once
// more, which is wrong for that category again. A
// right answer is a right one for every skill of its kind. A wrong one of
// category C is wrong for C and right for the categories the diagnosis tests
// before C (it found none of those), and is no evidence of those after (they
// move only with the aptitude, as the skills of other kinds do); a word
// the kind lacks counts as its catch-all. The program's answer given at once
// is wrong for the catch-all; an unreadable text is evidence of nothing.
//
// Exercises: a line of another exercise or kind than the one before starts
// a new exercise, and FinishExercise ends one. An exercise fails when the
// program gave an answer or its last answer was not right. At its end the
// level rules apply to its kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "practice_model/observed_answer.h"
#include "practice_model/practice_kinds.h"
#include "practice_model/skill_table.h"

namespace cltutor::practice {

struct KindHistory {
  std::uint8_t level = 1;
  std::uint16_t answersAtLevel = 0;    // first answers that are evidence, at this level
  std::uint16_t exercisesAtLevel = 0;  // exercises ended at this level
  std::uint8_t failedInRow = 0;        // exercises of this level failed in a row
  std::int8_t levelChange = 0;         // +1 or -1 when the level moved at its last exercise
  bool finished = false;               // the rising rule holds at the top level
  std::uint32_t exercises = 0;         // every exercise of the kind ended so far
  std::uint32_t lastExercise = 0;      // the student's exercise count when its last one ended
  std::int64_t lastTimeMs = 0;         // the time of its last answer
  std::uint32_t reviewGap = 0;         // see practice_rules.h
};

// A diagnosed mistake to aim an exercise at: its skill, and the student's
// exercise count by which that exercise must have begun.
struct PendingMistake {
  std::size_t skill = 0;
  std::uint32_t dueBy = 0;
  bool repeated = false;  // made in an exercise aimed at it: it waits until it is due
};

// The exercise under way.
struct OpenExercise {
  bool open = false;
  PracticeKind kind = PracticeKind::Parens;
  std::uint8_t level = 0;
  std::string exercise;
  std::optional<std::size_t> aimedAt;  // the skill its target names
  bool review = false;     // it began when its kind was due for a review
  bool failed = false;     // the program gave an answer
  bool lastRight = false;  // its last answer was right
  std::string lastWrong;   // the category of its last answer when that was wrong
  std::uint16_t hints = 0;
};

struct StudentState {
  std::vector<double> known;  // per skill of SkillRows(): the chance it is known
  // Per value a of kAptitudeShifts and skill s, at a * SkillCount() + s: the
  // chance s is known if the student's aptitude is a.
  std::vector<double> knownIf;
  std::array<double, kAptitudes> aptitude{};  // the chance of each value
  std::vector<std::uint32_t> evidence;  // per skill: the answers that were evidence of it
  // Per skill: a diagnosed mistake of it since it was last mastered.
  std::vector<bool> toMend;
  std::array<KindHistory, kKindCount> kinds{};
  std::vector<PendingMistake> pending;  // oldest first
  std::uint32_t exercises = 0;          // exercises ended, of every kind
  std::int64_t lastTimeMs = 0;
  OpenExercise current;
};

StudentState NewStudent();
void Observe(StudentState& state, const ObservedAnswer& answer);
void FinishExercise(StudentState& state);
// A new student's state after the answers in their order, the last exercise
// ended.
StudentState BuildState(std::span<const ObservedAnswer> answers);

// The chance that the next first answer to a step of the kind is right: the
// chance of avoiding the mistake of every one of its skills, for each value
// of the aptitude, weighted by its chance.
double ChanceRight(const StudentState& state, PracticeKind kind);
// The least chance among the kind's skills.
double WeakestKnown(const StudentState& state, PracticeKind kind);
// The skill is known with at least kMasteredChance.
bool Mastered(const StudentState& state, std::size_t skill);
// A review of the kind is due, and how far past its gap (1 = just due).
double ReviewDue(const StudentState& state, PracticeKind kind, std::int64_t nowMs);
// The kind may be offered: the kinds it builds on stand at kOpeningLevel or
// above, and may be offered themselves.
bool Offered(const StudentState& state, PracticeKind kind);

}  // namespace cltutor::practice
