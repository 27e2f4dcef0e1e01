/*
 * Judges the grouped exercises of a file and returns the faults in line order, worded in one
 * language. The checks all add to one FaultList: structure, column layout, repeated letters, then
 * the texts of the exercises, which are read as terms and, when asked, reduced one step and
 * compared. FindTopicFaults does the structure and the reading alone; FindAllFaults does all of it
 * and ends with the tab check, which depends on the faults already listed. The fault texts are
 * built in CP866, and turning them into UTF-8 is left to the caller.
 */
#include "exercise_file/step_exercise_faults.h"

#include <algorithm>
#include <array>
#include <map>

#include "basics/cp866.h"
#include "terms/engine_messages.h"
#include "terms/term_reading.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

// The pieces of the fault texts.
constexpr Bilingual kUnclaimed = {"the first line is no combinator line",
                                  "первая строка - не строка комбинатора"_cp866};
// The pieces join around the count: 4 gives "only 4 combinators, at least 6 are needed" in
// English; in Russian the noun stands first, so kCombinatorNoun adds nothing there.
constexpr Bilingual kCombinators = {"only ", "комбинаторов "_cp866};
// The noun after a count: one of each, the Russian texts put the count last.
constexpr std::array<Bilingual, 2> kCombinatorNoun = {{{" combinator", ""}, {" combinators", ""}}};
// The 6 is written by hand and must agree with kCombinatorsPerRun, as the 5 in kExercisesNeeded
// must with kExercisesPerCombinator.
constexpr Bilingual kCombinatorsNeeded = {", at least 6 are needed", ", а нужно не меньше 6"_cp866};
constexpr Bilingual kCombinator = {"combinator ", "у комбинатора "_cp866};
constexpr Bilingual kExercises = {" has only ", " упражнений: "_cp866};
constexpr std::array<Bilingual, 2> kExerciseNoun = {{{" exercise", ""}, {" exercises", ""}}};
constexpr Bilingual kExercisesNeeded = {", at least 5 are needed", ", а нужно не меньше 5"_cp866};
constexpr Bilingual kNoRedex = {"no redex in columns 3 to 17", "нет редекса в колонках 3-17"_cp866};
constexpr Bilingual kNoReduct = {"no reduct in columns 19 to 33",
                                 "нет результата в колонках 19-33"_cp866};
constexpr Bilingual kRedex = {"the redex \"", "редекс \""_cp866};
constexpr Bilingual kReduct = {"the reduct \"", "результат \""_cp866};
constexpr Bilingual kNoTerm = {"\" is no term: ", "\" - не терм: "_cp866};
constexpr Bilingual kLongLine = {
    "the line is longer than 71 characters, the rest is read as another line",
    "строка длиннее 71 символа, остаток читается как новая строка"_cp866};
constexpr Bilingual kBeforeRedex = {"characters in columns 1 and 2 are not read",
                                    "символы в колонках 1 и 2 не читаются"_cp866};
constexpr Bilingual kRedexPast = {"the redex runs past column 17",
                                  "редекс выходит за колонку 17"_cp866};
constexpr Bilingual kReductPast = {"the reduct runs past column 33",
                                   "результат выходит за колонку 33"_cp866};
constexpr Bilingual kRepeated = {"combinator ", "комбинатор "_cp866};
constexpr Bilingual kRepeatedAt = {" again, first at line ", " уже был в строке "_cp866};
constexpr Bilingual kNoStep = {"\"", "у \""_cp866};
constexpr Bilingual kNoStepEnd = {"\" has no reduction step", "\" нет шага редукции"_cp866};
constexpr Bilingual kOtherStep = {"the first step of \"", "первый шаг \""_cp866};
constexpr Bilingual kOtherStepBy = {"\" is made by ", "\" делает "_cp866};
constexpr Bilingual kOtherStepNot = {", not by ", ", а не "_cp866};
constexpr Bilingual kWrongReduct = {"one step gives \"", "результат шага - \""_cp866};
constexpr Bilingual kQuote = {"\"", "\""};
constexpr Bilingual kCut = {"the file is longer than 1 MiB (1048576 bytes), the rest is not read",
                            "файл длиннее 1 МиБ (1048576 байт), остаток не читается"_cp866};
static_assert(kExerciseFileLimit == 1048576, "kCut names the limit");
constexpr Bilingual kTab = {
    "the line holds a tab, which counts as one column: blanks put the fields in their columns",
    "в строке есть табуляция, она занимает одну колонку: поля ставятся на место пробелами"_cp866};

// Collects faults as text pieces in the language of the report.
class FaultList {
 public:
  explicit FaultList(Language language) : language_(language) {}

