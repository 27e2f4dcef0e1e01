// An exercise file's bytes as teachers write them: line ends, code pages and
// blank lines, taken as the CP866 lines the topic reads.
#include "exercise_file/exercise_file_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace cltutor {
namespace {

// Expected form of one ExerciseFileLine. `continued` defaults to false, so a case sets it only for
// a piece that the same file line goes on after. The printer marks such a piece with "+" behind
// its number.
struct Line {
  std::string text;
  std::uint32_t number;
  bool continued = false;
  friend bool operator==(const Line&, const Line&) = default;
  friend void PrintTo(const Line& l, std::ostream* os) {
    *os << l.number << (l.continued ? "+" : "") << ":\"" << l.text << "\"";
  }
};

// Copies the fields into Line so that a whole file can be compared with one ==, and a failure
// prints through Line's PrintTo.
std::vector<Line> LinesOf(const ExerciseFileText& text) {
  std::vector<Line> lines;
  for (const ExerciseFileLine& l : text.Lines) lines.push_back({l.Text, l.Number, l.Continued});
  return lines;
}

// The cases fill this by position and stop at the last field that differs from its default, so a
// new field belongs at the end. The defaults describe a file without lone LFs, not taken as UTF-8
// and with nothing foreign in it.
struct TextCase {
  const char* what;
  // A std::string with an explicit length in the NUL cases, since a plain literal would end at the
  // first NUL.
  std::string bytes;
  std::vector<Line> lines;
  // Counts only an LF without a CR directly before it, those of blank lines included: "K\n\n  Ix
  // x\n\n" gives 4, a CR alone gives none.
  std::uint32_t lfLineEnds = 0;
  // True only if the text was converted. One character outside CP866 or one stray byte leaves it
  // false, and then all lines keep the bytes they came with.
  bool utf8 = false;
  ForeignText foreign = ForeignText::None;
  // Counted in file lines from 1, and 0 when nothing foreign was found.
  std::uint32_t foreignLine = 0;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class FileText : public ::testing::TestWithParam<TextCase> {};

// The lines are compared in the foreign cases too: a finding is reported beside the lines and does
// not cut the reading short.
TEST_P(FileText, LinesAndForm) {
  const TextCase& c = GetParam();
  const ExerciseFileText text = TakeExerciseFileText(c.bytes);
  EXPECT_EQ(LinesOf(text), c.lines);
  EXPECT_EQ(text.Form.LfLineEnds, c.lfLineEnds);
  EXPECT_EQ(text.Form.Utf8, c.utf8);
  EXPECT_EQ(text.Form.Foreign, c.foreign);
  EXPECT_EQ(text.Form.ForeignLine, c.foreignLine);
}

// The longest piece a line is cut into. 71 + 71 + 2 characters become three pieces with the same
// number, the first two continued; 71 characters and three trailing blanks stay one piece.
const std::string k71(71, 'x');

// In the UTF-16 case a NUL stands between CR and LF, so each ends a line of its own: three lines
// and one lone LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileText,
    ::testing::Values(
        TextCase{"CR LF", "K\r\n  Kxy  x\r\n", {{"K", 1}, {"  Kxy  x", 2}}},
        TextCase{"LF alone", "K\n  Kxy  x\n", {{"K", 1}, {"  Kxy  x", 2}}, 2},
        TextCase{"CR alone and a last line without an end", "K\r  Kxy  x", {{"K", 1}, {"  Kxy  x", 2}}},
        TextCase{"mixed ends", "K\r\nI\nS\r\n", {{"K", 1}, {"I", 2}, {"S", 3}}, 1},
        TextCase{"blank lines skipped, their numbers counted", "K\r\n\r\n   \r\n  Kxy  x  \r\n\r\n",
                 {{"K", 1}, {"  Kxy  x", 4}}},
        TextCase{"blank LF lines", "K\n\n  Ix  x\n\n", {{"K", 1}, {"  Ix  x", 3}}, 4},
        TextCase{"a long line in pieces of 71", k71 + k71 + "yz\r\n" + k71 + "   \r\nK",
                 {{k71, 1, true}, {k71, 1, true}, {"yz", 1}, {k71, 2}, {"K", 3}}},
        TextCase{"CP866 Cyrillic as it stands", "\x81 xy\r\n  \xE0\xA0\r\n", {{"\x81 xy", 1}, {"  \xE0\xA0", 2}}},
        TextCase{"UTF-8 Cyrillic", "Б xy = x\n  Бxy  x\n", {{"\x81 xy = x", 1}, {"  \x81xy  x", 2}}, 2, true},
        TextCase{"UTF-8 with a byte order mark", "\xEF\xBB\xBFK\r\n", {{"K", 1}}, 0, true},
        TextCase{"plain ASCII is the same in both", "K xy\r\n", {{"K xy", 1}}},
        TextCase{"UTF-8 with a character CP866 lacks", "K\r\n  λx.x\r\n", {{"K", 1}, {"  λx.x", 2}}, 0,
                 false, ForeignText::Utf8OutsideCp866, 2},
        TextCase{"Windows-1251 capitals", "K\r\n\xC1 xy\r\n", {{"K", 1}, {"\xC1 xy", 2}}, 0, false,
                 ForeignText::FrameBytes, 2},
        TextCase{"UTF-16", std::string("K\0\r\0\n\0", 6), {{std::string("K\0", 2), 1}, {std::string("\0", 1), 2}, {std::string("\0", 1), 3}},
                 1, false, ForeignText::Utf16, 1},
        TextCase{"broken UTF-8 is CP866", "\xD0\r\n", {{"\xD0", 1}}, 0, false, ForeignText::FrameBytes, 1},
        // The first and the last frame byte, and the letters beside them, which are none.
        TextCase{"a box-drawing byte at its line", "K\r\n\xAF\r\n\xB0\r\n", {{"K", 1}, {"\xAF", 2}, {"\xB0", 3}}, 0,
                 false, ForeignText::FrameBytes, 3},
        TextCase{"the last frame byte", "K\r\n\xE0\xDF\r\n", {{"K", 1}, {"\xE0\xDF", 2}}, 0, false,
                 ForeignText::FrameBytes, 2},
        TextCase{"a NUL is no UTF-16", std::string("K\r\nKxy\r\n\0x\r\n", 11),
                 {{"K", 1}, {"Kxy", 2}, {std::string("\0x", 2), 3}}, 0, false, ForeignText::NulByte, 3},
        TextCase{"a NUL first", std::string("\0K xy = x\r\n", 11), {{std::string("\0K xy = x", 9), 1}}, 0, false,
                 ForeignText::NulByte, 1},
        TextCase{"UTF-8 with a NUL", std::string("Б xy = x\r\n  \0Бx\r\n", 19),
                 {{"\x81 xy = x", 1}, {std::string("  \0\x81x", 5), 2}}, 0, true, ForeignText::NulByte, 2},
        TextCase{"UTF-8 with a stray byte", "Б xy = x\r\n  Бx\xFF\r\n  Бxy  x\r\n",
                 {{"\xD0\x91 xy = x", 1}, {"  \xD0\x91x\xFF", 2}, {"  \xD0\x91xy  x", 3}}, 0, false,
                 ForeignText::StrayUtf8Byte, 2}),
    [](const auto& test) {
      // Test names may hold only letters, digits and underscores and must differ, so two labels
      // must not differ in blanks or punctuation alone.
      std::string name;
      for (char c : std::string(test.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

}  // namespace
}  // namespace cltutor
