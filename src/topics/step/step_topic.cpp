#include "topics/step/step_topic.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "basics/recovery_points.h"
#include "basics/text_rows.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/answer_loop.h"
#include "topics/kit/fields.h"
#include "topics/kit/given_exercise.h"
#include "topics/kit/topic_run.h"
#include "topics/step/step_hint.h"
#include "topics/step/step_one_exercise.h"
#include "topics/step/step_screen.h"

namespace cltutor {

namespace step {
namespace {

struct Run : TopicRun<Role, kScreen.size()> {
  bool ended = false;  // Esc in the editor: both loops stop
  MistakeNote mistake{};  // in the message window, which a wrong answer leaves empty
  // The last wrong answer's, on the free row under its exercise, where it
  // stands while the program's answer is in the message window.
  MistakeNote lastMistake{};
};

constexpr PointsPolicy kPoints = {.firstTry = 5, .laterTry = 2, .programAnswered = -2};
constexpr int kAllowedFailures = 2;  // then the program answers

// The state of one drawn combinator.
struct CombinatorRun {
  int row = kFirstRow;
  int picksLeft = 0;
  bool solved = false;
  bool demonstrationPending = false;
  char letter = 0;  // the combinator drawn
};

// Blanks the answer field of a row and puts the cursor at its start.
void BlankField(int row) { cltutor::BlankField(kFieldColumn, row, kFieldWidth); }

void WriteMessage(const Run& run, int column, const Bilingual& text) {
  SelectWindow(run[Role::Message]);
  ClearWindow();
  MoveCursor(column, 1);
  WriteText(text.In(run.language()));
}

void OpenScreen(Run& run) {
  run.Open(kScreen);
  SelectWindow(run[Role::Grid]);
  for (int row = 1; row <= InnerHeight(run[Role::Grid]); ++row) {
    MoveCursor(1, row);
    WriteRepeated(kGridCross, InnerWidth(run[Role::Grid]));
  }
}

// The program writes the reduct; a demonstration goes on without a key.
void ProgramAnswers(Run& run, const CombinatorRun& combinator, const StepExercise& exercise) {
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::White);
  SetTextBackground(colour::Cyan);
  BlankField(combinator.row);
  WriteText(TextOf(exercise.Reduct));
  AddPoints(run.score, kPoints.programAnswered);
  if (combinator.demonstrationPending) {
    WriteMessage(run, kProgramMessageColumn, kAlsoMyAnswer);
  } else {
    WriteMessage(run, kProgramMessageColumn, kMyAnswer);
    run.AwaitKey();
  }
  HideWithShadow(run[Role::Rule]);
}

// An empty or wrong answer: the hint, typed into the raised rule window.
void ShowHint(const Run& run, const StepExercise& exercise, int failures) {
  RaiseWindow(run[Role::Rule]);
  ClearWindow();
  ShowStepHint(exercise.Redex);
  if (failures == 1) AddShadow(run[Role::Rule], kShadowColour);
  SelectWindow(run[Role::Task]);
}

// One answer typed and judged. Esc in the editor closes no window here and
// leaves through the LessonPoint jump; F1 is ignored.
AnswerCheck StudentAnswers(Run& run, int row, const TermNode* reduct) {
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::White);
  SetTextBackground(colour::Magenta);
  BlankField(row);
  StepText answer{};
  run.Edit(answer, kFieldWidth, {});
  run.mistake.Clear();
  run.lastMistake.Clear();
  ClearMessageWindow(run[Role::Message]);  // the last judgement goes
  SelectWindow(run[Role::Message]);
  return CheckAnswer(TextOf(answer), reduct);
}

// Attempts at one exercise until it is settled or the student leaves. An
// unreadable answer costs nothing: the reader's message says what is wrong.
void WorkExercise(Run& run, CombinatorRun& combinator, const StepExercise& exercise) {
  const TermStoreScope exerciseNodes;
  SelectWindow(run[Role::Task]);
  MoveCursor(kRedexColumn, combinator.row);
  WriteText(TextOf(exercise.Redex));
  const TermReading reduct = ReadTerm(exercise.Reduct);
  const std::string letter(1, combinator.letter);
  if (combinator.demonstrationPending) {
    ProgramAnswers(run, combinator, exercise);
    TellShownAnswer(run.lesson, std::string(TextOf(exercise.Redex)), std::string(TextOf(exercise.Reduct)),
                    kPoints.programAnswered, letter);
    return;
  }
  AnswerTrace trace(run.lesson, std::string(TextOf(exercise.Redex)), std::string(TextOf(exercise.Reduct)),
                    [](AnswerOutcome outcome) { return kPoints.For(outcome); }, letter);
  const AnswerHooks hooks = {
      .read =
          [&](int) {
            return StudentAnswers(run, combinator.row, reduct.term);
          },
      .diagnose =
          [&](const AnswerCheck& check) {
            return DiagnoseTypedAnswer(StepKind::Reduction, exercise.Redex, reduct.term, check.compact);
          },
      .failed =
          [&](const AnswerCheck& check, int failures) {
            if (check.verdict == AnswerVerdict::Unreadable) return;
            // The explanation first: the hint takes a while to type.
            if (check.verdict == AnswerVerdict::Wrong) {
              MistakeNote& note = failures >= kAllowedFailures ? run.lastMistake : run.mistake;
              if (&note == &run.lastMistake) note.place = MistakeRowUnder(combinator.row);
              if (check.diagnosis) note.Show(*check.diagnosis, run.language());
            }
            ShowHint(run, exercise, failures);
          },
      .right =
          [&](const AnswerCheck&, int failures) {
            combinator.solved = true;
            AddPoints(run.score, kPoints.For({.right = true, .failures = failures}));
            WriteMessage(run, kPraiseColumn, failures == 0 ? kAbsolutelyGreat : kNotBad);
          },
      .programAnswers = [&] { ProgramAnswers(run, combinator, exercise); },
  };
  try {
    RunAnswerAttempts(
        hooks, {.allowedFailures = kAllowedFailures, .unreadableCounts = false, .readableFailureHints = true},
        trace);
  } catch (const LessonPointJump&) {
    combinator.picksLeft = 0;
    run.ended = true;
  }
}

void AfterExercise(const Run& run, CombinatorRun& combinator) {
  SelectWindow(run[Role::Score]);
  WriteScore(run.score, kExerciseScoreColumn);
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::Black);
  SetTextBackground(colour::Cyan);
  if (!combinator.solved) {
    combinator.demonstrationPending = !combinator.demonstrationPending;
    combinator.row += 2;
  }
}

