// The term reader on any bytes, as a combinator expression and as a lambda
// term: it reads or refuses with a numbered message near the fault, and what
// it reads is written back in a form that reads as the same term.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "basics/fixed_text.h"
#include "fuzz/fuzz_support.h"

namespace cltutor::fuzz {
namespace {

void CheckReading(std::string_view text, bool lambda) {
  const ReadOutcome r = Read(text, lambda);
  const std::size_t len = std::clamp<std::size_t>(TextOf(text).size(), 1, 0xFFFF);
  Expect(r.pos <= len, "the position stays within the text");
  if (r.aborted) {
    Expect(r.error.has_value(), "an abort shows a message");
    Expect(r.error->code >= 1 && r.error->code <= 14, "the message has a code from 1 to 14");
    Expect(!EngineMessage(r.error->code, Language::English).empty(), "the message has a text");
    return;
  }
  Expect(!r.error.has_value(), "a text that reads shows no message");
  if (r.term == nullptr || HasLambdaInFunctionPosition(r.term)) return;
  const std::string written = Written(r.term);
  if (written.size() >= kWriteLimit) return;  // cut at the limit
  const ReadOutcome again = Read(written);
  Expect(!again.aborted, "the written form reads");
  Expect(TermsEqual(again.term, r.term), "the written form reads as the same term");
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  FreshEngine();
  CheckReading(text, false);
  FreshEngine();
  CheckReading(text, true);
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
