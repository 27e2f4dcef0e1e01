#include "check/check_command.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "terms/abstraction.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reader.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

constexpr std::string_view kUsage =
    "usage: cltutor-check [--lang en|ru] parse TERM\n"
    "       cltutor-check [--lang en|ru] reduce [--define DEF]... TERM\n"
    "       cltutor-check [--lang en|ru] iks TERM\n"
    "       cltutor-check [--lang en|ru] ibcs TERM\n"
    "       cltutor-check --help\n"
    "\n"
    "Reads TERM as the tutor reads an answer (l stands for lambda: lxy.yx) and prints\n"
    "  parse   the term written back in lambda form (an empty line for no term)\n"
    "  reduce  one line per weak reduction step, leftmost-outermost: the combinator\n"
    "          contracted, a blank, the term after the step; at most 1000 steps.\n"
    "          Each --define, such as \"G xyz = x(yz)\", adds a combinator first;\n"
    "          its blanks are removed before it is read.\n"
    "  iks     one line per bracket abstraction step over I, K, S: the rule, the term\n"
    "  ibcs    the same over I, B, C, S\n"
    "\n"
    "Texts are at most 80 characters. An error prints \"error N: MESSAGE\" and\n"
    "\"at position P\" (characters counted from 0) on standard error, exit status 1.\n"
    "--lang ru gives the messages in Russian. A wrong call exits with status 2.\n";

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
  std::vector<std::string_view> defines;
  Language language = Language::English;
  bool help = false;
};

// The value of --lang or --define; false for a language the checker lacks.
bool TakeOptionValue(Call& call, std::string_view option, std::string_view value) {
  if (option == "--define") {
    call.defines.push_back(value);
  } else if (value == "en") {
    call.language = Language::English;
  } else if (value == "ru") {
    call.language = Language::Russian;
  } else {
    return false;
  }
  return true;
}

// The command and the term; false for a call that is not one of the four.
bool TakePositional(Call& call, const std::vector<std::string_view>& positional) {
  if (positional.size() != 2) return false;
  call.command = positional[0];
  call.term = positional[1];
  if (call.command != "parse" && call.command != "reduce" && call.command != "iks" &&
      call.command != "ibcs")
    return false;
  return call.defines.empty() || call.command == "reduce";
}

std::optional<Call> ParseArguments(std::span<const std::string_view> args) {
  Call call;
  std::vector<std::string_view> positional;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--help") {
      call.help = true;
    } else if (options && (a == "--lang" || a == "--define")) {
      if (i + 1 >= args.size() || !TakeOptionValue(call, a, args[i + 1])) return std::nullopt;
      ++i;
    } else if (options && a.size() > 1 && a.substr(0, 2) == "--") {
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (call.help) return call;
  if (!TakePositional(call, positional)) return std::nullopt;
  return call;
}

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
    if (!FitsBuffer(term)) return 1;
    std::uint16_t pos = 0;
    TermNode* t = nullptr;
    try {
      t = ParseSequence(pos, term.cp866, kEndMarker);
    } catch (const AnswerPointJump&) {
      return Report(term, pos);
    }
    if (call_.command == "parse") return PrintTerm(t, "") ? 0 : 1;
    StepOperation step = call_.command == "reduce" ? ReduceStep
                         : call_.command == "iks"  ? AbstractStepIKS
                                                   : AbstractStepIBCS;
    for (int n = 0; n < 1000; ++n) {
      const StepResult result = step(t);
      if (result.outcome == StepOutcome::StoreFull) return Report(term, pos);
      if (!result.Made()) return 0;
      if (!PrintTerm(t, std::string(1, result.rule) + " ")) return 1;
    }
    return 0;
  }

 private:
  bool Define(const CheckText& def) {
    if (!FitsBuffer(def)) return false;
    std::array<char, kWriteLimit> buffer{};
    std::copy(def.cp866.begin(), def.cp866.end(), buffer.begin());
    std::uint16_t pos = 0;
    bool added = false;
    try {
      added = DefineCombinator(buffer, pos);
    } catch (const AnswerPointJump&) {
    }
    if (!added) Report(def, pos);
    return added;
  }

  bool FitsBuffer(const CheckText& text) {
    if (text.cp866.size() <= kMaxCheckText) return true;
    ShowEngineError(2, "");
    Report(text, kMaxCheckText);
    return false;
  }

  // One output line: the prefix and the term in lambda form. A term too long
  // for the writer's line is printed cut and reported as error 2.
  bool PrintTerm(const TermNode* t, const std::string& prefix) {
    std::array<char, kWriteLimit> buffer;
    buffer.fill(' ');
    std::uint16_t pos = 0;
    std::uint32_t errorsBefore = EngineErrorCount();
    WriteLambdaTerm(t, pos, buffer);
    out_ << Cp866ToUtf8(prefix) << Cp866ToUtf8(std::string_view(buffer.data(), pos)) << '\n';
    if (EngineErrorCount() == errorsBefore) return true;
    CheckText none;
    Report(none, pos);
    return false;
  }

  int Report(const CheckText& text, std::size_t pos) {
    std::optional<EngineError> e = LastEngineError();
    if (!e) return 1;
    std::string parameter = e->parameter;
    while (!parameter.empty() && parameter.back() == ' ') parameter.pop_back();
    std::string shown;
    if (parameter.size() == 1 && e->code != 7)
      shown = text.Utf8(parameter, pos > 0 ? pos - 1 : 0);
    else if (e->code == 5 || e->code == 13)
      shown = text.Utf8(parameter, 0);
    else
      shown = Cp866ToUtf8(parameter);
    out_.flush();
    err_ << "error " << e->code << ": " << Cp866ToUtf8(EngineMessage(e->code, call_.language));
    if (!shown.empty()) err_ << ' ' << shown;
    err_ << "\nat position " << pos << '\n';
    return 1;
  }

  const Call& call_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunCheckCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::optional<Call> call = ParseArguments(args);
  if (!call) {
    err << kUsage;
    return 2;
  }
  if (call->help) {
    out << kUsage;
    return 0;
  }
  return Checker(*call, out, err).Run();
}

}  // namespace cltutor
