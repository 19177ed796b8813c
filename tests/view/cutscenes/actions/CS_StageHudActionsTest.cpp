// The stage-task button and the shop pointer on the real UI: the real
// middle-left HUD's active-task list and the real shop frame, a narrative
// stage whose task the test completes, and a machine run on the stage's
// own machine object (which is how a stage's actions find their task).
// - CS_MountTasks: the button comes for the stage task and is written out
//   once ready, then the action finishes; a machine off any stage fails
//   the entry, naming its object, and adds no button. (The stage task's
//   own completion ends the stage's machines first, so its event cannot be
//   seen on a stage.)
// - CS_UiShop_ShowItem: the shop opens on the tab of the lot named (a lot
//   of the shop tests' catalogue, named by its widget's game tag), which
//   glows, and the action finishes once the shop reports; without the shop
//   frame the entry fails.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "tests/view/ui/shop/ShopCatalogue.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"

namespace NarrativeTest {
namespace {

using Client::View::UI::Widgets::OvenryHUD::UI_OvenryMiddleLeftHud;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;

class CS_StageHudActionsTest : public NarrativeScreensFixture {
 protected:
  // A narrative stage "story" on the shipped dummy cutscene (it prepares
  // and waits for its end), with its task; the real middle-left HUD and
  // shop frame replace the bare ones, the shop selling the shop tests'
  // catalogue.
  void Build() {
    // The HUD's daily button follows its group.
    configs.AddTaskGroup("DailyTask");
    ShopTest::AddShopCatalogue(configs);
    configs.AddNarrativeStage("story");
    (*configs.narrativeView.mutable_narrativestages())["story"].set_cutscenename(
        "Prefabs/Cutscenes/dummy_cutscene");
    configs.narrativeView.add_narrativestagegamestatedetails()->add_narrativestagestypeids("story");
    NarrativeScreensFixture::Build();
    controller->widgetTable[static_cast<size_t>(eWidgetType::HUD_MiddleLeft)] =
        Instantiate<CoreGame::UI_ScreenWidget>(
            "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleLeft");
    CoreGame::UI_Manager::Instance().SetScreenWidget(
        eWidgetType::HUD_MiddleLeft,
        controller->widgetTable[static_cast<size_t>(eWidgetType::HUD_MiddleLeft)]);
    controller->screenTable[static_cast<size_t>(eScreenType::Shop)] =
        Instantiate<CoreGame::UI_Screen>("Prefabs/UI/Screens/UI_Screen_Shop");
    Frame();
    cutscenes = &Scene().CreateObject("Cutscenes").AddComponent<CoreGame::CS_Manager>();
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", 1);
    task.set_uniqueid("story");
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
    task.set_isaccepted(true);
    task.add_subtasks()->set_tasktype(pdata::SubTaskTypeEmpty);
    ApplyAndFlush(doc);
    cutscenes->Prepare();
    Frame();
  }

  CoreGame::UI_ActiveTasksContainer* Container() {
    auto* hud = dynamic_cast<UI_OvenryMiddleLeftHud*>(
        controller->widgetTable[static_cast<size_t>(eWidgetType::HUD_MiddleLeft)]);
    EXPECT_NE(hud, nullptr);
    return hud != nullptr ? hud->ActiveTasksContainer() : nullptr;
  }

  // The stage's own machine object.
  Engine::SceneObject* StageObject() {
    for (const auto& item : cutscenes->StagesCutscenes())
      if (item->StageName == "story" && item->MainFsmObj.Target() != nullptr)
        return &item->MainFsmObj.Target()->GetSceneObject();
    return nullptr;
  }

  // A machine on the stage's object (or on `on`): "Act" runs `action`;
  // "FINISHED" leads to "Done", the event "done" to "Completed".
  Engine::Fsm::StateMachine& Run(const std::string& action, Engine::SceneObject* on = nullptr) {
    Engine::SceneObject* owner = on != nullptr ? on : StageObject();
    EXPECT_NE(owner, nullptr) << "the stage's cutscene did not load";
    const std::string text = R"({ "m": { "variables": {
        "R": { "$type": "Fsm.Object, Fsm" }, "Owner": { "$type": "Fsm.Object, Fsm" } },
      "states": [
        { "name": "Act", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Done" },
                           { "event": "done", "to": "Completed" } ] },
        { "name": "Done", "transitions": [ { "event": "done", "to": "Completed" } ] },
        { "name": "Completed" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/m" + std::to_string(++count), text));
    return static_cast<Engine::Fsm::StateMachine&>(owner->AttachComponent(std::move(machine)));
  }

