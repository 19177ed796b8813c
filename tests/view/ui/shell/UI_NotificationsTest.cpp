// The pointer's choice of target, the text tip's mirroring and the toast's
// restart.
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/events/WeakDelegate.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_Reward.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/ScopedAssetField.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"

namespace CoreGame {
namespace {

// Exercises the pointer, the text tip and the toast, both through UI_Notifications and on the
// widgets themselves. SetUp creates the manager first, then a notifications root with the three
// widgets beneath it, fills in their references, and initialises the widgets before the root that
// uses them. Animation tests advance by stepping frames, while the urgency test moves the
// runtime's clock. Tests with a reward or an icon message build those extra objects themselves and
// fill the sprite storage they look up.
class UI_NotificationsTest : public testing::Test {
 protected:
  void SetUp() override {
    BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>());
    auto& root = Object("notifications");
    notifications = &root.AddComponent<UI_Notifications>();
    auto& area = Object("area", &root);
    // The pointer's parent area is 1000 wide, so its edge lies 500 from the centre, which the
    // off-screen test relies on.
    area.GetRectTransform()->SetSizeDelta({1000.0f, 1000.0f});
    auto& arrow = Object("pointer", &area);
    pointer = &arrow.AddComponent<UI_PointerNotification>();
    // The widgets start hidden, so a later active state can only come from the call under test.
    pointer->isActiveOnStart = false;
    notifications->pointerNotification = pointer;
    auto& tipObject = Object("tip", &root);
    tip = &tipObject.AddComponent<UI_TextTipNotification>();
    tip->isActiveOnStart = false;
    tip->stayTime = 0.0f;
    tip->container = &Object("container", &tipObject).GetTransform();
    tip->message = &Object("message", &tipObject).AddComponent<Engine::TextLabel>();
    notifications->textTipNotification = tip;
    auto& toastObject = Object("toast", &root);
    // A start height other than zero lets the restart test tell a return to the toast's own place
    // from a reset to the origin. It is set before the toast is initialised.
    toastObject.GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    toast = &toastObject.AddComponent<UI_TextNotification>();
    toast->isActiveOnStart = false;
    toast->description = &Object("text", &toastObject).AddComponent<Engine::TextLabel>();
    notifications->textNotification = toast;
    BaseUtils::TryInitialize(*pointer);
    BaseUtils::TryInitialize(*tip);
    BaseUtils::TryInitialize(*toast);
    BaseUtils::TryInitialize(*notifications);
  }
  // Creates a Rect object, at the scene's root when no parent is given. The Rect kind matters
  // because some tests size the result through GetRectTransform().
  Engine::SceneObject& Object(const char* name, Engine::SceneObject* parent = nullptr) {
    auto& o = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    return o;
  }
  // Runs separate frames instead of one long one: Step(0.5f, 2) is two updates of half a second
  // each.
  void Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i)
      rt.Runtime().Step(seconds);
  }
  // finishTime is the time left in milliseconds, counted from this call, and not a clock reading:
  // a target given 5000 has 1000 left once the clock has moved by 4000.
  void Point(Engine::SceneObject& target, uint32_t finishTime) {
    notifications->ShowPointerNotification(Engine::AssetRef("Sprites/arrow"), target.GetTransform(),
                                           finishTime);
  }
  bool Shown() { return pointer->IsActiveSelf().Value(); }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UI_Notifications* notifications = nullptr;
  UI_PointerNotification* pointer = nullptr;
  UI_TextTipNotification* tip = nullptr;
  UI_TextNotification* toast = nullptr;
};

TEST_F(UI_NotificationsTest, TheMostUrgentTargetWinsAndHidingFreesThePointer) {
  auto& a = Object("a");
  auto& b = Object("b");
  Point(a, 5000);
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
  EXPECT_TRUE(Shown());
  Point(b, 3000);
  EXPECT_EQ(pointer->Target(), &b.GetTransform());
  // 5000 against the 3000 held for b is less urgent, so the request is dropped and is not queued
  // for later.
  Point(a, 5000);
  EXPECT_EQ(pointer->Target(), &b.GetTransform());
  // Only the current target can release the pointer; a hide for another target leaves it as it is.
  notifications->HidePointerNotification(a.GetTransform());
  EXPECT_TRUE(Shown());
  notifications->HidePointerNotification(b.GetTransform());
  EXPECT_FALSE(Shown());
  // Hiding also resets the held time. Otherwise b's old 3000 would go on refusing less urgent
  // targets.
  EXPECT_EQ(notifications->PointerFinishTime(), UI_Notifications::cNoFinishTime);
  Point(a, UI_Notifications::cNoFinishTime);  // none held: taken
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
  Point(b, UI_Notifications::cNoFinishTime);  // still none held: taken too
  EXPECT_EQ(pointer->Target(), &b.GetTransform());
  // A real finish time beats a target without one, and the next call shows that the reverse does
  // not hold.
  Point(a, 10);
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
  Point(b, UI_Notifications::cNoFinishTime);
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
}

