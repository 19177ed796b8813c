// The sample restaurant's level on the bundled content: the client starts
// offline, the level scene loads through the real readers, and the
// environment view shows the floors, the wall and every placed object of
// the new profile on the grid its model names. Customers come in, sit and
// order, and leave again through the door. The level's visual system
// answers the simulation's effects.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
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
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/platform/Clock.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_Task.h"
#include "schemas/view_rules/CharacterViewRules.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/BM_AnimationStateTriggers.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvFloor.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvWall.h"
#include "view/world/environment/V_LevelManager.h"
#include "view/world/visual/V_MaterialsRandomSetter.h"
#include "view/world/visual/V_SceneVisualSystem.h"
#include "view/world/visual/V_VisualSystem.h"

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
  ASSERT_EQ(manager.ChildStructures().items.size(), 4u);

  // The opened kitchen and hall show their open floors, the closed terrace
  // its closed one; the wall between two open areas is a passage; every
  // structure's grids are mounted and drawn.
  std::vector<std::string> geometries;
  for (const auto& structure : manager.ChildStructures().items) {
    ASSERT_NE(structure->Geometry(), nullptr) << structure->EnvStructTypeId();
    geometries.push_back(structure->Geometry()->Name());
    EXPECT_GT(CountBoxes(*structure->Geometry()), 0u) << structure->EnvStructTypeId();
  }
  EXPECT_EQ(geometries,
            (std::vector<std::string>{"kitchen_floor", "hall_floor", "wall_kitchen_hall_pass",
                                      "kitchen_floor_closed"}));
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

  // The ambient emitter has burst on the vase, which wears one of its
  // random materials.
  const auto ambient = client->Runtime().Scenes().FindComponents<V_SceneVisualSystem>();
  ASSERT_EQ(ambient.size(), 1u);
  ASSERT_EQ(ambient[0]->environmentEffects.size(), 1u);
  const Engine::ParticleSystem* sparkles = ambient[0]->environmentEffects[0].particlesSystem.Get();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_GT(sparkles->EmittedCount(), 0);
  const auto setters = client->Runtime().Scenes().FindComponents<V_MaterialsRandomSetter>();
  ASSERT_FALSE(setters.empty());
  for (V_MaterialsRandomSetter* setter : setters) {
    const Engine::Material* material = setter->renderers[0]->SharedMaterial();
    ASSERT_NE(material, nullptr) << setter->GetSceneObject().Name();
    EXPECT_EQ(material->Name().rfind("Materials/", 0), 0u) << material->Name();
  }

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
    ASSERT_EQ(controller->Layers().size(), 4u) << "main, carry, high sit, low sit";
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

// What each customer did, frame by frame: the first time a step is seen it
// is written to the customer's road.
class CustomerRoads {
 public:
  void Look(Engine::SceneManager& scenes) {
    std::vector<std::string> present;
    for (BM_CharacterInteractionObject* c :
         scenes.FindComponents<BM_CharacterInteractionObject>()) {
      if (c->TypeId() != "Customer" || c->CharacterInstanceUid().empty())
        continue;
      const std::string& uid = c->CharacterInstanceUid();
      present.push_back(uid);
      Note(uid, "spawned");
      // A character that went out keeps its last area; the level lists it
      // outside.
      if (BM_LevelManager::IsAlive()) {
        const auto& outside = BM_LevelManager::Instance().CharactersOutside();
        const bool isOutside = std::any_of(outside.begin(), outside.end(), [c](const auto& ref) {
          return ref.Target() == static_cast<IBM_Character*>(c);
        });
        if (!isOutside)
          Note(uid, "inside");
        else if (Has(uid, "inside"))
          Note(uid, "outside again");
      }
      if (c->CurrentBehaviour() != nullptr &&
          c->CurrentBehaviour()->CurrentActionInfo().starts_with("BM_WaitInUsersQueueAction"))
        Note(uid, "queued");
      const BM_Goal* goal = c->CurrentGoal();
      const std::string goalName = goal != nullptr ? goal->DebugInfo() : std::string();
      if (goalName == "ComeInsideAndMakeOrder" && c->LastUseTarget() != nullptr &&
          c->LastUseTarget()->TypeId() == "table")
        Note(uid, "at a table");
      if (BM_LevelManager::IsAlive())
        if (auto task = BM_LevelManager::Instance().TryFindRealTaskByCharacter(uid)) {
          Note(uid, "ordered");
          tasks[uid] = task;
          Serve(*task);
        }
      if (auto task = tasks[uid].lock())
        if (task->IsCompletedNow())
          Note(uid, "served");
      if (goalName == "Eat" && c->CurrentBehaviour() != nullptr && Has(uid, "served"))
        Note(uid, "eating");
      if (goalName == "GoAway")
        Note(uid, "leaving");
    }
    for (auto& [uid, road] : roads)
      if (std::find(present.begin(), present.end(), uid) == present.end())
        Note(uid, "despawned");
  }
  bool Has(const std::string& uid, const std::string& step) const {
    const auto it = roads.find(uid);
    return it != roads.end() &&
           std::find(it->second.begin(), it->second.end(), step) != it->second.end();
  }
  // Customers whose road holds every step, in that order.
  size_t CountWith(const std::vector<std::string>& steps) const {
    size_t n = 0;
    for (const auto& [uid, road] : roads) {
      auto at = road.begin();
      bool all = true;
      for (const std::string& step : steps) {
        at = std::find(at, road.end(), step);
        if (at == road.end()) {
          all = false;
          break;
        }
      }
      n += all ? 1 : 0;
    }
    return n;
  }
  std::string Text() const {
    std::string text;
    for (const auto& [uid, road] : roads) {
      text += uid + ":";
      for (const std::string& step : road)
        text += " " + step + ",";
      text += "\n";
    }
    return text;
  }

