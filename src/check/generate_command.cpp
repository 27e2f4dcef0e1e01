/*
 * Turns the words of a generate call into one record, checks them singly and then together, and
 * prints what the generator returns. The parsing steps hand back an optional message: nothing
 * means go on, and a text ends the call with status 2 before the engine is touched. A whole
 * exercise file and single exercises then take separate paths, both on a freshly reset engine.
 * Single exercises are printed as they are made, so lines written before a failure stay in the
 * output and only the status turns to 1.
 */
#include "check/generate_command.h"

#include <charconv>
#include <optional>
#include <string>

#include "basics/cp866.h"
#include "generator/exercise_generator.h"
#include "generator/exercise_random.h"
#include "generator/generated_exercise_file.h"
#include "generator/targeted_answers.h"
#include "terms/term_model.h"

namespace cltutor {

namespace {

constexpr std::string_view kSynopsisLines =
    "       cltutor-check generate KIND [--level N] [--target CATEGORY] [--count K]\n"
    "                     [--seed S]\n"
    "       cltutor-check generate cmb [--level N] [--per K] [--seed S]\n";

constexpr std::string_view kDescriptionLines =
    "\n"
    "generate  prints K (1) fresh exercises of KIND, one a line, fields parted by a\n"
    "          tab: parens the task, its full form and the wrongly parenthesised\n"
    "          start of Guided mode; step the combinator, the redex and the reduct;\n"
    "          reduce the term, its normal form and the steps; iks and ibcs the\n"
    "          lambda term, the result and the steps. N is the level, 1 (1) to 5;\n"
    "          S (1) the seed: the same seed gives the same exercises. --target\n"
    "          makes exercises where an answer can be diagnosed as CATEGORY (a\n"
    "          category judge prints) and adds two fields: the step where it can,\n"
    "          and such an answer. Status 1 when none is found.\n"
    "generate cmb  writes a whole exercise file for the reduction-step topic to\n"
    "          standard output (CP866, CR LF): the six combinators, K (5) to 50\n"
    "          exercises each, of level N.\n";

// TakeOption writes this limit out as text in its message, so the two must change together.
constexpr std::uint32_t kMaxCount = 100000;

// The views point into the caller's arguments, so a call must not outlive them. The three flags
// are needed because a typed value can equal its default: "--count 1" looks like no count at all,
// yet cmb must refuse it.
struct GenerateCall {
  std::string_view kind;
  std::uint16_t level = 1;
  std::optional<Mistake> target;
  std::uint32_t count = 1;
  std::uint16_t per = kMinExercisesPerCombinator;
  std::uint64_t seed = 1;
  bool perGiven = false, countGiven = false, targetGiven = false;
};

// The target type sets the upper limit: "70000" overflows a 16-bit level and is refused. The value
// may already be changed when this returns false, as "3x" stores 3 before the leftover "x" is
// noticed.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && !text.empty();
}

std::string Refused(std::string_view option, std::string_view takes, std::string_view value) {
  return std::string(option) + " takes " + std::string(takes) + ", not \"" + std::string(value) + "\"";
}

// The value of one option; why it is wrong, if it is.
std::optional<std::string> TakeOption(std::string_view option, std::string_view v, GenerateCall& call) {
  if (option == "--level") {
    if (!ParseNumber(v, call.level) || call.level < kLowestLevel || call.level > kHighestLevel)
      return Refused(option, "1 to 5", v);
  } else if (option == "--count") {
    if (!ParseNumber(v, call.count) || call.count < 1 || call.count > kMaxCount)
      return Refused(option, "1 to 100000", v);
    call.countGiven = true;
  } else if (option == "--per") {
    if (!ParseNumber(v, call.per) || call.per < kMinExercisesPerCombinator || call.per > kMaxExercisesPerCombinator)
      return Refused(option, "5 to 50", v);
    call.perGiven = true;
  } else if (option == "--seed") {
    // The range needs no test of its own, since the unsigned 64-bit type is the range: "-1" does
    // not parse and a larger number overflows.
    if (!ParseNumber(v, call.seed)) return Refused(option, "a number from 0 to 18446744073709551615", v);
  } else {
    // This last branch takes whatever name is left as --target, which holds only because ParseCall
    // asks IsOption first. A new option needs a branch here as well as its name there.
    call.target = MistakeNamed(v);
    if (!call.target) return Refused(option, "a category judge prints, such as other-redex", v);
    call.targetGiven = true;
  }
  return std::nullopt;
}

bool IsOption(std::string_view a) {
  return a == "--level" || a == "--count" || a == "--per" || a == "--seed" || a == "--target";
}

// What the options and the KIND make together.
std::optional<std::string> CheckCombination(const GenerateCall& call) {
  if (call.kind.empty()) return "generate needs a KIND: parens, step, reduce, iks, ibcs or cmb";
  if (call.kind == "cmb") {
    if (call.countGiven || call.targetGiven) return "generate cmb takes --level, --per and --seed";
    return std::nullopt;
  }
  // RunGenerateCommand dereferences the same lookup without a test and relies on this refusal. The
  // kind cmb has returned above, so it never gets this far.
  if (!ExerciseKindNamed(call.kind))
    return "generate takes the KIND parens, step, reduce, iks, ibcs or cmb, not \"" + std::string(call.kind) + "\"";
  if (call.perGiven) return "--per goes with generate cmb only";
  return std::nullopt;
}

std::optional<std::string> ParseCall(std::span<const std::string_view> args, GenerateCall& call) {
  // After an optional "--lang LANG", "generate" and then its own words.
  std::size_t i = args.size() > 2 && args[0] == "--lang" ? 3 : 1;
  // For "--lang en generate step" the words start at index 3, for "generate step" at index 1.
  // Options and the KIND may come in either order, and a repeated option keeps its last value.
  for (; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (IsOption(a)) {
      if (i + 1 >= args.size()) return std::string(a) + " needs a value";
      // The next word is taken as the value whatever it looks like, so "--level --seed" complains
      // that --level does not take "--seed".
      if (std::optional<std::string> wrong = TakeOption(a, args[++i], call)) return wrong;
    } else if (a.size() > 1 && a.substr(0, 2) == "--") {
      return "generate has no option " + std::string(a);
    } else if (call.kind.empty()) {
      call.kind = a;
    } else {
      return "generate takes one KIND; \"" + std::string(a) + "\" is one too many";
    }
  }
  return CheckCombination(call);
}

void PrintExercise(const GeneratedExercise& e, std::ostream& out) {
  auto text = [](const std::string& t) { return Cp866ToUtf8(t); };
  if (e.kind == ExerciseKind::Parens)
    out << text(e.task) << '\t' << text(e.answer) << '\t' << text(e.start);
  else if (e.kind == ExerciseKind::Step)
    out << e.combinator << '\t' << text(e.task) << '\t' << text(e.answer);
  else
    out << text(e.task) << '\t' << text(e.answer) << '\t' << e.steps;
  // The two extra fields depend on the exercise, not on the call, so a line without a target ends
  // after its usual fields.
  if (e.target) out << '\t' << e.targetStep << '\t' << text(e.targetAnswer);
  out << '\n';
}

}  // namespace

