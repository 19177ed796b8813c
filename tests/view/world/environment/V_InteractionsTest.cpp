// The level's purchase interaction, courier counters, the delivery stand
// that mounts them, and the advertising spot.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/state/BM_Energy.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"
#include "view/world/ui/IUI_AdvertisingCampaignHUD.h"
#include "view/world/ui/IUI_EnvObjDeliveryStandHUD.h"
#include "view/world/ui/IUI_LotScreens.h"

namespace {

using EnvViewTest::EnvViewFixture;
using Journal = std::vector<std::string>;
using ObjectKindsTest::Record;

// Inventory ids in the document: the placed stand names the floor grid as its parent through
// kFloor, and the tests find the stand's model through kStand.
constexpr uint32_t kFloor = 2;
constexpr uint32_t kStand = 7;
// Positions of the two tokens in the player's token set; SetUp ties them to token names and
// SetTokens takes them as a list.
constexpr int32_t kExtraStandBit = 0;
constexpr int32_t kBeautyBit = 1;

// Journals "counter.Mount:<group>|-" and "counter.Show:<0|1>".
class FakeCounterHud final : public Engine::Component, public IUI_EnvObjDeliveryStandHUD {
 public:
  void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroup* group,
                  GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry) override {
    // The group and its entry must come as a pair, both set or both null; a counter that clears
    // only one of them fails here.
    EXPECT_EQ(group == nullptr, entry == nullptr);
    Record(GetSceneObject().Name() + ".Mount:" + (group ? group->TaskGroupId() : "-"));
  }
  void Show(bool show) override { Record(GetSceneObject().Name() + ".Show:" + (show ? "1" : "0")); }
};

// Journals "ad.Show:<0|1>" and "ad.Tap".
class FakeAdHud final : public Engine::Component, public IUI_AdvertisingCampaignHUD {
 public:
  bool IsBlocked() const override { return blocked; }
  void OnTap() override { Record("ad.Tap"); }
  void Show(bool show) override { Record(std::string("ad.Show:") + (show ? "1" : "0")); }
  bool blocked = false;
};

// Installs itself for its life; journals "bank:<lot>", "shop:<lot>",
// "single:<lot>".
class RecordingLotScreens final : public CoreGame::IUI_LotScreens {
 public:
  RecordingLotScreens() { SetInstance(this); }
  ~RecordingLotScreens() override {
    // Clears the slot only while it still points here, so destroying this recorder can't remove
    // another instance installed after it.
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingLotScreens(const RecordingLotScreens&) = delete;
  RecordingLotScreens& operator=(const RecordingLotScreens&) = delete;
  void OpenBankPackage(const std::string& lot) override { Record("bank:" + lot); }
  void OpenShopElement(const std::string& lot) override { Record("shop:" + lot); }
  void OpenSingleLot(GameModels::BM_TradeLot& lot) override { Record("single:" + lot.LotTypeId()); }
};

// Two courier groups (the second's entry needs the extra counter's token),
// the lot that sells that token once the player has the beauty token, and
// a placed delivery stand.
class V_InteractionsTest : public EnvViewFixture {
 protected:
  // Fills the configs and the document but leaves Start to each test, because some tests still add
  // tasks or drop a task group before the model is built.
  void SetUp() override {
    configs.AddSimpleToken("extra_stand", kExtraStandBit);
    configs.AddSimpleToken("bl_2", kBeautyBit);
    configs.AddTaskGroup("Courier");
    (*configs.AddTaskGroup("Courier_2").mutable_entries())["Regular"].add_requiredsimpletokens(
        "extra_stand");
    // The lot ties the two tokens together: it needs bl_2 and grants extra_stand. With neither
    // token the purchase is locked, with bl_2 it is unlocked, and with extra_stand it is
    // purchased.
    config_game::LotType& lot = configs.AddLot("lot_extra_stand");
    lot.mutable_reward()->add_simpletokens()->set_simpletokentypeid("extra_stand");
    lot.add_requiredsimpletokens("bl_2");
    // Calling the mutable accessor is enough to make the decor message present, even with no field
    // set in it.
    configs.AddEnvObject("stand").mutable_decor();
    AddGrid(doc, kFloor, "floor");
    auto* stand = doc.mutable_environments()->add_placedobjects();
    stand->set_envobjtypeid("stand");
    stand->set_envobjinvid(kStand);
    stand->set_parentgridinvid(kFloor);
    // The registered widget is the fixture's own member, so a test switches the hand on or off
    // just by changing hand.active.
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
  }

