/*
 * Runs the window effects on a scripted console that keeps the screen at each pause, so an
 * animation can be checked step by step. The box lists from ExplodeBoxes and ImplodeBoxes are
 * compared with worked numbers first and with those kept screens afterwards. Shadows are judged on
 * the composed screen, where the stacking order shows. Flights need a fixed order of calls: push
 * the starts, open a window for each, move them by growing steps, then land, which leaves one
 * window. Coordinates count from 0, up to column 79 and row 24.
 */
#include "screen/window_effects.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "screen/scripted_console.h"

namespace cltutor {

void PrintTo(const EffectBox& b, std::ostream* os) {
  *os << b.Left << "," << b.Top << " - " << b.Right << "," << b.Bottom;
}

namespace {

// An attribute byte holds the background in its high four bits and the foreground in its low four:
// 0x1F becomes TextBack 1 and TextFore 15.
WindowSpec Framed(std::uint16_t l, std::uint16_t t, std::uint16_t r, std::uint16_t b,
                  std::uint8_t inside = 0x1F, std::uint8_t frame = 0x1F) {
  WindowSpec s;
  s.Left = l;
  s.Top = t;
  s.Right = r;
  s.Bottom = b;
  s.TextFore = inside & 0x0F;
  s.TextBack = inside >> 4;
  s.Framed = true;
  s.FrameChars = kDoubleFrame;
  s.FrameFore = frame & 0x0F;
  s.FrameBack = frame >> 4;
  return s;
}

// A double-framed box stands exactly at these corners: its corner characters
// are there and the cells just outside them are the empty screen.
void ExpectFramedBox(const ScreenImage& screen, EffectBox b, std::uint8_t frameAttr = 0x1F) {
  auto at = [&](int x, int y) { return screen[y][x]; };
  SCOPED_TRACE(::testing::Message() << "box " << b.Left << "," << b.Top << " - " << b.Right << ","
                                    << b.Bottom);
  EXPECT_EQ(at(b.Left, b.Top), (Cell{0xC9, frameAttr}));
  EXPECT_EQ(at(b.Right, b.Top), (Cell{0xBB, frameAttr}));
  EXPECT_EQ(at(b.Left, b.Bottom), (Cell{0xC8, frameAttr}));
  EXPECT_EQ(at(b.Right, b.Bottom), (Cell{0xBC, frameAttr}));
  // Neighbours are probed only where the screen goes on, so a box may touch its edges. They must
  // be empty, so this suits only a box with nothing else beside it.
  if (b.Left > 0) {
    EXPECT_EQ(at(b.Left - 1, b.Top), Cell{});
  }
  if (b.Top > 0) {
    EXPECT_EQ(at(b.Left, b.Top - 1), Cell{});
  }
  if (b.Right < 79) {
    EXPECT_EQ(at(b.Right + 1, b.Bottom), Cell{});
  }
  if (b.Bottom < 24) {
    EXPECT_EQ(at(b.Right, b.Bottom + 1), Cell{});
  }
}

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(console); }
  // Runs before the console member is destroyed, so the screen is stopped while its console still
  // exists.
  void TearDown() override { StopScreen(); }
  static const Cell& At(int x, int y) { return ComposedScreen()[y][x]; }
  // Asks for the corners the window really has, which differ from the layout when a framed box was
  // raised to 3x3.
  static EffectBox Corners(Window w) {
    const WindowSpec s = GetWindowSpec(w);
    return {s.Left, s.Top, s.Right, s.Bottom};
  }
  ScriptedConsole console;
};

// --- Explode and implode ----------------------------------------------------

TEST_F(EffectsTest, TheShellFrameExplodesInTenStepsOfFiveMs) {
  const WindowSpec frame = Framed(3, 1, 75, 23);
  const std::vector<EffectBox> boxes = ExplodeBoxes(frame);
  ASSERT_EQ(boxes.size(), 11u);  // the centre box and ten steps (x by 3, y by 1)
  EXPECT_EQ(boxes.front(), (EffectBox{38, 11, 39, 12}));
  EXPECT_EQ(boxes[1], (EffectBox{35, 10, 42, 13}));
  // Ten steps give 38 - 30 = 8 and 11 - 10 = 1. An eleventh would put the top at 0, outside the
  // frame, so the list ends short of the full window and the opening has to finish with the exact
  // corners.
  EXPECT_EQ(boxes.back(), (EffectBox{8, 1, 69, 22}));

  WindowSpec hidden = frame;
  hidden.StartsHidden = true;  // an exploding window is always shown
  Window w = ExplodeOpen(hidden);
  EXPECT_EQ(console.Pauses(), std::vector<unsigned>(10, 5));
  // Each pause comes before a step: it shows the box of the step before.
  ExpectFramedBox(console.PauseFrames()[0].screen, {38, 11, 40, 13});  // raised to 3x3
  // Begins at 1 because the raised first box is checked above. No pause shows boxes[10]: the full
  // window follows it without one.
  for (std::size_t k = 1; k < 10; ++k) ExpectFramedBox(console.PauseFrames()[k].screen, boxes[k]);
  EXPECT_TRUE(WindowShown(w));
  EXPECT_EQ(CurrentWindow(), w);
  EXPECT_EQ(Corners(w), (EffectBox{3, 1, 75, 23}));
  ExpectFramedBox(ComposedScreen(), {3, 1, 75, 23});
  EXPECT_EQ(At(40, 12), (Cell{' ', 0x1F}));
}