// The test for "--lang" must match the one in ParseCall, which picks its starting index by the
// same shape.
bool IsGenerateCall(std::span<const std::string_view> args) {
  if (!args.empty() && args[0] == "generate") return true;
  return args.size() > 2 && args[0] == "--lang" && args[2] == "generate";
}

std::string_view GenerateSynopsis() { return kSynopsisLines; }
std::string_view GenerateDescription() { return kDescriptionLines; }

int RunGenerateCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  GenerateCall call;
  if (const std::optional<std::string> wrong = ParseCall(args, call)) {
    err << "cltutor-check: " << *wrong << '\n' << "cltutor-check --help tells more.\n";
    return 2;
  }
  ResetEngine();
  InitCombinators();
  if (call.kind == "cmb") {
    const GeneratedExerciseFile file = GenerateStepExerciseFile(call.level, call.per, call.seed);
    if (!file.failure.empty()) {
      err << "cltutor-check: " << file.failure << '\n';
      return 1;
    }
    out << file.text;
    return 0;
  }
  const ExerciseKind kind = *ExerciseKindNamed(call.kind);
  for (std::uint32_t i = 0; i < call.count; ++i) {
    // Each exercise gets a seed derived from its index, so with one seed "--count 3" and "--count
    // 10" make the same first three requests.
    const ExerciseOutcome outcome = GenerateExercise(
        {.kind = kind, .level = call.level, .target = call.target, .seed = DerivedSeed(call.seed, i), .combinator = 0});
    if (!outcome.exercise) {
      // Flushed first so that the exercises already printed come before the message when both
      // streams go to one place.
      out.flush();
      err << "cltutor-check: " << outcome.failure << '\n';
      return 1;
    }
    PrintExercise(*outcome.exercise, out);
  }
  return 0;
}

}  // namespace cltutor
