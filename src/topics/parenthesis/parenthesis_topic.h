// Topic 0, "Parenthesis in combinators": the student restores the parentheses
// of eight abbreviated expressions; an answer counts when it reads to the same
// term as the task. A score above 20 after the first eight earns the offer of
// eight prize tasks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "basics/fixed_text.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_frame.h"

namespace cltutor {

// Every text of an exercise holds at most 20 characters and an end mark.
inline constexpr std::size_t kParenthesisTextSize = 21;
using ParenthesisText = FixedText<kParenthesisTextSize>;

struct ParenthesisExercise {
  ParenthesisText Task;       // the abbreviated expression shown
  ParenthesisText FullForm;   // the parenthesised form the program shows as the answer
  ParenthesisText StartText;  // what the field starts with in Guided mode, to be corrected
};

using ParenthesisSet = std::array<ParenthesisExercise, 8>;

namespace parenthesis_detail {
constexpr ParenthesisExercise Exercise(std::string_view task, std::string_view fullForm,
                                       std::string_view startText) {
  return {MakeFixedText<kParenthesisTextSize>(task),
          MakeFixedText<kParenthesisTextSize>(fullForm),
          MakeFixedText<kParenthesisTextSize>(startText)};
}
}  // namespace parenthesis_detail

inline constexpr ParenthesisSet FirstSet = {
    parenthesis_detail::Exercise("SK(KS)a", "((SK)(KS))a", "(SK)(KS)a"),
    parenthesis_detail::Exercise("S(KS)Kabc", "((S(KS))K)abc", "S(KS)(Ka)bc"),
    parenthesis_detail::Exercise("S(BB)S(Ka)b", "(((S(BB))S)(Ka))b", "S((BB)S)((Ka)b)"),
    parenthesis_detail::Exercise("K(KO)a(bO)", "((K(KO))a)(bO)", "K((KO)a)(bO)"),
    parenthesis_detail::Exercise("Da(bc)K", "((Da)(bc))K", "D((a(bc))K)"),
    parenthesis_detail::Exercise("KIa(bz)", "((KI)a)(bz)", "K((Ia)(bz))"),
    parenthesis_detail::Exercise("lxy.xy(KI)", "lxy.(xy(KI))", "lxy.(x(y(KI)))"),
    parenthesis_detail::Exercise("lxy.xyvu", "lx.(ly.((xy)vu))", "lxy.((xy)(uv))"),
};

// Two start texts here are not readable on purpose, "(ulx).(xyv)" and
// "uv(l(xy).(xy)))": correcting them starts from a syntax error.
inline constexpr ParenthesisSet PrizeSet = {
    parenthesis_detail::Exercise("ulx.xyv", "u(lx.(xyv))", "(ulx).(xyv)"),
    parenthesis_detail::Exercise("u(lx.xy)v", "u(lx.(xy))v", "u(lx.(xyv))"),
    parenthesis_detail::Exercise("ulx.x(yv)", "u(lx.(x(yv)))", "ulx.(xyv)"),
    parenthesis_detail::Exercise("ulx.xy(ly.yv)", "u(lx.(xy(ly.(yv))))", "ulx.(xy)(ly.yv)"),
    parenthesis_detail::Exercise("ulx.xyly.yv", "u(lx.(xy(ly.yv)))", "ulx.(xyly.yv)"),
    parenthesis_detail::Exercise("ulx.(xy)v", "u(lx.((xy)v))", "ulx.((xy)v)"),
    parenthesis_detail::Exercise("uvlxy.xy", "uv(lx.(ly.(xy)))", "uv(l(xy).(xy)))"),
    parenthesis_detail::Exercise("uvlxy.xyvu", "uv(lx.(ly.((xy)vu)))", "(uv)(lx.xyvu)"),
};

// The grade limits of this topic.
inline constexpr GradeThresholds kParenthesisThresholds = {.Top = 20, .Middle = 10};

// The driver of topic 0. Sets topicScore to 0 and scores into it; the mode
// may change through F1 and stays changed in `lesson`. Returns after the
// GradeWindow, or throws LessonPointJump after Esc with every window closed
// and topicScore holding the points scored so far.
void ParenthesisTopic(LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