TEST_F(EffectsTest, ExplodeStepsFollowTheLongerSide) {
  // Taller than wide: y moves by H div W, x by 1.
  const std::vector<EffectBox> tall = ExplodeBoxes(Framed(10, 0, 14, 20));
  // The centre is 12,10. W and H are differences of corners, 4 and 20, so y moves by 5: 9 - 5 = 4
  // and 10 + 5 = 15. A second step would take the left edge to 9, past 10.
  EXPECT_EQ(tall.front(), (EffectBox{11, 9, 12, 10}));
  EXPECT_EQ(tall.back(), (EffectBox{10, 4, 13, 15}));
  EXPECT_EQ(tall.size(), 2u);
  // A 3x3 box opens at once and has no step.
  EXPECT_EQ(ExplodeBoxes(Framed(5, 5, 7, 7)), (std::vector<EffectBox>{{5, 5, 6, 6}}));
  Window w = ExplodeOpen(Framed(5, 5, 7, 7));
  EXPECT_TRUE(console.Pauses().empty());
  EXPECT_EQ(Corners(w), (EffectBox{5, 5, 7, 7}));
}

TEST_F(EffectsTest, TheShellFrameImplodesInTwelveStepsOfThreeMs) {
  const WindowSpec frame = Framed(3, 1, 75, 23);
  const std::vector<EffectBox> boxes = ImplodeBoxes(frame);
  ASSERT_EQ(boxes.size(), 12u);
  EXPECT_EQ(boxes.front(), (EffectBox{6, 2, 72, 22}));
  // Twelve steps bring left and right together, 3 + 36 = 75 - 36 = 39, while top 1 + 12 = 13 has
  // passed bottom 23 - 12 = 11.
  EXPECT_EQ(boxes.back(), (EffectBox{39, 13, 39, 11}));  // crossed: opens raised
  {
    // No pause follows the last box, so no kept screen shows it and its opening is tried here by
    // itself.
    Window last = OpenWindow(Framed(39, 13, 39, 11));
    EXPECT_EQ(Corners(last), (EffectBox{39, 13, 41, 15}));
    CloseWindow(last);
  }

  Window w = OpenWindow(frame);
  SetWindowTitle(w, " T ", 1);
  WriteText("content");
  ImplodeClose(w);
  EXPECT_FALSE(w);
  EXPECT_EQ(console.Pauses(), std::vector<unsigned>(12, 3));
  const auto& frames = console.PauseFrames();
  // Each pause comes before its step: frame 0 still shows the whole window, and frame k shows
  // boxes[k - 1].
  ExpectFramedBox(frames[0].screen, {3, 1, 75, 23});
  EXPECT_EQ(FrameText(frames[0].screen, 4, 1, 3), " T ");
  ExpectFramedBox(frames[1].screen, boxes[0]);
  EXPECT_EQ(FrameText(frames[1].screen, 7, 2, 3), "═══");      // no title
  EXPECT_EQ(FrameText(frames[1].screen, 7, 3, 7), "       ");  // no content
  EXPECT_EQ(frames[1].screen[3][7].attr, 0x1F);
  for (std::size_t k = 2; k < 11; ++k) ExpectFramedBox(frames[k].screen, boxes[k - 1]);
  ExpectFramedBox(frames[11].screen, {36, 12, 42, 14});  // 36,12 - 42,12 raised
  EXPECT_EQ(ComposedScreen(), ScreenImage{});
  EXPECT_EQ(CurrentWindow(), ScreenWindow());
}

TEST_F(EffectsTest, ImplodeOfAnEmptyHandleDoesNothing) {
  Window none;
  ImplodeClose(none);
  EXPECT_TRUE(console.Pauses().empty());
}