  std::map<std::string, std::vector<std::string>> roads;

 private:
  std::map<std::string, std::weak_ptr<GameModels::Base::Tasks::BM_Task>> tasks;

  // The player takes the order and settles it through the model's
  // operations: the task is accepted, then its order sub-task skipped.
  static void Serve(GameModels::Base::Tasks::BM_Task& task) {
    if (!task.IsAcceptedNow()) {
      if (!task.GetOperationData_AcceptTask().IsBusy())
        task.AcceptTask();
      return;
    }
    auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
    if (order == nullptr || order->IsCompleted().Value())
      return;
    GameModels::M_AbstractOperationData& skip = order->GetOperationData_SkipSubTask();
    if (!skip.IsBusy())
      skip.CreateRequest();
  }

  void Note(const std::string& uid, const std::string& step) {
    std::vector<std::string>& road = roads[uid];
    if (std::find(road.begin(), road.end(), step) == road.end())
      road.push_back(step);
  }
};

// Every place a character is sent to stand (each interaction's use point and
// every place of its queue) lies on floor that the characters' spawn points
// reach, once the furniture's obstacles are written into the level's grid;
// the floor under the furniture is blocked, but the baked map keeps it open
// for when the furniture moves. Each seat offers its food and drink props.
TEST_F(RestaurantLevelTest, EveryUsePointAndQueuePlaceLiesOnFloorTheSpawnPointsReach) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  for (int i = 0; i < 10; ++i)
    client->Step();
  const Engine::GridGraph* grid = client->Runtime().Pathfinding().MainGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(BM_LevelManager::IsAlive());
  BM_LevelManager& level = BM_LevelManager::Instance();
  // The level view's singleton stands beside the simulation's.
  EXPECT_EQ(&V_LevelManager::Instance().GetSceneObject(), &level.GetSceneObject());

  int furniture = 0;
  for (int i = 0; i < grid->NodeCount(); ++i)
    if (grid->BakedWalkable(i) && !grid->Walkable(i))
      ++furniture;
  // Two tables, the oven and two boxes cover at least a cell each.
  EXPECT_GE(furniture, 5);

  // The floor reached from the spawn points, link by link.
  std::vector<bool> reached(static_cast<size_t>(grid->NodeCount()), false);
  std::vector<int> open;
  for (const auto* point : {level.customerSpawnPoint.Get(), level.employeesSpawnPoint.Get()}) {
    ASSERT_NE(point, nullptr);
    const int node = grid->NodeAt(point->GetTransform().Position());
    ASSERT_TRUE(grid->Walkable(node)) << point->Name();
    reached[static_cast<size_t>(node)] = true;
    open.push_back(node);
  }
  while (!open.empty()) {
    const int node = open.back();
    open.pop_back();
    for (int k = 0; k < 8; ++k) {
      const int next = grid->Neighbour(node, k);
      if (next < 0 || (grid->Connections(node) & (1u << k)) == 0 ||
          reached[static_cast<size_t>(next)])
        continue;
      reached[static_cast<size_t>(next)] = true;
      open.push_back(next);
    }
  }
  const glm::vec3 low =
      grid->Center() - glm::vec3(grid->Width(), 0, grid->Depth()) * (grid->NodeSize() * 0.5f);
  const glm::vec3 high = low + glm::vec3(grid->Width(), 0, grid->Depth()) * grid->NodeSize();
  const auto onReachedFloor = [&](const glm::vec3& p) {
    if (p.x < low.x || p.x > high.x || p.z < low.z || p.z > high.z)
      return false;
    const int node = grid->NodeAt(p);
    return grid->Walkable(node) && reached[static_cast<size_t>(node)];
  };

  int places = 0;
  for (int type = 0; type <= static_cast<int>(eInteractionType::Story); ++type) {
    for (const auto& entry : level.AllInteractions().Of(static_cast<eInteractionType>(type))) {
      const auto* interaction = dynamic_cast<const BM_Interaction*>(entry.interaction);
      IBM_InteractionObject* object = entry.object.Target();
      if (interaction == nullptr || object == nullptr ||
          dynamic_cast<IBM_Character*>(object) != nullptr)
        continue;  // a character's own interactions walk with it
      const std::string where = object->TypeId() + "/" + interaction->UsePointName();
      const glm::vec3 use = interaction->GetUsePointPosition();
      EXPECT_TRUE(onReachedFloor(use)) << where << " at " << use.x << ", " << use.z;
      ++places;
      if (interaction->type == eInteractionType::EatingPlace) {
        // Each seat shows what its guest eats and drinks.
        std::map<std::string, std::vector<std::string>> offered;
        for (const auto& props : interaction->availableProps.items)
          if (const auto* group = dynamic_cast<const BM_ObjectPropsGroup*>(props.Get()))
            for (const auto& member : group->groups.items)
              if (member)
                offered[group->TypeId()].push_back(member->TypeId());
        using Offered = std::map<std::string, std::vector<std::string>>;
        EXPECT_EQ(offered,
                  (Offered{{"Drink", {"ProdDrink"}}, {"Food", {"ProdPizza", "ProdSnacks"}}}))
            << where;
      }
      if (interaction->usersQueueTreeId.empty())
        continue;
      for (int place = 0; place < interaction->queueLimit; ++place) {
        const std::optional<glm::vec3> queued = interaction->QueuePointOfPlace(place);
        if (!queued)
          break;
        EXPECT_TRUE(onReachedFloor(*queued))
            << where << " queue place " << place << " at " << queued->x << ", " << queued->z;
        ++places;
      }
    }
  }
  // The seats, the door's two sides and its queue, the staff posts, the
  // street, the oven's and the boxes' points.
  EXPECT_GE(places, 12);
}

