// The appliance's cooking HUD: its modes, its slot HUDs bound to the dishes
// cooking in the appliance, the free-slot counter, the auto-hide, and what
// a tap on the appliance does.
#include <string>
#include <vector>

#include "core/components/BaseUtils.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/IUI_HandProductionUse.h"
#include "view/ui/hud/IUI_OpenCookingSlotWidget_Frame.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace HudTest {
namespace {

using CoreGame::EnvProdCookingHud;
using CoreGame::EnvProdCookingItemHud;
using CoreGame::UI_EnvObjProdHUD;

// Builds an appliance's HUD by hand over the game model and checks how dishes, the hand, time and
// taps change it. Tests edit doc, ApplyAndFlush carries the edit to the model, and the HUD mounted
// on that model follows. Taps enter at the outer HUD and end at a fake hand, a fake slot popup or
// a notification journal, which record what was asked of them. Time moves only when a test sets
// the clock, and a frame or a direct RefreshView then makes the HUD read it.
constexpr uint32_t kFloor = 10;
constexpr uint32_t kOven = 5;    // slot-count mode: 1 slot by default, 4 at most, 3 bought
constexpr uint32_t kKettle = 6;  // no slots, no cooldown

// The cook's hand: open or closed, and the uses asked of it.
class UsingHand final : public CoreGame::IUI_ScreenWidget,
                        public IUI_HandWidget,
                        public CoreGame::IUI_HandProductionUse {
 public:
  void ShowWidget(bool show) override { active = show; }
  int32_t GetProdTapPriority(const std::string&) override { return 0; }
  bool IsWidgetActive() const override { return active; }
  GameModels::BM_Recipe* FixedRecipe() override { return nullptr; }
  std::vector<std::string> GetSpicesForBuy() override { return {}; }
  // The event is the one of the active field itself, so a test that assigns the field takes the
  // same path as ShowWidget.
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return active.Changed(); }
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool) override {
    // ADD_FAILURE marks the test as failed but does not end it, so the call still has to return
    // something.
    ADD_FAILURE() << "unexpected hand Clear";
    return nullptr;
  }
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    ADD_FAILURE() << "unexpected SetOrderToHand";
  }
  void TryUseProduction(GameModels::BM_EnvObject_Prod&,
                        bool checkCooldown,
                        bool isShowErrorMessage,
                        std::function<void(bool)> done) override {
    // Each use becomes one string naming the flags that were set, in a fixed order: both set give
    // "use cooldown toasts".
    uses.push_back(std::string("use") + (checkCooldown ? " cooldown" : "") +
                   (isShowErrorMessage ? " toasts" : ""));
    // Answers inside the call, so the HUD's response event has been raised by the time OnTap
    // returns and the test needs no frame.
    done(true);
  }
  WorldViewTest::FakeHandShown active;
  std::vector<std::string> uses;
};

// The slot popup's frame: its showings, and the appliance it held when it
// was asked to show.
class SlotPopup final : public CoreGame::IUI_ScreenWidget,
                        public CoreGame::IUI_OpenCookingSlotWidget_Frame {
 public:
  void MountData(GameModels::BM_EnvObject_Prod& model) override { mounted = &model; }
  void ShowWidget(bool show) override {
    // Only showings count; hiding adds 0.
    shown += show ? 1 : 0;
    // Taken at the moment of the call, so a MountData that came after the first showing would
    // leave it null.
    shownWith = mounted;
  }
  int shown = 0;
  GameModels::BM_EnvObject_Prod* mounted = nullptr;
  GameModels::BM_EnvObject_Prod* shownWith = nullptr;
};

