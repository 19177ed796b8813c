// The toggle: flips at the tap, raises its events after the click
// animation, shows its on look, and never takes the click latch.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/FakeUiAnimations.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_Toggle.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Click, toggle and sound all write to one journal, so a single comparison checks both what
// happened and in which order.
class UI_ToggleTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& object = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    BaseUtils::TryInitialize(object.AddComponent<UI_Manager>());
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // Builds a toggle with a handle and two objects for the on look. The fields are filled before
  // the toggle is attached and prepared. When animated, the click animation ends when the test
  // calls Finish; otherwise the events come within the tap.
  UI_Toggle& Make(bool animated) {
    auto& object = Scene().CreateObject("toggle", Engine::TransformKind::Rect);
    auto made = std::make_unique<UI_Toggle>();
    made->button = &object.AddComponent<Engine::Button>();
    made->toggleHandler =
        object.CreateChild("handle", Engine::TransformKind::Rect).GetRectTransform();
    // A height other than zero shows that the toggle moves the handle sideways and leaves y as it
    // was.
    made->toggleHandler.Get()->SetAnchoredPosition({0.0f, 7.0f});
    for (const char* name : {"on1", "on2"})
      made->toggleObjects.items.emplace_back(&object.CreateChild(name));
    std::shared_ptr<UiTest::ManualAnimData> data;
    if (animated) {
      data = std::make_shared<UiTest::ManualAnimData>();
      made->clickAnimData = data;
    }
    auto& toggle = static_cast<UI_Toggle&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(toggle);
    // Read after the toggle has been prepared; without animation anim stays null.
    if (data)
      this->anim = data->last;
    // The listeners are added after preparation, so the journal covers what happens from then on.
    static_cast<IUI_TapHandler&>(toggle).ClickEvent().AddListener(
        storage, {&toggle, [this](IUI_TapHandler*) { journal.push_back("click"); }});
    toggle.ToggleEvent().AddListener(storage, {&toggle, [this](IUI_ToggleHandler*, bool on) {
                                                 journal.push_back(on ? "toggle on" : "toggle off");
                                               }});
    return toggle;
  }

  static float HandleX(UI_Toggle& t) { return t.toggleHandler.Get()->AnchoredPosition().x; }
  // Not the opposite of ObjectsHidden: with one object on and one off both return false, so a half
  // changed look fails either check.
  static bool ObjectsShown(UI_Toggle& t) {
    bool all = true;
    for (const auto& o : t.toggleObjects.items)
      all = all && o.Get()->ActiveSelf();
    return all;
  }
  static bool ObjectsHidden(UI_Toggle& t) {
    bool none = true;
    for (const auto& o : t.toggleObjects.items)
      none = none && !o.Get()->ActiveSelf();
    return none;
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  std::vector<std::string> journal;
  // Holds a reference to journal, which must therefore be declared before it.
  UiTest::RecordingAudio audio{journal};
  WeakCallbacksStorage storage;
  std::shared_ptr<UiTest::ManualAnim> anim;
};

TEST_F(UI_ToggleTest, PreparedOffAndOneTapTurnsItOn) {
  auto& toggle = Make(false);
  EXPECT_FALSE(toggle.Toggled());
  // The handle rests at -23 when off and at 23 when on.
  EXPECT_EQ(HandleX(toggle), -23.0f);
  EXPECT_TRUE(ObjectsHidden(toggle));
  toggle.OnTap();
  // With no animation to wait for, the events come first and the sound after them. An animated
  // toggle plays its sound at the tap, with the events following at the end.
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "toggle on", "sound 1"}));
  EXPECT_EQ(HandleX(toggle), 23.0f);
  EXPECT_EQ(toggle.toggleHandler.Get()->AnchoredPosition().y, 7.0f);
  EXPECT_TRUE(ObjectsShown(toggle));
}

TEST_F(UI_ToggleTest, ASecondTapDuringTheAnimationIsReportedAtItsEnd) {
  auto& toggle = Make(true);
  toggle.OnTap();
  // The state goes from off to on and back to off before the animation ends, so what is reported
  // is one click with the final state, not two changes.
  toggle.OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1"}));
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked()) << "the toggle takes no latch";
  anim->Finish();
  EXPECT_EQ(journal, (std::vector<std::string>{"sound 1", "click", "toggle off"}));
  EXPECT_EQ(HandleX(toggle), -23.0f);
  // The second tap does not start the animation again.
  EXPECT_EQ(anim->plays, 1);
}

TEST_F(UI_ToggleTest, EnableBtnSetsTheLookSilentlyAndDisabledTapsAreIgnored) {
  auto& toggle = Make(false);
  // The first argument enables the button and the second sets the state. No click, event or sound
  // comes of it.
  toggle.EnableBtn(true, true);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(HandleX(toggle), 23.0f);
  EXPECT_TRUE(ObjectsShown(toggle));
  toggle.EnableBtn(false, true);
  EXPECT_FALSE(toggle.IsReadyToTap());
  EXPECT_FALSE(toggle.button.Get()->Interactable());
  // Both ways in are tried, the direct tap and the toolkit button, and the state stays on.
  toggle.OnTap();
  toggle.button.Get()->OnClick().Invoke();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(toggle.Toggled());
}

TEST_F(UI_ToggleTest, TheToolkitButtonClicksAndTakenOverClicksSkipTheLook) {
  auto& toggle = Make(false);
  // The button leads to the same tap as OnTap does.
  toggle.button.Get()->OnClick().Invoke();
  EXPECT_TRUE(toggle.Toggled());
  journal.clear();
  // While overridden, a tap still flips the state, raises the toggle event and plays the sound,
  // but there is no click entry and the handle stays at the on position.
  toggle.EnableOverrideClickState();
  toggle.OnTap();
  EXPECT_FALSE(toggle.Toggled());
  EXPECT_EQ(journal, (std::vector<std::string>{"toggle off", "sound 1"}));
  EXPECT_EQ(HandleX(toggle), 23.0f) << "OnClicked does not run while overridden";
  toggle.DisableOverrideClickState();
  journal.clear();
  // The state is off here, so this tap turns it on, and the click entry is back.
  toggle.OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "toggle on", "sound 1"}));
}

}  // namespace
}  // namespace CoreGame
