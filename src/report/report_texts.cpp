/*
 * Holds the report's fixed wording as two constant tables, English and Russian, and builds the
 * sentences that need numbers in them. TextsFor picks a table, while ReadingText and ReasonText
 * choose the language themselves. The results are plain text, so a caller that writes markup has
 * to escape them.
 */
#include "report/report_texts.h"

namespace cltutor {

namespace {

// The initialisers must follow the order of the fields in ReportTexts. A field left out still
// compiles and becomes an empty view, so a new text has to be added to both tables or a heading
// prints blank in one language.
constexpr ReportTexts kEnglish = {
    .title = "Class report",
    .answersColumn = "Answers",
    .andMore = "more",
    .student = "Student",
    .firstRight = "Right 1st",
    .points = "Points",
    .topics = "Topics",
    .commonestMistake = "Commonest mistake",
    .mistakesByCategory = "Mistakes by category",
    .hardestExercises = "The five hardest exercises (right at the first attempt)",
    .commonestWrong = "commonest wrong answer",
    .commonestWrongColumn = "Commonest wrong answer",
    .eachStudent = "Each student",
    .none = "none",
    .needsHelp = "Needs help",
    .nobodyNeedsHelp = "Nobody is on the list.",
    .studentsByCategory = "Students and mistake categories",
    .learningCurves = "Learning curves",
    .curveNote = "The share of the students whose n-th first attempt was this mistake, "
                 "against n; the number under each point is the students who got that far.",
    .anyMistake = "any mistake",
    .chance = "first attempt no.",
    .errorRate = "error rate",
    .exercisesByShare = "Exercises by the share right at the first attempt",
    .exercise = "Exercise",
    .firstAttempts = "First attempts",
    .example = "Example",
    .category = "Category",
    .topic = "Topic",
    .of = "of",
    .perStudent = "Students",
};

// The same fields in the same order as the English table. Some of these also head the fixed-width
// columns of the summary, so a longer word here may not fit there.
constexpr ReportTexts kRussian = {
    .title = "Отчёт по группе",
    .answersColumn = "Ответов",
    .andMore = "ещё",
    .student = "Учащийся",
    .firstRight = "Верно с 1-й",
    .points = "Баллы",
    .topics = "Темы",
    .commonestMistake = "Частая ошибка",
    .mistakesByCategory = "Ошибки по видам",
    .hardestExercises = "Пять самых трудных заданий (верно с первой попытки)",
    .commonestWrong = "частый неверный ответ",
    .commonestWrongColumn = "Частый неверный ответ",
    .eachStudent = "По учащимся",
    .none = "нет",
    .needsHelp = "Нужна помощь",
    .nobodyNeedsHelp = "Никого в списке нет.",
    .studentsByCategory = "Учащиеся и виды ошибок",
    .learningCurves = "Кривые обучения",
    .curveNote = "Доля учащихся, у которых n-я первая попытка дала эту ошибку, по n; "
                 "число под точкой — сколько учащихся дошли до неё.",
    .anyMistake = "любая ошибка",
    .chance = "первая попытка №",
    .errorRate = "доля ошибок",
    .exercisesByShare = "Задания по доле верных ответов с первой попытки",
    .exercise = "Задание",
    .firstAttempts = "Первых попыток",
    .example = "Пример",
    .category = "Вид",
    .topic = "Тема",
    .of = "из",
    .perStudent = "Учащиеся",
};

}  // namespace

// Returns a reference to a constant with static lifetime, so callers may keep it, and the views in
// it, for as long as they like.
const ReportTexts& TextsFor(bool russian) { return russian ? kRussian : kEnglish; }

// The numbers are passed in this order: students, answers, lines, skipped. All four have the same
// type, so the compiler won't notice two that are swapped.
std::string ReadingText(std::size_t students, std::size_t answers, std::size_t lines, std::size_t skipped,
                        bool russian) {
  const auto n = [](std::size_t count) { return std::to_string(count); };
  // Putting each count after its word avoids the Russian plural forms, which change with the
  // number.
  if (russian)
    return "учащихся " + n(students) + ", ответов " + n(answers) + "; строк прочитано " + n(lines) +
           ", пропущено " + n(skipped);
  // Only exactly 1 takes the singular, so 0 reads "0 students". Counts of 1, 2, 1 and 0 give "1
  // student, 2 answers; 1 line read, 0 skipped".
  const auto counted = [&n](std::size_t count, const char* one, const char* many) {
    return n(count) + " " + (count == 1 ? one : many);
  };
  return counted(students, "student", "students") + ", " + counted(answers, "answer", "answers") + "; " +
         counted(lines, "line read", "lines read") + ", " + n(skipped) + " skipped";
}

// Each kind uses its own fields of the reason, and count changes meaning with it: first attempts
// for the two shares, failures in a row for a topic that was left.
std::string ReasonText(const HelpReason& reason, bool russian) {
  const std::string count = std::to_string(reason.count);
  switch (reason.kind) {
    case HelpReason::Kind::RisingErrors:
      return russian ? "доля ошибок растёт: " + std::to_string(reason.percent) + "% из последних " + count +
                           " первых попыток, до них " + std::to_string(reason.before) + "%"
                     : "error rate rising: " + std::to_string(reason.percent) + "% of the last " + count +
                           " first attempts wrong, " + std::to_string(reason.before) + "% before";
    // Here count is the length of the run and times is how often it happened: topic "map" with
    // count 3 and times 1 gives "left map after 3 failures in a row (1 time)".
    case HelpReason::Kind::LeftAfterFailures:
      return russian ? "оставил(а) тему " + reason.topic + " после неудач подряд: " + count + " (раз: " +
                           std::to_string(reason.times) + ")"
                     : "left " + reason.topic + " after " + count + " failures in a row (" +
                           std::to_string(reason.times) + (reason.times == 1 ? " time)" : " times)");
    // With percent 40 and count 20 this reads "right at the first attempt in 40% of 20".
    case HelpReason::Kind::FewRightFirst:
      return russian ? "верно с первой попытки " + std::to_string(reason.percent) + "% из " + count
                     : "right at the first attempt in " + std::to_string(reason.percent) + "% of " + count;
  }
  // Reached only by a value outside the cases above. The switch has no default, which lets a
  // compiler warn when a new kind is added without its sentence.
  return {};
}

}  // namespace cltutor
