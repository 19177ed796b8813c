// The sample restaurant's level on the bundled content: the client starts
// offline, the level scene loads through the real readers, and the
// environment view shows the floors, the wall and every placed object of
// the new profile on the grid its model names.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/GameModelsRoot.h"
#include "schemas/view_rules/CharacterViewRules.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/motion/BM_AnimationStateTriggers.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvFloor.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvWall.h"

namespace {

using CoreGame::App::ClientApp;

class RestaurantLevelTest : public ClientTest::ClientTestBed {
 protected:
  RestaurantLevelTest() : ClientTestBed("restaurant") {}

  std::unique_ptr<ClientApp> Make() { return ClientTestBed::Make(7); }

  static size_t CountBoxes(const Engine::SceneObject& object) {
    size_t n = object.GetComponent<Engine::FootprintBox>() != nullptr ? 1u : 0u;
    for (size_t i = 0; i < object.ChildCount(); ++i)
      n += CountBoxes(object.Child(i));
    return n;
  }
};

TEST_F(RestaurantLevelTest, TheLevelShowsItsFloorsWallAndEveryPlacedObject) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  for (int i = 0; i < 30; ++i)
    client->Step();

  ASSERT_TRUE(V_EnvManager::IsAlive());
  V_EnvManager& manager = V_EnvManager::Instance();
  ASSERT_EQ(manager.ChildStructures().items.size(), 3u);

  // The opened kitchen and hall show their open floors; the wall between
  // two open areas is a passage; every structure's grids are mounted and
  // drawn.
  std::vector<std::string> geometries;
  for (const auto& structure : manager.ChildStructures().items) {
    ASSERT_NE(structure->Geometry(), nullptr) << structure->EnvStructTypeId();
    geometries.push_back(structure->Geometry()->Name());
    EXPECT_GT(CountBoxes(*structure->Geometry()), 0u) << structure->EnvStructTypeId();
  }
  EXPECT_EQ(geometries,
            (std::vector<std::string>{"kitchen_floor", "hall_floor", "wall_kitchen_hall_pass"}));
  EXPECT_EQ(manager.EnvGrids().size(), 4u + 2u);  // two floors, two wall sides, two table tops
  for (const auto& [id, grid] : manager.EnvGrids()) {
    EXPECT_NE(grid->GetSceneObject().GetComponentInChildren<Engine::MeshFilter>(true), nullptr)
        << id;
    EXPECT_NE(grid->GetSceneObject().GetComponentInChildren<Engine::MeshRenderer>(true), nullptr)
        << id;
  }

  // One view per placed object of the new profile, each from its template
  // and standing on the grid its model names.
  ASSERT_NE(GameModels::GameModelsRoot::Instance(), nullptr);
  const pdata::PDataGameBase* document = GameModels::GameModelsRoot::Instance()->LastApplyedPdata();
  ASSERT_NE(document, nullptr);
  const auto& placed = document->environments().placedobjects();
  ASSERT_GT(placed.size(), 0);
  EXPECT_TRUE(manager.LoadQueue().empty());
  const auto& views = manager.EnvObjects().Elements();
  EXPECT_EQ(views.size(), static_cast<size_t>(placed.size()));
  for (const auto& entry : placed) {
    const auto it = views.find(entry.envobjinvid());
    ASSERT_NE(it, views.end()) << entry.envobjtypeid();
    const V_EnvObject& view = *it->second;
    EXPECT_EQ(view.GetSceneObject().Name(), entry.envobjtypeid());
    EXPECT_EQ(view.ParentGrid(), manager.FindGrid(entry.parentgridinvid())) << entry.envobjtypeid();
    EXPECT_GT(CountBoxes(view.GetSceneObject()), 0u) << entry.envobjtypeid();
  }
  EXPECT_EQ(manager.GetAll<V_EnvObject_Prod>().size(), 3u);  // the oven and two boxes

  // The level's baked map is the path-finding grid.
  const Engine::GridGraph* grid = client->Runtime().Pathfinding().MainGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->NodeCount(), 60 * 50);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Every character template the view data names: the character view, its
