// The skills of the student model and its parameters, in one table: a skill
// is a kind of exercise crossed with a diagnosis category that arises in it.
// A category added to the diagnosis is one more row here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "basics/language.h"
#include "practice_model/practice_kinds.h"

namespace cltutor::practice {

// Bayesian knowledge tracing: the skill is known or not; `known` is the
// chance it is known before the first answer, `learn` the chance it becomes
// known at an answer, `guess` the chance of avoiding the mistake while the
// skill is not known, `slip` the chance of making it while it is (the rows
// give its share of kKindSlip).
struct KnowledgeParameters {
  double known = 0;
  double learn = 0;
  double guess = 0;
  double slip = 0;
};

struct SkillRow {
  PracticeKind kind;
  std::string_view category;  // the diagnosis word: "other-redex"
  bool aimable;               // the generator can make exercises in which it arises
  KnowledgeParameters bkt;
  Bilingual focus;            // what an exercise aimed at it practises: "the leftmost redex first"
};

// About the chance that a student who knows every skill of a kind still
// errs. The slips of a kind's rows are shares of it, scaled to add up to it:
// slips of their own would add up with the count of categories, and a kind
// of fourteen skills would take a student who knows it all to err one time
// in four.
inline constexpr double kKindSlip = 0.1;

// The student's aptitude, which all skills share (knowledge tracing with a
// prior per student): it shifts the log-odds of every skill's `known` by one
// of these, each as likely as the others before the first answer. Every
// answer informs it, so what a student shows in one kind, or of one
// category, carries to the skills not yet seen.
inline constexpr std::array<double, 5> kAptitudeShifts = {-2, -1, 0, 1, 2};
inline constexpr std::size_t kAptitudes = kAptitudeShifts.size();

// The category that takes a wrong answer no other names; every kind has it,
// as its last row.
inline constexpr std::string_view kCatchAllCategory = "unknown";

// Every skill, the rows of one kind together and in the order in which the
// diagnosis tests their categories.
std::span<const SkillRow> SkillRows();
inline std::size_t SkillCount() { return SkillRows().size(); }
// The rows of one kind: their first index and how many.
struct SkillRange {
  std::size_t first = 0;
  std::size_t count = 0;
};
SkillRange SkillsOf(PracticeKind kind);
// The skill of a category in a kind; a word the kind's rows lack (a new
// category, or none) gives the kind's catch-all skill.
std::size_t SkillOf(PracticeKind kind, std::string_view category);

}  // namespace cltutor::practice