class EnvProdCookingHudTest : public EnvViewTest::EnvViewFixture {
 protected:
  void SetUp() override {
    config_game::EnvObjType& oven = configs.AddEnvObject("oven");
    oven.set_sizex(1);
    oven.set_sizey(1);
    oven.mutable_prod()->set_storedtokentypeid("dough");
    oven.mutable_prod()->set_maxcookingslotcount(4);
    oven.mutable_prod()->set_defaultcookingslotcount(1);
    config_game::EnvObjType& kettle = configs.AddEnvObject("kettle");
    kettle.set_sizex(1);
    kettle.set_sizey(1);
    kettle.mutable_prod()->set_storedtokentypeid("tea");
    // One visitor order the dishes belong to.
    config_game::TaskSystemPool_EntryData& pool =
        *configs.flowGrades[0].mutable_taskspool()->add_entries();
    pool.add_grouptypeids("Visitors");
    pool.add_entrytypeids("Regular");
    config_game::OrderType& type = configs.orders.emplace_back();
    type.set_ordertypeid("lunch");
    type.add_recipes()->set_resulttokentypeid("pizza");
    configs.AddRecipe(1, "pizza");
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 5);
    // Dish refers to this order as subtask 0 of task 5 and cooks it with recipe 1, the pizza added
    // above. These ids have to change together.
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("pizza");
    portion->set_requiredcount(3);
    AddGrid(doc, kFloor, "floor");
    // Tests change the oven's bought slots through placed object 0, so the oven has to stay the
    // first one placed.
    Place("oven", kOven, 3);
    Place("kettle", kKettle, 0);
    Start(doc);
    // The one UI manager, in the seam's slot; it keeps the click latch.
    ui.emplace();
    ui->keepClickLatch = true;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::OpenCookingSlot)] = &popup;
  }
  void Place(const std::string& type, uint32_t id, uint32_t slots) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(kFloor);
    object->set_cookingslotcount(slots);
  }
  // A dish of the order cooking in the oven's slot `slot`, done in `left` s.
  void Dish(uint32_t id, uint32_t slot, uint32_t left) {
    pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
    item->set_id(id);
    item->mutable_base()->set_taskinvid(5);
    item->mutable_base()->set_ordersubtaskid(0);
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->set_recipetypeid(1);
    item->set_envobjinvid(kOven);
    item->set_envobjslotidx(slot);
    // The start lies 10 s back, so a dish with 50 s left takes 60 s in all.
    item->set_starttime(ModelTest::kNow - 10);
    item->set_finishtime(ModelTest::kNow + left);
  }
  GameModels::BM_EnvObject_Prod& Prod(uint32_t id) {
    // A cast to a reference throws when the object is of another class, so a wrong id stops here
    // and not inside the HUD.
    return dynamic_cast<GameModels::BM_EnvObject_Prod&>(
        *Root().EnvironmentsModel().ObjectsAll().Elements().at(id));
  }
  // The HUD as its template builds it: the cooking HUD with a counter, an
  // add-slot button and two slot HUDs with a timer and a badge each.
  UI_EnvObjProdHUD& Hud(uint32_t id) {
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    Engine::SceneObject& root = scene.CreateObject("ProdHud", Engine::TransformKind::Rect);
    Engine::SceneObject& cookingNode = root.CreateChild("Cooking", Engine::TransformKind::Rect);
    auto& cooking = cookingNode.AddComponent<EnvProdCookingHud>();
    Engine::SceneObject& label = cookingNode.CreateChild("Free", Engine::TransformKind::Rect);
    cooking.freeSlotsLabel = &label.AddComponent<Engine::TextLabel>();
    cooking.freeSlotsBackground = &cookingNode.CreateChild("FreeBack", Engine::TransformKind::Rect)
                                       .AddComponent<Engine::Image>();
    cooking.addSlotsButton = &cookingNode.CreateChild("Add", Engine::TransformKind::Rect)
                                  .AddComponent<CoreGame::UI_Button>();
    Engine::SceneObject& slotsNode = cookingNode.CreateChild("Slots", Engine::TransformKind::Rect);
    cooking.slotsView = &slotsNode;
    // The appliance can have more slots than there are slot HUDs here, so a slot HUD goes to a
    // dish that needs one and is not tied to a slot number.
    for (const char* name : {"Slot0", "Slot1"}) {
      Engine::SceneObject& slotNode = slotsNode.CreateChild(name, Engine::TransformKind::Rect);
      auto& slot = slotNode.AddComponent<EnvProdCookingItemHud>();
      slot.isActiveOnStart = false;
      slot.timerLabel = &slotNode.CreateChild("Timer", Engine::TransformKind::Rect)
                             .AddComponent<Engine::TextLabel>();
      slot.completedBadge =
          &slotNode.CreateChild("Done", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
      cooking.slots.items.emplace_back(&slot);
    }
    auto& hud = root.AddComponent<UI_EnvObjProdHUD>();
    hud.envProdCookingHud = &cooking;
    // The whole tree is wired before it is initialised, and the model is mounted only after that,
    // when the HUD's parts are ready to take it.
    CoreGame::BaseUtils::TryInitialize(root);
    hud.MountData(Prod(id));
    return hud;
  }
  static bool Shown(EnvProdCookingHud& cooking) { return cooking.IsActive().Value(); }
  static std::string FreeLabel(EnvProdCookingHud& cooking) {
    Engine::TextLabel* label = cooking.freeSlotsLabel.Get();
    // A label that is switched off can still hold its last text, so the switch is checked first
    // and "(off)" stands for a hidden counter.
    return label->GetSceneObject().ActiveSelf() ? label->Text() : "(off)";
  }
  static bool AddShown(EnvProdCookingHud& cooking) {
    return cooking.addSlotsButton.Get()->IsVisible();
  }

  pdata::PDataGameBase doc;
  ModelTest::FakeLobby lobby;
  UsingHand hand;
  SlotPopup popup;
  // Optional, so that SetUp can make it after Start. Being declared last, it is destroyed before
  // the fakes it points to.
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
};

