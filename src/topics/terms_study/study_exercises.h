// The exercises of the terms study: ten combinator expressions to reduce to
// their weak normal form, six lambda terms to represent over I, K, S and ten
// over I, B, C, S, and the item texts of the lists that offer them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cltutor::terms_study {

// An exercise text fits a field of 21 characters with its end mark.
inline constexpr std::size_t kExerciseTextSize = 21;

inline constexpr std::array<std::string_view, 10> kReductionExercises = {
    "S(KS)Kxyz", "S(BBS)(KK)xyz", "SS(CK)xy", "SS(K(SKK))xy", "CSIxy",
    "BBBxyzu",   "BC(BC)xyzu",    "BBBCCxyzu", "BB(BB)xyzyu", "B(BS)Bxyzu"};

inline constexpr std::array<std::string_view, 6> kIksExercises = {
    "lf.fx", "lx.fx", "lfx.f", "lfx.x", "lfx.fx", "lfx.xf"};

// Every lambda here, and in every term their steps lead to, uses its
// variable: the I, B, C, S basis has no rule for one that does not.
inline constexpr std::array<std::string_view, 10> kIbcsExercises = {
    "lf.fx",    "lx.fx",     "lxy.xy",   "lxy.yx",     "lfx.fxx",
    "lfx.f(fx)", "lxyr.rxy", "lxyz.x(yz)", "lxyz.xzy", "lxyz.yxz"};

// The items of an exercise list in one text: each a blank, the exercise and
// blanks up to `Width`, then an end mark.
template <std::size_t Count, std::size_t Width>
struct ListItems {
  std::array<char, Count * Width + 1> chars{};

  constexpr explicit ListItems(const std::array<std::string_view, Count>& exercises) {
    for (char& c : chars) c = ' ';
    chars[Count * Width] = '\0';
    for (std::size_t i = 0; i < Count; ++i)
      for (std::size_t k = 0; k < exercises[i].size() && k + 1 < Width; ++k)
        chars[i * Width + 1 + k] = exercises[i][k];
  }
  constexpr std::string_view Text() const { return {chars.data(), Count * Width}; }
};

inline constexpr ListItems<10, 15> kReductionList{kReductionExercises};
inline constexpr ListItems<6, 9> kIksList{kIksExercises};
inline constexpr ListItems<10, 12> kIbcsList{kIbcsExercises};

namespace detail {
template <std::size_t Count>
constexpr bool AllFit(const std::array<std::string_view, Count>& exercises, std::size_t width) {
  for (std::string_view e : exercises)
    if (e.size() + 1 > kExerciseTextSize || e.size() + 1 > width) return false;
  return true;
}
}  // namespace detail

static_assert(detail::AllFit(kReductionExercises, 15));
static_assert(detail::AllFit(kIksExercises, 9));
static_assert(detail::AllFit(kIbcsExercises, 12));

}  // namespace cltutor::terms_study
