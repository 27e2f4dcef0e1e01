#include "generator/exercise_generator.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "generator/difficulty_bands.h"
#include "generator/exercise_measure.h"
#include "generator/exercise_random.h"
#include "generator/targeted_answers.h"

namespace cltutor {

namespace {

constexpr std::string_view kCombinators = "BCSWIK";
// Lower-case letters but l, which stands for the lambda.
constexpr std::string_view kVariables = "abcdefghijkmnopqrstuvwxyz";

// A drawn term before it is written: a leaf (a letter, or a text kept whole
// such as a parenthesised lambda) or an application.
struct Shape {
  std::string leaf;
  std::unique_ptr<Shape> function, argument;
  bool IsLeaf() const { return function == nullptr; }
};
using ShapePtr = std::unique_ptr<Shape>;

ShapePtr Leaf(std::string text) {
  auto s = std::make_unique<Shape>();
  s->leaf = std::move(text);
  return s;
}
ShapePtr Apply(ShapePtr f, ShapePtr a) {
  auto s = std::make_unique<Shape>();
  s->function = std::move(f);
  s->argument = std::move(a);
  return s;
}

// A random binary tree over the leaves, in their order.
ShapePtr Tree(ExerciseRandom& random, std::vector<std::string>& leaves, std::size_t from, std::size_t count) {
  if (count == 1) return Leaf(leaves[from]);
  const std::size_t left = random.Between(1, static_cast<std::uint32_t>(count - 1));
  ShapePtr f = Tree(random, leaves, from, left);
  return Apply(std::move(f), Tree(random, leaves, from + left, count - left));
}

// The written form with the fewest parentheses.
std::string Fewest(const Shape& s) {
  if (s.IsLeaf()) return s.leaf;
  std::string text = Fewest(*s.function);
  if (s.argument->IsLeaf()) return text += s.argument->leaf;
  text += '(';
  text += Fewest(*s.argument);
  return text += ')';
}

// Every application in parentheses but the outermost.
std::string Enclosed(const Shape& s) {
  if (s.IsLeaf()) return s.leaf;
  std::string text(1, '(');
  text += Enclosed(*s.function);
  text += Enclosed(*s.argument);
  return text += ')';
}
std::string FullForm(const Shape& s) {
  if (s.IsLeaf()) return s.leaf;
  std::string text = Enclosed(*s.function);
  return text += Enclosed(*s.argument);
}

char Pick(ExerciseRandom& random, std::string_view letters) { return letters[random.Below(static_cast<std::uint32_t>(letters.size()))]; }

// Letters not yet used, drawn one by one: each variable of a step once.
class FreshLetters {
 public:
  explicit FreshLetters(ExerciseRandom& random) : random_(random), left_(kVariables) {}
  char Next() {
    const std::uint32_t k = random_.Below(static_cast<std::uint32_t>(left_.size()));
    const char c = left_[k];
    left_.erase(k, 1);
    return c;
  }

