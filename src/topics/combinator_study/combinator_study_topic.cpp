#include "topics/combinator_study/combinator_study_topic.h"

#include <algorithm>
#include <string_view>

#include "screen/screen_services.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/combinator_study/combinator_study_visit.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_line_question.h"

namespace cltutor {

namespace combinator_study {

void ShowLines(Window window, const ByLanguage<PlacedLines>& lines, Language language) {
  SelectWindow(window);
  ClearWindow();
  for (const PlacedLine& line : lines.In(language)) {
    MoveCursor(line.column, line.row);
    WriteText(line.text);
  }
}

void SetColours(std::uint8_t fore, std::uint8_t back) {
  SetTextColour(fore);
  SetTextBackground(back);
}

void BlankInput(int row) { BlankField(kFieldColumn, row, static_cast<int>(kFieldSize)); }

void EditField(Visit& visit, Field& field, std::size_t position) {
  const EditHooks hooks = visit.editHooks();
  ShowCursor();
  visit.Edit(field, kFieldSize, hooks, position);
  HideCursor();
}

void ClearJudgement(Visit& visit) {
  if (!visit.judged) return;
  ClearMessageWindow(visit[Role::Message]);
  visit.judged = false;
}

namespace {

// Selects an input window and clears it in cyan.
void ClearInput(Window window) {
  SelectWindow(window);
  SetColours(colour::White, colour::Cyan);
  ClearWindow();
}

// A definition or an expression without its blanks, the rest of the field
// blanks: the reader takes the whole field, so a text that ends too early is
// reported at the end of the field, past the text even when blanks were
// typed, and a field of blanks holds no item at all.
Field CompactText(const Field& typed) { return StripBlanks(typed, ' '); }

// The yellow-on-grey bar of an input window.
void DrawInputBar() {
  SetColours(colour::Yellow, colour::LightGrey);
  BlankInput(1);
}

// The key help and the help text of a definition: the pattern's for the
// first of a series, the properties' for the others.
void ShowDefinitionHelp(const Visit& visit) {
  if (visit.definedInSeries == 0) {
    visit.WriteKeyHelp(WritePatternKeyHelp);
    ShowLines(visit[Role::Message], kPatternHelp, visit.language());
  } else {
    visit.WriteEditKeyHelp();
    ShowLines(visit[Role::Message], kPropertyHelp, visit.language());
  }
}

// A new definition is listed as typed on the next row of the NewCombsWindow.
void ListDefinition(const Visit& visit, const Field& typed) {
  SelectWindow(visit[Role::NewCombs]);
  PutText(kFieldColumn, visit.definedInSeries, std::string_view(typed.data(), typed.size()),
          static_cast<int>(kFieldSize));
}

// One definition typed and read; true when the table took it. A refused one
// leaves its message in the MessageWindow and the cursor at the fault until
// a key is pressed; the next definition starts from it, the cursor there.
bool DefineCombinatorOnce(Visit& visit) {
  ShowDefinitionHelp(visit);
  ClearInput(visit[Role::EnterComb]);
  DrawInputBar();
  Field typed = visit.definedInSeries == 0 ? MakeFixedText<kFieldSize>(kPattern) : Field{};
  std::size_t start = 0;
  if (visit.refusedAt) {
    typed = visit.refused;
    start = std::min(*visit.refusedAt, kFieldSize);
    visit.refusedAt.reset();
  }
  EditField(visit, typed, start);

  Field compact = CompactText(typed);
  SelectWindow(visit[Role::Message]);
  const DefinitionReading reading = ReadDefinition(compact);
  if (!reading.accepted) {
    SelectWindow(visit[Role::EnterComb]);
    visit.refused = typed;
    visit.refusedAt = visit.AwaitAtFault(TextOf(typed), reading.pos, kFieldColumn, 1);
    return false;
  }
  ++visit.definedInSeries;
  ListDefinition(visit, typed);
  if (visit.definedInSeries == 1) ShowDefinitionHelp(visit);  // the properties' help from now on
  return true;
}

// The expression of a turn, asked until it reads; an empty one brings the
// ExpressionHelp.
TermNode* ReadExpression(Visit& visit) {
  const Window window = visit[Role::Expression];
  ClearInput(window);
  for (;;) {
    DrawInputBar();
    Field typed{};
    EditField(visit, typed);
    ClearJudgement(visit);
    if (TextOf(typed).empty()) {
      ShowLines(visit[Role::Message], kExpressionHelp, visit.language());
      SelectWindow(window);
      continue;
    }
    const Field compact = CompactText(typed);
    SelectWindow(visit[Role::Message]);
    const TermReading reading = ReadTerm(compact);
    if (reading.readable) return reading.term;
    visit.judged = true;
    SelectWindow(window);
    visit.AwaitAtFault(TextOf(typed), reading.pos, kFieldColumn, 1);
  }
}

// After three definitions: true when the student goes on with a new series.
bool StartsNewSeries(Visit& visit) {
  if (!AnswersYes(visit[Role::Key], kMorePrompt, visit.language())) return false;
  SelectWindow(visit[Role::NewCombs]);
  ClearWindow();
  visit.definedInSeries = 0;
  return true;
}

// Series of three turns of definition, expression and reduction, until the
// student declines to go on.
void WorkSeries(Visit& visit) {
  for (;;) {
    if (visit.definedInSeries == kSeriesLength && !StartsNewSeries(visit)) return;
    if (!DefineCombinatorOnce(visit)) continue;
    // The combinator stays in the table; the expression's nodes go back.
    const TermStoreScope turnNodes;
    ReduceExpression(visit, ReadExpression(visit));
  }
}

}  // namespace

}  // namespace combinator_study

void CombinatorStudyTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  using namespace combinator_study;
  Visit visit{{topic, lesson, topicScore}};
  visit.Open(kScreen);
  visit.Begin(Role::Message, CombinatorStart::Standard);
  visit.mistake = {.window = visit[Role::Message], .place = kMistakePlace, .plain = lesson.Plain};

  WorkSeries(visit);

  visit.screen.Close();
  // The limits grow with the definitions of the last series.
  if (visit.mode() == ExerciseMode::DoItYourself)
    visit.ShowGrade(/*withResult=*/true, visit.definedInSeries);
}

}  // namespace cltutor
