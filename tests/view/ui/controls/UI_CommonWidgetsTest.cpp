// Notification widgets' timing, the popup that closes on a tap elsewhere,
// the progress bar's layout and glide, and the row of equal children.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_HorizontalGroupWidget.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/controls/UI_PopupWidget.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {
namespace {

// Gives each test a scene with a UI_Manager and a clock advanced by hand. Widget events are
// recorded with their time in tenths of a second, so the journal checks order and timing at once.
class UI_CommonWidgetsTest : public testing::Test {
 protected:
  void SetUp() override { BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>()); }
  Engine::SceneObject& Object(const char* name, Engine::SceneObject* parent = nullptr) {
    auto& o = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    return o;
  }
  // Unlike Run, this does not advance elapsed, so it suits tests that record no times.
  void Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i)
      rt.Runtime().Step(seconds);
  }
  // Makes a widget that starts hidden. Its fields are set before TryInitialize, and the listeners
  // are added after it.
  template <class T = UI_NotificationWidget>
  T& Notification(float stay) {
    auto& n = Object("toast").AddComponent<T>();
    n.isActiveOnStart = false;
    n.stayTime = stay;
    BaseUtils::TryInitialize(n);
    n.OnStartHidding().AddListener(storage, {this, [this] { journal.push_back(Now("start")); }});
    n.OnCompleteHidding().AddListener(storage,
                                      {this, [this] { journal.push_back(Now("complete")); }});
    return n;
  }
  // Adding 0.5 rounds to the nearest tenth, because the sum of many 0.1f steps is not exact:
  // "start 10" means 1.0 s.
  std::string Now(const char* what) {
    return std::string(what) + " " + std::to_string(static_cast<int>(elapsed * 10.0f + 0.5f));
  }
  // Steps in tenths of a second, keeping count.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the step, so an event raised within the step is recorded with the
      // time at its end.
      elapsed += 0.1f;
      rt.Runtime().Step(0.1f);
    }
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WeakCallbacksStorage storage;
  std::vector<std::string> journal;
  float elapsed = 0.0f;
};