  V_Interaction_BuySimpleToken& Purchase(Engine::SceneObject& parent) {
    Engine::SceneObject& node = parent.CreateChild("buy");
    auto& buy = node.AddComponent<V_Interaction_BuySimpleToken>();
    // The token name has to be in place before TryInitialize, since the lot is looked up by the
    // token it rewards.
    buy.simpleToken = "extra_stand";
    buy.lockedStateObject = &node.CreateChild("locked");
    buy.unlockedStateObject = &node.CreateChild("unlocked");
    buy.purchasedStateObject = &node.CreateChild("purchased");
    CoreGame::BaseUtils::TryInitialize(buy);
    return buy;
  }
  // Gives one digit for each state object, in the order locked, unlocked, purchased. "010" means
  // only the unlocked view is on, and two views showing at once would appear as two ones.
  static std::string State(V_Interaction_BuySimpleToken& buy) {
    std::string out;
    for (auto* ref : {&buy.lockedStateObject, &buy.unlockedStateObject, &buy.purchasedStateObject})
      out += ref->Get()->ActiveSelf() ? "1" : "0";
    return out;
  }
  V_Interaction_DeliveryStand& Counter(const std::string& name, bool withPurchase) {
    Engine::SceneObject& node = rt.Scenes().ActiveScene().CreateObject(name);
    auto& counter = node.AddComponent<V_Interaction_DeliveryStand>();
    // The HUD node takes the counter's name because the fake HUD journals under its own object's
    // name; that is how "first." and "second." entries are told apart.
    Engine::SceneObject& hudNode = node.CreateChild(name);
    hudNode.AddComponent<FakeCounterHud>();
    counter.hud = &hudNode;
    if (withPurchase)
      counter.interactionBuyExtraStand = &Purchase(node);
    CoreGame::BaseUtils::TryInitialize(counter);
    return counter;
  }
  // Callers list each token the player should hold, not just the new one, and the flush lets the
  // views react before the next check.
  void SetTokens(const std::vector<int32_t>& bits) {
    ModelTest::SetSimpleTokens(doc, bits);
    ApplyAndFlush(doc);
  }

