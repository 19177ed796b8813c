// The "new" badge widget over the badge storages: binding, visible time,
// marking when scrolled out of a mask's view.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client_configs_crc/configs_crc.pb.h"
#include "client_view_data/view_data_notifications.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/storages/PreferencesStorage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/shell/support/MemoryPreferences.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_GameNotificationsIndicator.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/services/V_GameNotificationsManager.h"

namespace CoreGame {
namespace {

using Client::View::Notifications::V_GameNotifications;
using Client::View::Notifications::V_GameNotificationsManager;

// Drives a badge against one storage read from a small config. The fixture builds a canvas with a
// masked viewport and a manager; a test reports an item as new, mounts a badge inside the
// viewport, lets time pass in fixed steps and then moves, rebinds, clears or disables it. The
// outcome is read from the storage's list, the badge's active flag and the saved preference
// string. Frames have to run before a check wherever deferred events, culling or the manager's
// late step carry the change.
constexpr std::string_view kShop[] = {"notifications_shop"};
constexpr float kStep = 0.1f;

// The manager without the model's feed: the tests say what is new.
class TestManager : public V_GameNotificationsManager {
 public:
  void Prepare() { InitStorages(); }
};

class UI_GameNotificationsIndicatorTest : public ::testing::Test {
 protected:
  // Preferences and config are put in place before Prepare(), which sets up the storages that work
  // on them.
  void SetUp() override {
    PreferencesStorage::SetPlatformStore(&prefs);
    client_view_data::ViewDataNotificationsCollection collection;
    auto& shop = *(*collection.mutable_notificationscollection())["notifications_shop"]
                      .mutable_notificationentries();
    shop["lot_a"].set_maskindex(0);
    shop["lot_b"].set_maskindex(33);  // shares the bit of index 1
    shop["lot_c"].set_maskindex(1);
    client_configs_crc::ConfigCrcEntry entry;
    entry.set_crc(1);
    // The accessor takes its config as cached entries, so the collection goes in serialized, as
    // bytes.
    entry.set_config_data(collection.SerializeAsString());
    const std::vector<std::pair<int, client_configs_crc::ConfigCrcEntry>> cache{{31, entry}};
    CoreGameImpl::ClientConfigsAccessor::CreateInstance().Init(cache);

    auto& ui = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    BaseUtils::TryInitialize(ui.AddComponent<UI_Manager>());
    canvas.AddComponent<Engine::Canvas>();
    rt.Frame();  // the canvas takes the screen
    viewport = &Box(canvas, "viewport", {0, 0}, {400, 400});
    viewport->AddComponent<Engine::RectMask2D>();
    manager = &rt.Scenes().ActiveScene().CreateObject("Badges").AddComponent<TestManager>();
    manager->Prepare();
  }
  void TearDown() override { PreferencesStorage::SetPlatformStore(nullptr); }

  // Anchors and pivot all sit at (0, 0), so the position is the box's lower-left corner measured
  // from the parent's, and the size delta is its real size. A 20 by 20 badge at {10, 10} covers 10
  // to 30 on both axes.
  Engine::SceneObject& Box(Engine::SceneObject& parent,
                           const char* name,
                           glm::vec2 position,
                           glm::vec2 size) {
    Engine::SceneObject& o = parent.CreateChild(name, Engine::TransformKind::Rect);
    auto* r = o.GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return o;
  }

  // The component is filled in while detached, so its type and storage id are set before the
  // object receives it. The renderer follows, still ahead of TryInitialize.
  UI_GameNotificationsIndicator& Badge(eNotificationIndicatorType kind, glm::vec2 position) {
    Engine::SceneObject& o = Box(*viewport, "badge", position, {20, 20});
    auto& image = o.AddComponent<Engine::Image>();
    auto owned = std::make_unique<UI_GameNotificationsIndicator>();
    owned->type = kind;
    owned->storageTypeId = "notifications_shop";
    owned->isActiveOnStart = false;
    auto& badge = static_cast<UI_GameNotificationsIndicator&>(o.AttachComponent(std::move(owned)));
    badge.renderer.Set(&image);
    BaseUtils::TryInitialize(badge);
    return badge;
  }
  UI_GameNotificationsIndicator& Unique(const std::string& item) {
    auto& badge = Badge(eNotificationIndicatorType::UniqueNotification, {10, 10});
    badge.MountData(item);
    rt.Frame();  // its spawn step
    return badge;
  }

