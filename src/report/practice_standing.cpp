/*
 * Works out where each practising student stands and prints it as summary lines, CSV rows or an
 * HTML section. Add collects the mapped answers per student, and Finish replays them through
 * BuildState, so the standings come from the same model as the practice itself. The three printers
 * only read the standings and share no other state.
 */
#include "report/practice_standing.h"

#include "practice_model/practice_kinds.h"
#include "practice_model/skill_table.h"
#include "practice_model/student_model.h"
#include "report/svg_plot.h"

namespace cltutor {

void PracticeGathering::Add(const AnswerRecord& record) {
  Student& student = students_[record.name];
  if (record.topic == "practice") student.practised = true;
  // Records of other topics are mapped as well and feed the model, but only a practice record puts
  // the student in the report. Records that map to nothing are left out.
  if (auto answer = student.mapping.Map(practice::FactsOf(record))) student.answers.push_back(std::move(*answer));
}

PracticeStandings PracticeGathering::Finish() const {
  PracticeStandings standings;
  for (const auto& [name, student] : students_) {
    if (!student.practised) continue;
    // The whole history is replayed from a new student at each call, and the gathered answers stay
    // unchanged.
    const practice::StudentState state = practice::BuildState(student.answers);
    PracticeStanding& standing = standings[name];
    standing.skills = practice::SkillCount();
    for (const practice::KindRow& row : practice::KindRows()) {
      KindStanding kind{.kind = std::string(row.word),
                        .level = state.kinds[practice::IndexOf(row.kind)].level,
                        .mastered = {}};
      const practice::SkillRange range = practice::SkillsOf(row.kind);
      for (std::size_t i = range.first; i < range.first + range.count; ++i)
        if (state.evidence[i] > 0 && practice::Mastered(state, i))
          kind.mastered.emplace_back(practice::SkillRows()[i].category);
      standing.mastered += kind.mastered.size();
      standing.kinds.push_back(std::move(kind));
    }
  }
  return standings;
}

namespace {

std::string Padded(std::string text, std::size_t width) {
  std::size_t characters = 0;
  // Counts characters of UTF-8 by skipping continuation bytes, whose top bits are 10. The two
  // Cyrillic letters of "да" take 4 bytes but count as 2, so a width of 10 adds 8 spaces.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::vector<std::string> PracticeSummaryLines(const PracticeStandings& standings, bool russian) {
  if (standings.empty()) return {};
  // The empty first line sets the section off from what is printed before it.
  std::vector<std::string> lines = {
      "", russian ? "Тренировка: уровень каждого вида и освоенные навыки"
                  : "Practice: the level of each kind and the skills mastered"};
  for (const auto& [name, standing] : standings) {
    // "Ann       parens 3 step 2 reduce 1 iks 2 ibcs 1   mastered 7 of 37"
    std::string line = Padded(name.substr(0, 10), 10);
    for (const KindStanding& kind : standing.kinds) line += kind.kind + " " + std::to_string(kind.level) + " ";
    line += russian ? "  освоено " : "  mastered ";
    line += std::to_string(standing.mastered) + (russian ? " из " : " of ") + std::to_string(standing.skills);
    lines.push_back(line);
  }
  return lines;
}

std::string PracticeCsvRows(const PracticeStandings& standings,
                            std::string (*field)(std::string_view text)) {
  std::string rows;
  for (const auto& [name, standing] : standings)
    for (const KindStanding& kind : standing.kinds)
      rows += field(name) + ",practice," + field(kind.kind) + ",,,,,,," + std::to_string(kind.level) + "," +
              field(Joined(kind.mastered)) + "\r\n";
  return rows;
}

std::string PracticeHtml(const PracticeStandings& standings, bool russian) {
  const auto escape = [](std::string_view text) { return XmlEscaped(text); };
  if (standings.empty()) return {};
  std::string html = russian ? "<h2>Тренировка: уровни и освоенные навыки</h2>\n"
                             : "<h2>Practice: levels and skills mastered</h2>\n";
  html += "<table><tr><th>";
  html += russian ? "Учащийся" : "Student";
  // The heading cells follow KindRows, and Finish fills each student's kinds in the same order;
  // the level cells below line up only while both do.
  for (const practice::KindRow& row : practice::KindRows()) html += "</th><th>" + std::string(row.word);
  html += "</th><th>";
  html += russian ? "Освоенные навыки" : "Skills mastered";
  html += "</th></tr>\n";
  for (const auto& [name, standing] : standings) {
    html += "<tr><td>" + escape(name) + "</td>";
    std::string mastered;
    for (const KindStanding& kind : standing.kinds) {
      html += "<td class=\"n\">" + std::to_string(kind.level) + "</td>";
      // Kinds without a mastered skill are left out of the list, which reads like "parens: a b;
      // step: c". With no skill at all the brackets are dropped too.
      if (!kind.mastered.empty())
        mastered += (mastered.empty() ? "" : "; ") + kind.kind + ": " + escape(Joined(kind.mastered));
    }
    html += "<td>" + std::to_string(standing.mastered) + (russian ? " из " : " of ") +
            std::to_string(standing.skills) + (mastered.empty() ? "" : " (" + mastered + ")") + "</td></tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace cltutor
