// The model's predictions on simulated populations whose skills are known:
// students drawn from knowledge tracing itself with other parameters than
// the table's, and from a logistic model of ability and practice. Each
// answer is predicted from the answers before it; the measures are the area
// under the ROC curve and the log-loss, against each student's own share of
// right answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "simulated_practice.h"

namespace cltutor::practice {
namespace {

using testing::Dice;
using testing::Reply;

struct Prediction {
  double chance = 0;
  bool right = false;
};

// One student's answer to a step of an exercise of the kind, with the chance
// the student had of answering right.
struct SimulatedAnswer {
  Reply reply;
  double chance = 0;
};
using Answerer = std::function<SimulatedAnswer(PracticeKind kind, Dice& dice)>;

// The model's predictions, and the true chances of the same answers.
struct Predictions {
  std::vector<std::vector<Prediction>> model;
  std::vector<std::vector<Prediction>> truth;
};

constexpr int kStudents = 300;
constexpr int kExercises = 60;

// A population: per student, the answers to exercises of kinds drawn at
// random, one to three steps each, predicted before each is observed.
Predictions Predict(const std::function<Answerer(Dice&)>& newStudent, std::uint64_t seed) {
  Dice dice(seed);
  Predictions population;
  for (int s = 0; s < kStudents; ++s) {
    Answerer answer = newStudent(dice);
    StudentState state = NewStudent();
    std::vector<Prediction>& predictions = population.model.emplace_back();
    std::vector<Prediction>& truth = population.truth.emplace_back();
    for (int e = 0; e < kExercises; ++e) {
      const auto kind = static_cast<PracticeKind>(dice.Below(kKindCount));
      const std::size_t steps = kind == PracticeKind::Parens || kind == PracticeKind::Step ? 1 : 1 + dice.Below(3);
      for (std::size_t step = 0; step < steps; ++step) {
        const auto [reply, chance] = answer(kind, dice);
        predictions.push_back({ChanceRight(state, kind), reply.verdict == Verdict::Right});
        truth.push_back({chance, reply.verdict == Verdict::Right});
        ObservedAnswer line;
        line.timeMs = e * 60'000LL;
        line.kind = kind;
        line.exercise = std::to_string(e);
        line.verdict = reply.verdict;
        line.category = reply.category;
        Observe(state, line);
      }
    }
    FinishExercise(state);
  }
  return population;
}

// The area under the ROC curve: the chance that a right answer was given a
// higher prediction than a wrong one, ties counting half.
double Auc(std::vector<Prediction> all) {
  std::ranges::sort(all, {}, &Prediction::chance);
  double rankSum = 0, rights = 0;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j].chance == all[i].chance) ++j;
    const double meanRank = (static_cast<double>(i + j) + 1) / 2;  // ranks from 1
    for (std::size_t k = i; k < j; ++k)
      if (all[k].right) {
        rankSum += meanRank;
        ++rights;
      }
    i = j;
  }
  const double wrongs = static_cast<double>(all.size()) - rights;
  return (rankSum - rights * (rights + 1) / 2) / (rights * wrongs);
}

double Loss(double chance, bool right) {
  const double p = std::clamp(chance, 1e-6, 1 - 1e-6);
  return -std::log(right ? p : 1 - p);
}

struct Figures {
  double auc = 0;
  double logLoss = 0;        // the model's
  double shareLogLoss = 0;   // each student's share of right answers over all of them
  double runningLogLoss = 0; // each student's share so far, (right + 1) / (answers + 2)
  double rightShare = 0;
};

Figures Measure(const std::vector<std::vector<Prediction>>& population) {
  Figures f;
  std::vector<Prediction> all;
  double n = 0, rights = 0;
  for (const std::vector<Prediction>& student : population) {
    const double own = static_cast<double>(std::ranges::count_if(student, &Prediction::right));
    const double count = static_cast<double>(student.size());
    const double share = std::clamp(own / count, 0.5 / count, 1 - 0.5 / count);
    double seen = 0, seenRight = 0;
    for (const Prediction& p : student) {
      f.logLoss += Loss(p.chance, p.right);
      f.shareLogLoss += Loss(share, p.right);
      f.runningLogLoss += Loss((seenRight + 1) / (seen + 2), p.right);
      ++seen;
      seenRight += p.right ? 1 : 0;
      all.push_back(p);
    }
    n += count;
    rights += own;
  }
  f.logLoss /= n;
  f.shareLogLoss /= n;
  f.runningLogLoss /= n;
  f.rightShare = rights / n;
  f.auc = Auc(all);
  return f;
}