TEST_F(EnvProdCookingHudTest, AnApplianceWithoutSlotsOrCooldownHasNoCookingHudAndATapUsesIt) {
  UI_EnvObjProdHUD& hud = Hud(kKettle);
  EnvProdCookingHud& cooking = *hud.CookingHud();
  EXPECT_FALSE(cooking.IsWidgetEnabled().Value());
  EXPECT_FALSE(Shown(cooking));
  int responses = 0;
  CoreGame::WeakCallbacksStorage listener;
  hud.UseObjResponseEvent().AddListener(listener,
                                        [&responses](bool ok) { responses += ok ? 1 : 0; });
  // With no cooking HUD to show, the tap goes straight on to the hand, even though the hand is
  // closed. It asks for both the cooldown check and the error toasts.
  hud.OnTap();
  EXPECT_EQ(hand.uses, (std::vector<std::string>{"use cooldown toasts"}));
  EXPECT_EQ(responses, 1);
  EXPECT_FALSE(Shown(cooking));
}

TEST_F(EnvProdCookingHudTest, TheFreeSlotCounterFollowsTheHandAndTheOpenedSlots) {
  Dish(1, 0, 50);
  // SetUp has already started the model from doc, so a dish added now reaches it only through this
  // call.
  ApplyAndFlush(doc);
  hand.active = true;
  UI_EnvObjProdHUD& hud = Hud(kOven);
  EnvProdCookingHud& cooking = *hud.CookingHud();
  EXPECT_TRUE(cooking.SlotsCountUiActive());
  EXPECT_FALSE(cooking.ChargesUiActive());
  EXPECT_TRUE(Shown(cooking));
  // Three slots are bought and one dish is cooking: 3 - 1 = 2 are free.
  EXPECT_EQ(FreeLabel(cooking), "2");
  EXPECT_FALSE(AddShown(cooking));
  // The hand closes: the add-slot button comes, in the default colour while
  // slots are left to buy.
  hand.active = false;
  rt.Frame();
  EXPECT_EQ(FreeLabel(cooking), "(off)");
  EXPECT_TRUE(AddShown(cooking));
  EXPECT_EQ(cooking.freeSlotsBackground.Get()->Color(), cooking.freeSlotsBackgroundDefaultColor);
  // Every configured slot bought: nothing is left to buy.
  doc.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(4);
  ApplyAndFlush(doc);
  // Before, 3 of 4 slots were bought and one was left to buy; now it is 4 of 4, which leaves none
  // and changes the colour.
  EXPECT_EQ(cooking.freeSlotsBackground.Get()->Color(), cooking.freeSlotsBackgroundDisabledColor);
}

