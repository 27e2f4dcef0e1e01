// The report as one self-contained page: its style inline, its plots inline
// SVG, no script and nothing fetched from anywhere; readable on a screen and
// printable on A4.
#include <algorithm>
#include <sstream>

#include "report/report_outputs.h"
#include "report/report_texts.h"
#include "report/svg_plot.h"

namespace cltutor {

namespace {

// Caps how many skipped lines the page lists. The closing remainder subtracts this number, not the
// length of the list, so the list read in must be allowed to hold at least this many for the sum
// to come out.
constexpr std::size_t kSkippedShown = 50;

// Written into the style element as it stands, with no escaping. The raw literal ends at the first
// closing parenthesis followed by a double quote, so no rule may contain that pair. The class
// names n, plots and student must match those the functions below write.
constexpr std::string_view kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; margin: 1.5em; color: #111; }
h1 { font-size: 18pt; } h2 { font-size: 14pt; margin-top: 1.6em; break-after: avoid; } h3 { font-size: 12pt; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top; }
td.n, th.n { text-align: right; }
.plots { display: flex; flex-wrap: wrap; gap: 8px; }
.plot { break-inside: avoid; }
.student { break-inside: avoid; }
code { font-family: "DejaVu Sans Mono", monospace; }
@page { size: A4; margin: 15mm; }
@media print { body { margin: 0; font-size: 9.5pt; } .plot { width: 85mm; height: auto; } }
)";

// The text helpers below escape through this, and code that writes log text straight to the stream
// has to call it itself: names, exercises and answers come from the logs and may hold markup
// characters.
std::string H(std::string_view text) { return XmlEscaped(text); }

// A negative percent stands for no figure and prints as a dash, which keeps it apart from a real
// 0%.
std::string PercentText(int percent) { return percent < 0 ? "–" : std::to_string(percent) + "%"; }

// Two overloads because counts are std::size_t and other figures may be long; a plain int would
// match neither exactly and fail to compile as ambiguous.
std::string Num(std::size_t n) { return "<td class=\"n\">" + std::to_string(n) + "</td>"; }
std::string Num(long n) { return "<td class=\"n\">" + std::to_string(n) + "</td>"; }
std::string Cell(std::string_view text) { return "<td>" + H(text) + "</td>"; }
std::string Code(std::string_view text) { return "<td><code>" + H(text) + "</code></td>"; }

// The empty name is tested before the lookup because at() throws on a missing key. A category
// "parens" counted 4 times gives "parens (4)".
std::string Commonest(const CategoryCounts& counts, const ReportTexts& t) {
  const std::string best = CommonestCategory(counts);
  return best.empty() ? std::string(t.none) : best + " (" + std::to_string(counts.at(best)) + ")";
}

// Writes the counts as a paragraph, then the failed logs and the first skipped lines in one list.
void Reading(std::ostringstream& out, const ReportData& data, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  const ReportReading& r = data.reading;
  out << "<p>" << H(ReadingText(data.figures.students.size(), data.figures.total.answers, r.lines, r.skipped, russian))
      << ".</p>\n";
  // Leaves before the list is opened, so a clean reading puts no empty list on the page.
  if (r.skippedLines.empty() && r.failures.empty()) return;
  out << "<ul class=\"skipped\">\n";
  for (const std::string& failure : r.failures) out << "<li>" << H(failure) << "</li>\n";
  // Bounded twice: by the lines kept while reading, which may be fewer than were skipped, and by
  // the page's own limit.
  for (std::size_t i = 0; i < r.skippedLines.size() && i < kSkippedShown; ++i) {
    const SkippedLine& s = r.skippedLines[i];
    out << "<li><code>" << H(s.file) << ':' << s.line << "</code>: " << H(s.fault) << "</li>\n";
  }
  // Uses the full count of skipped lines over all logs, not the length of the kept list: with 73
  // skipped the remainder is 23.
  if (r.skipped > kSkippedShown) out << "<li>… " << (r.skipped - kSkippedShown) << ' ' << H(t.andMore) << "</li>\n";
  out << "</ul>\n";
}

// One row per student from the totals over all topics. The cells of a row must stay in the order
// of the header, since nothing else ties them together.
void ClassTable(std::ostringstream& out, const ClassFigures& f, const ReportTexts& t) {
  out << "<table id=\"class\"><tr><th>" << H(t.student) << "</th><th class=\"n\">" << H(t.answersColumn)
      << "</th><th class=\"n\">" << H(t.firstAttempts) << "</th><th class=\"n\">" << H(t.firstRight)
      << "</th><th class=\"n\">" << H(t.points) << "</th><th>" << H(t.topics) << "</th><th>"
      << H(t.commonestMistake) << "</th></tr>\n";
  for (const StudentFigures& s : f.students) {
    std::string topics;
    for (const auto& [topic, counts] : s.topics) topics += (topics.empty() ? "" : " ") + topic;
    out << "<tr>" << Cell(s.name) << Num(s.total.answers) << Num(s.total.firstAttempts) << "<td class=\"n\">"
        << PercentText(FirstRightPercent(s.total)) << "</td>" << Num(s.total.points) << Cell(topics)
        << Cell(Commonest(s.total.categories, t)) << "</tr>\n";
  }
  out << "</table>\n";
}

// Each cell's background the darker the more mistakes of its category.
void CategoryTable(std::ostringstream& out, const ClassFigures& f, const ReportTexts& t) {
  if (f.categoryOrder.empty()) {
    out << "<p>" << H(t.none) << "</p>\n";
    return;
  }
  // Starts at 1, not 0, so that the division for the shade below has a nonzero divisor even if no
  // count is found.
  std::size_t most = 1;
  for (const StudentFigures& s : f.students)
    for (const auto& [category, count] : s.total.categories) most = std::max(most, count);
  out << "<table id=\"categories\"><tr><th>" << H(t.student) << "</th>";
  for (const std::string& category : f.categoryOrder) out << "<th class=\"n\">" << H(category) << "</th>";
  out << "</tr>\n";
  for (const StudentFigures& s : f.students) {
    out << "<tr>" << Cell(s.name);
    for (const std::string& category : f.categoryOrder) {
      // A student need not have made every mistake of the class, so a missing category counts as 0
      // instead of being an error.
      const auto found = s.total.categories.find(category);
      const std::size_t count = found == s.total.categories.end() ? 0 : found->second;
      // Scales green and blue from 255 (white, no mistakes) down to 105 (the highest count in the
      // table). With most at 4, a count of 2 gives 255 - 300 / 4 = 180. Multiplying before
      // dividing keeps the integer division from dropping to 0, and as count never exceeds most,
      // the unsigned subtraction can't wrap.
      const int shade = static_cast<int>(255 - 150 * count / most);
      out << "<td class=\"n\" style=\"background:rgb(255," << shade << ',' << shade << ")\">" << count << "</td>";
    }
    out << "</tr>\n";
  }
  out << "<tr><th>Σ</th>";
  // The class totals must hold each category named in categoryOrder, because at() throws on one
  // that is missing.
  for (const std::string& category : f.categoryOrder) out << Num(f.total.categories.at(category));
  out << "</tr></table>\n";
}

// Draws one plot per curve; a curve with an empty category is the one over any mistake and takes
// its title from the texts.
void Curves(std::ostringstream& out, const ClassFigures& f, const ReportTexts& t) {
  out << "<p>" << H(t.curveNote) << "</p>\n<div class=\"plots\">\n";
  for (const LearningCurve& curve : f.curves) {
    LinePlot plot{.title = curve.category.empty() ? std::string(t.anyMistake) : curve.category,
                  .xLabel = std::string(t.chance), .yLabel = std::string(t.errorRate), .points = {}};
    for (const CurvePoint& p : curve.points) {
      // A share from 0 to 1, not a percent. With 3 mistakes among 12 students at chance 4 the
      // point lies at 0.25, with 12 below it and the tip "4: 3 / 12". A point without students
      // gets 0 instead of a division by zero.
      const double rate = p.students == 0 ? 0 : static_cast<double>(p.mistakes) / static_cast<double>(p.students);
      plot.points.push_back({.x = static_cast<double>(p.chance), .y = rate, .below = std::to_string(p.students),
                             .tip = std::to_string(p.chance) + ": " + std::to_string(p.mistakes) + " / " +
                                    std::to_string(p.students)});
    }
    out << LinePlotSvg(plot) << "\n";
  }
  out << "</div>\n";
}

// Rows follow the order of the figures; nothing is sorted or left out here, unlike in the summary,
// which stops after a few.
void Exercises(std::ostringstream& out, const ClassFigures& f, const ReportTexts& t) {
  out << "<table id=\"exercises\"><tr><th>" << H(t.topic) << "</th><th>" << H(t.exercise) << "</th><th class=\"n\">"
      << H(t.firstAttempts) << "</th><th class=\"n\">" << H(t.firstRight) << "</th><th>" << H(t.commonestWrongColumn)
      << "</th><th>" << H(t.category) << "</th><th>" << H(t.example) << "</th></tr>\n";
  for (const ExerciseFigures& e : f.exercises) {
    out << "<tr>" << Cell(e.topic + (e.combinator.empty() ? "" : " " + e.combinator)) << Code(e.exercise)
        << Num(e.firstAttempts) << "<td class=\"n\">" << PercentText(SharePercent(e.firstRight, e.firstAttempts))
        << "</td>";
    if (e.wrongAnswers.empty()) {
      // Fills the three columns of the wrong answer, so that the row keeps the seven cells of the
      // header.
      out << Cell(t.none) << "<td></td><td></td>";
    } else {
      // Asked for only when there are wrong answers; the result is used as a key that must exist,
      // or at() throws.
      const std::string wrong = e.CommonestWrong();
      const WrongAnswer& w = e.wrongAnswers.at(wrong);
      out << "<td><code>" << H(wrong) << "</code> (" << w.count << ")</td>" << Cell(w.category) << Cell(w.example);
    }
    out << "</tr>\n";
  }
  out << "</table>\n";
}

// Writes one item per reason, so a student with two reasons appears twice. The list element is
// written even when it stays empty, with the sentence for nobody after it.
void NeedsHelp(std::ostringstream& out, const ClassFigures& f, bool russian) {
  bool any = false;
  out << "<ul id=\"needs-help\">\n";
  for (const StudentFigures& s : f.students)
    for (const HelpReason& reason : s.needsHelp) {
      any = true;
      out << "<li><b>" << H(s.name) << "</b>: " << H(ReasonText(reason, russian)) << "</li>\n";
    }
  out << "</ul>\n";
  if (!any) out << "<p>" << H(TextsFor(russian).nobodyNeedsHelp) << "</p>\n";
}

// A section per student with a row per topic, where the class table has only totals. The reasons
// for help are repeated under the table so that each section can be read alone.
void Students(std::ostringstream& out, const ClassFigures& f, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  for (const StudentFigures& s : f.students) {
    out << "<section class=\"student\"><h3>" << H(s.name) << "</h3>\n<table><tr><th>" << H(t.topic)
        << "</th><th class=\"n\">" << H(t.answersColumn) << "</th><th class=\"n\">" << H(t.firstAttempts)
        << "</th><th class=\"n\">" << H(t.firstRight) << "</th><th class=\"n\">" << H(t.points) << "</th><th>"
        << H(t.commonestMistake) << "</th></tr>\n";
    for (const auto& [topic, c] : s.topics)
      out << "<tr>" << Cell(topic) << Num(c.answers) << Num(c.firstAttempts) << "<td class=\"n\">"
          << PercentText(FirstRightPercent(c)) << "</td>" << Num(c.points) << Cell(Commonest(c.categories, t))
          << "</tr>\n";
    out << "</table>\n";
    for (const HelpReason& reason : s.needsHelp) out << "<p>" << H(t.needsHelp) << ": " << H(ReasonText(reason, russian)) << "</p>\n";
    out << "</section>\n";
  }
}

}  // namespace

