/*
 * Checks how a score turns into a grade and how the grade window presents it, with a scripted
 * console in place of keyboard and display. ShowGradeWindow returns only after it has closed its
 * window, so the tests look at it afterwards in the frames the console recorded at key reads or
 * pauses. The composed screen then shows that nothing stayed behind.
 */
#include "topics/kit/topic_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"

namespace cltutor {
namespace {

TEST(TopicFrame, GradeNeedsAScoreStrictlyAboveItsLimit) {
  const GradeThresholds limits{.Top = 20, .Middle = 10};
  struct Case {
    std::int16_t score;
    Grade grade;
  };
  // Both limits are tried at the exact value and one above: 20 is still Middle and 21 is Top, 10
  // is still Bottom and 11 is Middle.
  for (const Case c : {Case{21, Grade::Top}, Case{20, Grade::Middle}, Case{11, Grade::Middle},
                       Case{10, Grade::Bottom}, Case{-5, Grade::Bottom}}) {
    EXPECT_EQ(GradeFor(c.score, limits), c.grade) << c.score;
  }
}

class GradeWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { StopScreen(); }
  ScriptedConsole console;
};

TEST_F(GradeWindowTest, WithResultShowsScoreAndGradeAndWaitsForOneKey) {
  console.AddKeys("{F1}x");
  StartScreen(console);
  ShowGradeWindow(Language::English, 15, {.Top = 20, .Middle = 10}, true);

  // Fatal on failure, because AtKey(0) below needs a recorded key read.
  ASSERT_EQ(console.KeysRead(), 1u);
  const ScreenImage& shown = console.AtKey(0).screen;
  EXPECT_EQ(shown[1][1].ch, 0xC9);    // ╔ at the window's corner
  EXPECT_EQ(shown[23][75].ch, 0xBC);  // ╝
  EXPECT_EQ(FrameText(shown, 13, 13, 3), "15 ");
  EXPECT_EQ(FrameText(shown, 13, 14, 8), "Not bad ");
  EXPECT_EQ(shown[13][13].attr, 0x1F);  // white on blue
  // The second code of F1 was dropped: the next key is the "x".
  EXPECT_EQ(ReadKey(), 'x');
  // The window is gone again.
  EXPECT_EQ(FrameText(ComposedScreen(), 0, 13, 80), std::string(80, ' '));
}

TEST_F(GradeWindowTest, TheGradeStandsInTheLessonLanguage) {
  struct Case {
    Language language;
    std::int16_t score;
    std::string_view text;  // UTF-8
  };
  const Case cases[] = {{Language::English, 21, "I impressed greatly of your knowledge"},
                        {Language::Russian, 11, "Неплохо"},
                        {Language::Russian, 10, "Вам следует поучиться чему-нибудь дpугому"}};
  for (const Case& c : cases) {
    console.AddKeys("x");
    StartScreen(console);
    ShowGradeWindow(c.language, c.score, {.Top = 20, .Middle = 10}, true);
    // The console serves all three cases, so the latest key read is the one that belongs to this
    // window.
    const ScreenImage& shown = console.AtKey(console.KeysRead() - 1).screen;
    // FrameText takes a width in screen cells, while the text is UTF-8. Continuation bytes
    // (10xxxxxx) are skipped, so "Неплохо" counts as 7 cells, not 14 bytes.
    const auto cells = std::count_if(c.text.begin(), c.text.end(),
                                     [](char byte) { return (byte & 0xC0) != 0x80; });
    EXPECT_EQ(FrameText(shown, 13, 14, static_cast<int>(cells)), c.text) << c.score;
    StopScreen();
  }
}

TEST_F(GradeWindowTest, WithoutResultOpensAndClosesAtOnce) {
  StartScreen(console);
  ShowGradeWindow(Language::English, 30, {.Top = 20, .Middle = 10}, false);

  EXPECT_EQ(console.KeysRead(), 0u);
  // Without this flag the loop would pass even if no frame ever showed the window.
  bool opened = false;
  for (const PresentedFrame& frame : console.PauseFrames()) {
    if (frame.screen[1][1].ch == 0xC9 && frame.screen[23][75].ch == 0xBC) {
      opened = true;
      // With a result, the score's digits "30" would stand in these two cells.
      EXPECT_EQ(FrameText(frame.screen, 13, 13, 2), "  ");
    }
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(FrameText(ComposedScreen(), 0, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace cltutor
