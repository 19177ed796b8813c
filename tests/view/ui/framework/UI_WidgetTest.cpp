// Widgets' parent state (enabled, blocked by tags, blocked by widgets) and
// the group popups' queue.
#include <memory>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/FakeUiAnimations.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Drives widgets through enabling, blocking and the popup queue, and reads the outcome from their
// observable state. A closing widget is already inactive but still counts as showing until its
// close animation ends. Those animations are manual: Make stores each widget's animation data in
// closeData, and a test finishes it from there. The group registers are reached through static
// calls and shared by the popups, so a popup's request can depend on what another popup left
// behind.
class UI_WidgetTest : public testing::Test {
 protected:
  void SetUp() override { manager = &MakeManager(); }

  UI_Manager& MakeManager() {
    auto& object = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    auto& m = object.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(m);
    return m;
  }

  // Builds the component detached and lets setup change its fields before it is attached and
  // initialised, so both steps already see the final values. The close animation data is stored
  // under the widget's address for the test to finish later.
  template <class T>
  T& Make(std::function<void(T&)> setup = {}) {
    auto& object = rt.Scenes().ActiveScene().CreateObject("w", Engine::TransformKind::Rect);
    auto widget = std::make_unique<T>();
    auto data = std::make_shared<UiTest::ManualAnimData>();
    widget->closeAnimationData = data;
    // setup is empty by default, and calling an empty std::function throws.
    if (setup)
      setup(*widget);
    auto& w = static_cast<T&>(object.AttachComponent(std::move(widget)));
    BaseUtils::TryInitialize(w);
    closeData[&w] = data;
    return w;
  }

  // The popup starts inactive, so it appears only when its group shows it. A screen widget is
  // disabled after Init, so EnableWidget has to come after that call.
  UI_ScreenGroupWidget& Popup(eWidgetType type, int group, bool unique = false) {
    auto& popup = Make<UI_ScreenGroupWidget>([&](UI_ScreenGroupWidget& p) {
      p.isActiveOnStart = false;
      p.groupNumber = group;
      p.isUnique = unique;
    });
    popup.Init(type);
    manager->SetScreenWidget(type, &popup);
    popup.EnableWidget();
    return popup;
  }

  // Confirms a popup: it closes, and its close animation runs to its end.
  void Confirm(UI_BaseWidget& w) {
    w.ShowElement(false);
    rt.Frame();
    // Finishing the animation ends the showing state, and that is what lets the group go on to its
    // next popup.
    closeData[&w]->last->Finish();
  }

  static bool Showing(UI_BaseWidget& w) { return w.IsShowing().Value(); }
  static bool AnyGroupShowing() { return UI_ScreenWidget::IsAnyGroupWidgetShowing().Value(); }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UI_Manager* manager = nullptr;
  // Filled only by Make. Looking up a widget made elsewhere with operator[] would insert a null
  // pointer.
  std::map<UI_BaseWidget*, std::shared_ptr<UiTest::ManualAnimData>> closeData;
};

TEST_F(UI_WidgetTest, EnabledSwitchKeepsTheWish) {
  auto& w = Make<UI_Widget>();
  EXPECT_TRUE(w.IsReady().Value());
  w.DisableWidget();
  EXPECT_FALSE(w.IsActive().Value());
  // Disabling leaves the widget's own wish alone, so enabling brings it back without another
  // ShowWidget.
  EXPECT_TRUE(w.IsActiveSelf().Value());
  w.DisableWidget();  // no change
  w.EnableWidget();
  EXPECT_TRUE(w.IsActive().Value());
}

TEST_F(UI_WidgetTest, BlockedByTwoWidgetsUntilBothLetGo) {
  auto& w = Make<UI_Widget>();
  // Blocks are kept by id and not counted: 10 is added twice, yet one removal clears it. After
  // that 11 still blocks, until it is removed too.
  w.AddBlockingLogic(10);
  w.AddBlockingLogic(10);
  w.AddBlockingLogic(11);
  EXPECT_TRUE(w.IsBlockedByLogic().Value());
  w.RemoveBlockingLogic(10);
  EXPECT_FALSE(w.IsActive().Value());
  w.RemoveBlockingLogic(11);
  EXPECT_FALSE(w.IsBlockedByLogic().Value());
  EXPECT_TRUE(w.IsActive().Value());
}

TEST_F(UI_WidgetTest, BlockedTagClosesTheWidgetAndItsRemovalOpensIt) {
  auto& w = Make<UI_Widget>();
  w.RegisterDynamicGameTag({"UI_ScreenWidget_Tips"});
  manager->UpdateBlockedUiTags({"Other"});
  rt.Frame();
  EXPECT_TRUE(w.IsActive().Value());
  manager->UpdateBlockedUiTags({"Other", "UI_ScreenWidget_Tips"});
  rt.Frame();
  EXPECT_TRUE(w.IsBlocked().Value());
  EXPECT_FALSE(w.IsActive().Value());
  EXPECT_TRUE(Showing(w));  // closing, animated
  closeData[&w]->last->Finish();
  EXPECT_FALSE(Showing(w));
  // The new set replaces the old one, so leaving a tag out is what unblocks it.
  manager->UpdateBlockedUiTags({"Other"});
  rt.Frame();
  EXPECT_TRUE(w.IsReady().Value());
}

