// The diagnosis of any answer to any task: the input is a kind (its first
// byte), up to three definitions, a task and an answer, one a line. The
// diagnosis leaves the store and the messages as they were, says right
// exactly when the answer is the term expected, says the same twice, and
// its explanation fits one row of the narrowest place in both languages.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_reading.h"

namespace cltutor::fuzz {
namespace {

constexpr std::size_t kMostDefinitions = 3;
constexpr std::size_t kNarrowestPlace = 34;

// Equal in structure, a binder equal to a binder only, shared parts or not.
bool SameTerm(const TermNode* a, const TermNode* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->kind != b->kind) return false;
  if (a->kind == TermKind::Atom) return a->symbol == b->symbol && a->isBinder == b->isBinder;
  return SameTerm(a->functionPart, b->functionPart) && SameTerm(a->argumentPart, b->argumentPart);
}

// What the nodes of the terms hold, in the order first met.
std::string Contents(std::initializer_list<const TermNode*> terms) {
  std::string text;
  for (const TermNode* term : terms)
    for (const TermNode* n : NodesOf(term))
      text += std::to_string(TermStoreIndex(n)) + (n->kind == TermKind::Atom ? std::string(1, n->symbol) : "@") +
              (n->isBinder ? "^" : "") + std::to_string(TermStoreIndex(n->functionPart)) + "," +
              std::to_string(TermStoreIndex(n->argumentPart)) + ";";
  return text;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

// r, i, b and p name the kinds; any other byte picks one by its value.
StepKind KindOf(char c) {
  switch (c) {
    case 'r': return StepKind::Reduction;
    case 'i': return StepKind::AbstractionIKS;
    case 'b': return StepKind::AbstractionIBCS;
    case 'p': return StepKind::Parenthesisation;
    default: break;
  }
  constexpr std::array<StepKind, 4> kKinds = {StepKind::Reduction, StepKind::AbstractionIKS,
                                              StepKind::AbstractionIBCS, StepKind::Parenthesisation};
  return kKinds.at(static_cast<unsigned char>(c) % kKinds.size());
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = Lines(AsText(data, size));
  if (lines.size() < 3 || lines.front().empty()) return;
  const StepKind kind = KindOf(lines.front().front());
  FreshEngine();
  for (std::size_t i = 1; i + 2 < lines.size() && i <= kMostDefinitions; ++i) {
    std::string definition = lines[i];
    if (!definition.empty()) ReadDefinition(definition);
  }
  const std::string& taskText = lines[lines.size() - 2];
  const std::string& answerText = lines.back();
  const ReadOutcome before = Read(taskText);
  const ReadOutcome expected = Read(taskText);
  const ReadOutcome answer = Read(answerText);
  if (before.aborted || expected.aborted || answer.aborted || before.term == nullptr ||
      answer.term == nullptr)
    return;
  StepResult step{};
  if (kind == StepKind::Reduction) step = ReduceStep(expected.term);
  if (kind == StepKind::AbstractionIKS) step = AbstractStepIKS(expected.term);
  if (kind == StepKind::AbstractionIBCS) step = AbstractStepIBCS(expected.term);
  if (step.outcome == StepOutcome::StoreFull) return;

  ClearEngineError();
  int shown = 0;
  SetEngineMessageHook([&shown](std::uint16_t, std::string_view) { ++shown; });
  const std::uint16_t free = FreeNodeCount();
  const std::string held = Contents({before.term, expected.term, answer.term});
  const Diagnosis first = Diagnose(kind, before.term, expected.term, answer.term);
  const Diagnosis second = Diagnose(kind, before.term, expected.term, answer.term);
  Expect(FreeNodeCount() == free, "the diagnosis gives back every node it takes");
  Expect(Contents({before.term, expected.term, answer.term}) == held, "the diagnosis changes no node");
  Expect(shown == 0 && EngineErrorCount() == 0, "the diagnosis shows no message");
  Expect((first.mistake == Mistake::Right) == SameTerm(answer.term, expected.term),
         "right exactly when the answer is the term expected");
  Expect(first.mistake == second.mistake, "the same verdict twice");
  for (Language language : {Language::English, Language::Russian}) {
    const std::string text = ExplainDiagnosis(first, language);
    Expect(text == ExplainDiagnosis(second, language), "the same explanation twice");
    Expect(!text.empty() && text.size() <= kExplanationWidth, "the explanation has its width");
    Expect(WrapExplanation(text, kNarrowestPlace).size() == 1, "the explanation fits one row of its place");
    Expect(WrapExplanation(text, 26).size() <= 2, "the explanation breaks into two rows of 26");
  }
  SetEngineMessageHook({});
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
