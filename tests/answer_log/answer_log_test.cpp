// The answer log's lines, written and read back; the lines a reader passes
// over and names; an append killed in the middle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_log_reader.h"
#include "answer_log/answer_log_writer.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

// The texts hold what a JSON writer must escape or carry through: quotes, a tab, Cyrillic letters,
// and a name ending in a backslash, which unescaped would swallow its closing quote. Name and
// attempt are parameters so that a test can tell the records of one log apart.
AnswerRecord Sample(std::string name = "Аня \"A\"\\", int attempt = 2) {
  return {.time = "2027-01-02T20:50:02.123Z", .run = "0123456789abcdef", .name = std::move(name),
          .lang = "ru", .topic = "step", .mode = "yourself", .exercise = "K(Ix)y", .combinator = "K",
          .attempt = attempt, .answer = "x\tа", .verdict = "wrong", .category = "several-steps",
          .explanation = "Это нормальная форма: 2 шага", .hints = 1, .points = -2, .ms = 12345};
}

std::vector<AnswerRecord> ReadAll(const std::string& path, AnswerLogReading* reading = nullptr) {
  std::vector<AnswerRecord> records;
  const AnswerLogReading read =
      ReadAnswerLog(path, [&](AnswerRecord&& record) { records.push_back(std::move(record)); });
  if (reading != nullptr) *reading = read;
  return records;
}

TEST(AnswerLine, IsOneLineThatReadsBackAsTheRecord) {
  const std::string line = AnswerLine(Sample());
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_TRUE(line.starts_with("{\"v\":1,\"time\":\"2027-01-02T20:50:02.123Z\",\"run\":"));
  const AnswerLineReading read = ParseAnswerLine(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(read.record) << read.fault;
  EXPECT_EQ(*read.record, Sample());
}

TEST(AnswerLine, BytesThatAreNotUtf8AreReplaced) {
  AnswerRecord record = Sample();
  // The byte 0xFF occurs in no UTF-8 text. It comes back as the three bytes EF BF BD, the
  // replacement character U+FFFD, and the "a" before it is kept.
  record.answer = "a\xff";
  const std::string line = AnswerLine(record);
  const AnswerLineReading read = ParseAnswerLine(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(read.record) << read.fault;
  EXPECT_EQ(read.record->answer, "a\xEF\xBF\xBD");
}

struct BadLine {
  std::string line;
  std::string fault;
};

class AnswerLineRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(AnswerLineRefused, WithItsReason) {
  const AnswerLineReading read = ParseAnswerLine(GetParam().line);
  EXPECT_FALSE(read.record);
  EXPECT_EQ(read.fault, GetParam().fault);
}

// Cuts a field out of the written line, from the quote before its name through the comma after its
// value. For "attempt":2 the comma lies 11 characters after the first quote, so 12 are erased. It
// needs another field after the one removed, and a value that does not itself contain a comma
// followed by a quote.
std::string Without(std::string_view field) {
  std::string line = AnswerLine(Sample());
  line.pop_back();
  const std::size_t at = line.find("\"" + std::string(field) + "\":");
  const std::size_t end = line.find(",\"", at + 1);
  return line.erase(at, end - at + 1);
}

std::string WithVersion(int v) {
  AnswerRecord record = Sample();
  record.v = v;
  std::string line = AnswerLine(record);
  line.pop_back();
  return line;
}

// The cut at 60 characters falls inside the value of "run", leaving an open string. The lines with
// a field of the wrong type lack most other fields too, and the type is still what must be
// reported.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineRefused,
    ::testing::Values(BadLine{"", "not JSON"}, BadLine{"garbage", "not a JSON object"},
                      BadLine{"[1,2]", "not a JSON object"},
                      BadLine{WithVersion(1).substr(0, 60), "not JSON"},
                      BadLine{WithVersion(1) + WithVersion(1), "not one JSON object"},
                      BadLine{WithVersion(2), "version 2 is newer than this reader"},
                      BadLine{WithVersion(0), "version 0 is not known"},
                      BadLine{Without("verdict"), "no \"verdict\""},
                      BadLine{Without("attempt"), "no \"attempt\""},
                      BadLine{R"({"v":1,"time":5})", "\"time\" is not a text"},
                      BadLine{R"({"v":"1"})", "\"v\" is not a whole number"}));

TEST(AnswerLine, FieldsOfALaterVersionOneAreSkipped) {
  std::string line = AnswerLine(Sample());
  // Put just after the opening brace, the unknown field comes before "v", so the parser has to
  // step over a nested object and still find the version behind it.
  line.insert(1, R"("mood":{"a":[1,2]},)");
  const AnswerLineReading read = ParseAnswerLine(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(read.record) << read.fault;
  EXPECT_EQ(*read.record, Sample());
}

TEST(AnswerLog, TheReaderNamesEachLineItSkipsAndTheTornLastOne) {
  testing::ScratchDirectory dir;
  // Six lines: a record, garbage, a record, an empty line, a version 3 line, and 40 characters
  // with no line end. Lines count from 1, so the four skipped are 2, 4, 5 and 6.
  std::string log = AnswerLine(Sample()) + "garbage\n" + AnswerLine(Sample()) + "\n" + WithVersion(3) + "\n" +
                    AnswerLine(Sample()).substr(0, 40);
  testing::WriteFileBytes("a.jsonl", log);
  AnswerLogReading reading;
  EXPECT_EQ(ReadAll("a.jsonl", &reading).size(), 2u);
  EXPECT_EQ(reading.lines, 6u);
  EXPECT_EQ(reading.records, 2u);
  EXPECT_EQ(reading.skipped, 4u);
  ASSERT_EQ(reading.skippedLines.size(), 4u);
  EXPECT_EQ(reading.skippedLines[0].line, 2u);
  EXPECT_EQ(reading.skippedLines[0].file, "a.jsonl");
  EXPECT_EQ(reading.skippedLines[1].line, 4u);  // an empty line
  EXPECT_EQ(reading.skippedLines[2].fault, "version 3 is newer than this reader");
  EXPECT_EQ(reading.skippedLines[3].line, 6u);
  EXPECT_EQ(reading.skippedLines[3].fault, "torn (no line end)");
}

TEST(AnswerLog, AMissingLogIsAFailureNamed) {
  testing::ScratchDirectory dir;
  AnswerLogReading reading;
  ReadAll("none.jsonl", &reading);
  EXPECT_EQ(reading.failure, "none.jsonl: No such file or directory");
}

TEST(AnswerLog, LinesLongerThanTheReadersBufferRead) {
  testing::ScratchDirectory dir;
  AnswerRecord record = Sample();
  // 3 MiB in one line, written between two short ones: the third record shows that the reader
  // finds the next line again after the long one.
  record.explanation.assign(3 << 20, 'x');
  {
    AnswerLogWriter writer("a.jsonl");
    ASSERT_TRUE(writer.Append(AnswerLine(Sample())));
    ASSERT_TRUE(writer.Append(AnswerLine(record)));
    ASSERT_TRUE(writer.Append(AnswerLine(Sample())));
  }
  const std::vector<AnswerRecord> records = ReadAll("a.jsonl");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], record);
}

