#pragma once
// HudFixture: a model with one visitor order (a pizza, task ids as given),
// the shipped HUD templates under content/resources, the UI and world-view
// components registered, a UI manager (the click latch) and a level manager,
// and characters built as their templates build them (the view beside the
// simulation object, a HUD anchor, a tap box).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/simulation/support/LevelTasksFixture.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/RecordingTaskScreenFrames.h"
#include "tests/view/world/support/FakeHandShown.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_Character.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace HudTest {

// The cook's hand widget, open or closed.
class FakeHand final : public CoreGame::IUI_ScreenWidget, public IUI_HandWidget {
 public:
  void ShowWidget(bool show) override { active = show; }
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool) override {
    ADD_FAILURE() << "unexpected hand Clear";
    return nullptr;
  }
  int32_t GetProdTapPriority(const std::string&) override { return 0; }
  bool IsWidgetActive() const override { return active; }
  GameModels::BM_Recipe* FixedRecipe() override { return nullptr; }
  std::vector<std::string> GetSpicesForBuy() override { return {}; }
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    ADD_FAILURE() << "unexpected SetOrderToHand";
  }
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return active.Changed(); }
  WorldViewTest::FakeHandShown active;
};

class HudFixture : public ModelTest::ModelFixture {
 protected:
  static constexpr const char* kHudPath = "Prefabs/Level/Hud/CharacterHud";
  static constexpr const char* kBubblePath = "Prefabs/Level/Hud/AvailableAction";

  HudFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterUiComponents();
    CoreGame::RegisterWorldViewComponents();
    SimTest::AddVisitorLunchPool(configs);
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_character_hud(kHudPath);
    prefabs.mutable_prefabs_global()->set_prefab_character_hud_available_action(kBubblePath);
    configs.prefabs = prefabs;
  }

  // Loads the configs and the model with the visitor tasks `ids`.
  void Start(std::initializer_list<uint32_t> ids, uint32_t required = 1) {
    Load();
    CreateModel();
    for (uint32_t id : ids)
      VisitorTask(id, required);
    ApplyAndFlush(doc);
    level = &scene.CreateObject("level").AddComponent<BM_LevelManager>();
    level->InitOrders();
    // The world view's UI seam, the one UI manager: screens shown are
    // journalled, the hand is ours, the click latch is kept.
    ui.emplace();
    ui->keepClickLatch = true;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
    // The screens a bubble opens take their task first (into the same journal).
    orderScreen.journal = multiOrdersScreen.journal = &ui->journal;
    ui->screens[static_cast<int>(CoreGame::eScreenType::OrderScreen)] = &orderScreen;
    ui->screens[static_cast<int>(CoreGame::eScreenType::MultiOrders)] = &multiOrdersScreen;
  }

  // Visitor task `id` in the next document, `required` pizzas.
  void VisitorTask(uint32_t id, uint32_t required = 1) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("pizza");
    portion->set_requiredcount(required);
  }
  // A pizza for task `taskId`'s first portion in the hand, cooked when
  // `cooked`, else due in 50 s.
  void Cook(uint32_t id, uint32_t taskId, bool cooked) {
    pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
    item->set_id(id);
    item->mutable_base()->set_taskinvid(taskId);
    item->mutable_base()->set_ordersubtaskid(0);
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->set_recipetypeid(1);
    item->set_starttime(ModelTest::kNow - 60);
    item->set_finishtime(cooked ? ModelTest::kNow - 1 : ModelTest::kNow + 50);
  }
  // Marks the `index`-th visitor task completed in the next document.
  void Complete(int index) {
    doc.mutable_visitortasksprogress()
        ->mutable_groupsdata(0)
        ->mutable_groupentries(0)
        ->mutable_tasksprogress()
        ->mutable_runningtasks(index)
        ->set_iscompleted(true);
    ApplyAndFlush(doc);
  }
  std::shared_ptr<GameModels::Base::Tasks::BM_Task> Task(uint32_t id) {
    for (const auto& task :
         Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements())
      if (task->TaskInvId() == id)
        return task;
    return nullptr;
  }

  V_Character& Character(const std::string& name) {
    Engine::SceneObject& root = scene.CreateObject(name);
    Engine::SceneObject& tap = root.CreateChild("tap");
    tap.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    Engine::SceneObject& anchor = root.CreateChild("hud_anchor");
    anchor.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& interaction = root.AddComponent<BM_CharacterInteractionObject>();
    auto& view = root.AddComponent<V_Character>();
    view.characterInteraction = &interaction;
    view.tapCollider = tap.GetComponent<Engine::BoxCollider>();
    view.hudTransform = &anchor.GetTransform();
    CoreGame::BaseUtils::TryInitialize(root);
    return view;
  }
  Engine::SceneObject& LoadTemplate(const char* path) {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  }
  // A character with the shipped HUD and an order bubble for task `id`.
  CoreGame::UI_InteractionElement_Order& OrderBubble(V_Character& character,
                                                     const std::string& uid,
                                                     uint32_t id) {
    CoreGame::UI_CharacterHUD& hud = SpawnedHud(character, uid);
    character.SetTask(Task(id), true, std::nullopt);
    auto* bubble =
        dynamic_cast<CoreGame::UI_InteractionElement_Order*>(hud.CurrentAvailableInteraction());
    EXPECT_NE(bubble, nullptr);
    return *bubble;
  }
  static bool HasTag(const CoreGame::TaggedBehaviour& tagged, const std::string& tag) {
    const auto& tags = tagged.SettedGameTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  // A character with the shipped HUD, set up as the spawner does.
  CoreGame::UI_CharacterHUD& SpawnedHud(V_Character& character, const std::string& uid) {
    Engine::SceneObject& hud = LoadTemplate(kHudPath);
    character.Init(uid, hud, "Ann", {});
    auto* component = hud.GetComponent<CoreGame::UI_CharacterHUD>();
    EXPECT_NE(component, nullptr);
    return *component;
  }

  ModelTest::FakeLobby lobby;  // components prepare at once
  FakeHand hand;
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
  UiTest::RecordingOrderScreenFrame orderScreen{"order screen"};
  UiTest::RecordingMultiOrdersScreenFrame multiOrdersScreen{"multi-orders screen"};
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  BM_LevelManager* level = nullptr;
  pdata::PDataGameBase doc;
};

}  // namespace HudTest
