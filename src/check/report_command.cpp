/*
 * Parses the arguments into one record, reads the logs once and makes all the outputs from that
 * one reading, so the summary, the page and the CSV agree. A wrong call stops with status 2 before
 * anything is read. Later failures do not stop the run: each is written to the error stream and
 * turns the status to 1, while the remaining outputs are still made.
 */
#include "check/report_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "report/report_outputs.h"
#include "report/report_reading.h"

namespace cltutor {

namespace {

constexpr std::string_view kUsage =
    "usage: cltutor-check report [--lang en|ru] [--html FILE] [--csv FILE]\n"
    "                            [--name NAME] [--since DATE] PATH...\n";

constexpr std::string_view kHelp =
    "\n"
    "The class report from the answer logs the tutors write (answers.jsonl). Each\n"
    "PATH is a log or a lab directory, whose answers.jsonl is read. On standard\n"
    "output: per student the answers, the share right at the first attempt, the\n"
    "points, the topics worked and the commonest mistake; for the class the\n"
    "mistake categories by count, the five hardest exercises and who needs help.\n"
    "  --lang en|ru  the language of the summary and of the page (English)\n"
    "  --html FILE   also one self-contained page: tables, learning curves as SVG,\n"
    "                the exercises, the needs-help list, a section per student\n"
    "  --csv FILE    also the figures as CSV: a row per student and topic, and\n"
    "                one per student, topic and mistake category\n"
    "  --name NAME   only this student's answers (the name as typed)\n"
    "  --since DATE  only answers at DATE or later (UTC: 2027-01-02, or\n"
    "                2027-01-02T14:00)\n"
    "Lines that do not read (a torn last line, garbage, a newer format) are\n"
    "counted and named FILE:LINE. Exit status 1 when a log could not be read or a\n"
    "file not written, 2 for a wrong call.\n";

// An empty html or csv path means that the file is not wanted, which is how RunReportCommand tests
// for it.
struct ReportCall {
  bool russian = false;
  bool help = false;
  std::string html;
  std::string csv;
  ReportFilter filter;
  std::vector<std::string> paths;
};

// An ISO 8601 date, with or without a time after it.
bool IsDate(std::string_view text) {
  // Looks at the shape of the first ten characters, with dashes at indexes 4 and 7; a longer text
  // must have a "T" at index 10, as 2027-01-02T14:00 does. The size test comes first because the
  // loop reads all ten.
  if (text.size() < 10) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return text.size() == 10 || text[10] == 'T';
}

// The options, each with a value after it or after "=".
constexpr std::array<std::string_view, 5> kValued = {"--lang", "--html", "--csv", "--name", "--since"};

// Takes the value of an option into the call; why it is wrong, or none.
std::optional<std::string> TakeOption(std::string_view name, std::string_view value, ReportCall& call) {
  if (name == "--lang") {
    if (value != "en" && value != "ru") return "--lang takes en or ru";
    call.russian = value == "ru";
  } else if (name == "--html") {
    call.html = value;
  } else if (name == "--csv") {
    call.csv = value;
  } else if (name == "--name") {
    call.filter.name = value;
  } else if (name == "--since") {
    if (!IsDate(value)) return "--since takes a date such as 2027-01-02 or 2027-01-02T14:00";
    call.filter.since = value;
  } else {
    // Reached by the form with "=", which skips the list of names: "--foo=1" is refused here, a
    // plain "--foo" in Parse.
    return "unknown option " + std::string(name);
  }
  return std::nullopt;
}

// The call, or why it is wrong.
std::optional<std::string> Parse(std::span<const std::string_view> args, ReportCall& call) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      // Reading goes on after --help, so a wrong option later in the call is still an error. Help
      // only lifts the need for a PATH.
      call.help = true;
    } else if (!options || !a.starts_with("--")) {
      // A word with a single dash, other than -h, is taken as a path too.
      call.paths.emplace_back(a);
    } else if (const std::size_t equals = a.find('='); equals != std::string_view::npos) {
      // Split at the first "=", so "--name=a=b" asks for the name "a=b".
      if (auto wrong = TakeOption(a.substr(0, equals), a.substr(equals + 1), call)) return wrong;
    } else if (std::find(kValued.begin(), kValued.end(), a) == kValued.end()) {
      // Tested before the missing value, so an unknown option at the end of the call is called
      // unknown rather than told that it needs a value.
      return "unknown option " + std::string(a);
    } else if (i + 1 == args.size()) {
      return std::string(a) + " needs a value";
    } else if (auto wrong = TakeOption(a, args[++i], call)) {
      return wrong;
    }
  }
  if (!call.help && call.paths.empty()) return "no PATH: name a log or a lab directory";
  return std::nullopt;
}

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closed before the test, because buffered text may fail to reach the disk only at this point. A
  // file that could not be opened shows up in the same test.
  file.close();
  if (file) return true;
  err << "cltutor-check: " << path << ": cannot be written\n";
  return false;
}

}  // namespace

int RunReportCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  ReportCall call;
  if (const auto wrong = Parse(args, call)) {
    err << "cltutor-check report: " << *wrong << '\n' << kUsage;
    return 2;
  }
  if (call.help) {
    out << kUsage << kHelp;
    return 0;
  }
  const ReportData data = ReadReport(call.paths, call.filter);
  int status = 0;
  // A log that failed does not hold back the report, which is made from what could be read.
  for (const std::string& failure : data.reading.failures) {
    err << "cltutor-check: " << failure << '\n';
    status = 1;
  }
  out << SummaryText(data, call.russian);
  // The status is only ever raised, so a CSV written well does not hide a page that failed.
  if (!call.html.empty() && !WriteFile(call.html, ReportHtml(data, call.russian), err)) status = 1;
  if (!call.csv.empty() && !WriteFile(call.csv, ReportCsv(data), err)) status = 1;
  return status;
}

}  // namespace cltutor
