/*
 * Checks a grouped exercise file and reports what is wrong with it, as texts in one language
 * sorted by line. Two entry points share the checks: FindTopicFaults looks at the counts and at
 * whether the texts read as terms, FindAllFaults adds the layout, repeated letters and the
 * reduction step itself. Every check appends to one FaultList, which the entry point empties at
 * the end. The term checks set up the engine's term store anew for each exercise, so a caller
 * should not count on terms built before a call.
 */
#include "topics/step_exercise_faults.h"

#include <algorithm>
#include <array>
#include <map>

#include "screen/cp866.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

// Holds views only, so the converted Russian bytes need the named constants below; a view of a
// temporary would dangle.
struct Words {
  std::string_view english;
  std::string_view russian;
  constexpr std::string_view In(Language language) const {
    return language == Language::English ? english : russian;
  }
};

constexpr auto kUnclaimedRussian = Cp866("первая строка - не строка комбинатора");
constexpr auto kCombinatorsRussian = Cp866("комбинаторов ");
constexpr auto kCombinatorsNeededRussian = Cp866(", а нужно не меньше 6");
constexpr auto kCombinatorRussian = Cp866("у комбинатора ");
constexpr auto kExercisesRussian = Cp866(" упражнений: ");
constexpr auto kExercisesNeededRussian = Cp866(", а нужно не меньше 5");
constexpr auto kNoRedexRussian = Cp866("нет редекса в колонках 3-17");
constexpr auto kNoReductRussian = Cp866("нет результата в колонках 19-33");
constexpr auto kRedexRussian = Cp866("редекс \"");
constexpr auto kReductRussian = Cp866("результат \"");
constexpr auto kNoTermRussian = Cp866("\" - не терм: ");
constexpr auto kLongLineRussian = Cp866("строка длиннее 71 символа, остаток читается как новая строка");
constexpr auto kBeforeRedexRussian = Cp866("символы в колонках 1 и 2 не читаются");
constexpr auto kRedexPastRussian = Cp866("редекс выходит за колонку 17");
constexpr auto kReductPastRussian = Cp866("результат выходит за колонку 33");
constexpr auto kRepeatedRussian = Cp866("комбинатор ");
constexpr auto kRepeatedAtRussian = Cp866(" уже был в строке ");
constexpr auto kNoStepRussian = Cp866("у \"");
constexpr auto kNoStepEndRussian = Cp866("\" нет шага редукции");
constexpr auto kOtherStepRussian = Cp866("первый шаг \"");
constexpr auto kOtherStepByRussian = Cp866("\" делает ");
constexpr auto kOtherStepNotRussian = Cp866(", а не ");
constexpr auto kWrongReductRussian = Cp866("результат шага - \"");

constexpr Words kUnclaimed{"the first line is no combinator line", kUnclaimedRussian};
constexpr Words kCombinators{"only ", kCombinatorsRussian};
// The 6 is spelled out in both texts, as the 5 is in kExercisesNeeded, while the checks compare
// with kCombinatorsPerRun and kExercisesPerCombinator: change them together.
constexpr Words kCombinatorsNeeded{" combinators, at least 6 are needed", kCombinatorsNeededRussian};
constexpr Words kCombinator{"combinator ", kCombinatorRussian};
constexpr Words kExercises{" has only ", kExercisesRussian};
constexpr Words kExercisesNeeded{" exercises, at least 5 are needed", kExercisesNeededRussian};
constexpr Words kNoRedex{"no redex in columns 3 to 17", kNoRedexRussian};
constexpr Words kNoReduct{"no reduct in columns 19 to 33", kNoReductRussian};
constexpr Words kRedex{"the redex \"", kRedexRussian};
constexpr Words kReduct{"the reduct \"", kReductRussian};
constexpr Words kNoTerm{"\" is no term: ", kNoTermRussian};
constexpr Words kLongLine{"the line is longer than 71 characters, the rest is read as another line",
                      kLongLineRussian};
constexpr Words kBeforeRedex{"characters in columns 1 and 2 are not read", kBeforeRedexRussian};
constexpr Words kRedexPast{"the redex runs past column 17", kRedexPastRussian};
constexpr Words kReductPast{"the reduct runs past column 33", kReductPastRussian};
constexpr Words kRepeated{"combinator ", kRepeatedRussian};
constexpr Words kRepeatedAt{" again, first at line ", kRepeatedAtRussian};
constexpr Words kNoStep{"\"", kNoStepRussian};
constexpr Words kNoStepEnd{"\" has no reduction step", kNoStepEndRussian};
constexpr Words kOtherStep{"the first step of \"", kOtherStepRussian};
constexpr Words kOtherStepBy{"\" is made by ", kOtherStepByRussian};
constexpr Words kOtherStepNot{", not by ", kOtherStepNotRussian};
constexpr Words kWrongReduct{"one step gives \"", kWrongReductRussian};
constexpr Words kQuote{"\"", "\""};