// --- Shadows ----------------------------------------------------------------

TEST_F(EffectsTest, OpenShadowedPutsTheShadowOneCellRightAndDown) {
  Window w = OpenShadowed(Framed(10, 5, 21, 9), 8);
  EXPECT_EQ(CurrentWindow(), w);
  // Kept in a handle of its own, because closing empties w, which then no longer leads to the
  // shadow.
  const Window shadow = ShadowOf(w);
  ASSERT_TRUE(shadow);
  EXPECT_EQ(Corners(shadow), (EffectBox{11, 6, 22, 10}));
  const WindowSpec s = GetWindowSpec(shadow);
  EXPECT_FALSE(s.Framed || s.CursorShown || s.Wraps);
  // The colour fills both halves of the attribute, so 8 gives 0x88. These cells lie in the
  // shadow's right column and bottom row, which the window leaves uncovered.
  for (auto [x, y] : {std::pair{22, 6}, {22, 10}, {11, 10}, {16, 10}})
    EXPECT_EQ(At(x, y), (Cell{' ', 0x88})) << x << "," << y;
  EXPECT_EQ(At(10, 10), Cell{});
  EXPECT_EQ(At(22, 5), Cell{});
  EXPECT_EQ(At(21, 9).ch, 0xBC);  // the window lies above its shadow

  CloseShadowed(w);
  EXPECT_FALSE(w);
  EXPECT_FALSE(WindowShown(shadow));
  EXPECT_EQ(ComposedScreen(), ScreenImage{});
}

TEST_F(EffectsTest, OpenShadowedFollowsTheRaisedBoxAndTheHiddenFlag) {
  WindowSpec score = Framed(63, 3, 73, 4);  // one row: opens three rows high
  score.StartsHidden = true;
  Window w = OpenShadowed(score, 0);
  EXPECT_EQ(Corners(ShadowOf(w)), (EffectBox{64, 4, 74, 6}));
  EXPECT_FALSE(WindowShown(w));
  EXPECT_EQ(At(70, 5), (Cell{' ', 0x00}));  // the shadow is shown at once
  RaiseWindow(w);
  EXPECT_EQ(At(70, 5).attr, 0x1F);
  EXPECT_EQ(At(74, 6), (Cell{' ', 0x00}));

  // The shadow would end in column 78 + 1 = 79, which is still on the screen, yet reaching the
  // last column counts as no room. The window opens all the same.
  Window edge = OpenShadowed(Framed(60, 10, 78, 12), 0);  // no room for a shadow
  EXPECT_TRUE(WindowShown(edge));
  EXPECT_FALSE(ShadowOf(edge));
}

TEST_F(EffectsTest, AddShadowShowsItDirectlyBeneathTheWindow) {
  Window w = OpenWindow(Framed(10, 5, 21, 9));
  Window cover = OpenWindow(Framed(20, 8, 40, 15, 0x2A, 0x2A));
  SelectWindow(w);
  AddShadow(w, 0);
  EXPECT_EQ(CurrentWindow(), w);  // the selection stays
  EXPECT_EQ(Corners(ShadowOf(w)), (EffectBox{11, 6, 22, 10}));
  EXPECT_EQ(At(15, 10), (Cell{' ', 0x00}));
  EXPECT_EQ(At(22, 10).attr, 0x2A);  // the window above still covers it
  // Neither selecting nor shadowing raises w: its corner stays under the cover, which was opened
  // later.
  EXPECT_EQ(At(21, 9).attr, 0x2A);

  AddShadow(w, 8);  // replaces the shadow: one at most
  EXPECT_EQ(At(15, 10), (Cell{' ', 0x88}));
  RemoveShadow(w);
  EXPECT_FALSE(ShadowOf(w));
  EXPECT_TRUE(WindowShown(w));
  EXPECT_EQ(At(15, 10), Cell{});
  RemoveShadow(w);  // nothing left to remove
  CloseWindow(cover);
}

TEST_F(EffectsTest, AddShadowDoesNothingWithoutRoomOrWindow) {
  const ScreenImage empty{};
  AddShadow(Window{}, 0);
  // Three ways to lack room: a shadow ending in column 79, one ending in row 24, and one that
  // would leave the screen.
  for (WindowSpec layout : {Framed(60, 5, 78, 9), Framed(10, 20, 20, 23), Framed(70, 20, 79, 24)}) {
    Window w = OpenWindow(layout);
    AddShadow(w, 0);
    EXPECT_FALSE(ShadowOf(w)) << layout.Right << "," << layout.Bottom;
    CloseWindow(w);
  }
  EXPECT_EQ(ComposedScreen(), empty);
}

