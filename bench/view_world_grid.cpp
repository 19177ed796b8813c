// Placement queries of the environment view over a restaurant-sized set of
// grids: a 20 x 16 floor with fifteen objects on it, two walls and ten
// table tops, all registered with the manager.
// - Fit: the placeable test of a 2 x 2 object (reset, every matching grid
//   writes its cells, all free?) beside one fit test on the grid it stands
//   on (the floor).
// - FreePlace: the nearest free place along a path, found at its first
//   step, and after six steps (each step tries three places), beside one
//   fit test at the place found.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/components/BaseUtils.h"
#include "core/properties/UpdatablesStorage.h"
#include "engine/physics/Collider.h"
#include "engine/platform/VectorMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelConfigs.h"
#include "view/world/environment/IPlaceableObject.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"

namespace {

class Footprint final : public IPlaceableObject {
 public:
  Footprint(Engine::SceneObject& object, glm::ivec2 size)
      : object_(object), size_(size), mask_(size.x, size.y) {}
  glm::ivec2 GridSize() const override { return size_; }
  glm::vec2 RealSizeOffset() const override { return glm::vec2(size_) * 0.5f; }
  Engine::Transform& PlaceableTransform() const override { return object_.GetTransform(); }
  config_game::EnvGridGroupType EnvGridGroupType() const override {
    return config_game::EnvGridGroupType_Floor;
  }
  V_EnvFitMask& FitMask() override { return mask_; }
  glm::ivec2 CorrectPosByRotate(int32_t x, int32_t y) const override { return {x, y}; }
  const std::vector<OccipiedMaskInfo>* OccupiedMasksInfo() const override { return nullptr; }
  void MarkOccupiedMask(uint32_t, glm::ivec2, glm::ivec2) override {}
  void ClearOccupiedMask() override {}
  bool IsPlacedInSlotableGrid() const override { return false; }

 private:
  Engine::SceneObject& object_;
  glm::ivec2 size_;
  V_EnvFitMask mask_;
};

struct Restaurant {
  CoreGameTest::CoreTestRuntime rt;
  V_EnvManager* manager = nullptr;
  V_EnvGrid* floor = nullptr;
  std::unique_ptr<Footprint> sofa;

  Restaurant() {
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
    ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
    auto grid = [&](const char* id, config_game::EnvGridGroupType group, uint32_t x, uint32_t y) {
      config_game::EnvGridType type;
      type.set_grouptype(group);
      type.set_sizex(x);
      type.set_sizey(y);
      configs.grids.emplace_back(id, type);
    };
    grid("floor", config_game::EnvGridGroupType_Floor, 20, 16);
    grid("wall", config_game::EnvGridGroupType_Wall, 20, 6);
    grid("top", config_game::EnvGridGroupType_Tables, 2, 2);
    auto& global = configs.dataGlobal.emplace();
    global.mutable_griddata()->set_gridcellsize_floors(1.0f);
    global.mutable_griddata()->set_gridcellsize_walls(0.5f);
    global.mutable_griddata()->set_gridcellsize_slots(0.5f);
    ModelTest::LoadConfigs(configs);
    GameModels::GameModelsRoot::CreateInstance();

    pdata::PDataGameBase doc;
    auto add = [&doc](uint32_t id, const char* type) {
      auto* g = doc.mutable_environments()->add_grids();
      g->set_gridinvid(id);
      g->set_gridtypeid(type);
    };
    add(1, "floor");
    add(2, "wall");
    add(3, "wall");
    for (uint32_t i = 0; i < 10; ++i)
      add(10 + i, "top");
    CoreGame::UpdatablesStorage::PreProcess();
    GameModels::GameModelsRoot::Instance()->UpdateData(&doc);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModels::GameModelsRoot::Instance()->PostUpdate();

    auto& scene = rt.Scenes().ActiveScene();
    manager = &scene.CreateObject("env").AddComponent<V_EnvManager>();
    CoreGame::BaseUtils::TryInitialize(*manager);
    auto& grids = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Grids().Elements();
    auto mount = [&](uint32_t id, glm::vec3 at, glm::vec3 euler) {
      auto& o = scene.CreateObject("grid");
      o.GetTransform().SetPosition(at);
      o.GetTransform().SetRotation(Engine::Math::EulerToQuat(euler));
      o.AddComponent<Engine::BoxCollider>();
      auto& g = o.AddComponent<V_EnvGrid>();
      CoreGame::BaseUtils::TryInitialize(g);
      g.MountData(grids.at(id).get());
      return &g;
    };
    floor = mount(1, {0, 0, 0}, {0, 0, 0});
    mount(2, {0, 1.5f, 8}, {-90, 0, 0});
    mount(3, {-10, 1.5f, 0}, {0, 0, 90});
    for (uint32_t i = 0; i < 10; ++i)
      mount(10 + i, {-8.0f + 1.6f * static_cast<float>(i), 0.8f, 5}, {0, 0, 0});
    // Fifteen objects, 2 x 2 each, in the left half.
    for (int32_t i = 0; i < 15; ++i)
      floor->AddOccupiedMask({(i % 5) * 2, (i / 5) * 2 + 8}, {2, 2});
    sofa = std::make_unique<Footprint>(scene.CreateObject("sofa"), glm::ivec2(2, 2));
  }
  ~Restaurant() {
    GameModels::GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }

  bool Placeable(const glm::vec3& at) {
    sofa->FitMask().Reset(eTileState::Nothing);
    manager->UpdateFitMask(at, *sofa);
    return sofa->FitMask().All(eTileState::Free);
  }
  bool FitOnFloor(const glm::vec3& at) {
    sofa->FitMask().Reset(eTileState::Nothing);
    floor->UpdateObjectFitMask(at, *sofa);
    return sofa->FitMask().All(eTileState::Free);
  }
};

const glm::vec3 kFreeSpot{5, 0, -3};

void BM_Grid_FitFloor(benchmark::State& state) {
  Restaurant r;
  for (auto _ : state)
    benchmark::DoNotOptimize(r.FitOnFloor(kFreeSpot));
}
BENCHMARK(BM_Grid_FitFloor);

void BM_Grid_FitQuery(benchmark::State& state) {
  Restaurant r;
  if (!r.Placeable(kFreeSpot))
    state.SkipWithError("the spot is not free");
  for (auto _ : state)
    benchmark::DoNotOptimize(r.Placeable(kFreeSpot));
}
BENCHMARK(BM_Grid_FitQuery);

// steps: cells walked before the place is found (0: at the start).
void BM_Grid_FreePlaceQuery(benchmark::State& state) {
  Restaurant r;
  const float steps = static_cast<float>(state.range(0));
  // Off the floor's left edge the first steps fail until the footprint is on it.
  const glm::vec3 start = steps == 0 ? kFreeSpot : glm::vec3(-9.0f - steps, 0, -3);
  glm::vec3 res(0.0f);
  if (!r.manager->ObjectToNearestPosition(start, start + glm::vec3(20, 0, 0), {0, 1, 0}, *r.sofa,
                                          res))
    state.SkipWithError("no place found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(r.manager->ObjectToNearestPosition(start, start + glm::vec3(20, 0, 0),
                                                                {0, 1, 0}, *r.sofa, res));
  }
  state.counters["found_x"] = res.x;
}
BENCHMARK(BM_Grid_FreePlaceQuery)->Arg(0)->Arg(6);

}  // namespace
