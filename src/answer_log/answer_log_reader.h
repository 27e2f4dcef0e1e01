// Reading answer logs: line by line through a buffer of its own, so that a
// log of any length is read in little memory, and a line that does not read
// (a torn last line after a crash, garbage, a newer version) is named and
// passed over, never fatal.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_log/answer_record.h"

namespace cltutor {

// A line that was skipped: FILE:LINE and why.
struct SkippedLine {
  std::string file;
  std::size_t line = 0;  // from 1
  std::string fault;
};

struct AnswerLogReading {
  std::size_t lines = 0;    // lines met
  std::size_t records = 0;  // lines read as records
  std::size_t skipped = 0;  // lines that did not read
  // The skipped lines, the first kSkippedLinesNamed of them.
  std::vector<SkippedLine> skippedLines;
  std::string failure;      // the log could not be read: why; empty when it could
};

inline constexpr std::size_t kSkippedLinesNamed = 1000;

// Which lines a reader wants: `accepts` sees the raw line before it is
// parsed (a cheap test, false to pass it over unread and uncounted as a
// record); none takes every line.
using RawLineTest = std::function<bool(std::string_view line)>;

// The cheap test for one student's lines: the line holds "name":"..." as the
// writer puts the name. A line it passes may still be another's.
RawLineTest StudentLineTest(std::string_view name);

// Reads the log `path`, giving each record read to `take` in the order of
// the file. The last line, when it lacks its "\n", is torn: the writer ends
// every line with one.
AnswerLogReading ReadAnswerLog(const std::string& path,
                               const std::function<void(AnswerRecord&& record)>& take,
                               const RawLineTest& accepts = {});

// The records of one student (the name as typed, UTF-8) in the order of the log.
std::vector<AnswerRecord> ReadStudentAnswers(const std::string& path, std::string_view name,
                                             AnswerLogReading* reading = nullptr);

}  // namespace cltutor