TEST(AnswerLog, OneStudentsRecordsInTheOrderOfTheLog) {
  testing::ScratchDirectory dir;
  {
    AnswerLogWriter writer("a.jsonl");
    for (int i = 1; i <= 30; ++i) {
      // Every third record is Bob's, with attempts 3, 6 and so on to 30, ten in all. "Bo" is the
      // beginning of "Bob", so matching by prefix would mix the two up.
      ASSERT_TRUE(writer.Append(AnswerLine(Sample(i % 3 == 0 ? "Bob" : "Bo", i))));
    }
  }
  const std::vector<AnswerRecord> bob = ReadStudentAnswers("a.jsonl", "Bob");
  ASSERT_EQ(bob.size(), 10u);
  for (std::size_t i = 0; i < bob.size(); ++i) EXPECT_EQ(bob[i].attempt, static_cast<int>(3 * (i + 1)));
  // "B" begins both names and is neither, so nothing may come back.
  EXPECT_TRUE(ReadStudentAnswers("a.jsonl", "B").empty());
}

TEST(AnswerLogWriter, RefusesWhatIsNotARegularFile) {
  testing::ScratchDirectory dir;
  std::filesystem::create_directory("d");
  AnswerLogWriter writer("d");
  EXPECT_FALSE(writer.Usable());
  EXPECT_EQ(writer.Failure(), "d: Is a directory");
  EXPECT_FALSE(writer.Append(AnswerLine(Sample())));
}

// A tutor killed in the middle of its append leaves at most one torn line,
// the last; the next tutor's line begins a line of its own after it.
TEST(AnswerLogWriter, AnAppendKilledLeavesAtMostOneTornLastLine) {
  testing::ScratchDirectory dir;
  AnswerRecord big = Sample();
  big.explanation.assign(4 << 20, 'x');  // a write long enough to be cut
  const std::string line = AnswerLine(big);
  int torn = 0;
  for (int round = 0; round < 8; ++round) {
    // Each round starts without a log, so the counts below are its own.
    std::filesystem::remove("a.jsonl");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child never leaves its loop, so it cannot run on into the rest of the test. SIGKILL
    // cannot be caught, which leaves the writer no chance to finish or tidy up.
    if (pid == 0) {
      AnswerLogWriter writer("a.jsonl");
      for (;;) (void)writer.Append(line);
    }
    // Waits of 20, 27 and so on to 69 ms spread the kills over different points of the appending.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    ::kill(pid, SIGKILL);
    // waitpid returns once the child has ended, so nothing is still being written when the log is
    // read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    AnswerLogReading reading;
    // May be 0, when the kill comes before the first append is complete.
    const std::size_t whole = ReadAll("a.jsonl", &reading).size();
    EXPECT_LE(reading.skipped, 1u);
    if (reading.skipped == 1) {
      ++torn;
      EXPECT_EQ(reading.skippedLines[0].line, reading.lines);  // the last one
      EXPECT_EQ(reading.skippedLines[0].fault, "torn (no line end)");
    }
    {
      AnswerLogWriter next("a.jsonl");
      ASSERT_TRUE(next.Append(AnswerLine(Sample())));
    }
    AnswerLogReading after;
    const std::vector<AnswerRecord> records = ReadAll("a.jsonl", &after);
    // Had the new line been joined to the torn one, its record would be lost in it and the count
    // would stay at `whole`.
    EXPECT_EQ(records.size(), whole + 1);
    EXPECT_EQ(records.back(), Sample());
    EXPECT_EQ(after.skipped, reading.skipped);
  }
  // Whether a kill lands inside a write is a matter of timing, so the number is printed and not
  // checked; 0 passes as well.
  std::cout << torn << " of 8 killed appends left a torn line\n";
}

}  // namespace
}  // namespace cltutor
