// The cinematic bars and the cutscene mode screen over them: a mode switch
// runs once and ends with the background's fade; the screen is shown only
// when the bars rest in Default, and a hide cuts that wait off.
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"
#include "view/ui/widgets/UI_CinematicWidget_Frame.h"

namespace NarrativeTest {
namespace {

using Client::View::UI::Widgets::eCinematicWidgetMode;
using Client::View::UI::Widgets::UI_CinematicWidget;
using Client::View::UI::Widgets::Frames::UI_CinematicWidget_Frame;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;

// Follows the height and fade of the bars while the mode screen is shown, hidden and shown again.
// Showing the mode screen sends the bars to Default, and its ready flag waits for them, so tests
// read the screen and the bars side by side. Small steps stop in the middle of a switch, and a run
// of frames lets it settle. A step of zero lets pending work run without moving the animation,
// which separates what happens at once from what needs time.
class UI_CutsceneModeScreenTest : public NarrativeScreensFixture {
 protected:
  UI_CutsceneModeScreenTest() { Build(); }

  UI_CinematicWidget_Frame& Bars() {
    return WidgetFrame<UI_CinematicWidget_Frame>(eWidgetType::Cinematic);
  }
  // Null until the bars have been loaded, so tests check it before they call the height and alpha
  // helpers, which dereference it.
  UI_CinematicWidget* BarsContent() { return Bars().Content().Value(); }
  CoreGame::UI_Screen& ModeScreen() {
    return ScreenFrame<CoreGame::UI_CutsceneModeScreen>(eScreenType::CutsceneMode);
  }
  float TopHeight() { return BarsContent()->topImage.Get()->SizeDelta().y; }
  float BottomHeight() { return BarsContent()->bottomImage.Get()->SizeDelta().y; }
  float BackgroundAlpha() { return BarsContent()->background.Get()->Color().a; }
};

TEST_F(UI_CutsceneModeScreenTest, TheScreenIsShownOnlyOnceTheBarsRestInDefault) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  // Loads the bars without advancing the switch, so the screen is already current but not yet
  // ready.
  Step(0.0f);
  EXPECT_EQ(Current(), &ModeScreen());
  ASSERT_NE(BarsContent(), nullptr);
  EXPECT_FALSE(ModeScreen().IsReady().Value());
  Step(0.5f);
  // A height strictly between 0 and 140 proves that the switch is still under way when readiness
  // is denied.
  EXPECT_GT(TopHeight(), 0.0f);
  EXPECT_LT(TopHeight(), 140.0f);
  EXPECT_FALSE(ModeScreen().IsReady().Value());
  Frame(2);
  EXPECT_TRUE(ModeScreen().IsReady().Value());
  EXPECT_EQ(BarsContent()->CurrentMode().Value(), eCinematicWidgetMode::Default);
  // The resting values of Default: both bars at 140 and the background at a quarter of full
  // opacity.
  EXPECT_FLOAT_EQ(TopHeight(), 140.0f);
  EXPECT_FLOAT_EQ(BottomHeight(), 140.0f);
  EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.25f);
  EXPECT_TRUE(Bars().IsReady().Value());
}

TEST_F(UI_CutsceneModeScreenTest, BarsAlreadyInDefaultCompleteTheShowingAtOnce) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  Frame(4);
  // The screen's own hide leaves the bars as they are.
  ModeScreen().HideScreen();
  Step(0.0f);
  ASSERT_NE(BarsContent(), nullptr);
  EXPECT_EQ(BarsContent()->CurrentMode().Value(), eCinematicWidgetMode::Default);
  EXPECT_FALSE(ModeScreen().IsShowing().Value());
  // Shows the screen again directly. No time passes in the next step, so being ready after it
  // means that no switch was awaited.
  ModeScreen().ShowElement(true);
  Step(0.0f);
  EXPECT_TRUE(ModeScreen().IsReady().Value());
  EXPECT_FALSE(BarsContent()->IsSwitching());
}

