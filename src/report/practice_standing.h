// Where each student who practised stands: the level of every kind of the
// practice and the skills mastered, from the student model rebuilt over the
// student's answers as the practice itself rebuilds it, and the three forms
// of the report that print it (only when some student practised, so that a
// report of a log without the practice is as it was).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "answer_log/answer_record.h"
#include "practice_log/practice_history.h"
#include "practice_model/observed_answer.h"

namespace cltutor {

struct KindStanding {
  std::string kind;                   // "parens", "step", ...
  int level = 1;                      // 1 to 5
  std::vector<std::string> mastered;  // the categories of its skills mastered
};

struct PracticeStanding {
  std::vector<KindStanding> kinds;  // in the order the kinds open
  std::size_t mastered = 0;         // skills mastered, of every kind
  std::size_t skills = 0;           // skills there are
};

// Students by name.
using PracticeStandings = std::map<std::string, PracticeStanding>;

class PracticeGathering {
 public:
  void Add(const AnswerRecord& record);
  // The standing of each student with a line of the practice.
  PracticeStandings Finish() const;

 private:
  struct Student {
    practice::AnswerMapping mapping;
    std::vector<practice::ObservedAnswer> answers;
    bool practised = false;
  };
  std::map<std::string, Student> students_;
};

// The summary's section: a line per student (at most 80 columns); none
// without standings.
std::vector<std::string> PracticeSummaryLines(const PracticeStandings& standings, bool russian);
// The CSV's rows: per student and kind (topic "practice", the kind as the
// category), the level and the skills mastered in two columns after the
// others (`level`, `skills_mastered`); `field` quotes a field.
std::string PracticeCsvRows(const PracticeStandings& standings,
                            std::string (*field)(std::string_view text));
// The page's section: a table of the students by kinds; empty without standings.
std::string PracticeHtml(const PracticeStandings& standings, bool russian);

}  // namespace cltutor
