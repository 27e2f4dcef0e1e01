// The report as CSV (RFC 4180): the figures per student and topic, and per
// student, topic and category the mistakes.
#include <sstream>

#include "report/report_outputs.h"

namespace cltutor {

namespace {

// A field quoted when it holds a comma, a quote or a line end.
std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string ReportCsv(const ReportData& data) {
  std::ostringstream out;
  // Where students practised, two columns more: the level of a kind and its
  // skills mastered, empty on the other rows.
  const std::string more = data.practice.empty() ? "" : ",,";
  out << "student,topic,category,answers,first_attempts,first_right,first_right_percent,points,mistakes"
      << (data.practice.empty() ? "" : ",level,skills_mastered") << "\r\n";
  for (const StudentFigures& s : data.figures.students)
    for (const auto& [topic, c] : s.topics) {
      const int percent = FirstRightPercent(c);
      out << Field(s.name) << ',' << Field(topic) << ",," << c.answers << ',' << c.firstAttempts << ','
          << c.firstRight << ',' << (percent < 0 ? std::string() : std::to_string(percent)) << ',' << c.points
          << ',' << c.mistakes << more << "\r\n";
      for (const auto& [category, count] : c.categories)
        out << Field(s.name) << ',' << Field(topic) << ',' << Field(category) << ",,,,,," << count << more
            << "\r\n";
    }
  out << PracticeCsvRows(data.practice, Field);
  return out.str();
}

}  // namespace cltutor