TEST_F(UI_WidgetTest, ShowingWidgetBlocksTheScreenWidgetsItNames) {
  auto& tips = Make<UI_ScreenWidget>();
  tips.Init(eWidgetType::Tips);
  manager->SetScreenWidget(eWidgetType::Tips, &tips);
  tips.EnableWidget();
  EXPECT_TRUE(tips.IsActive().Value());
  auto& dialog = Make<UI_Widget>([](UI_Widget& d) {
    d.isActiveOnStart = false;
    d.screenWidgetsToHide = {eWidgetType::Tips};
  });
  // The block follows the dialog's calls at once: no frame runs, and Tips is active again although
  // the dialog's close animation was never finished.
  dialog.ShowWidget(true);
  EXPECT_FALSE(tips.IsActive().Value());
  dialog.ShowWidget(false);
  EXPECT_TRUE(tips.IsActive().Value());
}

TEST_F(UI_WidgetTest, ScreenWidgetBackKey) {
  auto& w = Make<UI_ScreenWidget>();
  EXPECT_TRUE(w.OnBackButton());
  // The field is read at the call, so changing it after initialisation takes effect.
  w.isBackButtonAllowed = false;
  EXPECT_FALSE(w.OnBackButton());
  w.Init(eWidgetType::MessageBox);
  EXPECT_EQ(w.ElementGameTag(), "UI_ScreenWidget_MessageBox");
  EXPECT_FALSE(w.IsWidgetEnabled().Value());
}

TEST_F(UI_WidgetTest, NextPopupOfAGroupWaitsForThePreviousToFinishClosing) {
  auto& a = Popup(eWidgetType::LvlUp, 1);
  auto& b = Popup(eWidgetType::FlowLvlUp, 1);
  a.AddToGroupShowQueue();
  b.AddToGroupShowQueue();
  EXPECT_TRUE(Showing(a));
  EXPECT_FALSE(Showing(b));
  EXPECT_TRUE(AnyGroupShowing());

  a.ShowElement(false);
  rt.Frame();
  EXPECT_TRUE(Showing(a));  // still closing
  EXPECT_FALSE(Showing(b));
  closeData[&a]->last->Finish();
  EXPECT_FALSE(Showing(a));
  EXPECT_TRUE(Showing(b));
  EXPECT_TRUE(AnyGroupShowing());

  // The queued popup keeps its group up: a new request waits behind it.
  a.AddToGroupShowQueue();
  EXPECT_FALSE(Showing(a));
  Confirm(b);
  EXPECT_TRUE(Showing(a));
  Confirm(a);
  EXPECT_FALSE(AnyGroupShowing());
}

TEST_F(UI_WidgetTest, PopupsOfDifferentGroupsShowTogether) {
  // Groups 1 and 2 queue separately, so neither popup waits for the other.
  auto& a = Popup(eWidgetType::LvlUp, 1);
  auto& c = Popup(eWidgetType::BeautyLvlUp, 2);
  a.AddToGroupShowQueue();
  c.AddToGroupShowQueue();
  EXPECT_TRUE(Showing(a));
  EXPECT_TRUE(Showing(c));
}

TEST_F(UI_WidgetTest, UniquePopupWaitsOnceOtherwiseTwice) {
  for (bool unique : {true, false}) {
    SCOPED_TRACE(unique);
    // The registers are shared state, so each pass empties them before it makes its own popups.
    UI_ScreenWidget::ResetGroupRegisters();
    auto& first = Popup(eWidgetType::NewTerritory, 3);
    auto& again = Popup(eWidgetType::NewAbility, 3, unique);
    first.AddToGroupShowQueue();
    again.AddToGroupShowQueue();
    // For a unique popup that already waits, this second request adds nothing. Otherwise it is
    // queued again, so the popup shows twice and needs two confirmations.
    again.AddToGroupShowQueue();
    Confirm(first);
    EXPECT_TRUE(Showing(again));
    Confirm(again);
    EXPECT_EQ(Showing(again), !unique);
    if (!unique)
      Confirm(again);
    EXPECT_FALSE(AnyGroupShowing());
    rt.Scenes().DestroyImmediate(first.GetSceneObject());
    rt.Scenes().DestroyImmediate(again.GetSceneObject());
  }
}

TEST_F(UI_WidgetTest, DisabledQueuedPopupIsSkippedNotDropped) {
  auto& a = Popup(eWidgetType::LvlUp, 1);
  auto& b = Popup(eWidgetType::FlowLvlUp, 1);
  a.AddToGroupShowQueue();
  b.AddToGroupShowQueue();
  b.DisableWidget();
  Confirm(a);
  EXPECT_FALSE(Showing(b));
  EXPECT_FALSE(AnyGroupShowing());
  // A later advance of the group shows it once it is enabled.
  b.EnableWidget();
  a.AddToGroupShowQueue();
  // Closing a advances the group, which finds the request b made before it was disabled; b has not
  // asked again.
  Confirm(a);
  EXPECT_TRUE(Showing(b));
}

TEST_F(UI_WidgetTest, ANewUiStartsWithEmptyGroupRegisters) {
  auto& a = Popup(eWidgetType::LvlUp, 1);
  auto& b = Popup(eWidgetType::FlowLvlUp, 1);
  a.AddToGroupShowQueue();
  b.AddToGroupShowQueue();
  manager->DestroyInstance();
  rt.Frame();
  manager = &MakeManager();
  EXPECT_FALSE(AnyGroupShowing());
  // b was registered with the old manager only, so the new one has to be told of it before b asks
  // to show.
  manager->SetScreenWidget(eWidgetType::FlowLvlUp, &b);
  // Group 1 is free again: the request shows at once.
  b.AddToGroupShowQueue();
  EXPECT_TRUE(Showing(b));
}

}  // namespace
}  // namespace CoreGame