  ModelTest::FakeLobby lobby;
  // Must stay declared before fakeJournal and notifications: both are constructed with a reference
  // to it, and members are built in declaration order and destroyed in reverse.
  Journal journal;
  ObjectKindsTest::ScopedFakeJournal fakeJournal{journal};
  pdata::PDataGameBase doc;
  WorldViewTest::RecordingWorldUiManager ui;
  ObjectKindsTest::FakeHandWidget hand;
  WorldViewTest::RecordingNotifications notifications{journal};
  RecordingLotScreens lotScreens;
};

TEST_F(V_InteractionsTest, ThePurchaseGoesFromLockedToUnlockedToPurchasedWithTheModel) {
  Start(doc);
  V_Interaction_BuySimpleToken& buy = Purchase(rt.Scenes().ActiveScene().CreateObject("level"));
  ASSERT_NE(buy.TradeLot(), nullptr);
  EXPECT_EQ(buy.TradeLot()->LotTypeId(), "lot_extra_stand");

  // Locked: a tap tells the missing beauty token's reason.
  EXPECT_EQ(State(buy), "100");
  // A locked purchase still accepts taps, because the tap is how the player learns what is
  // missing.
  EXPECT_TRUE(buy.IsReadyToTap());
  // The expected text is read from the lot's own missing token, so the check doesn't depend on the
  // wording of the localized message.
  const std::string reason =
      buy.TradeLot()->GetNotEnoughSimpleToken()->GetNotHaveReasonLocalizedText();
  buy.OnTap();
  EXPECT_EQ(journal, (Journal{"note:" + reason + ":0"}));

  // Unlocked: a tap opens the lot (neither a bank nor a shop lot).
  journal.clear();
  SetTokens({kBeautyBit});
  EXPECT_EQ(State(buy), "010");
  buy.OnTap();
  EXPECT_EQ(journal, (Journal{"single:lot_extra_stand"}));
  // An active hand widget blocks a purchase that could otherwise be tapped; the state views play
  // no part in this.
  hand.active = true;
  EXPECT_FALSE(buy.IsReadyToTap());
  hand.active = false;

  // Purchased, as soon as the model reports the token; the lot's fall out of
  // availability shows no second state beside it.
  SetTokens({kBeautyBit, kExtraStandBit});
  EXPECT_EQ(State(buy), "001");
  EXPECT_FALSE(buy.IsReadyToTap());
}

TEST_F(V_InteractionsTest, WithoutALotThePurchaseStaysLockedAndTakesNoTaps) {
  Start(doc);
  Engine::SceneObject& level = rt.Scenes().ActiveScene().CreateObject("level");
  Engine::SceneObject& node = level.CreateChild("buy");
  // Built by hand instead of through Purchase, which fixes the token to extra_stand and
  // initialises at once, too late to choose another token.
  auto& buy = node.AddComponent<V_Interaction_BuySimpleToken>();
  buy.simpleToken = "bl_2";  // no lot grants it
  buy.lockedStateObject = &node.CreateChild("locked");
  buy.unlockedStateObject = &node.CreateChild("unlocked");
  buy.purchasedStateObject = &node.CreateChild("purchased");
  CoreGame::BaseUtils::TryInitialize(buy);
  EXPECT_EQ(buy.TradeLot(), nullptr);
  EXPECT_EQ(State(buy), "100");
  EXPECT_FALSE(buy.IsReadyToTap());
  // Ownership is judged by the token and not by the lot, so the purchased view appears even though
  // there is no lot to buy from.
  SetTokens({kBeautyBit});
  EXPECT_EQ(State(buy), "001");
  EXPECT_TRUE(journal.empty());
}

TEST_F(V_InteractionsTest, ACounterShowsItsHudOnlyWhileActiveAndWithoutATask) {
  // The running task goes into the document before Start, so the group already has a task when the
  // counter is first mounted.
  ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Courier", "Regular", 5);
  Start(doc);
  V_Interaction_DeliveryStand& counter = Counter("first", false);
  counter.MountModel(Root().Tasks().FindTasksGroup("Courier"));
  // The counter first mounts null into the HUD and then hides it, so the last two journal entries
  // are checked together with their order.
  EXPECT_EQ(journal.back(), "first.Show:0");  // the group has a best task
  EXPECT_EQ(journal[journal.size() - 2], "first.Mount:-");

  journal.clear();
  // Index 0 is the Courier group and its Regular entry, the only ones this test added. Emptying
  // its running tasks frees the counter, which then mounts the group and shows the HUD.
  doc.mutable_regulartasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->clear_runningtasks();
  ApplyAndFlush(doc);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal[journal.size() - 2], "first.Mount:Courier");
  EXPECT_EQ(journal.back(), "first.Show:1");

  // No purchase interaction: never ready; a tap only clicks.
  EXPECT_FALSE(counter.IsReadyToTap());
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  counter.ClickEvent().AddListener(listener, [&](IUI_TapHandler* h) { clicks += h == &counter; });
  // OnTap doesn't look at readiness: the click is raised even though IsReadyToTap has just
  // returned false.
  counter.OnTap();
  EXPECT_EQ(clicks, 1);
}

TEST_F(V_InteractionsTest, TheStandMountsBothCountersAndTheSecondOpensWithItsPurchase) {
  Start(doc);
  Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Stand");
  root.CreateChild("content");
  auto& stand = root.AddComponent<V_EnvObject_DeliveryStand>();
  CoreGame::BaseUtils::TryInitialize(stand);
  V_Interaction_DeliveryStand& first = Counter("first", false);
  V_Interaction_DeliveryStand& second = Counter("second", true);
  stand.interaction1 = &first;
  stand.interaction2 = &second;
  GameModels::BM_EnvObject& model = *Root().EnvironmentsModel().ObjectsAll().Elements().at(kStand);
  stand.InitStatic("stand", model.StaticData());
  // Drops what the counters journaled while they were set up, so the entries below come from the
  // stand's MountData alone.
  journal.clear();
  stand.MountData(model);
  // The stand itself takes no taps; its counters do.
  EXPECT_FALSE(stand.IsReadyToTap());
  ASSERT_NE(first.TasksGroupModel(), nullptr);
  EXPECT_EQ(first.TasksGroupModel()->TaskGroupId(), "Courier");
  ASSERT_NE(second.TasksGroupModel(), nullptr);
  EXPECT_EQ(second.TasksGroupModel()->TaskGroupId(), "Courier_2");
  EXPECT_EQ(journal.back(), "second.Show:0");  // its entry needs the token
  // Searched for across the journal because the second counter writes after the first, so the
  // first one's entry isn't the last.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "first.Show:1"), journal.end());

  // The second counter takes taps through its purchase while it can be bought.
  SetTokens({kBeautyBit});
  // The second counter borrows its readiness from its purchase interaction, so the beauty token
  // that unlocks the lot also makes the counter tappable, and the active hand blocks both.
  EXPECT_TRUE(second.IsReadyToTap());
  hand.active = true;
  EXPECT_FALSE(second.IsReadyToTap());
  hand.active = false;
  journal.clear();
  second.OnTap();
  EXPECT_EQ(journal, (Journal{"single:lot_extra_stand"}));

  // Bought: the entry is active and the HUD shows.
  journal.clear();
  SetTokens({kBeautyBit, kExtraStandBit});
  // One token update changes both sides: the entry's requirement is met, so the HUD shows, and the
  // purchase is finished, so the counter stops taking taps.
  EXPECT_EQ(journal.back(), "second.Show:1");
  EXPECT_FALSE(second.IsReadyToTap());
}

