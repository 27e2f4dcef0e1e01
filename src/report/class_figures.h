// The figures of a class report, gathered from answer records in one pass:
// per student, per student and topic, per exercise, the mistake categories,
// the learning curves and the "needs help" reasons. The summary, the CSV and
// the HTML page all print these same numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "answer_log/answer_record.h"

namespace cltutor {

// Counts by category word, a category's mistakes (wrong or unreadable answers).
using CategoryCounts = std::map<std::string, std::size_t>;

struct AnswerCounts {
  std::size_t answers = 0;        // the student's own answers: right, wrong or unreadable
  std::size_t programAnswers = 0;  // the answers the program gave
  std::size_t firstAttempts = 0;  // the student's answers at attempt 1
  std::size_t firstRight = 0;     // ... that were right
  std::size_t mistakes = 0;       // wrong or unreadable answers
  long points = 0;                // the points of all lines, the program's too
  CategoryCounts categories;
};

// The category counted most, the alphabetically first of a tie; empty for none.
std::string CommonestCategory(const CategoryCounts& counts);

// `part` of `whole` as a percentage, rounded; -1 when `whole` is 0.
int SharePercent(std::size_t part, std::size_t whole);
// The share of first attempts that were right, as SharePercent.
int FirstRightPercent(const AnswerCounts& counts);

// Why a student is on the "needs help" list.
struct HelpReason {
  enum class Kind : std::uint8_t {
    RisingErrors,       // the error rate of the last first attempts is well above the earlier one
    LeftAfterFailures,  // a topic left after failures in a row
    FewRightFirst,      // few answers right at the first attempt
  };
  Kind kind = Kind::FewRightFirst;
  std::string topic;      // LeftAfterFailures: the topic
  std::size_t count = 0;  // RisingErrors: the last first attempts; LeftAfterFailures: the most
                          // failures in a row; FewRightFirst: the first attempts
  int percent = 0;        // RisingErrors: their error rate; FewRightFirst: the share right
  int before = 0;         // RisingErrors: the error rate before them
  std::size_t times = 0;  // LeftAfterFailures: how often the topic was left so
  friend bool operator==(const HelpReason&, const HelpReason&) = default;
};

struct StudentFigures {
  std::string name;
  AnswerCounts total;
  std::map<std::string, AnswerCounts> topics;  // by topic word
  std::vector<HelpReason> needsHelp;
  // Internal to the gathering: each first attempt in log order (0 right,
  // else 1 + the category's index among ClassFigures::categoryOrder).
  std::vector<std::uint16_t> firstOutcomes;
};

struct WrongAnswer {
  std::size_t count = 0;
  std::string category;
  std::string example;  // an explanation shown for it; empty when none was
};

struct ExerciseFigures {
  std::string topic;
  std::string exercise;
  std::string combinator;
  std::size_t firstAttempts = 0;
  std::size_t firstRight = 0;
  std::map<std::string, WrongAnswer> wrongAnswers;  // by the answer as typed
  // The commonest wrong answer (the first in the answers' order of a tie); none: empty.
  std::string CommonestWrong() const;
};

// One point of a learning curve: at the n-th first attempt of each student,
// the share of the students who got to it that made the category's mistake.
struct CurvePoint {
  std::size_t chance = 0;    // from 1
  std::size_t students = 0;  // who made an n-th first attempt
  std::size_t mistakes = 0;  // of them, that many made the mistake there
};

struct LearningCurve {
  std::string category;  // empty: any mistake
  std::vector<CurvePoint> points;
};

// The chances a learning curve shows at most.
inline constexpr std::size_t kCurveChances = 40;

struct ClassFigures {
  std::vector<StudentFigures> students;  // by name
  AnswerCounts total;
  std::vector<ExerciseFigures> exercises;  // hardest first: least right at the first attempt
  std::vector<std::string> categoryOrder;  // by count, highest first
  std::vector<LearningCurve> curves;       // any mistake first, then each category in that order
};

// What the report takes from the logs.
struct ReportFilter {
  std::string name;   // only this student; empty: every student
  std::string since;  // only answers at this time or later (an ISO 8601 prefix); empty: all
};

// True when the record passes the filter.
bool Accepts(const ReportFilter& filter, const AnswerRecord& record);

// Gathers records one at a time, then the figures once.
class ClassFigureGathering {
 public:
  void Add(const AnswerRecord& record);
  ClassFigures Finish();

 private:
  struct Visit {  // a student's current stay in one topic of one run
    std::string run;
    std::string topic;
    std::size_t failuresInARow = 0;
  };
  struct Student {
    StudentFigures figures;
    Visit visit;
    // topic → visits left after failures, and the most failures in a row
    std::map<std::string, std::pair<std::size_t, std::size_t>> topicsLeft;
  };
  void CloseVisit(Student& student);
  std::uint16_t CategoryIndex(const std::string& category);

  std::map<std::string, Student> students_;
  std::map<std::string, ExerciseFigures> exercises_;  // by topic, combinator and exercise
  std::map<std::string, std::uint16_t> categoryIndex_;
  std::vector<std::string> categories_;
  AnswerCounts total_;
};

// The thresholds of the needs-help list.
inline constexpr std::size_t kFailuresBeforeLeaving = 3;  // a topic left after this many in a row
inline constexpr std::size_t kRecentAnswers = 10;         // the last first attempts of a rising rate
inline constexpr std::size_t kRisingMinimum = 20;         // first attempts before a rise counts
inline constexpr int kRisingPercent = 50;                 // the recent error rate at least this ...
inline constexpr int kRisingBy = 25;                      // ... and this many points above the earlier
inline constexpr std::size_t kLowShareMinimum = 10;       // first attempts before a low share counts
inline constexpr int kLowSharePercent = 40;               // right at the first attempt below this

}  // namespace cltutor