TEST_F(UI_CutsceneModeScreenTest, AHideDuringTheSwitchCompletesAndTheLaterArrivalChangesNothing) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  // A quarter of a second in, the entry is unfinished and the showing is still waiting for it.
  Step(0.25f);
  controller->ShowScreen(eScreenType::Ovenry);
  Step(0.0f);
  EXPECT_FALSE(ModeScreen().IsShowing().Value());
  // Enough frames for the interrupted entry to have run its course; a late arrival must not mark
  // the hidden screen as ready.
  Frame(4);
  EXPECT_FALSE(ModeScreen().IsReady().Value());
  EXPECT_FALSE(ModeScreen().IsShowing().Value());
  EXPECT_EQ(Current(), controller->screenTable[static_cast<size_t>(eScreenType::Ovenry)]);
}

// Landing in Default under a hidden frame would leave the next showing no
// switch to make, so it would never complete.
TEST_F(UI_CutsceneModeScreenTest, AHideDuringTheEntryRunsTheBarsOutAndTheNextShowingCompletes) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  Step(0.25f);
  UI_CinematicWidget* bars = BarsContent();
  ASSERT_NE(bars, nullptr);
  // Kept for comparison: a lower height later shows the bars moving back out instead of finishing
  // the entry.
  const float reached = TopHeight();
  ASSERT_GT(reached, 0.0f);
  controller->ShowScreen(eScreenType::Ovenry);
  Step(0.25f);
  // The same widget turns round in mid-switch; it is not loaded anew.
  ASSERT_EQ(BarsContent(), bars);
  EXPECT_EQ(bars->SwitchingToMode(), eCinematicWidgetMode::None);
  EXPECT_LT(TopHeight(), reached);
  // The frame stays visible while its bars run out and is hidden after that.
  EXPECT_TRUE(Bars().IsShowing().Value());
  Frame(4);
  EXPECT_FALSE(Bars().IsShowing().Value());

  controller->ShowScreen(eScreenType::CutsceneMode);
  // The bars are asked for again from here on, and the earlier pointer is not used past the hide.
  // A new switch to Default must be running, because its end is what completes the second showing.
  Step(0.5f);
  ASSERT_NE(BarsContent(), nullptr);
  EXPECT_EQ(BarsContent()->SwitchingToMode(), eCinematicWidgetMode::Default);
  EXPECT_FALSE(ModeScreen().IsReady().Value());
  Frame(2);
  EXPECT_TRUE(ModeScreen().IsReady().Value());
  EXPECT_TRUE(Bars().IsReady().Value());
  EXPECT_EQ(BarsContent()->CurrentMode().Value(), eCinematicWidgetMode::Default);
  EXPECT_FLOAT_EQ(TopHeight(), 140.0f);
  EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.25f);
}

TEST_F(UI_CutsceneModeScreenTest, TheBackKeyIsTakenAndChangesNothing) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  Frame(4);
  // True tells the caller that the key was handled, so nothing else acts on it.
  EXPECT_TRUE(ModeScreen().OnBackButton());
  Frame();
  EXPECT_EQ(Current(), &ModeScreen());
}

// Adds a settled starting point for tests of the bars themselves and gives them a suite name of
// their own. The tests of the base fixture are not repeated under this name.
class UI_CinematicWidgetTest : public UI_CutsceneModeScreenTest {
 protected:
  // The bars shown in Default by the cutscene mode screen, settled.
  UI_CinematicWidget& Settled() {
    controller->ShowScreen(eScreenType::CutsceneMode);
    Frame(4);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a reference.
    EXPECT_EQ(BarsContent()->CurrentMode().Value(), eCinematicWidgetMode::Default);
    return *BarsContent();
  }
};

TEST_F(UI_CinematicWidgetTest, SwitchingToTheCurrentModeRunsNothing) {
  UI_CinematicWidget& bars = Settled();
  int changes = 0;
  // Declared after the counter and so destroyed before it, which keeps the callback's storage from
  // outliving the variable it captures.
  CoreGame::WeakCallbacksStorage listen;
  bars.CurrentMode().InstantChangeEvent().AddListener(
      listen, [&](auto*) { ++changes; }, false);
  bars.SwitchToMode(eCinematicWidgetMode::Default, true);
  EXPECT_FALSE(bars.IsSwitching());
  Frame(4);
  // Counts change events and not just the final value, so even a brief detour through another mode
  // would be seen.
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(bars.IsReady().Value());
}

