// Placement queries over the sample restaurant's own grids: the client
// loads the bundled level offline (its floors, the wall's two sides and the
// table top, mounted from the new profile with every placed object's cells
// marked), and the queries ask about one of its placed floor objects.
// - Fit: the placeable test at a free place (reset, every matching grid
//   writes its cells, all free?) beside one fit test on the grid that takes
//   it (the floor).
// - FreePlace: the nearest place on a grid (taken cells allowed, as on
//   every grid but slot grids), found at its first step, and walking in
//   from beyond the grid's edge, beside one fit test at the place found.
#include <benchmark/benchmark.h>

#include "bench/support/BenchClient.h"
#include "engine/scene/Transform.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Decor.h"
#include "view/world/environment/V_EnvObject_Prod.h"

namespace {

struct Level {
  Level() : client("bench_level_grid", {.randomSeed = 7, .realtimeStart = 100.0}) {
    if (!client->StepUntilLoaded(100) || !client->StepUntilIdle(200))
      return;
    for (int i = 0; i < 30; ++i)
      client->Step();
    if (!V_EnvManager::IsAlive())
      return;
    manager = &V_EnvManager::Instance();
    // The first placed object standing on a floor grid.
    auto pick = [this](auto views) {
      for (V_EnvObject* view : views)
        if (object == nullptr && view->ParentGrid() != nullptr &&
            view->EnvGridGroupType() == config_game::EnvGridGroupType_Floor)
          object = view;
    };
    pick(manager->GetAll<V_EnvObject_Decor>());
    pick(manager->GetAll<V_EnvObject_Prod>());
    if (object == nullptr)
      return;
    grid = object->ParentGrid();
    up = grid->GetTransform().Up();
    // The first place on the object's grid where its whole footprint is free.
    const glm::ivec2 cells = grid->GridSize(), size = object->GridSize();
    for (int32_t y = 0; y + size.y <= cells.y && !found; ++y) {
      for (int32_t x = 0; x + size.x <= cells.x && !found; ++x) {
        place = grid->FromGridPos({x, y}, object->RealSizeOffset());
        spot = {x, y};
        found = Placeable(place);
      }
    }
  }
  bool Placeable(const glm::vec3& at) {
    object->FitMask().Reset(eTileState::Nothing);
    manager->UpdateFitMask(at, *object);
    return object->FitMask().All(eTileState::Free);
  }
  bool FitOnGrid(const glm::vec3& at) {
    object->FitMask().Reset(eTileState::Nothing);
    grid->UpdateObjectFitMask(at, *object);
    return object->FitMask().All(eTileState::Free);
  }
  // Why the level cannot be asked, or null.
  const char* Unready() const {
    if (manager == nullptr)
      return "the level did not load";
    if (object == nullptr)
      return "no placed object on a floor grid";
    if (!found)
      return "no free place on the object's grid";
    return nullptr;
  }

  BenchSupport::BenchClient client;
  V_EnvManager* manager = nullptr;
  V_EnvObject* object = nullptr;
  V_EnvGrid* grid = nullptr;
  glm::vec3 up{0.0f, 1.0f, 0.0f}, place{0.0f};
  glm::ivec2 spot{0};
  bool found = false;
};

Level& TheLevel() {
  static Level level;
  return level;
}

void BM_SampleGrid_FitFloor(benchmark::State& state) {
  Level& l = TheLevel();
  if (const char* why = l.Unready()) {
    state.SkipWithError(why);
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(l.FitOnGrid(l.place));
  state.counters["grids"] = static_cast<double>(l.manager->EnvGrids().size());
}
BENCHMARK(BM_SampleGrid_FitFloor);

void BM_SampleGrid_FitQuery(benchmark::State& state) {
  Level& l = TheLevel();
  if (const char* why = l.Unready()) {
    state.SkipWithError(why);
    return;
  }
  if (!l.Placeable(l.place))
    state.SkipWithError("the place found is not free");
  for (auto _ : state)
    benchmark::DoNotOptimize(l.Placeable(l.place));
}
BENCHMARK(BM_SampleGrid_FitQuery);

// steps: cells off the grid's edge the walk starts (0: at the free place),
// walking along the grid's rows towards it.
void BM_SampleGrid_FreePlaceQuery(benchmark::State& state) {
  Level& l = TheLevel();
  if (const char* why = l.Unready()) {
    state.SkipWithError(why);
    return;
  }
  const auto steps = static_cast<int32_t>(state.range(0));
  const glm::vec2 offset = l.object->RealSizeOffset();
  const glm::vec3 start =
      steps == 0 ? l.place
                 : l.grid->FromGridPos({-steps - l.object->GridSize().x, l.spot.y}, offset);
  const glm::vec3 end = l.grid->FromGridPos({l.grid->GridSize().x, l.spot.y}, offset);
  glm::vec3 res(0.0f);
  if (!l.manager->ObjectToNearestPosition(start, end, l.up, *l.object, res))
    state.SkipWithError("no place found");
  for (auto _ : state)
    benchmark::DoNotOptimize(l.manager->ObjectToNearestPosition(start, end, l.up, *l.object, res));
  state.counters["cells_walked"] =
      static_cast<double>(glm::length(res - start) / l.grid->TileSize());
}
BENCHMARK(BM_SampleGrid_FreePlaceQuery)->Arg(0)->Arg(4);

}  // namespace
