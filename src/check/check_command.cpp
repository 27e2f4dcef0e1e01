#include "check/check_command.h"
#include "check/exercise_file_check.h"
#include "check/generate_command.h"
#include "check/judge_solution.h"
#include "check/line_width.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "basics/cp866.h"
#include "basics/text_rows.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "check/report_command.h"
#include "terms/term_reading.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

constexpr std::string_view kSynopsis =
    "usage: cltutor-check [--lang en|ru] parse TERM\n"
    "       cltutor-check [--lang en|ru] reduce [--define DEF]... TERM\n"
    "       cltutor-check [--lang en|ru] iks TERM\n"
    "       cltutor-check [--lang en|ru] ibcs TERM\n"
    "       cltutor-check [--lang en|ru] judge [--define DEF]... KIND TERM ANSWER\n"
    "       cltutor-check [--lang en|ru] judge [--define DEF]... KIND --solution FILE\n"
    "                     TERM\n"
    "       cltutor-check [--lang en|ru] exercises FILE\n"
    "       cltutor-check report [OPTION]... PATH...   (report --help tells more)\n"
    "       cltutor-check -h | --help | -V | --version\n";

constexpr std::string_view kDescription =
    "\n"
    "Reads TERM as the tutor reads an answer (l stands for lambda: lxy.yx) and prints\n"
    "  parse   the term written back in lambda form (an empty line for no term)\n"
    "  reduce  one line per weak reduction step, leftmost-outermost: the combinator\n"
    "          contracted, a blank, the term after the step; then \"normal form\" and\n"
    "          the term, or \"result\", the term and the line \"1000 steps reached\n"
    "          no normal form.\" when 1000 steps reach none. The nodes a term no\n"
    "          longer uses are given back after every step.\n"
    "          Each --define, such as \"G xyz = x(yz)\", adds a combinator first;\n"
    "          its blanks are removed before it is read.\n"
    "  iks     one line per bracket abstraction step over I, K, S: the rule, a blank,\n"
    "          the term; then \"result\" and the term without lambdas\n"
    "  ibcs    the same over I, B, C, S\n"
    "  judge   judges ANSWER as the answer to one step of TERM, KIND being reduce\n"
    "          (a weak reduction step), iks or ibcs (an abstraction step) or parens\n"
    "          (TERM itself, with its parentheses): \"right\", status 0; or\n"
    "          \"wrong: CATEGORY\" and a line that explains it, status 1. CATEGORY\n"
    "          is the first that holds of no-step, lookalike, parentheses,\n"
    "          several-steps, other-redex, other-lambda, shared-copy, renamed,\n"
    "          behaves-like, reduced, eta, lost-lambda, k-rule-missed, wrong-rule,\n"
    "          not-equal, else unknown. --define as for reduce. With parens, TERM\n"
    "          typed again is wrong (no-step), as in the tutor.\n"
    "          --solution FILE judges written work (reduce, iks or ibcs): each\n"
    "          line of FILE (- for standard input) as one step of the line\n"
    "          before, the first of TERM. After a right line the next is judged\n"
    "          against the engine's step, its shared copies kept; after a wrong\n"
    "          one, against that line. Prints \"N: right\", \"N: wrong: CATEGORY:\n"
    "          explanation\" or the reader's error for line N, blank lines left\n"
    "          out, then how many steps are right and whether the normal form\n"
    "          (or a term without lambdas) was reached. Status 0 when all are\n"
    "          right, else 1.\n"
    "  exercises  reads FILE as the reduction-step topic reads cmb.txt (CP866) and\n"
    "          prints one line \"FILE:LINE: fault\" for every fault: a first line\n"
    "          that is no combinator line, fewer than 6 combinators, a combinator\n"
    "          with fewer than 5 exercises, text outside the redex (columns 3-17)\n"
    "          and reduct (19-33) fields, a line over 71 characters, a letter used\n"
    "          twice, a redex or reduct that is no term, a reduct that is not the\n"
    "          one step of its redex by its combinator; the first 100 faults, then\n"
    "          how many more. Exit status 1 with faults; otherwise a one-line\n"
    "          summary and status 0.\n"
    "\n"
    "Texts are at most 80 characters, and so is every line printed: a longer line\n"
    "of words goes on indented, a quoted text is cut with \">\", and a rule that\n"
    "does not fit beside its term stands on a line of its own. An error\n"
    "prints \"error N: MESSAGE\" and \"at position P\" on standard error, exit status 1.\n"
    "P is where the engine stopped, as the number of characters before that point:\n"
    "in TERM, in DEF without its blanks (for error 7, in the existing definition\n"
    "shown), or in the line written when a term outgrows it. An error in TERM or\n"
    "DEF adds two lines: the text, and a caret (^) under the character at fault,\n"
    "or just after the text when the text ended too soon.\n"
    "--lang ru gives the messages in Russian. A wrong call says why on its first\n"
    "line and exits with status 2.\n";

