/*
 * Reads the logs one after another and feeds each accepted record to two gatherings, one for the
 * class figures and one for the practice. Both finish only after the last log, so a student's
 * answers from several logs count together.
 */
#include "report/report_reading.h"

#include <filesystem>

namespace cltutor {

std::string LogPathOf(const std::string& path) {
  std::error_code error;
  // The error_code overload doesn't throw: a path that can't be examined is returned unchanged.
  if (std::filesystem::is_directory(path, error)) return (std::filesystem::path(path) / kAnswerLogFile).string();
  return path;
}

ReportData ReadReport(const std::vector<std::string>& paths, const ReportFilter& filter) {
  ReportData data;
  ClassFigureGathering gathering;
  PracticeGathering practice;
  // With a name, a line without it as the writer puts it is passed over unparsed.
  const RawLineTest accepts = filter.name.empty() ? RawLineTest{} : StudentLineTest(filter.name);
  for (const std::string& path : paths) {
    const AnswerLogReading read = ReadAnswerLog(
        LogPathOf(path),
        [&](AnswerRecord&& record) {
          // The filter is still applied to each parsed record, as the raw line test only looks at
          // the name.
          if (!Accepts(filter, record)) return;
          gathering.Add(record);
          practice.Add(record);
        },
        accepts);
    ReportReading& reading = data.reading;
    reading.lines += read.lines;
    reading.records += read.records;
    reading.skipped += read.skipped;
    for (const SkippedLine& line : read.skippedLines)
      if (reading.skippedLines.size() < kSkippedLinesNamed) reading.skippedLines.push_back(line);
    // A failed log is noted and the remaining ones are still read.
    if (!read.failure.empty()) reading.failures.push_back(read.failure);
  }
  data.figures = gathering.Finish();
  data.practice = practice.Finish();
  return data;
}

}  // namespace cltutor