TEST_F(UI_NotificationsTest, UrgencyComparesRemainingTimesAsOfTheSameMoment) {
  auto& a = Object("a");
  auto& b = Object("b");
  Point(a, 5000);
  rt.Clock().AdvanceMs(4000);
  EXPECT_EQ(notifications->PointerFinishTime(), 1000u);
  // b has 3000 ms left, a only 1000 by now: a stays.
  Point(b, 3000);
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
  // 900 is below the 1000 that a has left at this moment, so b takes over.
  Point(b, 900);
  EXPECT_EQ(pointer->Target(), &b.GetTransform());
  // b had 900 ms left and 5000 pass. An unsigned subtraction would give a huge number and make an
  // overdue target look the least urgent, so the result stops at 0.
  rt.Clock().AdvanceMs(5000);
  EXPECT_EQ(notifications->PointerFinishTime(), 0u);  // never wraps below zero
}

// On the overlay UI (no UI camera) the arrow still follows its target: a
// target the main camera sees far off the area shows the arrow, held at the
// area's edge.
TEST_F(UI_NotificationsTest, OnTheOverlayUiAnOffScreenTargetShowsTheArrowAtTheEdge) {
  auto& rig = Object("rig").AddComponent<CameraManager>();
  BaseUtils::TryInitialize(rig);
  auto& camera = Object("eye").AddComponent<Engine::Camera>();
  camera.SetOrthographic(true);
  rig.SetMainCamera(&camera);
  // Guards the setup: with a UI camera present the test would no longer cover the overlay case.
  ASSERT_EQ(rig.UiCamera(), nullptr);
  // The arrow's visible part is a widget of its own under the pointer. It starts hidden, so seeing
  // it active proves that the pointer turned it on.
  auto& view = Object("view", &pointer->GetSceneObject()).AddComponent<UI_Widget>();
  view.isActiveOnStart = false;
  BaseUtils::TryInitialize(view);
  pointer->view = &view;
  auto& far = Object("far");
  // Far to the right of what the main camera sees but level with it, so only the x coordinate
  // should be held at the edge.
  far.GetTransform().SetPosition({1.0e5f, 0.0f, 10.0f});
  Point(far, UI_Notifications::cNoFinishTime);
  Step(0.02f, 3);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(view.IsActiveSelf().Value());
  // Half of the 1000 wide area, measured from its centre.
  EXPECT_NEAR(pointer->GetTransform().LocalPosition().x, 500.0f, 1.0f);
}