TEST_F(EffectsTest, AShadowOfAHiddenWindowWaitsAndComesWithTheRaise) {
  WindowSpec layout = Framed(10, 5, 21, 9);
  layout.StartsHidden = true;
  Window w = OpenWindow(layout);
  // Unlike OpenShadowed, which shows the shadow of a hidden window at once, this keeps it hidden
  // until the window is raised.
  AddShadow(w, 0);
  EXPECT_EQ(ComposedScreen(), ScreenImage{});
  Window other = OpenWindow(Framed(0, 0, 30, 12, 0x2A, 0x2A));
  RaiseWindow(w);
  EXPECT_EQ(At(22, 10), (Cell{' ', 0x00}));
  EXPECT_EQ(At(15, 10), (Cell{' ', 0x00}));  // above the other window
  RaiseWindow(other);
  EXPECT_EQ(At(15, 10).attr, 0x2A);
  RaiseWindow(w);  // the shadow comes along, beneath the window
  EXPECT_EQ(At(15, 10), (Cell{' ', 0x00}));
  EXPECT_EQ(At(21, 9).ch, 0xBC);
}

// --- Flights ----------------------------------------------------------------

WindowSpec IntroPanel() {
  WindowSpec s = Framed(12, 7, 66, 17, 0x7A, 0x70);
  return s;
}

void PushIntroStarts(FlightStarts& starts) {
  PushFlightStart(starts, 6, 4, 6, 4);
  PushFlightStart(starts, 72, 4, 72, 4);
  PushFlightStart(starts, 6, 20, 6, 20);
  PushFlightStart(starts, 72, 20, 72, 20);
}

TEST_F(EffectsTest, FlightStepsAreOddUpToTheLargestDistance) {
  struct Case {
    int distance;
    std::size_t count;
    int last;
  };
  // 60: the intro panel, 18: the name panel, 21: the language panel.
  for (Case c : {Case{60, 30, 59}, Case{18, 9, 17}, Case{21, 11, 21}, Case{1, 1, 1}, Case{2, 1, 1},
                 Case{3, 2, 3}}) {
    // There are (distance + 1) div 2 steps. An even distance is not reached, 60 ends at 59, so the
    // landing has to set the final corners.
    const std::vector<int> steps = FlightSteps(c.distance);
    ASSERT_EQ(steps.size(), c.count) << c.distance;
    EXPECT_EQ(steps.back(), c.last) << c.distance;
    for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k], static_cast<int>(2 * k + 1));
  }
  EXPECT_TRUE(FlightSteps(0).empty());
}

TEST_F(EffectsTest, TheIntroPanelFliesInFromFourPoints) {
  FlightStarts starts;
  PushIntroStarts(starts);
  ASSERT_EQ(OpenFlightWindows(starts, IntroPanel()), 60);
  // Refers into starts, whose entries LandFlight removes, so the handles needed after the landing
  // are copied before it.
  const auto& e = starts.Entries;
  // Opened from the last pushed to the first: 72,20, 6,20, 72,4, 6,4.
  EXPECT_LT(e[3].Opened.id, e[2].Opened.id);
  EXPECT_LT(e[2].Opened.id, e[1].Opened.id);
  EXPECT_LT(e[1].Opened.id, e[0].Opened.id);
  EXPECT_EQ(Corners(e[0].Opened), (EffectBox{6, 4, 8, 6}));  // framed points open as 3x3
  EXPECT_EQ(Corners(e[3].Opened), (EffectBox{72, 20, 74, 22}));
  // Target minus start, taken from the point as pushed and not from the 3x3 box it opened as: 12 -
  // 72 = -60, 7 - 20 = -13, 66 - 72 = -6, 17 - 20 = -3.
  EXPECT_EQ(std::vector<int>({e[3].DeltaLeft, e[3].DeltaTop, e[3].DeltaRight, e[3].DeltaBottom}),
            std::vector<int>({-60, -13, -6, -3}));
  const Window first = e[0].Opened;

  // Too small for the frame until the height reaches 3 rows: refused, so the
  // windows stay where they were.
  for (int step : {1, 3, 5, 7, 9}) {
    // Corners are worked out from the start and not from the last place, so a refused step loses
    // nothing. From 6,4 the bottom at step 9 is 4 + 13 * 9 div 60 = 5, only two rows; at step 11
    // it is 4 + 143 div 60 = 6, which makes three.
    MoveFlightWindows(starts, step, 60);
    EXPECT_EQ(Corners(e[0].Opened), (EffectBox{6, 4, 8, 6})) << step;
    EXPECT_EQ(Corners(e[3].Opened), (EffectBox{72, 20, 74, 22})) << step;
  }
  MoveFlightWindows(starts, 11, 60);
  EXPECT_EQ(Corners(e[0].Opened), (EffectBox{7, 4, 17, 6}));
  // Negative distances round toward zero: 20 - 143 div 60 = 18, 72 - 66 div 60 = 71.
  EXPECT_EQ(Corners(e[3].Opened), (EffectBox{61, 18, 71, 20}));
  EXPECT_EQ(Corners(e[1].Opened), (EffectBox{61, 4, 71, 6}));
  // The first pushed is the last moved, so it lies on top.
  EXPECT_EQ(At(7, 4), (Cell{0xC9, 0x70}));

  for (int step : FlightSteps(60))
    if (step > 11) MoveFlightWindows(starts, step, 60);
  EXPECT_EQ(Corners(e[0].Opened), (EffectBox{11, 6, 65, 16}));  // i = 59
  const std::vector<Window> others{e[1].Opened, e[2].Opened, e[3].Opened};
  Window panel = LandFlight(starts, IntroPanel());
  EXPECT_EQ(panel, first);  // the window from 6,4 stays
  EXPECT_EQ(CurrentWindow(), panel);
  EXPECT_TRUE(starts.Entries.empty());
  for (Window w : others) EXPECT_FALSE(WindowShown(w));
  EXPECT_EQ(Corners(panel), (EffectBox{12, 7, 66, 17}));
}