// Collects faults as text pieces in the language of the report.
class FaultList {
 public:
  explicit FaultList(Language language) : language_(language) {}

  // Joins the parts from left to right, each through the Append overload for its type. With redex
  // Sxyz, rule S and letter K, the parts passed for a wrong combinator give: the first step of
  // "Sxyz" is made by S, not by K.
  template <typename... Parts>
  void Add(std::uint32_t line, const Parts&... parts) {
    std::string text;
    (Append(text, parts), ...);
    faults_.push_back({line, std::move(text)});
  }

  // Callable only on an rvalue, because it moves the faults out and leaves the list spent. The
  // stable sort keeps faults of one line in the order the checks added them.
  std::vector<ExerciseFault> InLineOrder() && {
    std::stable_sort(faults_.begin(), faults_.end(),
                     [](const ExerciseFault& a, const ExerciseFault& b) { return a.Line < b.Line; });
    return std::move(faults_);
  }

  Language language() const { return language_; }

 private:
  void Append(std::string& text, const Words& words) const { text += words.In(language_); }
  void Append(std::string& text, std::string_view part) const { text += part; }
  void Append(std::string& text, char letter) const { text += letter; }
  // Numbers must arrive as std::size_t: where that is a different type, a std::uint32_t converts
  // equally well to char and the call is ambiguous, hence the cast in CheckRepeatedLetters.
  void Append(std::string& text, std::size_t number) const { text += std::to_string(number); }

  Language language_;
  std::vector<ExerciseFault> faults_;
};

// A text read as a term with nothing to show the reader's message.
struct ReadText {
  bool readable = false;
  TermNode* term = nullptr;
  std::string message;  // the engine's message and its parameter, when not readable
};

// The old error is cleared first, so that one found afterwards belongs to this reading. The
// message stays empty when the text reads, or when the engine recorded no error.
ReadText ReadQuietly(const StepText& text, Language language) {
  ClearEngineError();
  const TermReading reading = ReadTerm(text);
  ReadText read{.readable = reading.readable, .term = reading.term, .message = {}};
  if (const auto error = LastEngineError(); !read.readable && error) {
    read.message = EngineMessage(error->code, language);
    if (!error->parameter.empty()) read.message += " " + error->parameter;
  }
  return read;
}