TEST_F(EnvProdCookingHudTest, SlotHudsBindToTheirDishesAndOnlyTheReleasedOneIsFreed) {
  Dish(1, 0, 50);
  Dish(2, 1, 5);
  ApplyAndFlush(doc);
  UI_EnvObjProdHUD& hud = Hud(kOven);
  EnvProdCookingHud& cooking = *hud.CookingHud();
  EnvProdCookingItemHud& first = *cooking.slots[0];
  EnvProdCookingItemHud& second = *cooking.slots[1];
  ASSERT_NE(first.CurrentModel(), nullptr);
  ASSERT_NE(second.CurrentModel(), nullptr);
  EXPECT_EQ(first.CurrentModel()->EnvObjectSlotIdx(), 0u);
  EXPECT_EQ(second.CurrentModel()->EnvObjectSlotIdx(), 1u);
  EXPECT_TRUE(cooking.slotsView.Get()->ActiveSelf());
  EXPECT_TRUE(Shown(cooking));
  // 4.2 s left reads as 5.2 s.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 800);
  // No frame runs after the clock moves, so the refresh is made by hand. The dish had 5 s left:
  // 5,000 - 800 = 4,200 ms, and the label adds one second, which makes 5,200.
  second.RefreshView();
  EXPECT_EQ(second.timerLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetTimeString(std::chrono::milliseconds(5'200)));
  const auto& tags = second.SettedGameTags();
  EXPECT_NE(std::find(tags.begin(), tags.end(), "UI_CookingItemHud_InProgress"), tags.end());

  // Slot 1's dish leaves: only its slot HUD is freed; the next dish takes it.
  doc.mutable_hand()->mutable_cookingitems()->RemoveLast();
  // The entry removed is dish 2, the later of the two added, so the dish in slot 0 keeps its HUD.
  ApplyAndFlush(doc);
  EXPECT_NE(first.CurrentModel(), nullptr);
  EXPECT_EQ(second.CurrentModel(), nullptr);
  // Slot index 2 has no slot HUD of its own, as there are only two. The freed second one takes the
  // dish, and its model still reports index 2.
  Dish(3, 2, 30);
  ApplyAndFlush(doc);
  ASSERT_NE(second.CurrentModel(), nullptr);
  EXPECT_EQ(second.CurrentModel()->EnvObjectSlotIdx(), 2u);
}

// The countdown refreshes every frame: between whole seconds a frame makes
// nothing anew, and the text still turns over with each second.
TEST_F(EnvProdCookingHudTest, ACountdownFrameAllocatesNothingAndItsTextFollowsTheWholeSeconds) {
  Dish(1, 0, 50);
  Dish(2, 1, 5);
  ApplyAndFlush(doc);
  // The second slot HUD holds dish 2, which has 5 s left. The label adds one second, so its time
  // is 6,000 ms less whatever the clock has moved.
  EnvProdCookingItemHud& slot = *Hud(kOven).CookingHud()->slots[1];
  ASSERT_NE(slot.CurrentModel(), nullptr);
  const auto shows = [&](int64_t leftMs) {
    return slot.timerLabel.Get()->Text() ==
           Kelvra::Game::LocalizationManager::GetTimeString(std::chrono::milliseconds(leftMs));
  };
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 100);
  // This refresh comes before the counting starts, so the work of building the text for this
  // second is not counted.
  slot.RefreshView();
  EXPECT_TRUE(shows(5'900));
  {
    CoreGameTest::ScopedAllocationCounter allocs;
    // The steps run from 117 to 984 ms, so the label's time falls from 5,883 to 5,016 ms. It stays
    // inside one whole second, and the text never has to change.
    for (int64_t ms = 117; ms < 1'000; ms += 17) {
      rt.Clock().SetUtcNowMs(ModelTest::kNowMs + ms);
      slot.RefreshView();
    }
    EXPECT_EQ(allocs.Count(), 0u);
  }
  // The last step left 5,016 ms, which is in the same whole second as 5,001, so both give the same
  // text.
  EXPECT_TRUE(shows(5'001));
  // Now the whole second does change: the label's times are 5,000, 3,500 and 1,001 ms, and each
  // refresh has to bring new text.
  for (const int64_t ms : {1'000, 2'500, 4'999}) {
    rt.Clock().SetUtcNowMs(ModelTest::kNowMs + ms);
    slot.RefreshView();
    EXPECT_TRUE(shows(6'000 - ms)) << ms;
  }
}

TEST_F(EnvProdCookingHudTest, ATapShowsAnIdleHudWhichHidesItselfAfterItsDelay) {
  UI_EnvObjProdHUD& hud = Hud(kOven);
  EnvProdCookingHud& cooking = *hud.CookingHud();
  EXPECT_TRUE(cooking.IsWidgetEnabled().Value());
  EXPECT_FALSE(Shown(cooking));
  // Nothing is cooking and the hand is closed, so the HUD is enabled but hidden. This tap only
  // shows it and does not reach the hand, unlike a tap on the kettle.
  hud.OnTap();
  EXPECT_TRUE(Shown(cooking));
  EXPECT_TRUE(hand.uses.empty());
  // The two clock settings bracket the delay: the HUD is still up 4 s after the tap and gone at
  // 5.5 s, once two frames have run.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 4'000);
  rt.Frame();
  EXPECT_TRUE(Shown(cooking));
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 5'500);
  rt.Frame(2);
  EXPECT_FALSE(Shown(cooking));
}

TEST_F(EnvProdCookingHudTest, ATapOnTheShownHudBuysASlotUntilEveryConfiguredSlotIsBought) {
  // Declared before the two helpers that take it, so it is destroyed after them.
  std::vector<std::string> journal;
  ObjectKindsTest::ScopedFakeJournal fakeJournal(journal);
  WorldViewTest::RecordingNotifications notes(journal);
  UI_EnvObjProdHUD& hud = Hud(kOven);
  EnvProdCookingHud& cooking = *hud.CookingHud();
  hud.OnTap();  // shows the idle HUD
  ASSERT_TRUE(Shown(cooking));
  ASSERT_TRUE(AddShown(cooking));
  hud.OnTap();  // hits the add-slot button: one slot is left to buy
  EXPECT_EQ(popup.shown, 1);
  EXPECT_EQ(popup.shownWith, &Prod(kOven));  // mounted before it showed
  EXPECT_TRUE(hand.uses.empty());

  doc.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(4);
  ApplyAndFlush(doc);
  // The clock has not moved, so the HUD is still up and the tap meets it as before. With 4 of 4
  // slots bought it leaves one notification, and the popup's count stays at 1.
  hud.OnTap();
  EXPECT_EQ(popup.shown, 1);
  // The expected text goes through the same localisation lookup, so the test does not depend on
  // the wording.
  EXPECT_EQ(journal, (std::vector<std::string>{"note:" +
                                               Kelvra::Game::LocalizationManager::GetText(
                                                   std::string(EnvProdCookingHud::cMaxSlotsText)) +
                                               ":0"}));
}

}  // namespace
}  // namespace HudTest
