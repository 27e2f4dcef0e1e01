// The typed hint of the reduction-step topic.
#include "topics/step/step_hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/fixed_text.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "terms/term_model.h"

namespace cltutor {
namespace {

// A window 26 by 2 inside, as the topic's Rule window, its first inside
// cell at screen column 47, row 17.
class StepHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen(console);
    ResetEngine();
    InitCombinators();
    WindowSpec s{.Left = 46, .Top = 16, .Right = 73, .Bottom = 19, .TextFore = 5, .TextBack = 7,
                 .CursorShown = true, .Wraps = true, .StartsHidden = false, .Framed = true,
                 .FrameChars = kDoubleFrame, .FrameFore = 5, .FrameBack = 7};
    OpenWindow(s);
  }
  void TearDown() override { StopScreen(); }

  static std::string Row(int row) { return FrameText(ComposedScreen(), 47, 16 + row, 26); }
  static std::string Padded(std::string text) {
    text.resize(26, ' ');
    return text;
  }

  ScriptedConsole console;
};

struct HintCase {
  const char* text;
  const char* definition;  // row 1 from column 2; empty: nothing written
  const char* step;        // row 2 from column 2
};

class StepHints : public StepHintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StepHints, TheDefinitionAndTheFirstStep) {
  const HintCase& c = GetParam();
  const std::uint16_t freeBefore = FreeNodeCount();
  ShowStepHint(MakeFixedText<15>(c.text));
  const std::string definition = *c.definition ? std::string(" ") + c.definition : "";
  const std::string step = *c.step ? std::string(" ") + c.step : "";
  EXPECT_EQ(Row(1), Padded(definition));
  EXPECT_EQ(Row(2), Padded(step));
  EXPECT_EQ(FreeNodeCount(), freeBefore) << "the hint's nodes are given back";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StepHints,
    ::testing::Values(
        HintCase{"Sxyz", "S abc = ac(bc)", "Sxyz = xz(yz)"},
        HintCase{"Bxyzu", "B abc = a(bc)", "Bxyz = x(yz)"},        // the redex inside the spine
        HintCase{"x(Byzu)", "B abc = a(bc)", "Byzu = y(zu)"},      // inside an argument
        HintCase{"x(Iy)(Wzu)", "I a = a", "Iy = y"},               // function part before argument
        HintCase{"S(Kxy)", "K ab = a", "Kxy = x"},                 // the head lacks arguments
        HintCase{"W(xy)z", "W ab = abb", "W(xy)z = xyzz"},
        HintCase{"xyz", "", ""},                                   // no redex
        HintCase{"lx.Ix", "I a = a", "Ix = x"}));

TEST_F(StepHintTest, TypedWithAPauseAfterEachCharacterAndOneMoreBeforeEachClose) {
  const std::uint64_t start = console.NowMs();
  ShowStepHint(MakeFixedText<15>("S(Kx)yz"));
  // "S(Kx)yz" and "Kxz(yz)": 14 characters typed, two of them ")"; " = "
  // and the definition are written at once. Each pause is 100 ms.
  EXPECT_EQ(console.NowMs() - start, 16u * 100u);
  EXPECT_EQ(console.Pauses(), std::vector<unsigned>(16, 100u));
  // The pause before a ")" shows the text without it, the one after with it.
  const auto& frames = console.PauseFrames();
  EXPECT_EQ(FrameText(frames[3].screen, 48, 18, 5), "S(Kx ");
  EXPECT_EQ(FrameText(frames[4].screen, 48, 18, 5), "S(Kx ");
  EXPECT_EQ(FrameText(frames[5].screen, 48, 18, 5), "S(Kx)");
  EXPECT_EQ(Row(2), Padded(" S(Kx)yz = Kxz(yz)"));
}

TEST(TypeTerm, BindersAsLTheirLetterAndADot) {
  ScriptedConsole console;
  StartScreen(console);
  ResetEngine();
  const TermNode* term = MakeApplication(MakeAtom('x', true), MakeApplication(MakeAtom('x', false), MakeAtom('y', false)));
  MoveCursor(1, 1);
  TypeTerm(term);
  EXPECT_EQ(FrameText(ComposedScreen(), 0, 0, 8), "lx.(xy) ");
  StopScreen();
}

}  // namespace
}  // namespace cltutor
