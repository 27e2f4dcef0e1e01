// The summary on standard output: the reading, a table of the students, the
// mistake categories by count and the five hardest exercises.
#include <algorithm>
#include <sstream>

#include "report/report_outputs.h"
#include "report/report_texts.h"
#include "report/text_columns.h"

namespace cltutor {

namespace {

// Shorter than the page's limit, to keep the summary brief; the rest is given as a number.
constexpr std::size_t kSkippedListed = 10;
constexpr std::size_t kHardest = 5;

// Collects the output line by line. As everything printed goes through Add, the limit on the width
// is kept in this one place.
class Lines {
 public:
  // Cuts instead of wrapping, so whatever stands last in a line is lost first. The newline is
  // added here, and callers pass text without one.
  void Add(std::string_view line) { out_ << CutTo(line, kSummaryColumns) << '\n'; }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// A plain ASCII hyphen for no figure, where the page has a longer dash.
std::string PercentText(int percent) { return percent < 0 ? "-" : std::to_string(percent) + "%"; }

// "83% of 30"
std::string ShareText(int percent, std::size_t of, const ReportTexts& t) {
  return PercentText(percent) + " " + std::string(t.of) + " " + std::to_string(of);
}

// The empty name is handled first, since at() would throw for it.
std::string MistakeText(const CategoryCounts& counts, const ReportTexts& t) {
  const std::string commonest = CommonestCategory(counts);
  if (commonest.empty()) return std::string(t.none);
  return commonest + " (" + std::to_string(counts.at(commonest)) + ")";
}

std::string TopicList(const StudentFigures& student) {
  std::string list;
  for (const auto& [topic, counts] : student.topics) list += (list.empty() ? "" : " ") + topic;
  return list;
}

// Failed logs come before skipped lines and are all listed; only the skipped lines are limited.
void AddReading(Lines& lines, const ReportData& data, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  const ReportReading& r = data.reading;
  lines.Add(std::string(t.title) + ": " +
            ReadingText(data.figures.students.size(), data.figures.total.answers, r.lines, r.skipped, russian));
  for (const std::string& failure : r.failures) lines.Add("  " + failure);
  for (std::size_t i = 0; i < r.skippedLines.size() && i < kSkippedListed; ++i) {
    const SkippedLine& s = r.skippedLines[i];
    lines.Add("  " + s.file + ":" + std::to_string(s.line) + ": " + s.fault);
  }
  // Counts from the full number skipped: 14 skipped give "... 4 more".
  if (r.skipped > kSkippedListed)
    lines.Add("  ... " + std::to_string(r.skipped - kSkippedListed) + " " + std::string(t.andMore));
}

// Name 12, answers 8, right at the first attempt 12, points 8, mistake the rest.
void AddStudents(Lines& lines, const ClassFigures& figures, const ReportTexts& t) {
  lines.Add("");
  // The fixed columns and gaps take 12 + 8 + 2 + 12 + 8 + 2 = 44 characters, which leaves 36 of
  // the 80 for the mistake. The rows below repeat these widths and must change with them.
  lines.Add(Column(t.student, 12) + Column(t.answersColumn, 8, true) + "  " + Column(t.firstRight, 12) +
            Column(t.points, 8, true) + "  " + std::string(t.commonestMistake));
  for (const StudentFigures& s : figures.students) {
    lines.Add(Column(s.name, 12) + Column(std::to_string(s.total.answers), 8, true) + "  " +
              Column(ShareText(FirstRightPercent(s.total), s.total.firstAttempts, t), 12) +
              Column(std::to_string(s.total.points), 8, true) + "  " + MistakeText(s.total.categories, t));
    // The indent equals the name column, so the topics start under the second column.
    lines.Add("            " + std::string(t.topics) + ": " + TopicList(s));
  }
}

void AddClass(Lines& lines, const ClassFigures& figures, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  lines.Add("");
  lines.Add(std::string(t.mistakesByCategory));
  if (figures.categoryOrder.empty()) lines.Add("  " + std::string(t.none));
  // Each category in the order must also be in the totals, or at() throws.
  for (const std::string& category : figures.categoryOrder)
    lines.Add("  " + Column(category, 20) + Column(std::to_string(figures.total.categories.at(category)), 8, true));
  lines.Add("");
  lines.Add(std::string(t.hardestExercises));
  std::size_t shown = 0;
  for (const ExerciseFigures& e : figures.exercises) {
    // Stops at an exercise without first attempts instead of passing over it, so it relies on the
    // exercises coming hardest first, with the unattempted ones last.
    if (shown == kHardest || e.firstAttempts == 0) break;
    ++shown;
    // The indent and columns take 2 + 12 + 14 = 28 characters, so the exercise has 52 before it is
    // cut.
    lines.Add("  " + Column(ShareText(SharePercent(e.firstRight, e.firstAttempts), e.firstAttempts, t), 12) +
              Column(e.topic + (e.combinator.empty() ? "" : " " + e.combinator), 14) + e.exercise);
    if (!e.wrongAnswers.empty()) {
      const std::string wrong = e.CommonestWrong();
      const WrongAnswer& w = e.wrongAnswers.at(wrong);
      // An empty wrong answer is shown as a pair of quotes, as otherwise nothing would stand after
      // the colon.
      lines.Add("      " + std::string(t.commonestWrong) + ": " + (wrong.empty() ? "\"\"" : wrong) + " (" +
                std::to_string(w.count) + ", " + w.category + ")");
    }
  }
  if (shown == 0) lines.Add("  " + std::string(t.none));
  lines.Add("");
  lines.Add(std::string(t.needsHelp));
  bool any = false;
  // One line per reason, so a student may be listed more than once.
  for (const StudentFigures& s : figures.students)
    for (const HelpReason& reason : s.needsHelp) {
      any = true;
      lines.Add("  " + Column(s.name, 10) + ReasonText(reason, russian));
    }
  if (!any) lines.Add("  " + std::string(t.nobodyNeedsHelp));
}

}  // namespace

std::string SummaryText(const ReportData& data, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  Lines lines;
  AddReading(lines, data, russian);
  AddStudents(lines, data.figures, t);
  AddClass(lines, data.figures, russian);
  // These lines pass through Add as well, so they too are cut at the limit.
  for (const std::string& line : PracticeSummaryLines(data.practice, russian)) lines.Add(line);
  return lines.Text();
}

}  // namespace cltutor
