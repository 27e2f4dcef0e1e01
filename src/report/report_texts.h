// The words of the class report in its two languages (UTF-8), and the
// needs-help reasons as sentences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "report/class_figures.h"

namespace cltutor {

struct ReportTexts {
  std::string_view title;
  std::string_view answersColumn;
  std::string_view andMore;
  std::string_view student;
  std::string_view firstRight;
  std::string_view points;
  std::string_view topics;
  std::string_view commonestMistake;
  std::string_view mistakesByCategory;
  std::string_view hardestExercises;
  std::string_view commonestWrong;
  std::string_view commonestWrongColumn;
  std::string_view eachStudent;
  std::string_view none;
  std::string_view needsHelp;
  std::string_view nobodyNeedsHelp;
  std::string_view studentsByCategory;
  std::string_view learningCurves;
  std::string_view curveNote;
  std::string_view anyMistake;
  std::string_view chance;
  std::string_view errorRate;
  std::string_view exercisesByShare;
  std::string_view exercise;
  std::string_view firstAttempts;
  std::string_view example;
  std::string_view category;
  std::string_view topic;
  std::string_view of;
  std::string_view perStudent;
};

const ReportTexts& TextsFor(bool russian);

// "3 students, 11 answers; 16 lines read, 3 skipped" (one student, one
// answer, one line in the singular); in Russian the counts follow their words.
std::string ReadingText(std::size_t students, std::size_t answers, std::size_t lines, std::size_t skipped,
                        bool russian);

// The reason as a sentence: "error rate rising: 70% of the last 10 first
// answers wrong, 20% before".
std::string ReasonText(const HelpReason& reason, bool russian);

}  // namespace cltutor