// The writer moves pos forward from 0, so afterwards it is the length, and the blanks behind it
// are cut off.
std::string Written(const TermNode* term) {
  std::array<char, kWriteLimit> buffer;
  buffer.fill(' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(term, pos, buffer);
  return std::string(buffer.data(), pos);
}

// Both texts of an exercise read as terms; faults when one is empty or does
// not read. With `checkStep`, the redex's one step must be its combinator's
// and give the reduct.
void CheckExercise(FaultList& faults, const StepExercise& exercise, char letter, bool checkStep) {
  // Done before either text is read, since both terms must stand in the same store until
  // TermsEqual compares them.
  InitTermStore();
  InitCombinators();
  const std::string_view redexText = TextOf(exercise.Redex);
  const std::string_view reductText = TextOf(exercise.Reduct);
  // Two separate tests, so a blank line inside a group, which is stored as an exercise with
  // neither text, gets both faults.
  if (redexText.empty()) faults.Add(exercise.Line, kNoRedex);
  if (reductText.empty()) faults.Add(exercise.Line, kNoReduct);
  if (redexText.empty() || reductText.empty()) return;

  const ReadText redex = ReadQuietly(exercise.Redex, faults.language());
  if (!redex.readable) faults.Add(exercise.Line, kRedex, redexText, kNoTerm, redex.message);
  const ReadText reduct = ReadQuietly(exercise.Reduct, faults.language());
  if (!reduct.readable) faults.Add(exercise.Line, kReduct, reductText, kNoTerm, reduct.message);
  // Both texts are read before this return, so that each can have its own fault.
  if (!checkStep || !redex.readable || !reduct.readable) return;

  char rule = 0;
  // ReduceStep changes the redex term in place and puts the letter of the combinator applied in
  // rule. The chain reports just the first mismatch: no step, then another combinator, then
  // another result.
  if (!ReduceStep(redex.term, rule)) {
    faults.Add(exercise.Line, kNoStep, redexText, kNoStepEnd);
  } else if (rule != letter) {
    faults.Add(exercise.Line, kOtherStep, redexText, kOtherStepBy, rule, kOtherStepNot, letter);
  } else if (!TermsEqual(redex.term, reduct.term)) {
    // By now redex.term is the term after the step, so the fault shows the result the reduct was
    // compared with.
    faults.Add(exercise.Line, kWrongReduct, Written(redex.term), kQuote);
  }
}

void CheckStructure(FaultList& faults, const StepExercises& exercises) {
  // Only the first unclaimed line is named: a single missing combinator line at the top leaves all
  // lines down to the first group unclaimed.
  if (!exercises.UnclaimedLines.empty()) faults.Add(exercises.UnclaimedLines.front(), kUnclaimed);
  const auto& combinators = exercises.Combinators;
  // Entries are counted, not distinct letters: a letter given twice counts as two.
  if (combinators.size() < kCombinatorsPerRun)
    faults.Add(1, kCombinators, combinators.size(), kCombinatorsNeeded);
  for (const CombinatorExercises& entry : combinators)
    if (entry.Exercises.size() < kExercisesPerCombinator)
      faults.Add(entry.Line, kCombinator, entry.Letter, kExercises, entry.Exercises.size(),
                 kExercisesNeeded);
}

void CheckTerms(FaultList& faults, const StepExercises& exercises, bool checkStep) {
  for (const CombinatorExercises& entry : exercises.Combinators)
    for (const StepExercise& exercise : entry.Exercises)
      CheckExercise(faults, exercise, entry.Letter, checkStep);
}

// Columns count from 1, both ends included. A last column beyond the line is clipped, and a first
// greater than last finds nothing, as when CheckLayout asks for column 34 to the end of a
// 20-character line.
bool AnyTextIn(std::string_view line, std::size_t first, std::size_t last) {
  for (std::size_t column = first; column <= last && column <= line.size(); ++column)
    if (line[column - 1] != ' ') return true;
  return false;
}

// Long lines, and text in the columns of an exercise line that are not read.
void CheckLayout(FaultList& faults, std::span<const ExerciseFileLine> lines) {
  bool inGroup = false;
  for (const ExerciseFileLine& line : lines) {
    // Tested before the letter, so a combinator line that is too long is reported too. The rest of
    // a long line follows as an element of its own with the same number.
    if (line.Continued) faults.Add(line.Number, kLongLine);
    if (!line.Text.empty() && IsGroupLetter(line.Text.front())) {
      inGroup = true;
      continue;
    }
    // CheckStructure already reports lines above the first combinator line, so their columns are
    // not looked at.
    if (!inGroup) continue;
    if (AnyTextIn(line.Text, 1, 2)) faults.Add(line.Number, kBeforeRedex);
    // Column 18 separates the fields. A redex of 16 characters starting in column 3 ends in column
    // 18, and its last character is not read.
    if (AnyTextIn(line.Text, 18, 18)) faults.Add(line.Number, kRedexPast);
    if (AnyTextIn(line.Text, 34, line.Text.size())) faults.Add(line.Number, kReductPast);
  }
}

void CheckRepeatedLetters(FaultList& faults, const StepExercises& exercises) {
  std::vector<const CombinatorExercises*> inFileOrder;
  for (const CombinatorExercises& entry : exercises.Combinators) inFileOrder.push_back(&entry);
  // GroupStepExercises puts each later combinator in second place, so the list is not in file
  // order; without the sort the first use of a letter could be reported as the repeat.
  std::sort(inFileOrder.begin(), inFileOrder.end(),
            [](const auto* a, const auto* b) { return a->Line < b->Line; });
  std::map<char, std::uint32_t> firstLine;
  for (const CombinatorExercises* entry : inFileOrder) {
    const auto [first, isNew] = firstLine.emplace(entry->Letter, entry->Line);
    if (!isNew)
      faults.Add(entry->Line, kRepeated, entry->Letter, kRepeatedAt,
                 static_cast<std::size_t>(first->second));
  }
}

}  // namespace

// Leaves out the step, so an exercise whose reduct is readable but wrong passes here.
std::vector<ExerciseFault> FindTopicFaults(const StepExercises& exercises, Language language) {
  FaultList faults(language);
  CheckStructure(faults, exercises);
  CheckTerms(faults, exercises, /*checkStep=*/false);
  return std::move(faults).InLineOrder();
}

// Both arguments must come from the same file, as the faults found in each are merged by line
// number.
std::vector<ExerciseFault> FindAllFaults(std::span<const ExerciseFileLine> lines,
                                         const StepExercises& exercises, Language language) {
  FaultList faults(language);
  CheckStructure(faults, exercises);
  CheckLayout(faults, lines);
  CheckRepeatedLetters(faults, exercises);
  CheckTerms(faults, exercises, /*checkStep=*/true);
  return std::move(faults).InLineOrder();
}

}  // namespace cltutor
