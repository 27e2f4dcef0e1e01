/*
 * Gathers answer records into the figures of a class report. Add keeps running counts for the
 * class, the student, the topic and the exercise, and also each student's first outcomes as small
 * codes and the current run of failures in a topic. Those last two depend on order, so each
 * student's records must arrive in the order they were made, though students may be interleaved.
 * Finish closes the open visits, draws the curves and derives the help reasons, then moves the
 * gathered data out, so it is to be called once, after the last Add.
 */
#include "report/class_figures.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cltutor {

namespace {

bool IsMistake(const AnswerRecord& record) {
  return record.verdict == verdict::kWrong || record.verdict == verdict::kUnreadable;
}

// Points are added for every record, but an answer the program gave stops there and enters none of
// the student's counts.
void Count(AnswerCounts& counts, const AnswerRecord& record) {
  counts.points += record.points;
  if (!ByStudent(record)) {
    ++counts.programAnswers;
    return;
  }
  ++counts.answers;
  if (record.attempt == 1) {
    ++counts.firstAttempts;
    if (record.verdict == verdict::kRight) ++counts.firstRight;
  }
  if (IsMistake(record)) {
    ++counts.mistakes;
    ++counts.categories[record.category.empty() ? "unknown" : record.category];
  }
}

std::string CategoryOf(const AnswerRecord& record) {
  return record.category.empty() ? "unknown" : record.category;
}

}  // namespace

std::string CommonestCategory(const CategoryCounts& counts) {
  std::string best;
  std::size_t most = 0;
  // The map runs in alphabetical order and only a greater count replaces the best, so a tie keeps
  // the earlier word: a 2, b 3, c 3 gives b.
  for (const auto& [category, count] : counts)
    if (count > most) {
      best = category;
      most = count;
    }
  return best;
}

// Halves round away from zero, so 1 of 8 (12.5) gives 13. Callers that compare the result must
// allow for the -1 of an empty whole.
int SharePercent(std::size_t part, std::size_t whole) {
  return whole == 0 ? -1 : static_cast<int>(std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)));
}

int FirstRightPercent(const AnswerCounts& counts) { return SharePercent(counts.firstRight, counts.firstAttempts); }

std::string ExerciseFigures::CommonestWrong() const {
  std::string best;
  std::size_t most = 0;
  for (const auto& [answer, wrong] : wrongAnswers)
    if (wrong.count > most) {
      best = answer;
      most = wrong.count;
    }
  return best;
}

bool Accepts(const ReportFilter& filter, const AnswerRecord& record) {
  if (!filter.name.empty() && record.name != filter.name) return false;
  // Times are compared as text, which works for ISO 8601 times of one form; a prefix sorts before
  // every longer time that begins with it, so the whole period it names passes.
  return filter.since.empty() || record.time >= filter.since;
}

std::uint16_t ClassFigureGathering::CategoryIndex(const std::string& category) {
  // Indexes go by first appearance, not by count, and a known category keeps the index it has.
  const auto [at, added] = categoryIndex_.try_emplace(category, static_cast<std::uint16_t>(categories_.size()));
  if (added) categories_.push_back(category);
  return at->second;
}

void ClassFigureGathering::CloseVisit(Student& student) {
  Visit& visit = student.visit;
  // Only the run of failures still standing at the end of the visit counts, as a right answer sets
  // it back to 0. Two visits to a topic left after 3 and 5 failures are stored as 2 times, most 5.
  if (visit.failuresInARow >= kFailuresBeforeLeaving) {
    auto& [times, most] = student.topicsLeft[visit.topic];
    ++times;
    most = std::max(most, visit.failuresInARow);
  }
  visit = {};
}