TEST_F(RestaurantLevelTest, CustomersComeInOrderEatAndLeaveThroughTheDoor) {
  // Errors the engine catches in hooks (a pooled character destroyed behind
  // its pool's back, ...) reach the log, so they fail the run too.
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ASSERT_TRUE(BM_LevelManager::IsAlive());
  CustomerRoads roads;
  bool orderBurst = false;
  const std::vector<std::string> seated{"spawned", "inside", "at a table", "ordered"};
  // More visitors than seats: the last ones queue at the door until a seat
  // frees.
  const std::vector<std::string> queuedFirst{"spawned", "queued", "inside", "at a table"};
  const std::vector<std::string> whole{"spawned", "inside",  "at a table",    "ordered",  "served",
                                       "eating",  "leaving", "outside again", "despawned"};
  // Simulated minutes on the manual clock, at 60 frames a second.
  for (int frame = 0;
       frame < 60 * 60 * 20 && (roads.CountWith(whole) == 0 || roads.CountWith(queuedFirst) == 0);
       ++frame) {
    client->Step();
    roads.Look(client->Runtime().Scenes());
    if (V_VisualSystem::IsAlive() &&
        V_VisualSystem::Instance().GetSceneObject().Find(V_VisualSystem::cOrderCompleted))
      orderBurst = true;
  }
  EXPECT_GE(roads.CountWith(seated), 1u) << roads.Text();
  EXPECT_GE(roads.CountWith(whole), 1u) << roads.Text();
  EXPECT_GE(roads.CountWith(queuedFirst), 1u) << roads.Text();
  // A served order bursts over its customer through the visual system.
  EXPECT_TRUE(orderBurst);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RestaurantLevelTest, TheLevelsVisualSystemSpawnsTheSimulationsEffects) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ASSERT_TRUE(V_VisualSystem::IsAlive());
  V_VisualSystem& system = V_VisualSystem::Instance();
  ASSERT_EQ(IV_VisualSystem::Instance(), &system);
  // An order's burst, as the model's object props ask for one: it arrives
  // under the system, runs, chains to its fade and is gone after both.
  IV_VisualSystem::Instance()->SpawnWorldEffect(V_VisualSystem::cOrderCompleted,
                                                glm::vec3(1.0f, 0.0f, 2.0f));
  // The template arrives through the resource manager a few frames on.
  for (int frame = 0; frame < 10 && system.VisualEffects().empty(); ++frame)
    client->Step();
  ASSERT_EQ(system.VisualEffects().size(), 1u);
  const Engine::SceneObject* burst = system.GetSceneObject().Find("OrderCompleted");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
  for (int frame = 0; frame < 60 * 3 && !system.VisualEffects().empty(); ++frame)
    client->Step();
  EXPECT_TRUE(system.VisualEffects().empty());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
