// The logs of a report read: each PATH a log or a lab directory (its
// answers.jsonl), the records that pass the filter gathered into figures.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "answer_log/answer_log_reader.h"
#include "report/class_figures.h"
#include "report/practice_standing.h"

namespace cltutor {

struct ReportReading {
  std::size_t lines = 0;
  std::size_t records = 0;  // lines read as records (before the filter)
  std::size_t skipped = 0;
  std::vector<SkippedLine> skippedLines;  // the first kSkippedLinesNamed
  std::vector<std::string> failures;      // logs that could not be read, with why
};

struct ReportData {
  ReportReading reading;
  ClassFigures figures;
  PracticeStandings practice;  // the students who practised
};

// The log a PATH names: the path itself, or DIR/answers.jsonl for a directory.
std::string LogPathOf(const std::string& path);

ReportData ReadReport(const std::vector<std::string>& paths, const ReportFilter& filter);

}  // namespace cltutor