void ClassFigureGathering::Add(const AnswerRecord& record) {
  Student& student = students_[record.name];
  StudentFigures& figures = student.figures;
  if (figures.name.empty()) figures.name = record.name;
  // A student's first record may come here too; the visit is then still blank with no failures, so
  // closing it records nothing.
  if (student.visit.run != record.run || student.visit.topic != record.topic) {
    CloseVisit(student);
    student.visit.run = record.run;
    student.visit.topic = record.topic;
  }
  // A verdict that is neither right nor a mistake leaves the run as it is.
  if (record.verdict == verdict::kRight)
    student.visit.failuresInARow = 0;
  else if (IsMistake(record))
    ++student.visit.failuresInARow;

  Count(figures.total, record);
  Count(figures.topics[record.topic], record);
  Count(total_, record);
  if (!ByStudent(record)) return;

  // The line breaks keep the parts of the key apart; without them different topics and combinators
  // could run together into one key.
  ExerciseFigures& exercise = exercises_[record.topic + '\n' + record.combinator + '\n' + record.exercise];
  if (exercise.topic.empty()) {
    exercise.topic = record.topic;
    exercise.exercise = record.exercise;
    exercise.combinator = record.combinator;
  }
  if (record.attempt == 1) {
    ++exercise.firstAttempts;
    if (record.verdict == verdict::kRight) ++exercise.firstRight;
    // Code 0 is kept for a right answer, so the category with index 2 is stored as 3.
    figures.firstOutcomes.push_back(
        record.verdict == verdict::kRight ? 0 : static_cast<std::uint16_t>(1 + CategoryIndex(CategoryOf(record))));
  }
  if (IsMistake(record)) {
    WrongAnswer& wrong = exercise.wrongAnswers[record.answer];
    ++wrong.count;
    // The first category and the first explanation that is not empty stay with the wrong answer;
    // later ones only raise the count.
    if (wrong.category.empty()) wrong.category = CategoryOf(record);
    if (wrong.example.empty()) wrong.example = record.explanation;
  }
}

namespace {

std::vector<HelpReason> ReasonsOf(const StudentFigures& figures,
                                  const std::map<std::string, std::pair<std::size_t, std::size_t>>& left) {
  std::vector<HelpReason> reasons;
  const std::vector<std::uint16_t>& outcomes = figures.firstOutcomes;
  if (outcomes.size() >= kRisingMinimum) {
    // The minimum of 20 is above the 10 recent answers, so the subtraction cannot wrap and the
    // earlier part is never empty.
    const std::size_t earlier = outcomes.size() - kRecentAnswers;
    const auto wrong = [](std::uint16_t outcome) { return outcome != 0; };
    const auto recentWrong = static_cast<std::size_t>(std::count_if(outcomes.begin() + static_cast<std::ptrdiff_t>(earlier), outcomes.end(), wrong));
    const auto earlierWrong = static_cast<std::size_t>(std::count_if(outcomes.begin(), outcomes.begin() + static_cast<std::ptrdiff_t>(earlier), wrong));
    const int recent = SharePercent(recentWrong, kRecentAnswers);
    const int before = SharePercent(earlierWrong, earlier);
    // Both tests must hold. With 2 of 10 wrong earlier and 6 of the last 10, 60 reaches 50 and
    // also 20 + 25; from 30 to 50 is no reason, as 55 would be needed.
    if (recent >= kRisingPercent && recent >= before + kRisingBy)
      reasons.push_back({.kind = HelpReason::Kind::RisingErrors, .topic = {}, .count = kRecentAnswers,
                         .percent = recent, .before = before, .times = 0});
  }
  for (const auto& [topic, times] : left)
    reasons.push_back({.kind = HelpReason::Kind::LeftAfterFailures, .topic = topic, .count = times.second,
                       .percent = 0, .before = 0, .times = times.first});
  const int share = FirstRightPercent(figures.total);
  // The minimum also keeps out the -1 of a student without first attempts, which would pass as a
  // low share.
  if (figures.total.firstAttempts >= kLowShareMinimum && share < kLowSharePercent)
    reasons.push_back({.kind = HelpReason::Kind::FewRightFirst, .topic = {}, .count = figures.total.firstAttempts,
                       .percent = share, .before = 0, .times = 0});
  return reasons;
}

}  // namespace