// The letter drawn in the Comb window; the task window cleared and current.
void ShowCombinator(const Run& run, char letter) {
  SelectWindow(run[Role::Comb]);
  ClearWindow();
  MoveCursor(kLetterColumn, 1);
  WriteChar(letter);
  SelectWindow(run[Role::Task]);
  ClearWindow();
}

void WorkCombinator(Run& run, CombinatorExercises entry) {
  ShowCombinator(run, entry.Letter);
  CombinatorRun combinator{.picksLeft = entry.ExercisesPerCombinator, .letter = entry.Letter};
  while (combinator.picksLeft > 0 && !combinator.solved && !entry.Exercises.empty()) {
    const StepExercise exercise = PickByIndex(entry.Exercises);
    --combinator.picksLeft;
    WorkExercise(run, combinator, exercise);
    AfterExercise(run, combinator);
  }
}

// The working directory in CP866, a character CP866 lacks as "?".
std::string WorkingDirectory() {
  std::error_code error;
  const std::string path = std::filesystem::current_path(error).string();
  std::string cp866;
  for (std::size_t i = 0; i < path.size();)
    cp866 += static_cast<char>(UnicodeToCp866(DecodeUtf8(path, i)).value_or('?'));
  return cp866;
}

// A notice about the exercise file, until a key: the heading on row 1, the
// paragraphs on the rows below it, each broken into the notice's rows.
void ShowFileNotice(std::string_view heading, std::initializer_list<std::string_view> paragraphs,
                    Language language) {
  Window notice = OpenWindow(kFaultNotice);
  MoveCursor(kNoticeColumn, 1);
  WriteText(heading);
  int row = 2;
  for (const std::string_view paragraph : paragraphs) {
    if (row > kNoticeTextRows) break;
    const auto rowsLeft = static_cast<std::size_t>(kNoticeTextRows - row) + 1;
    for (const std::string& line : TextRows(paragraph, kNoticeWidth, rowsLeft)) {
      MoveCursor(kNoticeColumn, row++);
      WriteText(line);
    }
  }
  MoveCursor(kNoticeColumn, kNoticeKeyRow);
  WriteText(kPressAnyKey.In(language));
  WaitForKey();
  CloseWindow(notice);
}