TEST_F(UI_CinematicWidgetTest, ASwitchBackWhileAnotherRunsIsRefusedAndTheOtherEnds) {
  UI_CinematicWidget& bars = Settled();
  bars.SwitchToMode(eCinematicWidgetMode::Conversation, true);
  Step(0.25f);
  // Default is still the current mode at this moment, as a mode only counts as reached when its
  // switch ends. The request must neither cancel nor turn back the switch to Conversation.
  bars.SwitchToMode(eCinematicWidgetMode::Default, true);
  EXPECT_EQ(bars.SwitchingToMode(), eCinematicWidgetMode::Conversation);
  Frame(4);
  EXPECT_EQ(bars.CurrentMode().Value(), eCinematicWidgetMode::Conversation);
  // The resting values of Conversation: top bar 90, no bottom bar, background at half opacity.
  EXPECT_FLOAT_EQ(TopHeight(), 90.0f);
  EXPECT_FLOAT_EQ(BottomHeight(), 0.0f);
  EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.5f);
}

TEST_F(UI_CinematicWidgetTest, BarsAtTheirHeightsOnlyFadeAndTheModeFollowsTheFade) {
  UI_CinematicWidget& bars = Settled();
  // Gives Conversation the heights Default already has, 140 and 140, so that only the fade from
  // 0.25 to 0.5 is left to run.
  for (auto& settings : bars.modesDescriptions.items)
    if (settings.ModeType == eCinematicWidgetMode::Conversation) {
      settings.TopImageHeight = 140.0f;
      settings.BottomImageHeight = 140.0f;
    }
  bars.SwitchToMode(eCinematicWidgetMode::Conversation, true);
  Step(0.5f);
  // Half way through the fade the old mode is still reported, although the bars are already at
  // their target heights.
  EXPECT_EQ(bars.CurrentMode().Value(), eCinematicWidgetMode::Default);
  EXPECT_FLOAT_EQ(TopHeight(), 140.0f);
  EXPECT_GT(BackgroundAlpha(), 0.25f);
  Frame(2);
  EXPECT_EQ(bars.CurrentMode().Value(), eCinematicWidgetMode::Conversation);
}

// Bars already resting in None have no fade left to wait for.
TEST_F(UI_CinematicWidgetTest, BarsSentToNoneAreHiddenAtOnce) {
  UI_CinematicWidget& bars = Settled();
  bars.SwitchToMode(eCinematicWidgetMode::None, true);
  Frame(4);
  ASSERT_EQ(bars.CurrentMode().Value(), eCinematicWidgetMode::None);
  // Resting in None does not hide the frame by itself; that takes the change of screen below.
  ASSERT_TRUE(Bars().IsShowing().Value());
  controller->ShowScreen(eScreenType::Ovenry);
  Step(0.0f);
  EXPECT_FALSE(Bars().IsShowing().Value());
}

TEST_F(UI_CinematicWidgetTest, TheMainScreenRunsTheBarsOutBeforeTheyAreHidden) {
  Settled();
  controller->ShowScreen(eScreenType::Ovenry);
  Step(0.5f);
  // From Default the same change of screen takes time, in contrast to bars that already rest in
  // None.
  EXPECT_TRUE(Bars().IsShowing().Value());
  Frame(3);
  EXPECT_FALSE(Bars().IsShowing().Value());
}

// The clear background darkens the picture but takes no taps, so a screen
// shown over cutscene mode still gets them; the bars keep theirs.
TEST_F(UI_CutsceneModeScreenTest, TapsPassTheBackgroundButNotTheBars) {
  controller->ShowScreen(eScreenType::CutsceneMode);
  Frame(4);
  ASSERT_NE(BarsContent(), nullptr);
  ASSERT_EQ(BarsContent()->CurrentMode().Value(), eCinematicWidgetMode::Default);
  EXPECT_FALSE(BarsContent()->background.Get()->RaycastTarget());
  for (Engine::RectTransform* bar :
       {BarsContent()->topImage.Get(), BarsContent()->bottomImage.Get()}) {
    // The bar fields hold the rectangles, so the image that takes the taps is fetched from the
    // same scene object.
    const auto* image = bar->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->RaycastTarget()) << bar->GetSceneObject().Name();
  }
}

}  // namespace
}  // namespace NarrativeTest