 private:
  ExerciseRandom& random_;
  std::string left_;
};

// The ranges a kind's drawing takes at a level: atoms of the term, and for
// lambdas the bound variables.
struct DrawPlan {
  std::uint16_t atomsLo, atomsHi;
  std::uint16_t combinatorPercent;  // leaves that are combinators
  std::uint16_t boundLo, boundHi;
  std::uint16_t nestedPercent;      // lambdas: a lambda inside the body
  std::uint16_t compoundPercent;    // step: compound arguments
  std::uint16_t contextPercent;     // step: the redex inside an argument
  std::uint16_t redexArgPercent;    // step: an argument that is a redex
};

constexpr std::array<std::array<DrawPlan, 5>, kExerciseKindCount> kPlans = {{
    // parens
    {{{4, 4, 45, 0, 0, 0, 0, 0, 0},
      {5, 5, 45, 0, 0, 0, 0, 0, 0},
      {6, 6, 45, 0, 0, 0, 0, 0, 0},
      {7, 7, 45, 0, 0, 0, 0, 0, 0},
      {8, 8, 45, 0, 0, 0, 0, 0, 0}}},
    // step
    {{{0, 3, 15, 0, 0, 0, 0, 0, 0},
      {0, 3, 20, 0, 0, 0, 50, 0, 0},
      {0, 2, 20, 0, 0, 0, 30, 100, 0},
      {0, 2, 20, 0, 0, 0, 30, 0, 100},
      {0, 2, 20, 0, 0, 0, 30, 100, 100}}},
    // reduce
    {{{3, 5, 60, 0, 0, 0, 0, 0, 0},
      {4, 7, 60, 0, 0, 0, 0, 0, 0},
      {5, 9, 60, 0, 0, 0, 0, 0, 0},
      {6, 11, 60, 0, 0, 0, 0, 0, 0},
      {7, 13, 65, 0, 0, 0, 0, 0, 0}}},
    // iks
    {{{1, 3, 0, 1, 1, 0, 0, 0, 0},
      {2, 3, 0, 1, 2, 0, 0, 0, 0},
      {2, 2, 0, 2, 2, 0, 0, 0, 0},
      {2, 3, 0, 2, 2, 0, 0, 0, 0},
      {2, 3, 0, 2, 2, 0, 0, 0, 0}}},
    // ibcs
    {{{1, 3, 0, 1, 1, 0, 0, 0, 0},
      {2, 4, 0, 1, 2, 0, 0, 0, 0},
      {3, 4, 0, 2, 2, 10, 0, 0, 0},
      {3, 5, 0, 2, 3, 20, 0, 0, 0},
      {4, 6, 0, 3, 4, 20, 0, 0, 0}}},
}};

const DrawPlan& PlanOf(ExerciseKind kind, std::uint16_t level) {
  return kPlans[static_cast<std::size_t>(kind)][level - 1u];
}

std::vector<std::string> MixedLeaves(ExerciseRandom& random, std::uint32_t count, std::uint32_t combinatorPercent,
                                     std::string_view combinators, bool combinatorFirst) {
  std::vector<std::string> leaves;
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool combinator = (i == 0 && combinatorFirst) || random.Chance(combinatorPercent);
    leaves.emplace_back(1, Pick(random, combinator ? combinators : kVariables));
  }
  return leaves;
}

std::optional<GeneratedExercise> DrawParens(ExerciseRandom& random, const DrawPlan& plan) {
  const std::uint32_t atoms = random.Between(plan.atomsLo, plan.atomsHi);
  std::vector<std::string> leaves;
  for (std::uint32_t i = 0; i < atoms; ++i)
    leaves.emplace_back(1, Pick(random, random.Chance(plan.combinatorPercent) ? kCombinators : kVariables));
  const ShapePtr task = Tree(random, leaves, 0, leaves.size());
  // The start of Guided mode: the same letters grouped otherwise.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ShapePtr wrong = Tree(random, leaves, 0, leaves.size());
    if (Fewest(*wrong) == Fewest(*task)) continue;
    return MeasureParens(Fewest(*task), FullForm(*task), Fewest(*wrong));
  }
  return std::nullopt;
}

// A small argument of a step: a fresh variable, a combinator, an application
// of two or three atoms, or a redex.
ShapePtr StepArgument(ExerciseRandom& random, FreshLetters& fresh, const DrawPlan& plan, bool redex) {
  auto atom = [&] {
    return Leaf(std::string(1, random.Chance(plan.combinatorPercent) ? Pick(random, kCombinators) : fresh.Next()));
  };
  if (redex) {
    // I a, K a b, or W a b.
    const char c = Pick(random, "IKW");
    ShapePtr r = Apply(Leaf(std::string(1, c)), atom());
    return c == 'I' ? std::move(r) : Apply(std::move(r), atom());
  }
  if (!random.Chance(plan.compoundPercent)) return atom();
  // One draw after the other: the order in which a call's arguments are
  // evaluated differs between compilers.
  ShapePtr first = atom();
  ShapePtr a = Apply(std::move(first), atom());
  return random.Chance(30) ? Apply(std::move(a), atom()) : std::move(a);
}

std::optional<GeneratedExercise> DrawStep(ExerciseRandom& random, const DrawPlan& plan, char combinator) {
  FreshLetters fresh(random);
  const char c = combinator != 0 ? combinator : Pick(random, kCombinators);
  const std::uint32_t arity = c == 'I' ? 1 : c == 'K' || c == 'W' ? 2 : 3;
  const std::uint32_t redexArgument =
      random.Chance(plan.redexArgPercent) ? random.Below(arity + 1) : arity + 1;
  ShapePtr redex = Leaf(std::string(1, c));
  for (std::uint32_t i = 0; i < arity; ++i)
    redex = Apply(std::move(redex), StepArgument(random, fresh, plan, i == redexArgument));
  const std::uint32_t extra = random.Between(plan.atomsLo, plan.atomsHi);
  for (std::uint32_t i = 0; i < extra; ++i)
    redex = Apply(std::move(redex), StepArgument(random, fresh, plan, i + arity == redexArgument));
  if (random.Chance(plan.contextPercent)) {
    // Inside an argument of a variable, or of a K that lacks its second.
    ShapePtr head = Leaf(std::string(1, random.Chance(20) ? 'K' : fresh.Next()));
    if (head->leaf != "K" && random.Chance(40)) head = Apply(std::move(head), Leaf(std::string(1, fresh.Next())));
    redex = Apply(std::move(head), std::move(redex));
    if (random.Chance(30)) redex = Apply(std::move(redex), Leaf(std::string(1, fresh.Next())));
  }
  return MeasureStep(c, Fewest(*redex));
}

std::optional<GeneratedExercise> DrawReduce(ExerciseRandom& random, const DrawPlan& plan) {
  const std::uint32_t atoms = random.Between(plan.atomsLo, plan.atomsHi);
  std::vector<std::string> leaves = MixedLeaves(random, atoms, plan.combinatorPercent, kCombinators, true);
  return MeasureReduce(Fewest(*Tree(random, leaves, 0, leaves.size())));
}

