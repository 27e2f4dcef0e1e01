// The exercises of the three study kinds with the number of steps each takes
// and the term it ends in: shared by the engine's tests and the kit's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor::testing {

struct StudyExercise {
  std::string_view text;
  std::size_t steps;
  std::string_view last;
};

inline constexpr std::array<StudyExercise, 10> kCompleteReductionExercises = {{
    {"S(KS)Kxyz", 4, "x(yz)"}, {"S(BBS)(KK)xyz", 6, "xzy"}, {"SS(CK)xy", 4, "xyy"},
    {"SS(K(SKK))xy", 5, "xyy"}, {"CSIxy", 3, "xyy"}, {"BBBxyzu", 3, "x(yzu)"},
    {"BC(BC)xyzu", 4, "xzuy"}, {"BBBCCxyzu", 5, "xuyz"}, {"BB(BB)xyzyu", 4, "x(yz)(yu)"},
    {"B(BS)Bxyzu", 4, "x(yu)(zu)"},
}};

inline constexpr std::array<StudyExercise, 6> kIksExercises = {{
    {"lf.fx", 3, "SI(Kx)"}, {"lx.fx", 3, "S(Kf)I"}, {"lfx.f", 4, "S(KK)I"}, {"lfx.x", 2, "KI"},
    {"lfx.fx", 10, "S(S(KS)(S(KK)I))(KI)"}, {"lfx.xf", 8, "S(K(SI))(S(KK)I)"},
}};

inline constexpr std::array<StudyExercise, 10> kIbcsExercises = {{
    {"lf.fx", 2, "CIx"}, {"lx.fx", 2, "BfI"}, {"lxy.xy", 5, "C(BBI)I"}, {"lxy.yx", 4, "B(CI)I"},
    {"lfx.fxx", 9, "C(BS(C(BBI)I))I"}, {"lfx.f(fx)", 9, "S(BBI)(C(BBI)I)"},
    {"lxyr.rxy", 10, "C(BB(BC(B(CI)I)))I"}, {"lxyz.x(yz)", 11, "C(BB(BBI))(C(BBI)I)"},
    {"lxyz.xzy", 11, "C(BB(BC(C(BBI)I)))I"}, {"lxyz.yxz", 11, "C(BC(B(BB)(B(CI)I)))I"},
}};

// The exercises of study kind 1 (complete reduction), 2 (I, K, S) or 3 (I, B, C, S).
inline std::span<const StudyExercise> ExercisesOfKind(std::uint16_t kind) {
  if (kind == 1) return kCompleteReductionExercises;
  if (kind == 2) return kIksExercises;
  if (kind == 3) return kIbcsExercises;
  throw std::invalid_argument("no study kind " + std::to_string(kind));
}

// One exercise at its position in the list of its kind.
struct StudyCase {
  std::uint16_t kind = 1;
  std::uint16_t position = 0;
  StudyExercise exercise;
};

// All 26, kind by kind, in list order.
inline std::vector<StudyCase> AllStudyCases() {
  std::vector<StudyCase> cases;
  for (std::uint16_t kind = 1; kind <= 3; ++kind) {
    const std::span<const StudyExercise> exercises = ExercisesOfKind(kind);
    for (std::size_t i = 0; i < exercises.size(); ++i)
      cases.push_back({kind, static_cast<std::uint16_t>(i), exercises[i]});
  }
  return cases;
}

// A test name such as "Kind2Exercise4".
inline std::string StudyCaseName(const StudyCase& c) {
  return "Kind" + std::to_string(c.kind) + "Exercise" + std::to_string(c.position);
}

}  // namespace cltutor::testing