TEST_F(UI_CommonWidgetsTest, NotificationGrowsStaysAndShrinksByItself) {
  auto& toast = Notification(1.5f);
  toast.ShowWidget(true);
  EXPECT_EQ(toast.GetTransform().LocalScale(), glm::vec3(0.0f));
  Run(1.05f);
  EXPECT_EQ(toast.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(journal, (std::vector<std::string>{"start 10"}));  // the stay begins
  Run(2.0f);
  // About 3 s in, the widget is still shrinking, and that counts as showing until the shrinking
  // completes.
  EXPECT_TRUE(toast.IsShowing().Value());
  Run(0.6f);
  // Growing takes 1 s, the stay 1.5 s and the shrinking 1 s, hence 10 and 10 + 15 + 10 = 35.
  // "start" marks the beginning of the stay, not of the shrinking.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 10", "complete 35"}));
  EXPECT_FALSE(toast.IsShowing().Value());
  EXPECT_FALSE(toast.GetSceneObject().ActiveSelf());
}

TEST_F(UI_CommonWidgetsTest, NotificationWithoutStayWaitsAndAShowDuringTheShrinkingWins) {
  auto& toast = Notification(0.0f);
  toast.ShowWidget(true);
  Run(3.0f);
  // With a stay of 0 the widget does not hide by itself and remains ready until told to.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(toast.IsReady().Value());
  toast.ShowWidget(false);  // from outside, no stay: the shrinking starts at once
  Run(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 30"}));
  EXPECT_LT(toast.GetTransform().LocalScale().x, 1.0f);
  toast.ShowWidget(true);  // the shrinking is killed: it never completes
  Run(1.5f);
  // An uninterrupted shrinking would have completed at 40. The clock now reads 50 and no
  // "complete" was recorded, so the second show really cancelled it.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 30"}));
  EXPECT_EQ(toast.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_TRUE(toast.IsReady().Value());
}

TEST_F(UI_CommonWidgetsTest, PopupClosesOnATapElsewhereButNotOnItsOwnButtons) {
  // The control must exist before the popup is shown for its taps to reach the popup.
  auto& control = Object("control").AddComponent<V_LobbyGameControl>();
  BaseUtils::TryInitialize(control);
  int globalTaps = 0;
  control.GlobalTapEvent().AddListener(storage, {this, [&globalTaps] { ++globalTaps; }});
  auto& popup = Notification<UI_PopupWidget>(0.0f);
  auto& button = Object("button", &popup.GetSceneObject());
  auto& elsewhere = Object("elsewhere");

  // This tap still counts as a global one, which is the 1 expected further down.
  control.OnUiGrapgicsPressed(&elsewhere);  // before showing: not listening
  popup.ShowWidget(true);
  Run(1.0f);
  ASSERT_TRUE(popup.IsReady().Value());
  control.OnUiGrapgicsPressed(&button);
  control.OnUiGrapgicsPressed(&popup.GetSceneObject());
  Run(0.5f);
  EXPECT_TRUE(popup.IsReady().Value());
  // Both the popup's object and its child button are ignored; a tap on either neither closes the
  // popup nor raises the count.
  EXPECT_EQ(globalTaps, 1);  // taps on the popup are not global taps

  control.OnUiGrapgicsPressed(&elsewhere);  // no stay: the shrinking starts at once
  Run(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 15"}));
  Run(0.6f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 15", "complete 25"}));
  EXPECT_FALSE(popup.IsShowing().Value());

  // Hidden, it neither listens nor keeps its object ignored.
  control.OnUiGrapgicsPressed(&button);
  // The three are the tap before showing, the closing tap and this one. The button is no longer
  // ignored once its popup is hidden.
  EXPECT_EQ(globalTaps, 3);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UI_CommonWidgetsTest, PopupWithAStayWaitsItOutAfterATapAndWithoutAControlOnlyTimes) {
  auto& popup = Notification<UI_PopupWidget>(1.5f);
  popup.ShowWidget(true);  // no game control in the scene
  Run(3.6f);
  // The times equal those of a plain notification with the same stay, so a missing control costs
  // only the closing by tap.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 10", "complete 35"}));

  journal.clear();
  // Both popups write into the same journal, so it is cleared and the clock restarted to time the
  // second one from zero.
  elapsed = 0.0f;
  auto& control = Object("control").AddComponent<V_LobbyGameControl>();
  BaseUtils::TryInitialize(control);
  auto& other = Notification<UI_PopupWidget>(0.0f);
  other.ShowWidget(true);
  Run(0.5f);
  control.OnUiGrapgicsPressed(&Object("elsewhere"));  // asks to hide while growing
  Run(0.3f);
  // The request at 0.5 s cuts the growing short: "start" is recorded at 5, not at 10 when the
  // growing would have ended.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 5"}));
}

TEST_F(UI_CommonWidgetsTest, BarFillRunsFromTheMinimumToTheInnerLength) {
  auto& root = Object("bar");
  auto& bg = Object("bg", &root);
  auto& fill = Object("fill", &bg);
  bg.GetRectTransform()->SetSizeDelta({200.0f, 40.0f});
  auto& bar = root.AddComponent<UI_ProgressBarWidget>();
  bar._bg.Set(bg.GetRectTransform());
  bar._fill.Set(fill.GetRectTransform());
  // The padding counts on both sides, so the inner area is 200 - 2 * 10 = 180 long and 40 - 2 * 5
  // = 30 high.
  bar._padding = {10.0f, 5.0f};
  bar._minSize = 20.0f;
  BaseUtils::TryInitialize(bar);
  auto length = [&] { return fill.GetRectTransform()->GetRect().width; };
  struct Case {
    float value;
    float length;
  };
  // The length runs linearly from 20 to 180: at 0.5 it is 20 + 0.5 * 160 = 100. Values outside 0
  // to 1 are clamped, so 1.7 gives the full length and -3 the minimum.
  for (const Case& c : {Case{0.0f, 20.0f}, Case{0.5f, 100.0f}, Case{1.0f, 180.0f},
                        Case{1.7f, 180.0f}, Case{-3.0f, 20.0f}}) {
    bar.SetValue(c.value, true);
    EXPECT_FLOAT_EQ(length(), c.length) << c.value;
  }
  EXPECT_FLOAT_EQ(fill.GetRectTransform()->GetRect().height, 30.0f);
  // The last case left the bar at its minimum; this puts it at 1 so that the glide has a known
  // start.
  bar.SetValue(1.7f, true);
  EXPECT_FLOAT_EQ(bar.Progress(), 1.0f);
  bar.SetValue(0.3f, false);  // glides over 0.5 s
  Step(0.25f, 1);
  // Halfway through the glide only the bounds are checked, which leaves the easing curve free to
  // change.
  EXPECT_GT(bar.Progress(), 0.3f);
  EXPECT_LT(bar.Progress(), 1.0f);
  // 0.25 + 0.3 = 0.55 s is past the end of the glide, so the bar must rest on its target.
  Step(0.3f, 1);
  EXPECT_FLOAT_EQ(bar.Progress(), 0.3f);
}

TEST_F(UI_CommonWidgetsTest, RowOfThreeIsCentredUnderTheSpacingCap) {
  auto& root = Object("row");
  root.GetRectTransform()->SetSizeDelta({300.0f, 100.0f});
  auto& row = root.AddComponent<UI_HorizontalGroupWidget>();
  row.controlChildSize = true;
  // The width follows from the row's height: 100 * 0.5 = 50.
  row.childAspectRatio = 0.5f;
  BaseUtils::TryInitialize(row);
  std::vector<Engine::RectTransform*> kids;
  for (int i = 0; i < 3; ++i)
    kids.push_back(Object("child").GetRectTransform());
  row.MountData(kids);
  std::vector<float> centres;
  for (Engine::RectTransform* kid : kids) {
    EXPECT_FLOAT_EQ(kid->GetRect().width, 50.0f);
    EXPECT_FLOAT_EQ(kid->GetRect().height, 100.0f);
    centres.push_back(kid->AnchoredPosition().x);
  }
  // Centres 80 apart with children 50 wide leave gaps of 30. The free 300 - 150 = 150 would allow
  // 75 for each of the two gaps, so the cap decides, and the group stays centred on 0.
  EXPECT_EQ(centres, (std::vector<float>{-80.0f, 0.0f, 80.0f}));
  row.AppendData(*kids[0], true);  // already in the row: no second entry
  EXPECT_EQ(row.children.items.size(), 3u);
  row.RemoveData(*kids[1], true);
  EXPECT_EQ(row.children.items.size(), 2u);
}

}  // namespace
}  // namespace CoreGame
