// The journal on any "lab.txt": the first eight bytes are the name, the next
// two the score, the rest the journal's bytes. ShowJournal draws it and
// RecordResult rewrites it, in a directory of its own: afterwards "lab.txt"
// is a journal of one to seven rows of name, blanks and score, CR LF each,
// and "fikt" is gone. A journal the program wrote and that is in order stays
// in order when it records again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "basics/decimal_text.h"
#include "fuzz/fuzz_scratch.h"
#include "fuzz/fuzz_support.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/journal.h"

namespace cltutor::fuzz {
namespace {

// The rows of a journal the program wrote: each CR LF ended, of 11 to 14
// characters, none of them a line or file end.
std::vector<std::string> WrittenRows(const std::string& bytes) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    Expect(end != std::string::npos, "every row ends in CR LF");
    std::string row = bytes.substr(start, end - start);
    Expect(row.size() >= 11 && row.size() <= 14, "a row is a name, blanks to 11 characters and a score");
    Expect(row.find_first_of(std::string("\r\n\x1a\0", 4)) == std::string::npos, "no line end within a row");
    rows.push_back(std::move(row));
    start = end + 2;
  }
  return rows;
}

bool InOrder(const std::vector<std::string>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (ReadDecimal(rows[i - 1].substr(11)) < ReadDecimal(rows[i].substr(11))) return false;
  return true;
}

std::vector<std::string> Record(std::array<char, 8> name, std::int16_t score) {
  RecordResult(name, score);
  Expect(!std::filesystem::exists("fikt"), "the temporary file is gone");
  std::vector<std::string> rows = WrittenRows(FileBytes("lab.txt"));
  Expect(!rows.empty() && rows.size() <= 7, "one to seven rows");
  return rows;
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const InScratchDirectory scratch;
  std::array<char, 8> name{};
  std::int16_t score = 0;
  std::string_view rest = AsText(data, size);
  std::memcpy(name.data(), rest.data(), std::min(rest.size(), name.size()));
  rest.remove_prefix(std::min(rest.size(), name.size()));
  if (rest.size() >= 2) {
    score = static_cast<std::int16_t>(static_cast<std::uint8_t>(rest[0]) | static_cast<std::uint8_t>(rest[1]) << 8);
    rest.remove_prefix(2);
  }
  WriteBytes("lab.txt", rest);
  {
    ScriptedConsole console;
    StartScreen(console);
    ShowJournal();
    StopScreen();
  }
  const auto rows = Record(name, score);
  const auto again = Record(name, static_cast<std::int16_t>(score - 1));
  if (InOrder(rows)) Expect(InOrder(again), "a journal in order stays in order");
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
