/*
 * Reads the work whole, splits it into numbered lines and compares each with the step the engine
 * makes from the term before it. The term to compare with is carried from line to line, and the
 * end of the task is worked out beforehand for the summary. All terms live in the engine's store,
 * so the code takes marks in it and compacts above them to keep long work from filling it. The
 * order matters: reset, combinators, definitions, the task, its end, and only then the lines.
 * Faults in a line of the work go to the output as part of the judgement, while those in the task
 * or a definition go to the error stream and end the run.
 */
#include "check/judge_solution.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "check/check_command.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"

namespace cltutor {

namespace {

// The steps toward the end of the task, for the summary.
constexpr int kMostSteps = 1000;
// The longest line printed.
constexpr std::size_t kLineWidth = 80;

// The views point into the caller's arguments, and the judge keeps a reference to the call, so
// both must last until Run returns. An empty file means that --solution has not been given.
struct SolutionCall {
  std::string_view kind;
  std::string_view file;
  std::string_view term;
  std::vector<std::string_view> defines;
  Language language = Language::English;
};

// The value of --lang, --define or --solution taken into the call; why it
// is wrong, else nothing.
std::optional<std::string> TakeValue(std::string_view option, std::string_view value, SolutionCall& call) {
  if (option == "--define") {
    call.defines.push_back(value);
  } else if (option == "--solution") {
    if (!call.file.empty()) return std::string("--solution is given once");
    call.file = value;
  } else if (value == "en" || value == "ru") {
    // Only --lang gets here, as ParseSolutionCall passes on no more than the three option names.
    call.language = value == "ru" ? Language::Russian : Language::English;
  } else {
    return "--lang takes en or ru, not \"" + std::string(value) + "\"";
  }
  return std::nullopt;
}

// The call, or why the arguments make none.
std::optional<std::string> ParseSolutionCall(std::span<const std::string_view> args, SolutionCall& call) {
  std::vector<std::string_view> positional;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (options && (a == "--lang" || a == "--define" || a == "--solution")) {
      if (i + 1 >= args.size()) return std::string(a) + " needs a value";
      if (std::optional<std::string> wrong = TakeValue(a, args[++i], call)) return wrong;
    } else if (options && a == "--") {
      // From here on each word is positional, so a TERM that begins with "--" can still be given.
      options = false;
    } else if (options && a.size() > 1 && a.substr(0, 2) == "--") {
      return "unknown option " + std::string(a);
    } else {
      positional.push_back(a);
    }
  }
  // The word judge counts as positional, and options may stand between the others: "judge iks
  // --solution w.txt TERM" leaves judge, iks and TERM.
  if (positional.size() != 3 || positional[0] != "judge" || call.file.empty())
    return std::string("judge --solution takes KIND and TERM: judge [--define DEF]... KIND --solution FILE TERM");
  call.kind = positional[1];
  call.term = positional[2];
  if (call.kind != "reduce" && call.kind != "iks" && call.kind != "ibcs")
    return "judge --solution takes the KIND reduce, iks or ibcs, not \"" + std::string(call.kind) + "\"";
  return std::nullopt;
}

// UTF-8 in CP866; a character CP866 lacks becomes one the reader refuses.
std::string ToCp866(std::string_view utf8) {
  // DecodeUtf8 moves the index on itself, so the loop has no step. Each character gives exactly
  // one byte, which lets later lengths and positions count characters.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();)
    out += static_cast<char>(UnicodeToCp866(DecodeUtf8(utf8, i)).value_or(0xFF));
  return out;
}

// The lines of the work with their numbers in the file: CR LF, LF or CR
// ends a line; lines of blanks are left out.
std::vector<std::pair<std::size_t, std::string>> WorkLines(const std::string& text) {
  std::vector<std::pair<std::size_t, std::string>> lines;
  std::size_t number = 1;
  std::string line;
  // Blank lines are dropped but still counted: in "a", an empty line and "b", the last keeps
  // number 3, the one an editor shows.
  auto end = [&] {
    if (line.find_first_not_of(" \t") != std::string::npos) lines.emplace_back(number, line);
    line.clear();
    ++number;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // The LF of a CR LF is skipped here, or each such line end would count as two lines and the
      // numbers would run ahead.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end();
    } else {
      line += text[i];
    }
  }
  // Takes a last line that has no line end. A text that does end with one leaves the line empty
  // here and adds nothing.
  if (!line.empty()) end();
  return lines;
}

