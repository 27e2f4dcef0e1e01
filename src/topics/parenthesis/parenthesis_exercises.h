// The exercises of the parenthesis topic: the first set of eight and the
// prize set, each with its task, the full form the program shows and the
// start text of Guided mode.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "basics/fixed_text.h"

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

}  // namespace cltutor