// Placeholder for a character code page 866 lacks: the reader refuses it as
// an invalid symbol, and the message names the original character.
constexpr char kForeign = '\xFF';

// An argument turned into CP866, remembering the characters it could not turn.
struct CheckText {
  std::string cp866;
  std::map<std::size_t, char32_t> foreign;

  // `part` of this text starting at `offset`, back in UTF-8.
  std::string Utf8(std::string_view part, std::size_t offset) const {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
      auto it = foreign.find(offset + i);
      if (part[i] == kForeign && it != foreign.end())
        AppendUtf8(out, it->second);
      else
        out += Cp866ToUtf8(part.substr(i, 1));
    }
    return out;
  }
};

CheckText FromUtf8(std::string_view utf8, bool dropBlanks) {
  CheckText t;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = DecodeUtf8(utf8, i);
    if (dropBlanks && c == U' ') continue;
    auto b = UnicodeToCp866(c);
    if (b && *b != static_cast<unsigned char>(kForeign)) {
      t.cp866 += static_cast<char>(*b);
    } else {
      t.foreign[t.cp866.size()] = c;
      t.cp866 += kForeign;
    }
  }
  return t;
}

struct Call {
  std::string_view command;
  std::string_view term;
  std::string_view kind;    // judge: reduce, iks, ibcs or parens
  std::string_view answer;  // judge
  std::vector<std::string_view> defines;
  Language language = Language::English;
  bool help = false;
  bool version = false;
};