// The figures, and those of the true chances: what no model can better.
void Report(const std::string& name, const Figures& f, const Figures& truth) {
  std::cout << "figure: " << name << ": AUC " << f.auc << " (true chances " << truth.auc << "), log-loss "
            << f.logLoss << " (true chances " << truth.logLoss << ") against " << f.shareLogLoss
            << " (own share) and " << f.runningLogLoss << " (share so far); " << f.rightShare
            << " of the answers right\n";
}

void ExpectBetterThanShares(const Figures& f) {
  EXPECT_GE(f.auc, 0.75);
  EXPECT_LT(f.logLoss, f.shareLogLoss);
  EXPECT_LT(f.logLoss, f.runningLogLoss);
}

// Knowledge tracing with parameters of its own: each student's skills are
// known at the start with a chance of the student's own, drawn uniformly
// from 0 to 1 (the table takes one chance for every student); learning is
// slower, luck smaller and slips rarer than the table assumes.
KnowledgeParameters Other(const KnowledgeParameters& p) {
  return {.known = 0, .learn = p.learn * 0.5, .guess = p.guess * 0.8, .slip = p.slip * 0.5};
}

Answerer TracedStudent(Dice& dice) {
  const double start = dice.Uniform();
  std::vector<bool> known;
  for (std::size_t s = 0; s < SkillCount(); ++s) known.push_back(dice.Chance(start));
  return [known](PracticeKind kind, Dice& d) mutable {
    const SkillRange range = SkillsOf(kind);
    double chance = 1;
    for (std::size_t s = range.first; s < range.first + range.count; ++s) {
      const KnowledgeParameters p = Other(SkillRows()[s].bkt);
      chance *= known[s] ? 1 - p.slip : p.guess;
    }
    Reply reply;
    for (std::size_t s = range.first; s < range.first + range.count; ++s) {
      const KnowledgeParameters p = Other(SkillRows()[s].bkt);
      if (d.Chance(known[s] ? p.slip : 1 - p.guess)) {
        reply = {Verdict::Wrong, SkillRows()[s].category};
        break;
      }
    }
    for (std::size_t s = range.first; s < range.first + range.count; ++s)
      if (!known[s]) known[s] = d.Chance(Other(SkillRows()[s].bkt).learn);
    return SimulatedAnswer{reply, chance};
  };
}

TEST(Prediction, StudentsOfKnowledgeTracingWithOtherParameters) {
  const Predictions p = Predict(TracedStudent, 1);
  const Figures f = Measure(p.model);
  Report("knowledge tracing, other parameters", f, Measure(p.truth));
  ExpectBetterThanShares(f);
}

// A logistic model: the chance of a right answer grows with the student's
// ability and with the answers given so far to the kind, and falls with the
// kind's difficulty; a wrong answer falls in any of the kind's categories.
Answerer LogisticStudent(Dice& dice) {
  const double ability = dice.Normal();
  std::vector<int> practised(kKindCount, 0);
  return [ability, practised](PracticeKind kind, Dice& d) mutable {
    constexpr double kDifficulty[kKindCount] = {-0.5, 0.0, 0.8, 0.3, 1.0};
    const std::size_t k = IndexOf(kind);
    const double logit = ability - kDifficulty[k] + 0.15 * practised[k]++;
    const double chance = 1 / (1 + std::exp(-logit));
    if (d.Chance(chance)) return SimulatedAnswer{Reply{}, chance};
    const SkillRange range = SkillsOf(kind);
    return SimulatedAnswer{Reply{Verdict::Wrong, SkillRows()[range.first + d.Below(range.count)].category}, chance};
  };
}

TEST(Prediction, StudentsOfALogisticModelOfAbilityAndPractice) {
  const Predictions p = Predict(LogisticStudent, 2);
  const Figures f = Measure(p.model);
  Report("logistic ability and practice", f, Measure(p.truth));
  ExpectBetterThanShares(f);
}

TEST(Prediction, AucOfKnownCases) {
  EXPECT_DOUBLE_EQ(Auc({{0.1, false}, {0.2, false}, {0.8, true}, {0.9, true}}), 1.0);
  EXPECT_DOUBLE_EQ(Auc({{0.9, false}, {0.1, true}}), 0.0);
  EXPECT_DOUBLE_EQ(Auc({{0.5, false}, {0.5, true}}), 0.5);
  EXPECT_DOUBLE_EQ(Auc({{0.1, false}, {0.5, true}, {0.5, false}, {0.9, true}}), 0.875);
}

}  // namespace
}  // namespace cltutor::practice
