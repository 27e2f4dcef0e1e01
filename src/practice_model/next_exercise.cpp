/*
 * Turns the student's state and the current time into the next exercise, and puts that choice into
 * words. ChooseNext tries Again, MostDue and Practice in turn; the first to give a result decides,
 * and a last MostDue over finished kinds covers the rest. Each path builds its Choice through
 * ChoiceOf, so the level comes from the kind's own history. ReasonText and LevelText then read the
 * finished Choice or level without looking at the state again.
 */
#include "practice_model/next_exercise.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "basics/cp866.h"
#include "practice_model/skill_table.h"

namespace cltutor::practice {

namespace {

// The prefixes end in a space because ReasonText appends the kind's name or the skill's focus
// directly.
constexpr Bilingual kAgain{"again: ", "снова: "_cp866};
constexpr Bilingual kReview{"review: ", "повторение: "_cp866};
constexpr Bilingual kLevelUp{"level up: ", "уровень выше: "_cp866};
constexpr Bilingual kLevelDown{"level down: ", "уровень ниже: "_cp866};
constexpr Bilingual kNew{"new: ", "новое: "_cp866};
constexpr Bilingual kPractice{"practice: ", "тренировка: "_cp866};
// Filled replaces the two question marks in order, so a translation must name the level before the
// top level.
constexpr Bilingual kLevel{"Level ? of ?", "Уровень ? из ?"_cp866};

const KindHistory& HistoryOf(const StudentState& state, PracticeKind kind) {
  return state.kinds.at(IndexOf(kind));
}

// Leaves target empty and skill at 0; a caller that gives the reason Again must set both, since
// ReasonText looks up the skill.
Choice ChoiceOf(const StudentState& state, PracticeKind kind, ChoiceReason reason) {
  Choice choice;
  choice.kind = kind;
  choice.level = HistoryOf(state, kind).level;
  choice.reason = reason;
  return choice;
}

// The pending mistake to aim at now, if any. The mistakes of offered kinds
// are taken earliest deadline first when one of them would otherwise miss
// its deadline; else the oldest one not made again in an exercise aimed at
// it, while those wait for a later chance.
std::optional<Choice> Again(const StudentState& state) {
  // Pointers into state.pending, which stays unchanged while they are in use.
  std::vector<const PendingMistake*> due;
  for (const PendingMistake& mistake : state.pending)
    if (Offered(state, SkillRows()[mistake.skill].kind)) due.push_back(&mistake);
  // Stable, so mistakes with equal deadlines keep their order in state.pending.
  std::ranges::stable_sort(due, {}, &PendingMistake::dueBy);
  // The k mistakes ahead of entry k need k exercises first. With 10 exercises done and two
  // mistakes due by 11, entry 1 has 1 left and 1 ahead of it, so the front one must go now, even
  // if it was repeated.
  const PendingMistake* oldest = nullptr;
  for (std::size_t k = 0; k < due.size() && !oldest; ++k)
    if (due[k]->dueBy - state.exercises <= k) oldest = due.front();
  // No deadline presses, so repeated mistakes are passed over; if all were repeated, the result is
  // none and the later rules get their turn.
  for (std::size_t k = 0; k < due.size() && !oldest; ++k)
    if (!due[k]->repeated) oldest = due[k];
  if (!oldest) return std::nullopt;
  const SkillRow& row = SkillRows()[oldest->skill];
  Choice choice = ChoiceOf(state, row.kind, ChoiceReason::Again);
  choice.target = row.category;
  choice.skill = oldest->skill;
  return choice;
}

// The offered kind furthest past its review gap, with how far; among
// finished kinds only when `finishedOnly`.
std::optional<PracticeKind> MostDue(const StudentState& state, std::int64_t nowMs, double atLeast,
                                    bool finishedOnly) {
  std::optional<PracticeKind> best;
  double bestDue = atLeast;
  for (const KindRow& row : KindRows()) {
    if (!Offered(state, row.kind) || (finishedOnly && !HistoryOf(state, row.kind).finished)) continue;
    const double due = ReviewDue(state, row.kind, nowMs);
    // The first kind may equal atLeast, later ones must exceed the best so far, so a tie goes to
    // the earlier row of KindRows.
    if (due >= bestDue && (!best || due > bestDue)) {
      best = row.kind;
      bestDue = due;
    }
  }
  return best;
}

// A level change outranks the count of exercises, so New appears only while the level has not
// moved.
ChoiceReason PracticeReason(const KindHistory& history) {
  if (history.levelChange > 0) return ChoiceReason::LevelUp;
  if (history.levelChange < 0) return ChoiceReason::LevelDown;
  if (history.exercises == 0) return ChoiceReason::New;
  return ChoiceReason::Practice;
}

// The kind's least known skill that a diagnosed mistake left to mend.
std::optional<std::size_t> SkillToMend(const StudentState& state, PracticeKind kind) {
  const SkillRange range = SkillsOf(kind);
  std::optional<std::size_t> weakest;
  for (std::size_t s = range.first; s < range.first + range.count; ++s)
    if (state.toMend[s] && (!weakest || state.known[s] < state.known[*weakest])) weakest = s;
  return weakest;
}

std::optional<Choice> Practice(const StudentState& state) {
  std::optional<PracticeKind> best;
  double bestStanding = 0;
  for (const KindRow& row : KindRows()) {
    const KindHistory& history = HistoryOf(state, row.kind);
    if (!Offered(state, row.kind) || history.finished) continue;
    // The chance adds at most 1, so the level weighs most: level 2 with 0.9 gives 2.9 and goes
    // before level 3 with 0.1, at 3.1.
    const double standing = history.level + WeakestKnown(state, row.kind);
    const bool lower = !best || standing < bestStanding ||
                       (standing == bestStanding && history.lastExercise < HistoryOf(state, *best).lastExercise);
    if (lower) {
      best = row.kind;
      bestStanding = standing;
    }
  }
  if (!best) return std::nullopt;
  Choice choice = ChoiceOf(state, *best, PracticeReason(HistoryOf(state, *best)));
  // A skill to mend replaces the reason found above, so a level change is not announced for this
  // exercise.
  if (const std::optional<std::size_t> skill = SkillToMend(state, *best)) {
    choice.reason = ChoiceReason::Again;
    choice.target = SkillRows()[*skill].category;
    choice.skill = *skill;
  }
  return choice;
}

// Puts first and second in place of the first two question marks; a further one is copied as it
// is.
std::string Filled(std::string_view text, std::string_view first, std::string_view second) {
  std::string out;
  int part = 0;
  for (char c : text) {
    if (c == '?' && part < 2)
      out += part++ == 0 ? first : second;
    else
      out += c;
  }
  return out;
}

}  // namespace

Choice ChooseNext(const StudentState& state, std::int64_t nowMs) {
  if (std::optional<Choice> again = Again(state)) return *again;
  // A value of exactly 1 is enough, and finished kinds compete with unfinished ones here.
  if (std::optional<PracticeKind> due = MostDue(state, nowMs, 1, false))
    return ChoiceOf(state, *due, ChoiceReason::Review);
  if (std::optional<Choice> practice = Practice(state)) return *practice;
  // Every offered kind is finished (parentheses and I,K,S are always offered).
  return ChoiceOf(state, MostDue(state, nowMs, 0, true).value_or(PracticeKind::Parens), ChoiceReason::Review);
}

std::string ReasonText(const Choice& choice, Language language) {
  const std::string_view kind = RowOf(choice.kind).name.In(language);
  switch (choice.reason) {
    case ChoiceReason::Again:
      return std::string(kAgain.In(language)) + std::string(SkillRows()[choice.skill].focus.In(language));
    case ChoiceReason::Review: return std::string(kReview.In(language)) + std::string(kind);
    case ChoiceReason::LevelUp: return std::string(kLevelUp.In(language)) + std::string(kind);
    case ChoiceReason::LevelDown: return std::string(kLevelDown.In(language)) + std::string(kind);
    case ChoiceReason::New: return std::string(kNew.In(language)) + std::string(kind);
    case ChoiceReason::Practice: break;
  }
  return std::string(kPractice.In(language)) + std::string(kind);
}

std::string LevelText(std::uint8_t level, Language language) {
  return Filled(kLevel.In(language), std::to_string(level), std::to_string(kTopLevel));
}

}  // namespace cltutor::practice
