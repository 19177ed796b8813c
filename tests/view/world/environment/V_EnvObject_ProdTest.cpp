/*
 * Checks the appliance view V_EnvObject_Prod against real models and fake parts. SetUp writes
 * configs and a document with an oven, a locked oven and a table; Start builds the models, and
 * Mounted joins a fresh view to one of them. The fake HUD, players and hand widget write their
 * calls into one shared journal, so tests can compare the order of effects. Model changes reach
 * the view through Flush or ApplyAndFlush, while work that waits for frames needs rt.Frame. A
 * second fixture checks what the manager reports about placed appliances and spice storage.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "model/state/IV_EnvManager.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_CustomGroupController.h"
#include "view/world/environment/V_EnvObject_Prod.h"

namespace {

using EnvViewTest::EnvViewFixture;
using ObjectKindsTest::FakeProdHud;
using ObjectKindsTest::FakeVisualController;
using Journal = std::vector<std::string>;

using EnvViewTest::kFloor;
constexpr uint32_t kOven = 5;
constexpr uint32_t kLockedOven = 6;
constexpr uint32_t kTable = 7;

// Keeps the document and the journal for one test. Configs and document entries must be complete
// before Start, and Mounted can be used only after it, because it looks up a model.
class V_EnvObject_ProdTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    ObjectKindsTest::RegisterFakeObjectKindParts();
    // Token 0 is the key that the locked oven requires, and the document starts without it.
    configs.AddSimpleToken("oven_key", 0);
    Oven("oven");
    Oven("locked_oven").add_requiredsimpletokens("oven_key");
    configs.AddEnvObject("table").mutable_decor();
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_env_obj_prod_hud(
        "Prefabs/UI/ProdHud");
    WriteTemplate("Prefabs/UI/ProdHud",
                  R"({"name": "ProdHud", "components": [{"type": "Test.FakeProdHud"}]})");
    AddGrid(doc, kFloor, "floor");
    Place("oven", kOven);
    Place("locked_oven", kLockedOven);
    Place("table", kTable);
  }
  // The loaded flag is global. Left on, it would make the next test mount its views as if in play
  // and not at start-up.
  void TearDown() override { CoreGame::AppState::SetStateLoaded(false); }

  // Returns the config so that the caller can add to it, as SetUp does with the required key.
  config_game::EnvObjType& Oven(const std::string& id) {
    config_game::EnvObjType& type = configs.AddEnvObject(id);
    type.set_sizex(1);
    type.set_sizey(1);
    type.mutable_prod()->set_storedtokentypeid("dough");
    type.mutable_prod()->set_cooldowntime(30);
    // Relies on AddEnvObject having just appended the view entry for this id, so back() must be
    // read before another object is added.
    auto* prod = configs.envObjectsView.back().second.mutable_animdata()->mutable_prod();
    prod->set_useanimname("use");
    prod->set_cooldowneffectsanimname("steam");
    prod->set_cooldowneffectsresetanimname("steam_off");
    prod->set_usesoundeventname("OvenUse");
    return type;
  }
  void Place(const std::string& type, uint32_t id) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(kFloor);
  }
  // The cooldown began one second ago and ends leftMs from now: 12500 leaves 12.5 seconds of a
  // 13.5 second cooldown.
  void Cooldown(uint32_t id, int64_t leftMs) {
    pdata::ProductionEntry* entry = doc.mutable_production()->add_list();
    entry->set_envobjinvid(id);
    entry->set_startcooldowntimems(ModelTest::kNowMs - 1'000);
    entry->set_finishcooldowntimems(ModelTest::kNowMs + leftMs);
  }
  GameModels::BM_EnvObject& Model(uint32_t id) {
    return *Root().EnvironmentsModel().ObjectsAll().Elements().at(id);
  }
  // The cast is to a reference, so asking for the table, which is no appliance, throws instead of
  // giving null.
  GameModels::BM_EnvObject_Prod& ProdModel(uint32_t id) {
    return dynamic_cast<GameModels::BM_EnvObject_Prod&>(Model(id));
  }

  // An appliance view as its template builds it: the object's own player
  // on "content", the cooldown player on "anim", the two slot views and a
  // slot group of three.
  V_EnvObject_Prod& View(const std::string& name = "Oven") {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject(name);
    root.CreateChild("content").AddComponent<FakeVisualController>();
    Engine::SceneObject& anim = root.CreateChild("anim");
    anim.AddComponent<FakeVisualController>();
    Engine::SceneObject& idle = root.CreateChild("idle");
    Engine::SceneObject& working = root.CreateChild("working");
    Engine::SceneObject& group = root.CreateChild("slots");
    auto& slots = group.AddComponent<V_CustomGroupController>();
    for (const char* slot : {"s0", "s1", "s2"})
      slots.views.items.emplace_back(&group.CreateChild(slot));
    // The group has its three slot views before it is initialized, and it is ready before the
    // appliance view gets hold of it.
    CoreGame::BaseUtils::TryInitialize(slots);
    V_EnvObject_Prod& view = root.AddComponent<V_EnvObject_Prod>();
    view.productionAnimationController = &anim;
    view.slotsView_default = &idle;
    view.slotsView_working = &working;
    view.slotsViewController = &slots;
    view.hudOffset = glm::vec3(0.0f, 2.0f, 0.0f);
    // The parts and the offset are assigned first, so the view has them all when it initializes.
    CoreGame::BaseUtils::TryInitialize(view);
    return view;
  }
  V_EnvObject_Prod& Mounted(uint32_t id) {
    V_EnvObject_Prod& view = View();
    GameModels::BM_EnvObject& model = Model(id);
    view.InitStatic(model.EnvObjTypeId().Value(), model.StaticData());
    view.MountData(model);
    return view;
  }
  static FakeProdHud* Hud(V_EnvObject_Prod& view) {
    return dynamic_cast<FakeProdHud*>(view.ProgressHUD());
  }
  static FakeVisualController& Content(V_EnvObject_Prod& view) {
    return *view.ChildContentTransform()->GetSceneObject().GetComponent<FakeVisualController>();
  }
  // Sums up the slot display in one string: "working 110" means that the working view is active,
  // the idle one is not, and the first two of the three slots are lit.
  static std::string Slots(V_EnvObject_Prod& view) {
    Engine::SceneObject& group = view.slotsViewController.Get()->GetSceneObject();
    std::string out = view.slotsView_default.Get()->ActiveSelf() ? "idle " : "";
    out += view.slotsView_working.Get()->ActiveSelf() ? "working " : "";
    for (size_t i = 0; i < group.ChildCount(); ++i)
      out += group.Child(i).ActiveSelf() ? "1" : "0";
    return out;
  }

  ModelTest::FakeLobby lobby;
  Journal journal;
  // Declared after the journal it refers to, so it is built later and destroyed earlier.
  ObjectKindsTest::ScopedFakeJournal fakeJournal{journal};
  pdata::PDataGameBase doc;
};

TEST_F(V_EnvObject_ProdTest, AtStartUpEvenALockedApplianceGetsItsHudAtOnce) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = Mounted(kLockedOven);
  // The oven is still locked here, yet the HUD must be there without a single frame having run.
  ASSERT_FALSE(Model(kLockedOven).IsOpened().Value());
  ASSERT_NE(Hud(view), nullptr);
  EXPECT_EQ(view.ProgressHUDObject()->Parent(), &view.ChildContentTransform()->GetSceneObject());
  EXPECT_EQ(view.ProgressHUDObject()->GetTransform().LocalPosition(), view.hudOffset);
  EXPECT_EQ(Hud(view)->SettedGameTags(), std::vector<std::string>{"UI_ProdHud_locked_oven"});
  EXPECT_NE(std::find(journal.begin(), journal.end(), "hud.Mount:6"), journal.end());
  EXPECT_TRUE(view.IsReadyToTap());
  // With the HUD present, readiness follows it: a blocked HUD makes the whole appliance refuse
  // taps.
  Hud(view)->blocked = true;
  EXPECT_FALSE(view.IsReadyToTap());
}

TEST_F(V_EnvObject_ProdTest, PlacedInPlayTheHudWaitsForTheDropEndAndTheOpening) {
  Start(doc);
  Manager();
  // Set before mounting, since it is what makes the view wait for its drop instead of building the
  // HUD at once.
  CoreGame::AppState::SetStateLoaded(true);
  V_EnvObject_Prod& view = Mounted(kLockedOven);
  // A few frames pass so that a HUD made too early would have time to appear.
  for (int frame = 0; frame < 3; ++frame)
    rt.Frame();
  EXPECT_EQ(view.ProgressHUDObject(), nullptr);
  EXPECT_FALSE(view.IsReadyToTap());

  Content(view).animEvent.Invoke("DropObjectNow");
  Content(view).animEvent.Invoke("DropObjectAnimEnd");
  for (int frame = 0; frame < 3; ++frame)
    rt.Frame();
  EXPECT_EQ(view.ProgressHUDObject(), nullptr);  // still locked

  // Token 0 is the oven's key, so applying the document meets the second condition, the opening.
  ModelTest::SetSimpleTokens(doc, {0});
  ApplyAndFlush(doc);
  // The HUD may take some frames to come. The limit of five ends the loop if it does not, and the
  // assertion below then fails.
  for (int frame = 0; frame < 5 && view.ProgressHUDObject() == nullptr; ++frame)
    rt.Frame();
  ASSERT_NE(Hud(view), nullptr);
  // Waiting on two conditions must still end in one mount, not one for each of them.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hud.Mount:6"), 1);
}

TEST_F(V_EnvObject_ProdTest, BusySlotsSwapTheViewsAndFeedTheGroup) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = Mounted(kOven);
  EXPECT_EQ(Slots(view), "idle 000");
  // The value 1 lights the first slot, and the 0 added later lights the second: slots fill from
  // the left by the number of entries, not by their values.
  ProdModel(kOven).CookingSlots().Add(1);
  Flush();
  EXPECT_EQ(Slots(view), "working 100");
  ProdModel(kOven).CookingSlots().Add(0);
  Flush();
  EXPECT_EQ(Slots(view), "working 110");
  // An empty list must bring the idle view back as well as clear the slots.
  ProdModel(kOven).CookingSlots().RemoveAll([](uint32_t) { return true; });
  Flush();
  EXPECT_EQ(Slots(view), "idle 000");
}

TEST_F(V_EnvObject_ProdTest, TheCooldownClipLastsExactlyTheTimeLeftAndStopsWithTheTimer) {
  Cooldown(kOven, 12'500);
  Start(doc);
  Manager();
  ASSERT_TRUE(ProdModel(kOven).ProductionTime().IsRunning().Value());
  V_EnvObject_Prod& view = Mounted(kOven);
  (void)view;
  // The length is set before the clip starts, and 12500 ms become 12.5 seconds, so the clip ends
  // together with the cooldown. The HUD is mounted last.
  EXPECT_EQ(journal, (Journal{"anim.Length:steam:12.5:1", "anim.Play:steam:0", "hud.Mount:5"}));

  journal.clear();
  // Moving the finish to 1 ms before now makes the timer stop as soon as the document is applied,
  // without waiting.
  doc.mutable_production()->mutable_list(0)->set_finishcooldowntimems(ModelTest::kNowMs - 1);
  ApplyAndFlush(doc);
  ASSERT_FALSE(ProdModel(kOven).ProductionTime().IsRunning().Value());
  EXPECT_EQ(journal, Journal{"anim.Play:steam_off:1"});
}

TEST_F(V_EnvObject_ProdTest, AStoppedTimerAtMountingPlaysTheResetClipAtOnce) {
  Start(doc);
  Manager();
  Mounted(kOven);
  ASSERT_FALSE(journal.empty());
  // No production entry exists, so the timer is not running. The reset clip comes first in the
  // journal, ahead of the HUD mount.
  EXPECT_EQ(journal.front(), "anim.Play:steam_off:1");
}

TEST_F(V_EnvObject_ProdTest, OnlyASuccessfulUsePlaysTheUseEffectsAndRaisesTheEvent) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = Mounted(kOven);
  CoreGame::WeakCallbacksStorage storage;
  Journal events;
  view.OnUseObjSuccess().AddListener(storage, [&](V_EnvObject_Prod*) { events.push_back("use"); });
  view.OnSkipEnvObjCooldown().AddListener(storage,
                                          [&](V_EnvObject_Prod*) { events.push_back("skip"); });
  // Mounting has already written to the journal, and those entries would hide whether the failed
  // responses play anything.
  journal.clear();
  Hud(view)->useResponse.Invoke(false);
  Hud(view)->skipResponse.Invoke(false);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(journal.empty());

  Hud(view)->useResponse.Invoke(true);
  EXPECT_EQ(events, Journal{"use"});
  // A successful use plays its clip on the object's own player, not on the cooldown player. The
  // journal is compared before the skip is sent, so it covers the use alone.
  EXPECT_EQ(journal, Journal{"content.Play:use:0"});
  Hud(view)->skipResponse.Invoke(true);
  EXPECT_EQ(events, (Journal{"use", "skip"}));
}

TEST_F(V_EnvObject_ProdTest, TapsGoToTheHudAfterTheClickAndThePriorityComesFromTheHand) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = Mounted(kOven);
  CoreGame::WeakCallbacksStorage storage;
  view.ClickEvent().AddListener(
      storage, [&](IUI_TapHandler* h) { journal.push_back(h == &view ? "click" : "click?"); });
  journal.clear();
  view.OnTap();
  // The click listener and the fake HUD write to the same journal, which makes their order
  // visible.
  EXPECT_EQ(journal, (Journal{"click", "hud.Tap"}));
  EXPECT_EQ(view.ImportanceLevel(), eImportanceLevel::First);

  WorldViewTest::RecordingWorldUiManager ui;
  ObjectKindsTest::FakeHandWidget hand;
  hand.priority = 2;
  // Widgets are found by their type's number, so the fake hand goes in the slot for Hand.
  ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
  journal.clear();
  EXPECT_EQ(view.GetTapPriority(), 2);
  // The view asks the hand about "dough", the token its config stores, and passes on the answer of
  // 2 unchanged.
  EXPECT_EQ(journal, Journal{"hand.Priority:dough"});
  EXPECT_EQ(view.SettedGameTags().front(), "EnvObject_dough");
}

TEST_F(V_EnvObject_ProdTest, EditModeHidesTheHudWhichKeepsItsOffset) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = Mounted(kOven);
  Engine::SceneObject& hud = *view.ProgressHUDObject();
  Manager().EnableEditMode(true);
  // The mode change reaches the HUD only with the flush, so its state is read after it.
  Flush();
  EXPECT_FALSE(hud.ActiveSelf());
  Manager().EnableEditMode(false);
  Flush();
  EXPECT_TRUE(hud.ActiveSelf());
  // The HUD is pushed out of place on purpose: one frame must bring it back to the offset.
  hud.GetTransform().SetLocalPosition(glm::vec3(9.0f));
  rt.Frame();
  EXPECT_EQ(hud.GetTransform().LocalPosition(), view.hudOffset);
}

TEST_F(V_EnvObject_ProdTest, MountingAnotherKindOfModelIsAProgrammingError) {
  Start(doc);
  Manager();
  V_EnvObject_Prod& view = View();
  // The table's model is decor, so the view must reject it while mounting instead of running with
  // a model it cannot use.
  EXPECT_THROW(view.MountData(Model(kTable)), CoreGame::InvalidCastException);
}

}  // namespace

namespace {

// Takes over the ovens and the document under a suite name of its own. The tests of the base
// fixture are not run again, since they belong to that fixture.
class V_EnvManagerProdConfigsTest : public V_EnvObject_ProdTest {};

TEST_F(V_EnvManagerProdConfigsTest, TheModelSeesThePlacedApplianceAndSpiceStorageViews) {
  configs.AddSimpleToken("main_level_ready", 1);
  configs.AddEnvObject("cupboard").mutable_decor();
  // Runs after the cupboard is added, so that it gets a prefab too. Both ovens share the last
  // path.
  for (auto& [id, view] : configs.envObjectsView)
    view.set_levelprefabname(id == "table"      ? "Prefabs/Level/Table"
                             : id == "cupboard" ? "Prefabs/Level/Cupboard"
                                                : "Prefabs/Level/Oven");
  WriteTemplate("Prefabs/Level/Cupboard", R"({"name": "Cupboard",
      "components": [{"type": "V_EnvObject_SpiceStorage"}], "children": [{"name": "content"}]})");
  WriteTemplate("Prefabs/Level/Oven", R"({"name": "Oven",
      "components": [{"type": "V_EnvObject_Prod"}], "children": [{"name": "content"}]})");
  WriteTemplate("Prefabs/Level/Table", R"({"name": "Table",
      "components": [{"type": "V_EnvObject"}], "children": [{"name": "content"}]})");
  // Only token 1 is given, so the locked oven stays locked, and it must be listed among the
  // production configs all the same.
  ModelTest::SetSimpleTokens(doc, {1});
  Start(doc);
  MakeGrid(kFloor);
  Manager();
  Flush();
  // The two ovens and the table. The cupboard has a config but is not placed yet, which is why no
  // spice storage is reported below.
  ASSERT_EQ(Manager().EnvObjects().Elements().size(), 3u);
  std::vector<std::string> ids;
  for (const config_game::EnvObjType* type : Manager().GetAllProdConfigs())
    ids.push_back(type->envobjtypeid());
  // Sorted because the test expects a set of ids and not an order.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"locked_oven", "oven"}));
  EXPECT_FALSE(Manager().HasSpiceStorage());

  // A cupboard bought in play counts as soon as its view is there.
  CoreGame::AppState::SetStateLoaded(true);
  Place("cupboard", 8);
  ApplyAndFlush(doc);
  // In play, views are loaded through a queue, so frames run until it is empty, ten at most to
  // keep a stuck load from hanging the test.
  for (int frame = 0; frame < 10 && !Manager().LoadQueue().empty(); ++frame)
    rt.Frame();
  EXPECT_TRUE(Manager().HasSpiceStorage());
  // The cupboard counts as storage only, so the number of production configs stays at two.
  EXPECT_EQ(Manager().GetAllProdConfigs().size(), 2u);
}

}  // namespace