  void New(std::string_view item) {
    manager->UpdateNewNotifications(item, kShop);
    rt.Frame();  // the list's deferred events reach the badges
  }
  // The half step absorbs float drift, which could otherwise add a step. For 0.9 the loop runs
  // while t + 0.05 < 0.9, so t goes from 0 to 0.8: nine steps. For 1.0 it takes ten.
  void Seconds(float seconds) {
    for (float t = 0.0f; t + kStep / 2 < seconds; t += kStep)
      rt.Runtime().Step(kStep);
  }
  // The viewport is 400 units wide and high, so a badge at 1000 lies wholly outside the mask. The
  // move alone marks nothing; a frame has to cull the badge first.
  static void ScrollOut(UI_GameNotificationsIndicator& badge) {
    badge.GetSceneObject().GetRectTransform()->SetAnchoredPosition({1000, 1000});
  }
  V_GameNotifications& Shop() { return *manager->Find("notifications_shop"); }
  // An item counts as new for as long as the storage's list holds its id.
  bool IsNew(const std::string& item) {
    const auto& ids = Shop().Notifications().Elements();
    return std::find(ids.begin(), ids.end(), item) != ids.end();
  }
  static bool Shown(UI_GameNotificationsIndicator& badge) { return badge.IsActiveSelf().Value(); }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  ShellTest::MemoryPreferences prefs;
  // Members are initialized in declaration order, so this has to stay below rt, whose scene
  // creates the canvas.
  Engine::SceneObject& canvas =
      rt.Scenes().ActiveScene().CreateObject("Canvas", Engine::TransformKind::Rect);
  Engine::SceneObject* viewport = nullptr;
  TestManager* manager = nullptr;
};

TEST_F(UI_GameNotificationsIndicatorTest, ABadgeScrolledOutAfterASecondInViewMarksItsItem) {
  struct Case {
    float visible;
    bool marked;
  };
  // The short look comes first: a mark stays in prefs for the rest of the test and would break the
  // expectation that nothing was saved.
  for (const Case c : {Case{0.9f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.visible);
    New("lot_a");
    auto& badge = Unique("lot_a");
    EXPECT_TRUE(Shown(badge));
    Seconds(c.visible);
    EXPECT_TRUE(IsNew("lot_a"));  // nothing is marked while it is in view
    ScrollOut(badge);
    rt.Frame(2);  // culled: marked, then applied in the manager's late step
    EXPECT_EQ(IsNew("lot_a"), !c.marked);
    EXPECT_EQ(Shown(badge), !c.marked);
    // Leaving the view resets the time whether or not it was enough to mark, so short looks do not
    // add up.
    EXPECT_EQ(badge.AlreadyShownTime(), 0.0f);
    // The string is the mask of seen indices: lot_a has index 0, and 1 << 0 is 1.
    EXPECT_EQ(prefs.GetString("notifications_shop").value_or(""), c.marked ? "1" : "");
    Engine::Destroy(&badge.GetSceneObject());
    rt.Frame();
  }
}

TEST_F(UI_GameNotificationsIndicatorTest, AnIndexOf32OrMoreSharesTheBitOfALowerOne) {
  New("lot_b");
  New("lot_c");
  auto& b = Unique("lot_b");
  // Placed beside the first badge, which ends at x = 30, so both stay in view.
  auto& c = Badge(eNotificationIndicatorType::UniqueNotification, {40, 10});
  c.MountData("lot_c");
  EXPECT_TRUE(Shown(c));
  Seconds(1.0f);
  b.CheckForMarkAndSkipTime();  // lot_b (index 33) is seen: bit 1
  rt.Frame(2);
  // Index 33 wraps to 33 - 32 = 1, and 1 << 1 gives 2.
  EXPECT_EQ(prefs.GetString("notifications_shop").value_or(""), "2");
  EXPECT_FALSE(IsNew("lot_c"));  // index 1 reads as seen too
  EXPECT_FALSE(Shown(c));
}

TEST_F(UI_GameNotificationsIndicatorTest, RebindingOrClearingDropsTheTimeWithoutMarking) {
  New("lot_a");
  New("lot_c");
  auto& badge = Unique("lot_a");
  Seconds(2.0f);
  // Two seconds is twice what a mark needs, so the lots stay new because rebinding dropped the
  // time, not because it was too short.
  badge.MountData("lot_c");  // the owner shows another lot
  EXPECT_EQ(badge.AlreadyShownTime(), 0.0f);
  ScrollOut(badge);
  rt.Frame(2);
  EXPECT_TRUE(IsNew("lot_a"));
  EXPECT_TRUE(IsNew("lot_c"));

  // Cleared, it counts nothing for the lot it showed.
  badge.GetSceneObject().GetRectTransform()->SetAnchoredPosition({10, 10});
  Seconds(2.0f);
  badge.Clear();
  Seconds(1.0f);
  // Asked directly, a badge with nothing bound has no item to mark, even after three seconds in
  // view.
  badge.CheckForMarkAndSkipTime();
  rt.Frame(2);
  EXPECT_TRUE(IsNew("lot_c"));
  // Covers the rebinding above too: nothing in the whole test wrote the preferences.
  EXPECT_EQ(prefs.saves, 0);
}

TEST_F(UI_GameNotificationsIndicatorTest, DisablingABadgeSeenLongEnoughMarksIt) {
  New("lot_a");
  auto& badge = Unique("lot_a");
  Seconds(1.0f);
  // Deactivation ends the view just as scrolling out does, with the same one-second threshold
  // already met.
  badge.GetSceneObject().SetActive(false);
  rt.Frame(2);
  EXPECT_FALSE(IsNew("lot_a"));
}

TEST_F(UI_GameNotificationsIndicatorTest, AnAnyItemBadgeFollowsItsStorageFromEveryLoading) {
  // Made before loading completes: bound by the completion.
  auto& early = Badge(eNotificationIndicatorType::HasAnyNotification, {10, 10});
  New("lot_a");
  // The storage already has a new item here, so the badge is hidden because it is not bound yet.
  EXPECT_FALSE(Shown(early));
  AppState::StatePreCompleteLoadingEvent().Invoke(nullptr);
  AppState::SetStateLoaded(true);
  EXPECT_TRUE(Shown(early));

  // Made after loading has completed: bound at once, not at the next load.
  auto& late = Badge(eNotificationIndicatorType::HasAnyNotification, {40, 10});
  EXPECT_TRUE(Shown(late));

  // Both follow the storage.
  Shop().SetNotificationAsMarked("lot_a");
  rt.Frame(2);
  EXPECT_FALSE(Shop().HasNotifications().Value());
  EXPECT_FALSE(Shown(early));
  EXPECT_FALSE(Shown(late));
  New("lot_c");
  EXPECT_TRUE(Shown(early));
  EXPECT_TRUE(Shown(late));
}

}  // namespace
}  // namespace CoreGame
