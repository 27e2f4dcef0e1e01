// Simulated students working the practice: the choice of the next exercise,
// a student's answers to each step of it, the state updated after each.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "practice_model/next_exercise.h"
#include "practice_model/observed_answer.h"
#include "practice_model/skill_table.h"
#include "practice_model/student_model.h"

namespace cltutor::practice::testing {

// A seeded source of its own (SplitMix64), the same on every machine.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Uniform() < p; }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  double Normal() {  // Box-Muller
    const double u = 1 - Uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * Uniform());
  }

 private:
  std::uint64_t state_;
};

// One try at one step. `situation` is drawn once a step, the same for every
// try at it: a student with a bug errs when the step offers the bug's chance.
struct Try {
  const Choice& choice;
  int step = 0;
  int attempt = 1;
  double situation = 0;
};

struct Reply {
  Verdict verdict = Verdict::Right;
  std::string_view category;
};

using Student = std::function<Reply(const Try&, Dice&)>;

// Steps of an exercise: one for a parenthesisation and a single step; the
// longer kinds take more steps at the higher levels.
inline int StepsOf(PracticeKind kind, std::uint8_t level) {
  if (kind == PracticeKind::Parens || kind == PracticeKind::Step) return 1;
  return 1 + (level + 1) / 2;
}

inline constexpr int kTriesBeforeProgram = 3;
inline constexpr std::int64_t kMsPerAnswer = 40'000;

struct PracticeRun {
  std::vector<Choice> choices;
  std::vector<std::vector<ObservedAnswer>> answers;  // per exercise
  std::vector<std::vector<double>> situations;       // per exercise, per step
  std::vector<StudentState> before;                  // the state each choice was made on
  StudentState state = NewStudent();
};

// `exercises` exercises chosen by the practice and answered by the student:
// up to three tries a step, then the program's answer.
inline PracticeRun RunPractice(const Student& student, int exercises, std::uint64_t seed) {
  PracticeRun run;
  Dice dice(seed);
  std::int64_t now = 1'700'000'000'000;
  for (int n = 0; n < exercises; ++n) {
    const Choice choice = ChooseNext(run.state, now);
    run.before.push_back(run.state);
    run.choices.push_back(choice);
    std::vector<ObservedAnswer>& lines = run.answers.emplace_back();
    std::vector<double>& situations = run.situations.emplace_back();
    for (int step = 0; step < StepsOf(choice.kind, choice.level); ++step) {
      const double situation = situations.emplace_back(dice.Uniform());
      for (int attempt = 1;; ++attempt) {
        Reply reply{Verdict::Program, {}};
        if (attempt <= kTriesBeforeProgram) reply = student({choice, step, attempt, situation}, dice);
        lines.push_back({.timeMs = now += kMsPerAnswer,
                         .kind = choice.kind,
                         .level = choice.level,
                         .exercise = "exercise " + std::to_string(n),
                         .target = std::string(choice.target),
                         .attempt = static_cast<std::uint16_t>(attempt),
                         .verdict = reply.verdict,
                         .category = std::string(reply.category)});
        Observe(run.state, lines.back());
        if (reply.verdict == Verdict::Right || reply.verdict == Verdict::Program) break;
      }
    }
    FinishExercise(run.state);
  }
  return run;
}

inline Student AllRight() {
  return [](const Try&, Dice&) { return Reply{}; };
}

// A mistake the student always makes where a step gives it the chance: in
// `kinds`, with the chance `untargeted` in any exercise and `targeted` in one
// aimed at its category.
struct Bug {
  std::vector<PracticeKind> kinds;
  std::string_view category;
  double untargeted = 0;
  double targeted = 0;
};

inline bool Affects(const Bug& bug, PracticeKind kind) {
  for (PracticeKind k : bug.kinds)
    if (k == kind) return true;
  return false;
}

// The step gives the bug its chance.
inline bool BugArises(const Bug& bug, const Choice& choice, double situation) {
  if (!Affects(bug, choice.kind)) return false;
  return situation < (choice.target == bug.category ? bug.targeted : bug.untargeted);
}

inline Student WithBug(Bug bug) {
  return [bug](const Try& t, Dice&) {
    if (BugArises(bug, t.choice, t.situation)) return Reply{Verdict::Wrong, bug.category};
    return Reply{};
  };
}

// Right one time in five, unreadable one in ten, else wrong in any of the
// kind's categories.
inline Student AtRandom() {
  return [](const Try& t, Dice& dice) {
    const double u = dice.Uniform();
    if (u < 0.2) return Reply{};
    if (u < 0.3) return Reply{Verdict::Unreadable, {}};
    const SkillRange range = SkillsOf(t.choice.kind);
    return Reply{Verdict::Wrong, SkillRows()[range.first + dice.Below(range.count)].category};
  };
}

}  // namespace cltutor::practice::testing
