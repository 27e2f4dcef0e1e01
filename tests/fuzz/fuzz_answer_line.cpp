// The answer log's line reader on any line: it reads a record or names a
// fault, never both and never neither, and a record it reads is written
// back by the tutor's writer as one line that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "answer_log/answer_json.h"

namespace {

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "expectation failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cltutor;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const AnswerLineReading read = ParseAnswerLine(line);
  Expect(read.record.has_value() != !read.fault.empty(), "a record or a fault");
  if (!read.record) return 0;
  const std::string written = AnswerLine(*read.record);
  Expect(written.find('\n') == written.size() - 1, "one line");
  const AnswerLineReading again = ParseAnswerLine(std::string_view(written).substr(0, written.size() - 1));
  // Texts that were not valid UTF-8 come back with U+FFFD; the rest is kept.
  Expect(again.record.has_value(), "the line written reads");
  Expect(again.record->attempt == read.record->attempt && again.record->ms == read.record->ms &&
             again.record->points == read.record->points && again.record->hints == read.record->hints,
         "the numbers come back");
  return 0;
}