bool IsCommand(std::string_view word) {
  return word == "parse" || word == "reduce" || word == "iks" || word == "ibcs" ||
         word == "judge" || word == "exercises";
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// An argument named in a message: at most 40 characters of it, so that the
// message keeps its line.
constexpr std::size_t kQuotedWidth = 40;
std::string Quoted(std::string_view text) { return "\"" + CutToWidth(text, kQuotedWidth) + "\""; }

// Why an argument is wrong; nothing when it is right.
using Wrong = std::optional<std::string>;

// The value of --lang or --define, which `values` holds when it is there.
Wrong TakeOptionValue(Call& call, std::string_view option, std::span<const std::string_view> values) {
  const bool define = option == "--define";
  if (values.empty())
    return define ? "--define needs a definition, such as \"G xyz = x(yz)\"" : "--lang needs a language: en or ru";
  std::string_view value = values.front();
  if (define) call.defines.push_back(value);
  else if (value == "en") call.language = Language::English;
  else if (value == "ru") call.language = Language::Russian;
  else return "--lang takes en or ru, not " + Quoted(value);
  return std::nullopt;
}

// judge's KIND, TERM and ANSWER after the command.
Wrong TakeJudgement(Call& call, const std::vector<std::string_view>& positional) {
  if (positional.size() < 4) return "judge needs a KIND, a TERM and an ANSWER";
  if (positional.size() > 4)
    return "judge takes KIND TERM ANSWER; " + Quoted(positional[4]) +
           " is one too many (quote a term that holds blanks)";
  call.kind = positional[1];
  if (call.kind != "reduce" && call.kind != "iks" && call.kind != "ibcs" && call.kind != "parens")
    return "judge takes the KIND reduce, iks, ibcs or parens, not " + Quoted(call.kind);
  call.term = positional[2];
  call.answer = positional[3];
  return std::nullopt;
}

// The command and the term.
Wrong TakePositional(Call& call, const std::vector<std::string_view>& positional) {
  constexpr std::string_view kCommands = "parse, reduce, iks, ibcs, judge or exercises";
  if (positional.empty()) return "no command given: " + std::string(kCommands);
  call.command = positional[0];
  if (!IsCommand(call.command))
    return "unknown command " + Quoted(call.command) + ": " + std::string(kCommands);
  if (call.command == "judge") return TakeJudgement(call, positional);
  const std::string operand = call.command == "exercises" ? "FILE" : "TERM";
  if (positional.size() < 2) return std::string(call.command) + " needs a " + operand;
  if (positional.size() > 2)
    return std::string(call.command) + " takes one " + operand + "; " + Quoted(positional[2]) +
           " is one too many (quote a " + (operand == "FILE" ? "name" : "term") +
           " that holds blanks)";
  call.term = positional[1];
  if (!call.defines.empty() && call.command != "reduce") return "--define goes with reduce and judge only";
  return std::nullopt;
}

// The call the arguments make, or the reason why they make none.
std::variant<Call, std::string> ParseArguments(std::span<const std::string_view> args) {
  Call call;
  std::vector<std::string_view> positional;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      call.help = true;
    } else if (options && (a == "--version" || a == "-V")) {
      call.version = true;
    } else if (options && (a == "--lang" || a == "--define")) {
      if (Wrong wrong = TakeOptionValue(call, a, args.subspan(i + 1, i + 1 < args.size() ? 1 : 0))) return *wrong;
      ++i;
    } else if (options && a.size() > 1 && a.substr(0, 2) == "--") {
      return "unknown option " + CutToWidth(a, kQuotedWidth);
    } else {
      positional.push_back(a);
    }
  }
  if (call.help || call.version) return call;
  if (Wrong wrong = TakePositional(call, positional)) return *wrong;
  return call;
}

constexpr std::string_view kTextTooLong = "The text is longer than the 80 characters the tutor reads in one line.";
// The last line when the step limit ends a run.
constexpr std::string_view kNoNormalForm = "1000 steps reached no normal form.";
constexpr std::string_view kLambdasLeft = "1000 steps left lambdas in the term.";
constexpr std::string_view kLineTooLong =
    "The term has outgrown the 80-character line of the tutor: the line above is cut there, and "
    "the run stops.";

class Checker {
 public:
  Checker(const Call& call, std::ostream& out, std::ostream& err)
      : call_(call), out_(out), err_(err) {}

  int Run() {
    ResetEngine();
    InitCombinators();
    for (std::string_view def : call_.defines)
      if (!Define(FromUtf8(def, /*dropBlanks=*/true))) return 1;
    CheckText term = FromUtf8(call_.term, false);
    // The tutor reads an answer without its blanks: one of blanks alone is an
    // empty text, read as one NUL (error 3), as "" is.
    if (term.cp866.find_first_not_of(' ') == std::string::npos) term.cp866.clear();
    if (!FitsBuffer(term)) return 1;
    std::uint16_t pos = 0;
    TermNode* t = nullptr;
    const TermStoreMark base = MarkTermStore();
    if (!ReadText(term, t, pos)) return 1;
    if (call_.command == "parse") return PrintTerm(t, "") ? 0 : 1;
    if (call_.command == "judge") return Judge(t, term);
    return RunSteps(t, base, term, pos);
  }

 private:
  enum class Fault { InText, NotInText };

  static constexpr int kMaxSteps = 1000;

  // The step lines, then the term the steps end with. After each step the
  // nodes the term no longer uses go back to the store, so that a term that
  // does not grow runs to the step limit however many steps it takes.
  int RunSteps(TermNode* t, TermStoreMark base, const CheckText& term, std::uint16_t pos) {
    const bool reduce = call_.command == "reduce";
    StepOperation step = reduce                     ? ReduceStep
                         : call_.command == "iks" ? AbstractStepIKS
                                                  : AbstractStepIBCS;
    for (int n = 0; n < kMaxSteps; ++n) {
      const StepResult result = step(t);
      if (result.outcome == StepOutcome::StoreFull) return Report(term, pos, Fault::NotInText);
      if (!result.Made()) return PrintTerm(t, reduce ? "normal form " : "result ") ? 0 : 1;
      if (!PrintTerm(t, std::string(1, result.rule) + " ")) return 1;
      t = CompactTermAbove(base, t);
    }
    if (!PrintTerm(t, "result ")) return 1;
    out_ << (reduce ? kNoNormalForm : kLambdasLeft) << '\n';
    return 0;
  }

