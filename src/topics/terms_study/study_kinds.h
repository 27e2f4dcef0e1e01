// What tells the three kinds of the terms study apart: complete reduction
// (kind 1), representation over I, K, S (kind 2) and over I, B, C, S (kind 3).
// One driver works all three, each topic with its own plan of this table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "screen/screen_services.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/reduction.h"
#include "topics/terms_study/study_exercises.h"
#include "topics/terms_study/study_rules.h"
#include "screen/colours.h"
#include "topics/kit/window_plan.h"

namespace cltutor::terms_study {

struct StudyPlan {
  std::span<const std::string_view> exercises;
  std::string_view listItems;  // the exercises as list items
  std::uint16_t listX = 0, listY = 0, itemWidth = 0;
  int pointerColumn = 0;       // where the ListPointer starts, inside the FrameWindow
  WindowSpec answerWindow;
  int inputBarWidth = 0;       // blanks of the InputBar from column 2
  bool exercisesAreLambdas = false;  // read with ParseLambda, else ParseSequence
  StepOperation step = nullptr;
  StepKind stepKind = StepKind::Reduction;  // what a diagnosis of a wrong step takes it for
  // The rule lines by letter; none: the combinator's definition is shown.
  std::span<const RuleLine> rules;
};

// White on light grey inside, a double frame black on light grey.
inline constexpr WindowLook kAnswerLook = {.fore = colour::White, .back = colour::LightGrey,
                                           .frameFore = colour::Black,
                                           .frameChars = kDoubleFrame};

inline constexpr std::array<StudyPlan, 3> kStudyPlans = {{
    {.exercises = kReductionExercises, .listItems = kReductionList.Text(),
     .listX = 7, .listY = 9, .itemWidth = 15, .pointerColumn = 22,
     .answerWindow = Box({50, 3, 70, 10}, kAnswerLook), .inputBarWidth = 18,
     .exercisesAreLambdas = false, .step = ReduceStep,
     .stepKind = StepKind::Reduction, .rules = {}},
    {.exercises = kIksExercises, .listItems = kIksList.Text(),
     .listX = 7, .listY = 9, .itemWidth = 9, .pointerColumn = 16,
     .answerWindow = Box({40, 3, 72, 14}, kAnswerLook), .inputBarWidth = 30,
     .exercisesAreLambdas = true, .step = AbstractStepIKS,
     .stepKind = StepKind::AbstractionIKS, .rules = kIksRules},
    {.exercises = kIbcsExercises, .listItems = kIbcsList.Text(),
     .listX = 6, .listY = 9, .itemWidth = 12, .pointerColumn = 18,
     .answerWindow = Box({43, 3, 72, 15}, kAnswerLook), .inputBarWidth = 30,
     .exercisesAreLambdas = true, .step = AbstractStepIBCS,
     .stepKind = StepKind::AbstractionIBCS, .rules = kIbcsRules},
}};

// The plan each topic of the study binds through its own driver.
inline constexpr const StudyPlan& kCompleteReductionPlan = kStudyPlans[0];
inline constexpr const StudyPlan& kIksPlan = kStudyPlans[1];
inline constexpr const StudyPlan& kIbcsPlan = kStudyPlans[2];

}  // namespace cltutor::terms_study