// interaction object, navigation agent and visual controller on the root,
// an animator playing the shared controller whose idle and stay states let
// the character walk, the sit state stops it and the drive state drives.
TEST_F(RestaurantLevelTest, EveryCharacterTemplateComposesTheCharacterParts) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  const auto* configs = CoreGameImpl::ClientConfigsAccessor::Instance();
  ASSERT_NE(configs, nullptr);
  std::vector<std::string> templates;
  ASSERT_NE(configs->GeneratedCharactersData(), nullptr);
  for (const auto& group : configs->GeneratedCharactersData()->groups()) {
    // Each name group can name someone.
    EXPECT_TRUE(Kelvra::Game::LocalizationManager::IsHaveText(
        ViewRules::VisitorFirstNameTextId(group.nametypeid(), 0)))
        << group.nametypeid();
    EXPECT_TRUE(Kelvra::Game::LocalizationManager::IsHaveText(
        ViewRules::VisitorSurnameTextId(group.nametypeid(), 0)))
        << group.nametypeid();
    for (const std::string& prefab : group.prefabnames())
      templates.push_back(prefab);
  }
  ASSERT_NE(configs->SpecificCharactersData(), nullptr);
  for (const std::string& id : {configs->SpecificCharactersData()->charactercooktypeid(),
                                configs->SpecificCharactersData()->characterwaitertypeid()}) {
    const auto* personalized = configs->PersonalizedCharactersData().TryFind(id);
    ASSERT_NE(personalized, nullptr) << id;
    templates.push_back(personalized->prefabname());
  }
  ASSERT_GE(templates.size(), 3u);
  ASSERT_NE(configs->PrefabsGlobal(), nullptr);
  EXPECT_NE(client->Runtime().GetResources().LoadTemplate(
                configs->PrefabsGlobal()->prefab_character_hud()),
            nullptr);

  Engine::Scene& scene = client->Runtime().Scenes().ActiveScene();
  for (const std::string& path : templates) {
    SCOPED_TRACE(path);
    const auto found = client->Runtime().GetResources().LoadTemplate(path);
    ASSERT_NE(found, nullptr);
    Engine::SceneObject& character = Engine::Instantiate(found->Root(), scene);
    auto* view = character.GetComponent<V_Character>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->characterInteraction.Get(),
              character.GetComponent<BM_CharacterInteractionObject>());
    EXPECT_NE(view->hudTransform.Get(), nullptr);
    EXPECT_NE(character.GetComponent<BM_NavigationAgent>(), nullptr);
    auto* visual = character.GetComponent<V_CharacterVisualController>();
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(visual->animator.Get(), nullptr);
    const Engine::AnimatorController* controller = visual->animator.Get()->Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Layers().size(), 1u);
    const Engine::AnimatorLayer& layer = controller->Layers()[0];
    const struct {
      const char* state;
      bool allowsMovement;
      bool drives;
      bool stops;
    } states[] = {{"Idle", true, false, false},
                  {"Stay", true, false, false},
                  {"Sit", false, false, true},
                  {"Drive", false, true, false}};
    for (const auto& s : states) {
      const int index = layer.FindState(s.state);
      ASSERT_GE(index, 0) << s.state;
      bool movement = false, driving = false, stop = false;
      for (const auto& b : layer.states[static_cast<size_t>(index)].behaviours) {
        movement = movement || dynamic_cast<const BM_MovementTrigger*>(b.get()) != nullptr;
        driving = driving || dynamic_cast<const BM_DrivingTrigger*>(b.get()) != nullptr;
        if (const auto* canMove = dynamic_cast<const BM_CanMoveTrigger*>(b.get()))
          stop = stop || !canMove->enableMovement;
      }
      EXPECT_EQ(movement, s.allowsMovement) << s.state;
      EXPECT_EQ(driving, s.drives) << s.state;
      EXPECT_EQ(stop, s.stops) << s.state;
    }
    Engine::DestroyImmediate(&character);
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