// Builds the whole page in memory and returns it. The policy in the head blocks every load except
// inline styles and data: images, so a script, font or outside image added later would not work
// until the policy is changed too.
std::string ReportHtml(const ReportData& data, bool russian) {
  const ReportTexts& t = TextsFor(russian);
  const ClassFigures& f = data.figures;
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"" << (russian ? "ru" : "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\">\n"
      << "<title>" << H(t.title) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
  out << "<h1>" << H(t.title) << "</h1>\n";
  Reading(out, data, russian);
  out << "<h2>" << H(t.perStudent) << "</h2>\n";
  ClassTable(out, f, t);
  out << "<h2>" << H(t.needsHelp) << "</h2>\n";
  NeedsHelp(out, f, russian);
  out << "<h2>" << H(t.studentsByCategory) << "</h2>\n";
  CategoryTable(out, f, t);
  out << "<h2>" << H(t.learningCurves) << "</h2>\n";
  Curves(out, f, t);
  out << "<h2>" << H(t.exercisesByShare) << "</h2>\n";
  Exercises(out, f, t);
  // Goes in as finished markup, not through H, so the escaping of names has to happen inside that
  // call. It brings its own heading if it has one, as none is written here.
  out << PracticeHtml(data.practice, russian);
  out << "<h2>" << H(t.eachStudent) << "</h2>\n";
  Students(out, f, russian);
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace cltutor
