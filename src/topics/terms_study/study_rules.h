// The abstraction rules the RuleWindow of the terms study shows for the rule
// letter of the last step. l stands for lambda, e for membership and /e for
// non-membership of FV, the free variables. The texts are the same in both
// languages.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace cltutor::terms_study {

// One line of a rule, at a column and row inside the RuleWindow.
struct RuleLine {
  char letter = 0;
  int column = 0;
  int row = 0;
  std::string_view text;
};

// Over I, K, S the K rule applies when x does not occur in P; its condition
// is not written.
inline constexpr std::array<RuleLine, 3> kIksRules = {{
    {'S', 3, 2, "lx.PQ == S(lx.P)(lx.Q)"},
    {'K', 6, 2, "lx.P ==> KP"},
    {'I', 8, 2, "lx.x ==> I"},
}};

inline constexpr std::array<RuleLine, 7> kIbcsRules = {{
    {'S', 2, 1, "lx.PQ ==> S(lx.P)(lx.Q)"},
    {'S', 2, 2, "x e FV(P) & x e FV(Q)"},
    {'B', 2, 1, "lx.PQ ==> BP(lx.Q)"},
    {'B', 2, 2, "x /e FV(P) & x e FV"},
    {'C', 2, 1, "lx.PQ ==> C(lx.P)Q"},
    {'C', 2, 2, "x e FV(P) & x /e FV(Q)"},
    {'I', 2, 1, "lx.x ==> I"},
}};

}  // namespace cltutor::terms_study
