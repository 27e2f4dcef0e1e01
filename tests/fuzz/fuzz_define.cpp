// Combinator definitions on any bytes: every line but the last is a
// definition (blanks removed, as the topic hands it over), the last line an
// expression reduced a bounded number of steps in the extended system. A
// refused definition leaves the table as it was; an accepted one is the
// newest entry, with an arity of 1 to 10 and a body that names only its
// arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "terms/reduction.h"

namespace cltutor::fuzz {
namespace {

constexpr int kReductionSteps = 64;
// The definition field of the combinator-properties screen.
constexpr std::size_t kDefinitionField = 31;

std::size_t TableSize() {
  std::size_t n = 0;
  for (const CombinatorEntry* e = FirstCombinator(); e != nullptr; e = e->next) ++n;
  return n;
}

bool BodyNamesOnlyItsArguments(const TermNode* body, std::uint16_t arity) {
  if (body == nullptr) return false;
  if (body->kind == TermKind::Application)
    return BodyNamesOnlyItsArguments(body->functionPart, arity) &&
           BodyNamesOnlyItsArguments(body->argumentPart, arity);
  return body->isConstant || (body->argNumber >= 1 && body->argNumber <= arity);
}

void Define(std::string line) {
  std::string compact;
  for (char c : line)
    if (c != ' ') compact += c;
  std::vector<char> field(kDefinitionField, '\0');
  std::copy_n(compact.begin(), std::min(compact.size(), field.size()), field.begin());
  const std::size_t before = TableSize();
  const TermStoreMark mark = MarkTermStore();
  std::uint16_t pos = 0;
  bool added = false;
  ClearEngineError();
  try {
    added = DefineCombinator(field, pos);
  } catch (const AnswerPointJump&) {
  }
  ReleaseTermNodes(mark);
  Expect(TableSize() == before + (added ? 1 : 0), "only an accepted definition adds an entry");
  Expect(added || LastEngineError().has_value(), "a refused definition shows a message");
  if (!added) return;
  const CombinatorEntry* entry = FirstCombinator();
  Expect(entry->arity >= 1 && entry->arity <= kMaxArity, "an arity of 1 to 10");
  Expect(BodyNamesOnlyItsArguments(entry->body, entry->arity), "the body names only its arguments");
  std::string buffer(kWriteLimit, ' ');
  std::uint16_t out = 0;
  WriteDefinition(*entry, out, buffer);
}

void Reduce(std::string_view text) {
  const ReadOutcome r = Read(text);
  if (r.aborted || r.term == nullptr) return;
  for (int i = 0; i < kReductionSteps; ++i) {
    const std::string before = Written(r.term);
    const StepResult step = ReduceStep(r.term);
    const CombinatorEntry* entry = nullptr;
    if (step.Made()) {
      Expect(FindCombinator(step.rule, entry), "a step names a combinator of the table");
      continue;
    }
    Expect(step.outcome == StepOutcome::NoStep || Written(r.term) == before, "a refused step changes nothing");
    return;
  }
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  FreshEngine();
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    Define(std::string(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
  Reduce(text);
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