namespace {

// The curve of one category (empty: any mistake) over the first `chances`
// first attempts; `index` is the category's outcome code, -1 for any.
LearningCurve CurveOf(std::string category, int index, std::size_t chances,
                      const std::vector<const std::vector<std::uint16_t>*>& outcomes) {
  LearningCurve curve{.category = std::move(category), .points = {}};
  for (std::size_t n = 1; n <= chances; ++n) {
    CurvePoint point{.chance = n, .students = 0, .mistakes = 0};
    for (const std::vector<std::uint16_t>* student : outcomes) {
      // Students with fewer first attempts drop out of the point, so its base shrinks along the
      // curve. For outcomes {0, 2} and {2}, code 2 has 1 mistake of 2 students at the first chance
      // and 1 of 1 at the second.
      if (student->size() < n) continue;
      ++point.students;
      const std::uint16_t outcome = (*student)[n - 1];
      if (index < 0 ? outcome != 0 : outcome == index) ++point.mistakes;
    }
    curve.points.push_back(point);
  }
  return curve;
}

// Hardest first: the least share right at the first attempt, then the most
// first attempts; exercises never tried at attempt 1 come last.
void SortHardestFirst(std::vector<ExerciseFigures>& exercises) {
  const auto rank = [](const ExerciseFigures& e) {
    const double share = e.firstAttempts == 0
                             ? 2.0
                             : static_cast<double>(e.firstRight) / static_cast<double>(e.firstAttempts);
    return std::make_tuple(share, -static_cast<double>(e.firstAttempts));
  };
  std::stable_sort(exercises.begin(), exercises.end(),
                   [&rank](const ExerciseFigures& a, const ExerciseFigures& b) { return rank(a) < rank(b); });
}

}  // namespace

ClassFigures ClassFigureGathering::Finish() {
  ClassFigures result;
  result.total = total_;
  for (const auto& [category, count] : total_.categories) result.categoryOrder.push_back(category);
  std::stable_sort(result.categoryOrder.begin(), result.categoryOrder.end(),
                   [&](const std::string& a, const std::string& b) {
                     return total_.categories.at(a) > total_.categories.at(b);
                   });

  std::vector<const std::vector<std::uint16_t>*> outcomes;
  std::size_t longest = 0;
  // These pointers lead into the students' own vectors, so the curves must be finished before the
  // later loop clears them.
  for (auto& [name, student] : students_) {
    CloseVisit(student);
    outcomes.push_back(&student.figures.firstOutcomes);
    longest = std::max(longest, student.figures.firstOutcomes.size());
  }
  const std::size_t chances = std::min(longest, kCurveChances);
  result.curves.push_back(CurveOf({}, -1, chances, outcomes));
  for (const std::string& category : result.categoryOrder) {
    const auto found = categoryIndex_.find(category);
    // Only first attempts give a category an index. One seen only at later tries gets 0x10000,
    // which no 16-bit outcome can equal, so its curve shows no mistakes.
    const int index = found == categoryIndex_.end() ? 0x10000 : found->second + 1;
    result.curves.push_back(CurveOf(category, index, chances, outcomes));
  }

  for (auto& [name, student] : students_) {
    // Must come before the outcomes are cleared, because the rising-error test reads them.
    student.figures.needsHelp = ReasonsOf(student.figures, student.topicsLeft);
    student.figures.firstOutcomes.clear();
    student.figures.firstOutcomes.shrink_to_fit();
    result.students.push_back(std::move(student.figures));
  }
  for (auto& [key, exercise] : exercises_) result.exercises.push_back(std::move(exercise));
  SortHardestFirst(result.exercises);
  return result;
}

}  // namespace cltutor