  // Reads a whole text; an error is reported with the text and its caret.
  bool ReadText(const CheckText& text, TermNode*& t, std::uint16_t& pos) {
    const TermReading reading = ReadTerm(text.cp866);
    pos = reading.pos;
    t = reading.term;
    if (!reading.readable) Report(text, pos, Fault::InText);
    return reading.readable;
  }

  StepKind KindOfJudgement() const {
    if (call_.kind == "iks") return StepKind::AbstractionIKS;
    if (call_.kind == "ibcs") return StepKind::AbstractionIBCS;
    return call_.kind == "parens" ? StepKind::Parenthesisation : StepKind::Reduction;
  }

  // The answer against the term one step of the kind gives (the task itself
  // when it has no step, and for parens).
  int Judge(TermNode* before, const CheckText& term) {
    const StepKind kind = KindOfJudgement();
    const CheckText answerText = FromUtf8(call_.answer, false);
    if (!FitsBuffer(answerText)) return 1;
    TermNode* expected = nullptr;
    TermNode* answer = nullptr;
    std::uint16_t pos = 0;
    if (!ReadText(term, expected, pos) || !ReadText(answerText, answer, pos)) return 1;
    const StepResult step = kind == StepKind::AbstractionIKS    ? AbstractStepIKS(expected)
                            : kind == StepKind::AbstractionIBCS ? AbstractStepIBCS(expected)
                            : kind == StepKind::Reduction       ? ReduceStep(expected)
                                                                : StepResult{};
    if (step.outcome == StepOutcome::StoreFull) return Report(term, pos, Fault::NotInText);
    Diagnosis d = Diagnose(kind, before, expected, answer);
    // As in the tutor, the task typed again is no parenthesisation.
    if (kind == StepKind::Parenthesisation && WithoutBlanks(answerText.cp866) == WithoutBlanks(term.cp866))
      d.mistake = Mistake::NoStep;
    if (d.mistake == Mistake::Right) {
      out_ << "right\n";
      return 0;
    }
    out_ << "wrong: " << MistakeName(d.mistake) << '\n'
         << Cp866ToUtf8(ExplainDiagnosis(d, call_.language)) << '\n';
    return 1;
  }

  bool Define(const CheckText& def) {
    if (!FitsBuffer(def)) return false;
    std::array<char, kWriteLimit> buffer{};
    std::copy(def.cp866.begin(), def.cp866.end(), buffer.begin());
    const DefinitionReading reading = ReadDefinition(buffer);
    if (!reading.accepted) Report(def, reading.pos, Fault::InText);
    return reading.accepted;
  }

  bool FitsBuffer(const CheckText& text) {
    if (text.cp866.size() <= kMaxCheckText) return true;
    ShowEngineError(engine_error::kBeyondLine, "");
    Report(text, kMaxCheckText, Fault::InText);
    err_ << kTextTooLong << '\n';
    return false;
  }

  // One output line: the prefix and the term in lambda form; when the two
  // are longer than a line, the prefix stands alone and the term follows on
  // a line of its own, so that the line reads back as the term. A term longer
  // than the tutor's 80-character line is printed cut and reported as error 2.
  bool PrintTerm(const TermNode* t, const std::string& prefix) {
    std::array<char, kWriteLimit> buffer;
    buffer.fill(' ');
    std::uint16_t pos = 0;
    std::uint32_t errorsBefore = EngineErrorCount();
    WriteLambdaTerm(t, pos, buffer);
    if (pos > kMaxCheckText) {
      if (EngineErrorCount() == errorsBefore) ShowEngineError(engine_error::kBeyondLine, "");
      pos = static_cast<std::uint16_t>(kMaxCheckText);
    }
    const std::string written = Cp866ToUtf8(std::string_view(buffer.data(), pos));
    if (!prefix.empty() && prefix.size() + CharacterCount(written) > kLineWidth)
      out_ << Cp866ToUtf8(std::string_view(prefix).substr(0, prefix.size() - 1)) << '\n';
    else
      out_ << Cp866ToUtf8(prefix);
    out_ << written << '\n';
    if (EngineErrorCount() == errorsBefore) return true;
    Report(CheckText{}, pos, Fault::NotInText);
    err_ << kLineTooLong << '\n';
    return false;
  }