TEST_F(UI_NotificationsTest, ADestroyedTargetReleasesThePointer) {
  auto& a = Object("a");
  auto& b = Object("b");
  Point(b, 1000);
  Engine::Destroy(&b);
  // No hide call is made for b: the pointer has to notice the loss of its target by itself during
  // these frames.
  Step(0.1f, 2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(notifications->PointerFinishTime(), UI_Notifications::cNoFinishTime);
  // 5000 is less urgent than the 1000 given for b, so a is accepted only because b's finish time
  // went away with b.
  Point(a, 5000);
  EXPECT_EQ(pointer->Target(), &a.GetTransform());
  EXPECT_TRUE(Shown());
}

TEST_F(UI_NotificationsTest, AMirroredTipKeepsItsTextReadable) {
  notifications->ShowTextTipNotification("Hello", {3.0f, 4.0f, 0.0f}, true, false);
  EXPECT_EQ(tip->message.Get()->Text(), "Hello");
  // The container is flipped on x and the message inside it is flipped again. The two factors of
  // -1 multiply to 1, so the bubble is mirrored while its text still reads left to right.
  EXPECT_EQ(tip->container.Get()->LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
  EXPECT_EQ(tip->message.Get()->GetTransform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
  EXPECT_EQ(tip->GetTransform().Position(), glm::vec3(3.0f, 4.0f, 0.0f));
  EXPECT_TRUE(tip->IsActiveSelf().Value());
  // Mounting text alone must undo the mirroring left by the previous tip, since the same widget is
  // reused.
  tip->MountData("Plain");
  EXPECT_EQ(tip->container.Get()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(UI_NotificationsTest, TheWorldViewReachesTheToastAndTheTipThroughItsSeams) {
  UI_Style negative;
  // The name matches the enumerator passed to ShowTextNotification below, and this style's text
  // colour is the one the toast must end up with.
  negative.name = "Notification_Negative";
  negative.textColor = {0.9f, 0.1f, 0.1f, 1.0f};
  UiTest::ScopedAssetField<UI_StylesStorage, std::vector<UI_Style>> styles(
      &UI_StylesStorage::commonStyles, {negative});
  ASSERT_EQ(IUI_Notifications::Instance(), notifications);
  IUI_Notifications::Instance()->ShowTextNotification(
      "notification_msg_not_enough", eNotificationStyleType::Notification_Negative);
  EXPECT_EQ(toast->description.Get()->Text(), "notification_msg_not_enough");
  EXPECT_TRUE(toast->IsActiveSelf().Value());
  EXPECT_EQ(toast->description.Get()->Color(), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));

  // The lookup goes by the interface type, as a caller that knows only the seam would do it, and
  // must find the same component.
  auto* worldTip = tip->GetSceneObject().GetComponent<IUI_TextTipNotification>();
  ASSERT_EQ(worldTip, tip);
  worldTip->MountData("Three spices left");
  EXPECT_EQ(tip->message.Get()->Text(), "Three spices left");
  EXPECT_TRUE(tip->IsActiveSelf().Value());

  rt.Scenes().Destroy(notifications->GetSceneObject());
  // The object is destroyed with the deferred call, so a frame has to run before the slot is
  // checked.
  rt.Frame();
  EXPECT_EQ(IUI_Notifications::Instance(), nullptr);
}

TEST_F(UI_NotificationsTest, ASecondToastRestartsFromTheStart) {
  toast->MountModel("first");
  Step(0.5f, 2);  // popped in and flying
  EXPECT_GT(toast->GetTransform().LocalPosition().y, 40.0f);
  // Mounted while the first toast is still in flight: scale and position must go back to their
  // start at once, without waiting for a frame.
  toast->MountModel("second");
  EXPECT_EQ(toast->description.Get()->Text(), "second");
  EXPECT_EQ(toast->GetTransform().LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(toast->GetTransform().LocalPosition(), glm::vec3(0.0f, 40.0f, 0.0f));
  Step(0.5f, 8);
  // The toast ends 150 above its start of 40. Had the second flight begun at the height the first
  // one had reached, it would end above 190.
  EXPECT_NEAR(toast->GetTransform().LocalPosition().y, 190.0f, 0.01f);
}

// The smallest reward the element can show: one string serves as both name and description, and
// the icons are open for the test to fill.
class NamedReward final : public GameModels::BM_Reward {
 public:
  const client_view_data::ViewData_Icons& IconsData() const override { return icons; }
  const std::string& TextName() const override { return name; }
  const std::string& TextDescription() const override { return name; }
  // Copies as NamedReward, so the icons and the name survive a copy made through the base type.
  std::shared_ptr<BM_Reward> GetCopy() const override {
    return std::make_shared<NamedReward>(*this);
  }
  client_view_data::ViewData_Icons icons;
  std::string name = "reward_name";
};

TEST_F(UI_NotificationsTest, TappingARewardShowsItsNameAtTheIconOnlyWhileMounted) {
  UiTest::ScopedAssetField<UI_CommonIconsStorage, std::vector<SpriteStorageDataEntry>> icons(
      &UI_CommonIconsStorage::spritesData, {{"gold", Engine::AssetRef("Sprites/gold")}});
  auto& o = Object("element");
  auto& element = o.AddComponent<UI_RewardElementWidget>();
  auto& iconObject = Object("icon", &o);
  // The icon sits away from the element and the button, so the tip's position shows which of the
  // three it was taken from.
  iconObject.GetTransform().SetPosition({7.0f, 8.0f, 0.0f});
  element.icon = &iconObject.AddComponent<Engine::Image>();
  auto& buttonObject = Object("button", &o);
  // The button is filled in before it is attached, so the object never holds one with its fields
  // unset. AttachComponent takes over ownership, which leaves the local pointer empty; from there
  // on the code uses the returned reference.
  auto button = std::make_unique<UI_Button>();
  button->button = &buttonObject.AddComponent<Engine::Button>();
  button->clickAudioType = eAudioEventType::Empty;
  auto& b = static_cast<UI_Button&>(buttonObject.AttachComponent(std::move(button)));
  BaseUtils::TryInitialize(b);
  element.button = &b;
  BaseUtils::TryInitialize(element);
  b.OnTap();  // nothing mounted: no tip
  EXPECT_FALSE(tip->IsActiveSelf().Value());
  auto reward = std::make_shared<NamedReward>();
  // The icon id has to match the "gold" entry put into the sprite storage above.
  reward->icons.set_small_icon("gold");
  element.UpdateContent(reward);
  b.OnTap();
  EXPECT_TRUE(tip->IsActiveSelf().Value());
  EXPECT_EQ(tip->message.Get()->Text(), "reward_name");  // no translation: the id
  EXPECT_EQ(tip->GetTransform().Position(), glm::vec3(7.0f, 8.0f, 0.0f));
}

// The plain tip: in over showTime, stays stayTime, out over hideTime; a new
// position first finishes the running tween.
TEST_F(UI_NotificationsTest, ATimedTipScalesInStaysAndScalesOut) {
  auto& object = Object("timedTip");
  auto& timed = object.AddComponent<UI_TipNotification>();
  timed.isActiveOnStart = false;
  timed.showTime = 0.2f;
  timed.stayTime = 0.5f;
  timed.hideTime = 0.2f;
  BaseUtils::TryInitialize(timed);
  Step(0.05f, 1);  // spawned: from now on showing is animated
  timed.ShowWidget(true);
  // Two frames of 0.05 make 0.1 of the 0.2 second scale-in, so the scale lies strictly between 0
  // and 1.
  Step(0.05f, 2);
  const float midway = object.GetTransform().LocalScale().x;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  timed.MountPosition({3.0f, 4.0f, 0.0f});  // the scale-in jumps to its end
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 3.0f);
  EXPECT_TRUE(timed.IsShowing().Value());
  // Eight frames make 0.4 seconds, still inside the 0.5 of stayTime.
  Step(0.05f, 8);  // staying
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
  // Another 0.4 brings the total since the scale-in ended to 0.8, past the 0.7 that staying and
  // scaling out take together.
  Step(0.05f, 8);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.0f);
  EXPECT_FALSE(timed.IsShowing().Value());
}

// Icon messages are built but not driven: adding one changes nothing, and a
// mounted one shows its texts and calls back on a tap.
TEST_F(UI_NotificationsTest, AnIconMessageMountsItsTextsAndCallsBackOnATap) {
  WeakCallbacksStorage callbacks;
  int clicks = 0;
  // This callback raises the same counter as the mounted message's one, so the final count of 1
  // also shows that it never ran.
  notifications->AddNotification("msg", "coin", "header", false,
                                 WeakDelegateArgs0(callbacks, [&] { ++clicks; }));
  EXPECT_TRUE(notifications->Notifications().empty());

  auto& object = Object("message");
  auto& message = object.AddComponent<UI_IconMessageNotification>();
  message.isActiveOnStart = false;
  message.description = &Object("text", &object).AddComponent<Engine::TextLabel>();
  message.headerLabel = &Object("header", &object).AddComponent<Engine::TextLabel>();
  auto& headerBack = Object("headerBack", &object);
  // The width of 10 is a starting value that mounting must replace; the height of 24 must survive.
  headerBack.GetRectTransform()->SetSizeDelta({10.0f, 24.0f});
  message.headerBackground = &headerBack.AddComponent<Engine::Image>();
  message.clickBtn = &Object("button", &object).AddComponent<Engine::Button>();
  message.icon = &Object("icon", &object).AddComponent<Engine::Image>();
  UiTest::ScopedAssetField<UI_CommonIconsStorage, std::vector<SpriteStorageDataEntry>> icons(
      &UI_CommonIconsStorage::spritesData, {{"coin", Engine::AssetRef("Sprites/coin")}});
  BaseUtils::TryInitialize(message);
  // The first argument replaces the widget's stayTime, and the two texts and the icon are passed
  // as ids.
  message.MountData(4.0f, "c_message_text", "coin", "c_message_header", true,
                    WeakDelegateArgs0(callbacks, [&] { ++clicks; }));
  EXPECT_FLOAT_EQ(message.stayTime, 4.0f);
  EXPECT_EQ(message.icon->SpriteName().Path(), "Sprites/coin");
  EXPECT_EQ(message.description->Text(), "c_message_text");  // no translation: the id
  EXPECT_EQ(message.headerLabel->Text(), "c_message_header");
  // The background is fitted to its header: 40 plus the label's preferred width. Only x changes,
  // as the next check on the height confirms.
  EXPECT_FLOAT_EQ(headerBack.GetRectTransform()->SizeDelta().x,
                  40.0f + message.headerLabel->PreferredWidth());
  EXPECT_FLOAT_EQ(headerBack.GetRectTransform()->SizeDelta().y, 24.0f);
  // Invokes the engine button's own click event, so the path from the button to the mounted
  // callback is covered as well.
  message.clickBtn->OnClick().Invoke();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace CoreGame