  static constexpr const char* kMount = R"({ "$type": "Cutscenes.CS_MountTasks, Fsm",
      "completeTaskEvent": "done", "iconName": { "value": "quest_icon" },
      "resultInteractionObject": { "var": "R" } })";

  pdata::PDataGameBase doc;
  CoreGame::CS_Manager* cutscenes = nullptr;
  int count = 0;
};

TEST_F(CS_StageHudActionsTest, MountTasksPutsTheStageTaskOnTheHudAndFinishesWithItsButton) {
  CoreGame::ScopedLogCapture capture;
  Build();
  CoreGame::UI_ActiveTasksContainer* container = Container();
  ASSERT_NE(container, nullptr);
  Engine::Fsm::StateMachine& machine = Run(kMount);
  Frame();
  ASSERT_EQ(container->DynamicTasks().size(), 1u);
  CoreGame::UI_ActiveNarrativeBtnWidget* button = container->DynamicTasks().front();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Model(), cutscenes->GetStageTask(*StageObject()));
  EXPECT_EQ(machine.Variables().FindObject("R").Get(), &button->GetSceneObject());
  EXPECT_EQ(machine.CurrentStateName(), "Done");
}

TEST_F(CS_StageHudActionsTest, MountTasksOffAStageFailsItsEntryAndAddsNoButton) {
  CoreGame::ScopedLogCapture capture;
  Build();
  CoreGame::UI_ActiveTasksContainer* container = Container();
  ASSERT_NE(container, nullptr);
  Engine::Fsm::StateMachine& machine = Run(kMount, &Scene().CreateObject("stray"));
  Frame();
  EXPECT_EQ(machine.CurrentStateName(), "Act");
  EXPECT_TRUE(container->DynamicTasks().empty());
  bool named = false;
  for (const auto& e : capture.Events())
    named =
        named ||
        (e.Msg() + e.exceptionText).find("'stray' carries no state machine of a narrative stage") !=
            std::string::npos;
  EXPECT_TRUE(named) << "no error names the object";
}

TEST_F(CS_StageHudActionsTest, ShopShowItemOpensTheShopOnTheLotAndFinishesWhenTheShopReports) {
  Build();
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShop_ShowItem, Fsm",
      "shopLotTypeId": { "value": "UI_Shop_Lot_vase_lot" } })");
  Frame(6);
  EXPECT_EQ(Current(), controller->screenTable[static_cast<size_t>(eScreenType::Shop)]);
  auto* frame = dynamic_cast<CoreGame::UI_ShopScreen_Frame*>(
      controller->screenTable[static_cast<size_t>(eScreenType::Shop)]);
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_ShopScreen* shop = frame->Content().Value();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->CurrentTabIndex(), 2) << "the decoration tab, where the vase is sold";
  ASSERT_NE(shop->tabDecoration.Get(), nullptr);
  CoreGame::UI_TradeLot* vase = shop->tabDecoration.Get()->FindLot("vase_lot");
  ASSERT_NE(vase, nullptr) << "the shop sells the lot";
  EXPECT_TRUE(vase->IsGlowing()) << "the lot shown is the one named";
  EXPECT_EQ(machine.CurrentStateName(), "Done");
}

TEST_F(CS_StageHudActionsTest, ShopShowItemWithoutTheShopFrameFailsItsEntry) {
  CoreGame::ScopedLogCapture capture;
  Build();
  controller->screenTable[static_cast<size_t>(eScreenType::Shop)] =
      &Scene()
           .CreateObject("bare shop", Engine::TransformKind::Rect)
           .AddComponent<CoreGame::UI_Screen>();
  CoreGame::BaseUtils::TryInitialize(
      *controller->screenTable[static_cast<size_t>(eScreenType::Shop)]);
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShop_ShowItem, Fsm",
      "shopLotTypeId": { "value": "UI_Shop_Lot_vase_lot" } })");
  Frame();
  EXPECT_EQ(machine.CurrentStateName(), "Act");
  bool named = false;
  for (const auto& e : capture.Events())
    named = named || (e.Msg() + e.exceptionText).find("The shop screen frame") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace NarrativeTest