// A UTF-8 line cut to the width of a line, a ">" at the cut.
std::string Cut(const std::string& line) {
  std::string out;
  std::size_t cells = 0;
  for (std::size_t i = 0; i < line.size(); ++cells) {
    const std::size_t from = i;
    DecodeUtf8(line, i);
    // At the 80th character the rest decides: a line of exactly 80 stays whole, while one of 81
    // becomes 79 characters and the ">".
    if (cells + 1 == kLineWidth && i < line.size()) return out + ">";
    out.append(line, from, i - from);
  }
  return out;
}

class SolutionJudge {
 public:
  SolutionJudge(const SolutionCall& call, std::ostream& out, std::ostream& err)
      : call_(call), out_(out), err_(err) {}

  int Run(const std::string& work) {
    ResetEngine();
    InitCombinators();
    for (std::string_view def : call_.defines)
      if (!Define(def)) return 1;
    // Marked after the definitions, so the release at the end gives back the terms of this work
    // and not what the definitions stored.
    const TermStoreMark base = MarkTermStore();
    const std::string task = ToCp866(call_.term);
    const TermReading read = Read(task);
    if (!read.readable || read.term == nullptr) {
      ReportError("TERM");
      return 1;
    }
    // A null end, from a task whose steps run too long, does not stop the judging; the summary
    // then says that the goal was not reached.
    TermNode* end = TaskEnd(read.term);
    // The task and its end lie below this mark, so compacting after each line leaves them alone.
    // The end is still needed after the last line.
    const TermStoreMark afterEnd = MarkTermStore();
    TermNode* before = read.term;
    std::size_t right = 0;
    std::size_t judged = 0;
    TermNode* last = nullptr;
    for (const auto& [number, line] : WorkLines(work)) {
      const std::string prefix = std::to_string(number) + ": ";
      const std::string text = ToCp866(line);
      const TermReading answer = Read(text);
      // The term before stays as it was, so the next line is judged as a step of the same term
      // that this line should have followed.
      if (!answer.readable || answer.term == nullptr) {
        out_ << Cut(prefix + ErrorLine(answer.pos)) << '\n';
        ++judged;
        last = nullptr;  // work that ends on such a line reached nothing
        continue;
      }
      // The step changes its term in place, so it is made on a copy: Diagnose needs the term
      // before the step as well. Only a full store ends the run; a term with no step left still
      // goes to Diagnose.
      TermNode* expected = CopySharedTerm(before);
      if (expected == nullptr || Step(expected).outcome == StepOutcome::StoreFull) {
        ShowEngineError(engine_error::kStoreFull, "");
        ReportError("line " + std::to_string(number));
        return 1;
      }
      const Diagnosis d = Diagnose(Kind(), before, expected, answer.term);
      ++judged;
      const bool lastRight = d.mistake == Mistake::Right;
      if (lastRight) {
        ++right;
        out_ << prefix << "right\n";
      } else {
        out_ << Cut(prefix + "wrong: " + std::string(MistakeName(d.mistake)) + ": " +
                    Cp866ToUtf8(ExplainDiagnosis(d, call_.language)))
             << '\n';
      }
      // The next line is a step of the engine's term after a right line (its
      // sharing kept), else of the student's own.
      before = CompactTermAbove(afterEnd, lastRight ? expected : answer.term);
      // Set from the compacted term, right or wrong. Work whose wrong last line equals the end
      // therefore counts as having reached it, though the status is still 1.
      last = before;
    }
    const bool reached = end != nullptr && last != nullptr && TermsEqual(last, end);
    out_ << Summary(right, judged, reached) << '\n';
    ReleaseTermNodes(base);
    // Lines that did not read count as judged, so they too prevent status 0. Work without any line
    // gives "0 of 0" and status 1.
    return judged > 0 && right == judged ? 0 : 1;
  }

 private:
  // The last return stands for reduce, the only other kind that ParseSolutionCall lets through.
  // Step chooses by the same names, and the two must agree, or an answer would be diagnosed by the
  // rules of another kind of step.
  StepKind Kind() const {
    if (call_.kind == "iks") return StepKind::AbstractionIKS;
    if (call_.kind == "ibcs") return StepKind::AbstractionIBCS;
    return StepKind::Reduction;
  }

  StepResult Step(TermNode* term) const {
    if (call_.kind == "iks") return AbstractStepIKS(term);
    if (call_.kind == "ibcs") return AbstractStepIBCS(term);
    return ReduceStep(term);
  }

  // A text of at most a line read as the tutor reads it; a longer one is refused.
  TermReading Read(const std::string& text) {
    // Cleared first so that an error reported for this text cannot be one left by an earlier text.
    ClearEngineError();
    std::string compact;
    for (char c : text)
      if (c != ' ' && c != '\t') compact += c;
    // The limit holds for the text without its blanks, and error positions count in that shortened
    // text too.
    if (compact.size() > kMaxCheckText) {
      ShowEngineError(engine_error::kBeyondLine, "");
      return TermReading{.readable = false, .term = nullptr, .pos = static_cast<std::uint16_t>(kMaxCheckText)};
    }
    return ReadTerm(compact);
  }