// The leaves of a drawn term, left to right.
void LeavesOf(Shape& s, std::vector<Shape*>& leaves) {
  if (s.IsLeaf()) {
    leaves.push_back(&s);
    return;
  }
  LeavesOf(*s.function, leaves);
  LeavesOf(*s.argument, leaves);
}

// A lambda term: its bound variables, each used in its body, free variables
// now and then, and at the higher levels a lambda inside. `withRedex` makes
// one leaf of the body the argument of an I, a redex in the lambda.
std::optional<GeneratedExercise> DrawAbstraction(ExerciseRandom& random, const DrawPlan& plan, ExerciseKind kind,
                                                 bool withRedex) {
  FreshLetters fresh(random);
  const std::uint32_t bound = random.Between(plan.boundLo, plan.boundHi);
  std::string binders;
  for (std::uint32_t i = 0; i < bound; ++i) binders += fresh.Next();
  const std::string freeLetters{fresh.Next(), fresh.Next()};
  const std::uint32_t atoms = std::max<std::uint32_t>(random.Between(plan.atomsLo, plan.atomsHi), bound);
  std::vector<std::string> leaves;
  for (std::uint32_t i = 0; i < atoms; ++i)
    // Over I, B, C, S every variable is used; over I, K, S one may be left out.
    leaves.emplace_back(1, i < bound && kind == ExerciseKind::Ibcs ? binders[i]
                           : random.Chance(45)                    ? Pick(random, freeLetters)
                                                                  : Pick(random, binders));
  // The order of the leaves, shuffled (Fisher-Yates with the own draws).
  for (std::size_t i = leaves.size(); i > 1; --i) std::swap(leaves[i - 1], leaves[random.Below(static_cast<std::uint32_t>(i))]);
  if (random.Chance(plan.nestedPercent)) {
    const char y = fresh.Next();
    const char other = Pick(random, binders);
    const std::string inner = random.Chance(50) ? std::string{y, other} : std::string{other, y};
    leaves[random.Below(static_cast<std::uint32_t>(leaves.size()))] = "(l" + std::string(1, y) + "." + inner + ")";
  }
  const ShapePtr tree = Tree(random, leaves, 0, leaves.size());
  if (withRedex) {
    std::vector<Shape*> places;
    LeavesOf(*tree, places);
    Shape& leaf = *places[random.Below(static_cast<std::uint32_t>(places.size()))];
    leaf.argument = Leaf(leaf.leaf);
    leaf.function = Leaf("I");
    leaf.leaf.clear();
  }
  const std::string body = Fewest(*tree);
  return MeasureAbstraction(kind, "l" + binders + "." + body);
}

std::optional<GeneratedExercise> Draw(ExerciseRandom& random, const ExerciseRequest& request) {
  const DrawPlan& plan = PlanOf(request.kind, request.level);
  switch (request.kind) {
    case ExerciseKind::Parens: return DrawParens(random, plan);
    case ExerciseKind::Step: return DrawStep(random, plan, request.combinator);
    case ExerciseKind::Reduce: return DrawReduce(random, plan);
    default: return DrawAbstraction(random, plan, request.kind, request.target == Mistake::Reduced);
  }
}

}  // namespace

ExerciseOutcome GenerateExercise(const ExerciseRequest& request) {
  ExerciseOutcome outcome;
  if (request.level < kLowestLevel || request.level > kHighestLevel) {
    outcome.failure = "the level must be 1 to 5";
    return outcome;
  }
  if (request.target && !CanAimAt(request.kind, *request.target)) {
    outcome.failure = WhyNotAimable(request.kind, *request.target);
    return outcome;
  }
  if (request.kind == ExerciseKind::Step && request.combinator != 0 &&
      kCombinators.find(request.combinator) == std::string_view::npos) {
    outcome.failure = "a step exercise contracts B, C, S, W, I or K";
    return outcome;
  }
  ExerciseRandom random(request.seed);
  while (outcome.draws < kMaxDraws) {
    ++outcome.draws;
    std::optional<GeneratedExercise> e = Draw(random, request);
    if (!e || !InBand(request.kind, request.level, e->features)) continue;
    e->level = request.level;
    if (request.target) {
      const std::optional<TargetedAnswer> hit = FindTargetedAnswer(*e, *request.target);
      if (!hit) continue;
      e->target = request.target;
      e->targetStep = hit->step;
      e->targetAnswer = hit->answer;
    }
    outcome.exercise = std::move(e);
    return outcome;
  }
  outcome.failure = "no " + std::string(ExerciseKindName(request.kind)) + " exercise of level " +
                    std::to_string(request.level) +
                    (request.target ? " aimed at " + std::string(MistakeName(*request.target)) : std::string()) +
                    " was found in " + std::to_string(kMaxDraws) + " draws" +
                    (request.target ? ": the level and the target cannot be met together" : "");
  return outcome;
}

}  // namespace cltutor
