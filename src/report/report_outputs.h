// The class report's three forms: the summary on standard output (80
// columns), the CSV file and the self-contained HTML page. Each prints the
// figures of one ReportData, so their numbers are the same numbers.
#pragma once

#include <string>

#include "report/report_reading.h"

namespace cltutor {

inline constexpr std::size_t kSummaryColumns = 80;

// Lines of at most kSummaryColumns characters, each ending with "\n".
std::string SummaryText(const ReportData& data, bool russian);

// A header row, then per student and topic a row of its figures (category
// empty), and per student, topic and category a row of its mistakes.
std::string ReportCsv(const ReportData& data);

// One page: no script, no request beyond itself, printable on A4.
std::string ReportHtml(const ReportData& data, bool russian);

}  // namespace cltutor