  // Each part is appended in order by the Append overload for its type. Numbers must come as
  // std::size_t: where std::uint32_t is a different type, it would fit the char and the
  // std::size_t overload equally and not compile.
  template <typename... Parts>
  void Add(std::uint32_t line, const Parts&... parts) {
    std::string text;
    (Append(text, parts), ...);
    faults_.push_back({line, std::move(text)});
  }
  template <typename... Parts>
  void AddWarning(std::uint32_t line, const Parts&... parts) {
    Add(line, parts...);
    faults_.back().Warning = true;
  }

  // Moves the faults out, so it can be called only on a list given up with std::move. The stable
  // sort keeps the faults of one line in the order the checks added them, so a tab note follows
  // the fault it explains.
  std::vector<ExerciseFault> InLineOrder() && {
    std::stable_sort(faults_.begin(), faults_.end(),
                     [](const ExerciseFault& a, const ExerciseFault& b) { return a.Line < b.Line; });
    return std::move(faults_);
  }

  Language language() const { return language_; }
  // Warnings do not count: NameTabs asks this to explain faults, and a tab on a line that has only
  // a warning stays unmentioned.
  bool FaultAt(std::uint32_t line) const {
    return std::any_of(faults_.begin(), faults_.end(),
                       [&](const ExerciseFault& f) { return f.Line == line && !f.Warning; });
  }

