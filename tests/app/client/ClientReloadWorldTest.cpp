// The restaurant's world view across a desync reload. Its scene stays
// loaded while the model is built anew, so the environment manager must let
// go of the old model's views and grids at the desync and mirror the new
// model once the reload's main part has made it: every placed object gets
// a fresh view bound to the new model's object, no view of the old model
// lives on, the floors and walls mount their grids to the new grid models,
// and the oven still takes a player's tap. Two reloads in a row show that
// the second one finds the manager as the first reload left it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/app/AppState.h"
#include "core/events/WeakRef.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvWall.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/world/environment/V_EnvFloor.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvWall.h"

namespace {

class ClientReloadWorldTest : public ClientTest::ClientTestBed {
 protected:
  ClientReloadWorldTest() : ClientTestBed("client-reload-world") {}

  static GameModels::BM_Environments& Environments() {
    return GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel();
  }
  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }
  static std::vector<CoreGame::WeakRef<V_EnvObject>> Views() {
    std::vector<CoreGame::WeakRef<V_EnvObject>> views;
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      views.emplace_back(view);
    return views;
  }

  // Every view, grid and structure of the manager bound to the live model.
  static void ExpectMirrorsTheModel() {
    V_EnvManager& manager = V_EnvManager::Instance();
    const auto& objects = Environments().ObjectsAll().Elements();
    const auto& views = manager.EnvObjects().Elements();
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(views.size(), objects.size()) << "one view per placed object";
    for (const auto& [id, view] : views) {
      ASSERT_NE(view, nullptr);
      const auto object = objects.find(id);
      ASSERT_NE(object, objects.end()) << "a view of object " << id << " the model no longer has";
      EXPECT_EQ(view->CurrentModel(), object->second.get()) << "object " << id;
      EXPECT_TRUE(view->GetSceneObject().ActiveInHierarchy()) << "object " << id;
    }
    const auto& grids = Environments().Grids().Elements();
    ASSERT_FALSE(manager.EnvGrids().empty());
    for (const auto& [id, grid] : manager.EnvGrids()) {
      const auto model = grids.find(id);
      ASSERT_NE(model, grids.end()) << "a grid of id " << id << " the model no longer has";
      EXPECT_EQ(grid->CurrentModel(), model->second.get()) << "grid " << id;
    }
    int floors = 0, walls = 0;
    for (size_t i = 0; i < manager.ChildStructures().Size(); ++i) {
      if (auto* floor = dynamic_cast<V_EnvFloor*>(manager.ChildStructures()[i])) {
        const auto area = Environments().Areas().Elements().find(floor->envStructTypeId);
        ASSERT_NE(area, Environments().Areas().Elements().end());
        EXPECT_EQ(floor->CurrentModel(), area->second.get()) << floor->envStructTypeId;
        ++floors;
      } else if (auto* wall = dynamic_cast<V_EnvWall*>(manager.ChildStructures()[i])) {
        const auto model = Environments().Walls().Elements().find(wall->envStructTypeId);
        ASSERT_NE(model, Environments().Walls().Elements().end());
        EXPECT_EQ(wall->CurrentModel(), model->second.get()) << wall->envStructTypeId;
        ++walls;
      }
    }
    EXPECT_GT(floors, 0);
    EXPECT_GT(walls, 0);
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientReloadWorldTest, EachReloadMirrorsTheNewModelAndTheOvenStillTakesATap) {
  client = Make(7);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  Frames(*client, 30);
  ASSERT_TRUE(V_EnvManager::IsAlive());
  V_EnvManager* manager = &V_EnvManager::Instance();
  ExpectMirrorsTheModel();

  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE("reload " + std::to_string(reload));
    const GameModels::BM_Root* oldRoot = &GameModels::GameModelsRoot::BaseRoot();
    const std::vector<CoreGame::WeakRef<V_EnvObject>> oldViews = Views();
    ASSERT_FALSE(oldViews.empty());

    client->Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
    client->Step();
    ASSERT_TRUE(client->StepUntilLoaded(240)) << out.str();
    Frames(*client, 30);

    ASSERT_NE(&GameModels::GameModelsRoot::BaseRoot(), oldRoot) << "the reload builds a new model";
    ASSERT_EQ(&V_EnvManager::Instance(), manager) << "the restaurant's scene stays loaded";
    for (const auto& view : oldViews)
      EXPECT_EQ(view.Target(), nullptr) << "a view of the old model lives on";
    ExpectMirrorsTheModel();

    auto* oven = dynamic_cast<V_EnvObject_Prod*>(Find("oven"));
    ASSERT_NE(oven, nullptr);
    int clicks = 0;
    listeners.Clear();
    oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });
    ASSERT_TRUE(Taps().TapWorldObject(oven->GetSceneObject()));
    EXPECT_EQ(clicks, 1);
  }
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, (ClientTest::Journal{"Testing", "Testing"}));
}

}  // namespace