TEST_F(EffectsTest, FlyInOpenLeavesOnlyThePanelAndNoPause) {
  FlightStarts starts;
  PushIntroStarts(starts);
  Window panel = FlyInOpen(starts, IntroPanel());
  EXPECT_TRUE(starts.Entries.empty());
  EXPECT_TRUE(console.Pauses().empty());
  EXPECT_EQ(CurrentWindow(), panel);
  SetWindowTitle(panel, Cp866(" ОБУЧАЮЩАЯ СИСТЕМА "), 2);
  const ScreenImage flown = ComposedScreen();

  // Starts the screen afresh; flown is a copy and keeps the first result. A fly-in has to end in
  // the same image as a plain opening.
  StartScreen(console);
  Window plain = OpenWindow(IntroPanel());
  SetWindowTitle(plain, Cp866(" ОБУЧАЮЩАЯ СИСТЕМА "), 2);
  EXPECT_EQ(flown, ComposedScreen());
}

TEST_F(EffectsTest, AFlightWithoutDistanceOpensAndClosesWithoutMoving) {
  FlightStarts starts;
  PushFlightStart(starts, 12, 7, 66, 17);
  PushFlightStart(starts, 12, 7, 66, 17);
  // Starts and target are equal, so there is no step to take, and landing has to work without a
  // single move.
  EXPECT_EQ(OpenFlightWindows(starts, IntroPanel()), 0);
  const Window first = starts.Entries[0].Opened, second = starts.Entries[1].Opened;
  Window panel = LandFlight(starts, IntroPanel());
  EXPECT_EQ(panel, first);
  EXPECT_FALSE(WindowShown(second));
  EXPECT_EQ(Corners(panel), (EffectBox{12, 7, 66, 17}));

  FlightStarts none;  // nothing to fly from: the window just opens
  Window direct = FlyInOpen(none, Framed(1, 1, 5, 5));
  EXPECT_EQ(Corners(direct), (EffectBox{1, 1, 5, 5}));
}

TEST_F(EffectsTest, TheLanguagePanelFliesFromARectangle) {
  FlightStarts starts;
  PushFlightStart(starts, 12, 8, 66, 16);
  WindowSpec language = IntroPanel();
  language.Left = 33;
  language.Top = 11;
  language.Right = 47;
  language.Bottom = 14;
  // The largest of the four differences, 33 - 12 = 21; the others are 3, -19 and -2.
  EXPECT_EQ(OpenFlightWindows(starts, language), 21);
  MoveFlightWindows(starts, 1, 21);
  // Only the left edge moves: 21 div 21 = 1, while 3 div 21 and -19 div 21 are 0. The rectangle
  // has room for its frame from the start, so the first step is not refused.
  EXPECT_EQ(Corners(starts.Entries[0].Opened), (EffectBox{13, 8, 66, 16}));
  Window panel = LandFlight(starts, language);
  EXPECT_EQ(Corners(panel), (EffectBox{33, 11, 47, 14}));
}

}  // namespace
}  // namespace cltutor