  int Report(const CheckText& text, std::size_t pos, Fault fault) {
    std::optional<EngineError> e = LastEngineError();
    if (!e) return 1;
    std::string parameter = e->parameter;
    while (!parameter.empty() && parameter.back() == ' ') parameter.pop_back();
    std::string shown;
    if (parameter.size() == 1 && e->code != engine_error::kDuplicateName)
      shown = text.Utf8(parameter, pos > 0 ? pos - 1 : 0);
    else if (e->code == engine_error::kInvalidTerm || e->code == engine_error::kFaultyExpression)
      shown = text.Utf8(parameter, 0);
    else
      shown = Cp866ToUtf8(parameter);
    out_.flush();
    std::string line = "error " + std::to_string(e->code) + ": " +
                       Cp866ToUtf8(EngineMessage(e->code, call_.language));
    // A long parameter (a whole text) is cut so that the line keeps its width.
    if (!shown.empty()) line += ' ' + CutToWidth(shown, kLineWidth - CharacterCount(line) - 1);
    err_ << line << "\nat position " << pos << '\n';
    if (fault == Fault::InText) ShowFault(text, FaultPlace(e->code, text.cp866, static_cast<std::uint16_t>(pos)));
    return 1;
  }

  // The text and the caret under the character at fault, both within the
  // line: a text of more than 80 characters, or one whose caret would stand
  // in column 81 (just after a text of 80), shows its first 79 characters and
  // the cut mark, and a caret beyond them stands under the mark.
  void ShowFault(const CheckText& text, std::size_t column) {
    const std::string_view cp866 = text.cp866;
    if (cp866.size() <= kLineWidth && column < kLineWidth) {
      err_ << text.Utf8(cp866, 0) << '\n' << std::string(column, ' ') << "^\n";
      return;
    }
    err_ << text.Utf8(cp866.substr(0, kLineWidth - 1), 0) << kCutMark << '\n'
         << std::string(std::min(column, kLineWidth - 1), ' ') << "^\n";
  }

  const Call& call_;
  std::ostream& out_;
  std::ostream& err_;
};

// One call, its lines as they come.
int RunCall(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (IsGenerateCall(args)) return RunGenerateCommand(args, out, err);
  if (IsSolutionCall(args)) return RunJudgeSolution(args, std::cin, out, err);
  if (!args.empty() && args.front() == "report") return RunReportCommand(args.subspan(1), out, err);
  std::variant<Call, std::string> parsed = ParseArguments(args);
  if (const std::string* reason = std::get_if<std::string>(&parsed)) {
    err << "cltutor-check: " << *reason << '\n'
        << kSynopsis << "cltutor-check --help tells more.\n";
    return 2;
  }
  const Call& call = std::get<Call>(parsed);
  if (call.help) {
    out << kSynopsis << GenerateSynopsis() << kDescription << GenerateDescription();
    return 0;
  }
  if (call.version) {
    out << "cltutor-check " << CLTUTOR_VERSION << '\n';
    return 0;
  }
  if (call.command == "exercises") return CheckExerciseFile(call.term, call.language, out, err);
  return Checker(call, out, err).Run();
}

}  // namespace

int RunCheckCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // Every line on either stream keeps the width, whatever the call prints.
  LineWidthBuffer outLines(out);
  LineWidthBuffer errLines(err);
  std::ostream lineOut(&outLines);
  std::ostream lineErr(&errLines);
  return RunCall(args, lineOut, lineErr);
}

}  // namespace cltutor