TEST_F(V_InteractionsTest, AMissingCourierGroupIsAConfigurationError) {
  // Has to happen before Start, which builds the model from these configs; the last group added in
  // SetUp is the one removed.
  configs.taskGroups.pop_back();  // "Courier_2"
  Start(doc);
  Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Stand");
  root.CreateChild("content");
  auto& stand = root.AddComponent<V_EnvObject_DeliveryStand>();
  CoreGame::BaseUtils::TryInitialize(stand);
  GameModels::BM_EnvObject& model = *Root().EnvironmentsModel().ObjectsAll().Elements().at(kStand);
  stand.InitStatic("stand", model.StaticData());
  EXPECT_ANY_THROW(stand.MountData(model));
}

TEST_F(V_InteractionsTest, TheAdvertisingHudShowsBelowElevenWaitingTasksOutsideEditMode) {
  // Ten waiting tasks is the highest count that still shows the HUD. The test then steps to eleven
  // and back to ten, so both sides of the limit are covered.
  for (uint32_t id = 1; id <= 10; ++id)
    ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
  Start(doc);
  Manager();
  Engine::SceneObject& node = rt.Scenes().ActiveScene().CreateObject("ad");
  auto& ad = node.AddComponent<V_Interaction_AdvertisingCampaign>();
  Engine::SceneObject& started = node.CreateChild("started");
  ad.startedView = &started;
  Engine::SceneObject& hudNode = node.CreateChild("hud");
  FakeAdHud& hud = hudNode.AddComponent<FakeAdHud>();
  ad.hud = &hudNode;
  CoreGame::BaseUtils::TryInitialize(ad);
  EXPECT_FALSE(started.ActiveSelf());
  // An assertion and not an expectation, because the checks below mean nothing unless the count
  // starts exactly at the limit.
  ASSERT_EQ(Root().Energy().NotAcceptedEnergyTasksCount().Value(), 10);
  EXPECT_EQ(journal.back(), "ad.Show:1");

  ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 11);
  ApplyAndFlush(doc);
  EXPECT_EQ(journal.back(), "ad.Show:0");
  // Takes off the eleventh task, the last one added, which brings the count back to ten and the
  // HUD back on.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->RemoveLast();
  ApplyAndFlush(doc);
  EXPECT_EQ(journal.back(), "ad.Show:1");
  // The count is still ten here, so it is edit mode alone that hides the HUD, and leaving it shows
  // the HUD again.
  Manager().EnableEditMode(true);
  Flush();
  EXPECT_EQ(journal.back(), "ad.Show:0");
  Manager().EnableEditMode(false);
  Flush();
  EXPECT_EQ(journal.back(), "ad.Show:1");

  EXPECT_TRUE(ad.IsReadyToTap());
  // Two separate things block a tap, the HUD's own blocked flag and an active hand, and each is
  // tried with the other one off.
  hud.blocked = true;
  EXPECT_FALSE(ad.IsReadyToTap());
  hud.blocked = false;
  hand.active = true;
  EXPECT_FALSE(ad.IsReadyToTap());
  journal.clear();
  // The hand is still active, yet the tap reaches the HUD: OnTap forwards without checking, so
  // whoever calls it has to ask IsReadyToTap first.
  ad.OnTap();
  EXPECT_EQ(journal, (Journal{"ad.Tap"}));
}

}  // namespace