 private:
  void Append(std::string& text, const Bilingual& words) const { text += words.In(language_); }
  void Append(std::string& text, std::string_view part) const { text += part; }
  void Append(std::string& text, char letter) const { text += letter; }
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

ReadText ReadQuietly(const StepText& text, Language language) {
  // Clears what an earlier read left, so that LastEngineError below can only speak of this text.
  ClearEngineError();
  const TermReading reading = ReadTerm(text);
  ReadText read{.readable = reading.readable, .term = reading.term, .message = {}};
  if (const auto error = LastEngineError(); !read.readable && error) {
    read.message = EngineMessage(error->code, language);
    if (!error->parameter.empty()) read.message += " " + error->parameter;
  }
  return read;
}

// The writer moves `pos` past what it has written, so at the end it is the length of the text and
// the unused blanks of the buffer are dropped.
std::string Written(const TermNode* term) {
  std::array<char, kWriteLimit> buffer;
  buffer.fill(' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(term, pos, buffer);
  return std::string(buffer.data(), pos);
}

// Both texts of an exercise read as terms; faults when one is empty, does
// not read, or reads as no term at all (it ends before its first item, at an
// "@"). With `checkStep`, the redex's one step must be its combinator's and
// give the reduct.
void CheckExercise(FaultList& faults, const StepExercise& exercise, char letter, bool checkStep) {
  // Spans both readings and the step; the term pointers are used only while it lives.
  const TermStoreScope nodes;
  const std::string_view redexText = TextOf(exercise.Redex);
  const std::string_view reductText = TextOf(exercise.Reduct);
  if (redexText.empty()) faults.Add(exercise.Line, kNoRedex);
  if (reductText.empty()) faults.Add(exercise.Line, kNoReduct);
  if (redexText.empty() || reductText.empty()) return;

  const ReadText redex = ReadQuietly(exercise.Redex, faults.language());
  if (!redex.readable) faults.Add(exercise.Line, kRedex, redexText, kNoTerm, redex.message);
  else if (redex.term == nullptr) faults.Add(exercise.Line, kNoRedex);
  const ReadText reduct = ReadQuietly(exercise.Reduct, faults.language());
  if (!reduct.readable) faults.Add(exercise.Line, kReduct, reductText, kNoTerm, reduct.message);
  else if (reduct.term == nullptr) faults.Add(exercise.Line, kNoReduct);
  if (!checkStep || redex.term == nullptr || reduct.term == nullptr) return;

  // The step works on the term itself: from here on redex.term is the reduced term, which is
  // compared with the reduct and printed in kWrongReduct. The redex as the teacher wrote it
  // remains only in redexText.
  const StepResult step = ReduceStep(redex.term);
  if (!step.Made()) {
    faults.Add(exercise.Line, kNoStep, redexText, kNoStepEnd);
  } else if (step.rule != letter) {
    // For a redex under the letter K whose step S makes, the text ends "is made by S, not by K";
    // the result is not compared then.
    faults.Add(exercise.Line, kOtherStep, redexText, kOtherStepBy, step.rule, kOtherStepNot, letter);
  } else if (!TermsEqual(redex.term, reduct.term)) {
    faults.Add(exercise.Line, kWrongReduct, Written(redex.term), kQuote);
  }
}

const Bilingual& Noun(const std::array<Bilingual, 2>& forms, std::size_t count) {
  return forms[count == 1 ? 0 : 1];
}

void CheckStructure(FaultList& faults, const StepExercises& exercises) {
  if (exercises.CutAtLine != 0) faults.Add(exercises.CutAtLine, kCut);
  if (!exercises.UnclaimedLines.empty()) faults.Add(exercises.UnclaimedLines.front(), kUnclaimed);
  const auto& combinators = exercises.Combinators;
  if (combinators.size() < kCombinatorsPerRun)
    faults.Add(1, kCombinators, combinators.size(), Noun(kCombinatorNoun, combinators.size()),
               kCombinatorsNeeded);
  for (const CombinatorExercises& entry : combinators)
    if (const std::size_t n = entry.Exercises.size(); n < kExercisesPerCombinator)
      faults.Add(entry.Line, kCombinator, entry.Letter, kExercises, n, Noun(kExerciseNoun, n),
                 kExercisesNeeded);
}

void CheckTerms(FaultList& faults, const StepExercises& exercises, bool checkStep) {
  InitCombinators();
  for (const CombinatorExercises& entry : exercises.Combinators)
    for (const StepExercise& exercise : entry.Exercises)
      CheckExercise(faults, exercise, entry.Letter, checkStep);
}

// Columns count from 1, so column 18 is index 17. A line shorter than `first` gives false, as does
// an empty range such as 34 to 20; a tab counts as text, since only the blank is skipped.
bool AnyTextIn(std::string_view line, std::size_t first, std::size_t last) {
  for (std::size_t column = first; column <= last && column <= line.size(); ++column)
    if (line[column - 1] != ' ') return true;
  return false;
}

// Text in the columns of an exercise line that are not read: a warning, as
// teachers write notes there. Long lines, and text in column 18 of an exercise line that are not read.
void CheckLayout(FaultList& faults, std::span<const ExerciseFileLine> lines) {
  bool inGroup = false;
  for (const ExerciseFileLine& line : lines) {
    // Comes before the group test, so combinator lines and lines ahead of the first group are
    // covered too.
    if (line.Continued) faults.Add(line.Number, kLongLine);
    if (!line.Text.empty() && IsGroupLetter(line.Text.front())) {
      inGroup = true;
      continue;
    }
    if (!inGroup) continue;
    if (AnyTextIn(line.Text, 1, 2)) faults.AddWarning(line.Number, kBeforeRedex);
    // Column 18 parts the two fields. A redex of 16 characters from column 3 ends there and would
    // lose its last character, so this is a fault and not a warning.
    if (AnyTextIn(line.Text, 18, 18)) faults.Add(line.Number, kRedexPast);
    if (AnyTextIn(line.Text, 34, line.Text.size())) faults.AddWarning(line.Number, kReductPast);
  }
}

// A tab on a faulty line: it is read as one character, not as blanks up to a
// tab stop, so it moves the fields.
void NameTabs(FaultList& faults, std::span<const ExerciseFileLine> lines) {
  // The pieces of one long line share a number; remembering it gives that line one tab fault
  // however many pieces hold a tab.
  std::uint32_t named = 0;
  for (const ExerciseFileLine& line : lines)
    if (line.Number != named && line.Text.find('\t') != std::string::npos && faults.FaultAt(line.Number)) {
      faults.Add(line.Number, kTab);
      named = line.Number;
    }
}

void CheckRepeatedLetters(FaultList& faults, const StepExercises& exercises) {
  std::vector<const CombinatorExercises*> inFileOrder;
  for (const CombinatorExercises& entry : exercises.Combinators) inFileOrder.push_back(&entry);
  // The first use of a letter must be the earliest in the file, whatever order `exercises` keeps.
  // Only pointers are sorted, so the groups themselves stay in place.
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

std::vector<ExerciseFault> FindTopicFaults(const StepExercises& exercises, Language language) {
  FaultList faults(language);
  CheckStructure(faults, exercises);
  CheckTerms(faults, exercises, /*checkStep=*/false);
  return std::move(faults).InLineOrder();
}

std::vector<ExerciseFault> FindAllFaults(std::span<const ExerciseFileLine> lines,
                                         const StepExercises& exercises, Language language) {
  FaultList faults(language);
  CheckStructure(faults, exercises);
  CheckLayout(faults, lines);
  CheckRepeatedLetters(faults, exercises);
  CheckTerms(faults, exercises, /*checkStep=*/true);
  // Must stay last: it names tabs only on lines that the checks above have found faulty.
  NameTabs(faults, lines);
  return std::move(faults).InLineOrder();
}

}  // namespace cltutor