  // Where the task's steps end, above the nodes of the task, compacted as
  // it goes; nullptr when they run past the step limit or the store.
  TermNode* TaskEnd(const TermNode* task) {
    const TermStoreMark mark = MarkTermStore();
    TermNode* t = CopySharedTerm(task);
    // The call that finds no step left must be among the 1000, so a task of 999 steps still gets
    // its end and one of 1000 gives nullptr.
    for (int n = 0; t != nullptr && n < kMostSteps; ++n) {
      const StepResult step = Step(t);
      if (step.outcome == StepOutcome::StoreFull) break;
      if (!step.Made()) return t;
      // Each step leaves nodes that the term no longer uses; dropping them at once keeps a long
      // reduction within the store.
      t = CompactTermAbove(mark, t);
    }
    ReleaseTermNodes(mark);
    return nullptr;
  }

  std::string ErrorLine(std::uint16_t pos) const {
    const std::optional<EngineError> e = LastEngineError();
    // The general code stands in when a reading failed without the engine recording an error.
    // ReportError does the same.
    const std::uint16_t code = e ? e->code : engine_error::kInvalidTerm;
    return "error " + std::to_string(code) + ": " + Cp866ToUtf8(EngineMessage(code, call_.language)) +
           ", at position " + std::to_string(pos);
  }

  void ReportError(const std::string& where) {
    const std::optional<EngineError> e = LastEngineError();
    const std::uint16_t code = e ? e->code : engine_error::kInvalidTerm;
    err_ << Cut("error " + std::to_string(code) + ": " + Cp866ToUtf8(EngineMessage(code, call_.language)))
         << '\n'
         << "in " << where << '\n';
  }

  bool Define(std::string_view def) {
    std::string text;
    for (char c : ToCp866(def))
      if (c != ' ') text += c;
    if (text.size() > kMaxCheckText) {
      ShowEngineError(engine_error::kBeyondLine, "");
      ReportError("--define " + std::string(def));
      return false;
    }
    std::array<char, kMaxCheckText + 1> buffer{};
    std::copy(text.begin(), text.end(), buffer.begin());
    ClearEngineError();
    // The length check above makes the copy fit the buffer. An empty definition is passed as one
    // zero character, so the reader never gets an empty span and can refuse it in its own way.
    const DefinitionReading reading = ReadDefinition(std::span(buffer).first(std::max<std::size_t>(text.size(), 1)));
    if (!reading.accepted) ReportError("--define " + std::string(def));
    return reading.accepted;
  }

  std::string Summary(std::size_t right, std::size_t judged, bool reached) const {
    // The two abstraction kinds share one goal, a term without lambdas; only reduction speaks of a
    // normal form.
    const bool reduce = Kind() == StepKind::Reduction;
    const std::string counts = std::to_string(right) + (call_.language == Language::Russian ? " из " : " of ") +
                               std::to_string(judged);
    if (call_.language == Language::Russian) {
      const std::string goal = reduce ? (reached ? "нормальная форма получена" : "нормальная форма не получена")
                                      : (reached ? "терм без лямбд получен" : "терм без лямбд не получен");
      return "Верных шагов: " + counts + "; " + goal;
    }
    const std::string goal = reduce ? (reached ? "the normal form reached" : "the normal form not reached")
                                    : (reached ? "the term without lambdas reached" : "the term without lambdas not reached");
    return counts + " steps right; " + goal;
  }

  const SolutionCall& call_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

// Looks for both words anywhere and checks no order, so a malformed call also comes here and gets
// the message of ParseSolutionCall.
bool IsSolutionCall(std::span<const std::string_view> args) {
  const bool judge = std::find(args.begin(), args.end(), "judge") != args.end();
  return judge && std::find(args.begin(), args.end(), "--solution") != args.end();
}

int RunJudgeSolution(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  SolutionCall call;
  if (const std::optional<std::string> wrong = ParseSolutionCall(args, call)) {
    err << "cltutor-check: " << *wrong << "\ncltutor-check --help tells more.\n";
    return 2;
  }
  std::string work;
  if (call.file == "-") {
    work.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    // Binary mode leaves the line ends as they are in the file, since WorkLines handles all three
    // kinds itself.
    std::ifstream file{std::string(call.file), std::ios::binary};
    if (!file) {
      err << "cltutor-check: cannot read the solution file \"" << call.file << "\"\n";
      return 2;
    }
    work.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return SolutionJudge(call, out, err).Run(work);
}

}  // namespace cltutor