// A file the topic cannot work with: its first fault.
void ShowFaultyFile(const ExerciseFault& fault, Language language) {
  const std::string heading = std::string(kFaultyFile.In(language)) + std::to_string(fault.Line) + ":";
  ShowFileNotice(heading, {fault.Text}, language);
}

// A file that cannot be read: the file-access message and where the file was looked for.
void ShowUnreadableFile(std::string_view failure, Language language) {
  const std::string directory = std::string(kWorkingDirectory.In(language)) + WorkingDirectory();
  ShowFileNotice(kUnreadableFile.In(language), {failure, directory}, language);
}

// The screen open, the engine started and the score shown, as the topic
// starts; `score` keeps what it holds.
void StartScreen(Run& run, std::int16_t& score) {
  const std::int16_t carried = score;
  OpenScreen(run);
  run.Begin(Role::Message, CombinatorStart::Standard);
  score = carried;
  run.mistake = {.window = run[Role::Message], .place = kMistakePlace, .plain = run.lesson.Plain};
  run.lastMistake = {.window = run[Role::Task], .place = {}, .plain = run.lesson.Plain};
  SelectWindow(run[Role::Score]);
  WriteScore(score, kExerciseScoreColumn);
}

}  // namespace
}  // namespace step

static_assert(kGivenStepTextWidth + 1 == kStepTextSize);

GivenOutcome StepOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                             const GivenExercise& given) {
  using namespace step;
  Run run{{topic, lesson, score}};
  const std::int16_t carried = score;
  StartScreen(run, score);
  const GivenLines lines(given);
  ShowCombinator(run, given.combinator);
  CombinatorRun combinator{.letter = given.combinator};
  const StepExercise exercise = {.Redex = MakeFixedText<kStepTextSize>(given.task),
                                 .Reduct = MakeFixedText<kStepTextSize>(given.answer)};
  WorkExercise(run, combinator, exercise);
  if (run.ended) run.screen.Leave();
  AfterExercise(run, combinator);
  // The program's answer has had its key already.
  if (combinator.solved) run.AwaitKey();
  run.screen.Close();
  return {.passed = combinator.solved, .points = score - carried};
}

void StepTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  using namespace step;
  const ExerciseLinesReading reading = TryReadExerciseLines(kExerciseFile);
  if (!reading.failure.empty()) {
    ShowUnreadableFile(reading.failure, lesson.Language);
    return;
  }
  StepExercises exercises = GroupStepExercises(reading.lines);
  InitTermStore();
  if (const auto faults = FindTopicFaults(exercises, lesson.Language); !faults.empty()) {
    ShowFaultyFile(faults.front(), lesson.Language);
    return;
  }
  Run run{{topic, lesson, topicScore}};
  topicScore = 0;
  StartScreen(run, topicScore);
  Randomize();

  for (std::size_t left = kCombinatorsPerRun; left > 0 && !run.ended; --left)
    WorkCombinator(run, PickByIndex(exercises.Combinators));

  run.screen.Close();
  run.ShowGrade(/*withResult=*/true);
}

}  // namespace cltutor
