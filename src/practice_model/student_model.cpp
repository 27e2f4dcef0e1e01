/*
 * Turns a student's answers, taken in order, into the chance of each skill, a level for each kind
 * and a list of mistakes to practise again. Observe is the way in: it closes the open exercise
 * when the answer belongs to another, begins a new one if none is open, and passes the evidence to
 * Update. Update changes `knownIf` and `aptitude` together and then recomputes `known` from them,
 * so `known` must not be edited on its own. FinishExercise moves the levels and review gaps, which
 * is why BuildState calls it once more after the last answer.
 */
#include "practice_model/student_model.h"

#include <algorithm>
#include <cmath>

#include "practice_model/practice_rules.h"
#include "practice_model/skill_table.h"

namespace cltutor::practice {

namespace {

KindHistory& HistoryOf(StudentState& state, PracticeKind kind) { return state.kinds.at(IndexOf(kind)); }

// What an answer shows of one skill: its mistake avoided, or made.
struct Shown {
  std::size_t skill = 0;
  bool right = false;
};

// The mistake is avoided by knowing the skill and not slipping, or by guessing without knowing it.
// With known 0.5, slip 0.1 and guess 0.2 that is 0.45 + 0.10 = 0.55, which leaves 0.45 for the
// mistake.
double ChanceOf(double known, const KnowledgeParameters& p, bool right) {
  const double avoided = known * (1 - p.slip) + (1 - known) * p.guess;
  return right ? avoided : 1 - avoided;
}

// Bayes' rule on one answer that shows the skill or its mistake, then the
// chance of learning it at this answer.
double After(double known, const KnowledgeParameters& p, bool right) {
  const double ifKnown = known * (right ? 1 - p.slip : p.slip);
  // With the same numbers a right answer gives 0.45 / 0.55 = 0.82 and a wrong one 0.05 / 0.45 =
  // 0.11, before learning is added.
  const double posterior = ifKnown / ChanceOf(known, p, right);
  // Learning closes part of the gap to 1, after a wrong answer too. The cap matters because a
  // chance of exactly 1 would stay 1 through every later mistake.
  return std::min(posterior + (1 - posterior) * p.learn, kMostKnown);
}

double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

// A skill's chance of being known at first for each aptitude: the log-odds
// of one middle chance shifted by each, the middle one found (by bisection)
// so that their mean is the table's `known`.
std::array<double, kAptitudes> StartingChances(double known) {
  const auto at = [](double middle) {
    std::array<double, kAptitudes> chances{};
    for (std::size_t a = 0; a < kAptitudes; ++a)
      chances.at(a) = std::min(Logistic(middle + kAptitudeShifts.at(a)), kMostKnown);
    return chances;
  };
  // Unweighted, to match the equal aptitude weights that NewStudent sets.
  const auto mean = [](const std::array<double, kAptitudes>& chances) {
    double sum = 0;
    for (const double c : chances) sum += c;
    return sum / kAptitudes;
  };
  double low = -20, high = 20;
  // The mean grows with the middle, so a mean below `known` moves the lower bound up. Sixty
  // halvings shrink the span of 40 to about 3.5e-17.
  for (int i = 0; i < 60; ++i) {
    const double middle = (low + high) / 2;
    (mean(at(middle)) < known ? low : high) = middle;
  }
  return at((low + high) / 2);
}

// The chance of each skill: its chance for each aptitude, weighted.
void Marginalize(StudentState& state) {
  const std::size_t n = SkillCount();
  for (std::size_t s = 0; s < n; ++s) {
    double known = 0;
    for (std::size_t a = 0; a < kAptitudes; ++a) known += state.aptitude.at(a) * state.knownIf[a * n + s];
    state.known[s] = known;
  }
}

// One answer's evidence: for each aptitude, the chance of what it shows
// weighs that aptitude, and each skill shown learns from it.
void Update(StudentState& state, std::span<const Shown> shown) {
  const std::size_t n = SkillCount();
  double total = 0;
  for (std::size_t a = 0; a < kAptitudes; ++a) {
    double likelihood = 1;
    for (const Shown& e : shown) {
      const KnowledgeParameters& p = SkillRows()[e.skill].bkt;
      double& known = state.knownIf[a * n + e.skill];
      // The likelihood must be read before After overwrites the chance it comes from.
      likelihood *= ChanceOf(known, p, e.right);
      known = After(known, p, e.right);
    }
    // The product is stored first, then added to the total. Two aptitudes at 0.5 with likelihoods
    // 0.8 and 0.4 become 0.4 and 0.2, and dividing by 0.6 gives 0.67 and 0.33.
    total += state.aptitude.at(a) *= likelihood;
  }
  for (double& chance : state.aptitude) chance /= total;
  // Needs the normalised weights, and must come before the Mastered test below, which reads
  // `known`.
  Marginalize(state);
  for (const Shown& e : shown) {
    ++state.evidence[e.skill];
    if (Mastered(state, e.skill)) state.toMend[e.skill] = false;
  }
}

// What one first answer shows of the kind's skills; false when it shows
// nothing.
bool TakeEvidence(StudentState& state, const ObservedAnswer& answer) {
  const SkillRange range = SkillsOf(answer.kind);
  const std::size_t end = range.first + range.count;
  std::vector<Shown> shown;
  switch (answer.verdict) {
    case Verdict::Right:
      for (std::size_t s = range.first; s < end; ++s) shown.push_back({s, true});
      break;
    case Verdict::Wrong: {
      const std::size_t wrong = SkillOf(answer.kind, answer.category);
      // The order of skills within a range carries meaning. In a kind with skills 4, 5 and 6, a
      // mistake of 5 shows 4 right and 5 wrong and leaves 6 out.
      for (std::size_t s = range.first; s < wrong; ++s) shown.push_back({s, true});
      shown.push_back({wrong, false});
      break;
    }
    case Verdict::Program: shown.push_back({end - 1, false}); break;
    case Verdict::Unreadable: return false;
  }
  Update(state, shown);
  return true;
}

// A later try that makes the mistake of the try before once more: told
// what was wrong, the student made it again, which no slip explains.
bool Repeats(const OpenExercise& current, const ObservedAnswer& answer) {
  // The test for an empty category is needed because `lastWrong` is also empty when the try before
  // was not wrong.
  return answer.verdict == Verdict::Wrong && !answer.category.empty() && answer.category == current.lastWrong;
}

void NotePending(StudentState& state, const ObservedAnswer& answer) {
  if (answer.verdict != Verdict::Wrong) return;
  const std::size_t skill = SkillOf(answer.kind, answer.category);
  const SkillRow& row = SkillRows()[skill];
  // A word the kind lacks is mapped to a skill of another category, and such a mistake is not
  // queued.
  if (!row.aimable || row.category != answer.category) return;
  state.toMend[skill] = !Mastered(state, skill);
  const bool already = std::ranges::any_of(state.pending, [&](const PendingMistake& m) { return m.skill == skill; });
  // One entry per skill, so a second mistake keeps the first due count. BeginExercise drops the
  // entry of the skill it aims at; a mistake made during that exercise is therefore queued anew,
  // marked as repeated.
  if (!already) state.pending.push_back({skill, state.exercises + kAgainWithin, state.current.aimedAt == skill});
}

void BeginExercise(StudentState& state, const ObservedAnswer& answer) {
  KindHistory& history = HistoryOf(state, answer.kind);
  // Asked before `open` is set, since ReviewDue returns 0 for the kind of the open exercise.
  const bool review = ReviewDue(state, answer.kind, answer.timeMs) >= 1;
  OpenExercise& current = state.current;
  current = OpenExercise{};
  current.open = true;
  current.kind = answer.kind;
  current.level = answer.level;
  current.exercise = answer.exercise;
  current.review = review;
  history.levelChange = 0;
  if (answer.target.empty()) return;
  const std::size_t aimed = SkillOf(answer.kind, answer.target);
  current.aimedAt = aimed;
  std::erase_if(state.pending, [&](const PendingMistake& m) { return m.skill == aimed; });
}

bool KindMastered(const StudentState& state, PracticeKind kind) {
  const SkillRange range = SkillsOf(kind);
  for (std::size_t s = range.first; s < range.first + range.count; ++s)
    if (!Mastered(state, s)) return false;
  return true;
}

void StartLevel(KindHistory& history, std::uint8_t level, std::int8_t change) {
  history.level = level;
  history.levelChange = change;
  history.answersAtLevel = 0;
  history.exercisesAtLevel = 0;
  history.failedInRow = 0;
}

// The rising and falling rules, after an exercise of the kind's level.
void ApplyLevelRules(const StudentState& state, KindHistory& history, PracticeKind kind, bool failed) {
  ++history.exercisesAtLevel;
  if (failed) {
    history.finished = false;
    if (++history.failedInRow < kFailedToFall) return;
    // Level 1 is the lowest, so there only the run of failures restarts and the other counts go
    // on.
    if (history.level > 1)
      StartLevel(history, static_cast<std::uint8_t>(history.level - 1), -1);
    else
      history.failedInRow = 0;
    return;
  }
  history.failedInRow = 0;
  // Mastery alone does not raise the level: enough answers and exercises since this level began
  // are needed as well.
  const bool rises = KindMastered(state, kind) && history.answersAtLevel >= kMasteryAnswers &&
                     history.exercisesAtLevel >= kMasteryExercises;
  if (!rises) {
    history.finished = false;
    return;
  }
  if (history.level < kTopLevel)
    StartLevel(history, static_cast<std::uint8_t>(history.level + 1), +1);
  else
    history.finished = true;
}

}  // namespace

StudentState NewStudent() {
  StudentState state;
  const std::size_t n = SkillCount();
  state.knownIf.assign(kAptitudes * n, 0);
  for (std::size_t s = 0; s < n; ++s) {
    const std::array<double, kAptitudes> start = StartingChances(SkillRows()[s].bkt.known);
    for (std::size_t a = 0; a < kAptitudes; ++a) state.knownIf[a * n + s] = start.at(a);
  }
  state.aptitude.fill(1.0 / kAptitudes);
  state.known.assign(n, 0);
  Marginalize(state);
  state.evidence.assign(n, 0);
  state.toMend.assign(n, false);
  // ReviewDue divides by the gap, so it must not keep its default of 0.
  for (KindHistory& history : state.kinds) history.reviewGap = kFirstReviewGap;
  return state;
}

void Observe(StudentState& state, const ObservedAnswer& answer) {
  OpenExercise& current = state.current;
  if (current.open && (current.kind != answer.kind || current.exercise != answer.exercise))
    FinishExercise(state);
  // FinishExercise clears `open`, so a change of exercise leads here as well as a new student's
  // first answer.
  if (!current.open) BeginExercise(state, answer);
  KindHistory& history = HistoryOf(state, answer.kind);
  // Compared before `hints` is raised, so a hint already counted at an earlier answer of the
  // exercise does not spoil this one.
  const bool hinted = answer.hints > current.hints;
  current.hints = std::max(current.hints, answer.hints);
  if (answer.attempt <= 1) {
    // TakeEvidence stands before the level tests so that the evidence is used whatever the level;
    // only the count depends on them.
    if (!hinted && TakeEvidence(state, answer) && current.level != 0 && current.level == history.level)
      ++history.answersAtLevel;
  } else if (Repeats(current, answer)) {
    const Shown again{SkillOf(answer.kind, answer.category), false};
    Update(state, std::span(&again, 1));
  }
  // Set after Repeats has read the old value; set earlier, every wrong try with a category would
  // look like a repeat.
  current.lastWrong = answer.verdict == Verdict::Wrong ? answer.category : std::string();
  NotePending(state, answer);
  if (answer.verdict == Verdict::Program) current.failed = true;
  current.lastRight = answer.verdict == Verdict::Right;
  history.lastTimeMs = answer.timeMs;
  state.lastTimeMs = answer.timeMs;
}

void FinishExercise(StudentState& state) {
  OpenExercise& current = state.current;
  if (!current.open) return;
  current.open = false;
  KindHistory& history = HistoryOf(state, current.kind);
  const bool failed = current.failed || !current.lastRight;
  ++history.exercises;
  history.lastExercise = ++state.exercises;
  // Only an exercise begun as a review changes the gap: success doubles it up to the longest,
  // failure returns it to the first.
  if (current.review)
    history.reviewGap = failed ? kFirstReviewGap : std::min(history.reviewGap * 2, kLongestReviewGap);
  // An exercise at level 0 or at another level than the kind's cannot move the level or grant
  // `finished`, but it can withdraw it.
  if (current.level != 0 && current.level == history.level)
    ApplyLevelRules(state, history, current.kind, failed);
  else if (!KindMastered(state, current.kind))
    history.finished = false;
  std::erase_if(state.pending, [&](const PendingMistake& m) { return m.dueBy < state.exercises; });
}

StudentState BuildState(std::span<const ObservedAnswer> answers) {
  StudentState state = NewStudent();
  for (const ObservedAnswer& answer : answers) Observe(state, answer);
  FinishExercise(state);
  return state;
}

double ChanceRight(const StudentState& state, PracticeKind kind) {
  const SkillRange range = SkillsOf(kind);
  const std::size_t n = SkillCount();
  double chance = 0;
  for (std::size_t a = 0; a < kAptitudes; ++a) {
    double ifAptitude = 1;
    // The product is taken within one aptitude because the skills are independent only there. With
    // two equal aptitudes and two skills avoided at 0.9 or at 0.5, the result is (0.81 + 0.25) / 2
    // = 0.53, not 0.7 * 0.7 = 0.49.
    for (std::size_t s = range.first; s < range.first + range.count; ++s)
      ifAptitude *= ChanceOf(state.knownIf[a * n + s], SkillRows()[s].bkt, true);
    chance += state.aptitude.at(a) * ifAptitude;
  }
  return chance;
}

// The kind must have at least one skill, since the result of the search is dereferenced.
double WeakestKnown(const StudentState& state, PracticeKind kind) {
  const SkillRange range = SkillsOf(kind);
  const auto first = state.known.begin() + static_cast<std::ptrdiff_t>(range.first);
  return *std::min_element(first, first + static_cast<std::ptrdiff_t>(range.count));
}

bool Mastered(const StudentState& state, std::size_t skill) { return state.known[skill] >= kMasteredChance; }

double ReviewDue(const StudentState& state, PracticeKind kind, std::int64_t nowMs) {
  const KindHistory& history = state.kinds.at(IndexOf(kind));
  if (history.exercises == 0 || (state.current.open && state.current.kind == kind)) return 0;
  const double gap = history.reviewGap;
  const double byCount = (state.exercises - history.lastExercise) / gap;
  const double days = static_cast<double>(nowMs - history.lastTimeMs) / static_cast<double>(kMsPerDay);
  // A day counts as `kReviewGapPerDay` exercises, and the larger of the two measures decides. With
  // a gap of 4, six exercises ended since the kind's last one give 1.5 by count.
  const double byTime = days * static_cast<double>(kReviewGapPerDay) / gap;
  return std::max(byCount, byTime);
}

// Follows the chain of base kinds until one builds on nothing, so the chain must not loop. A base
// that falls below the opening level closes the kinds above it again.
bool Offered(const StudentState& state, PracticeKind kind) {
  const std::optional<PracticeKind> base = RowOf(kind).buildsOn;
  if (!base) return true;
  return state.kinds.at(IndexOf(*base)).level >= kOpeningLevel && Offered(state, *base);
}

}  // namespace cltutor::practice
