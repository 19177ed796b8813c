/*
 * Overlays moving obstacles on the baked navigation grid. A bounds change takes the obstacle off
 * its old nodes and puts it on the new ones, and each touched node record works out its combined
 * walkability and penalty. QueueBatch hands the pending records to the pathfinding service as one
 * work item, and ApplyBatch writes them to the grid and raises the update event. Obstacle changes
 * therefore reach the grid only with the next batch.
 */
#include "simulation/motion/V_LevelPathfindingManager.h"

#include <algorithm>

#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/navigation/PathfindingService.h"
#include "simulation/motion/BM_LevelObstacle.h"

// Blocking obstacles outrank penalties. With neither left, the record is marked NotValid so that
// ApplyBatch restores the baked values. IsChanged is only raised here and lowered by ApplyBatch,
// so a pending change is not lost.
void V_LevelPathfindingManager::NodeData::UpdateData() {
  if (!blockingObstacles.empty()) {
    NotValid = false;
    // A second blocking obstacle on an already blocked node asks for no new write.
    if (Walkable)
      IsChanged = true;
    Walkable = false;
    Penalty = 0;
    return;
  }
  if (penaltyObstacles.empty()) {
    NotValid = true;
    IsChanged = true;
    return;
  }
  NotValid = false;
  // Penalties do not add up; the largest counts, so 2 and 5 give 5.
  uint32_t p = 0;
  for (const BM_LevelObstacle* o : penaltyObstacles)
    p = std::max(p, o->GetPenaltyValue());
  // Compared with the old values, so it must come before they are overwritten.
  if (!Walkable || p != Penalty)
    IsChanged = true;
  Walkable = true;
  Penalty = p;
}

V_LevelPathfindingManager::V_LevelPathfindingManager() {
  SetReceivesLateUpdate(true);
}

V_LevelPathfindingManager::~V_LevelPathfindingManager() {
  *alive = false;
}

void V_LevelPathfindingManager::Describe(Engine::FieldVisitor& v) {
  CoreGame::SceneComponentSingleton<V_LevelPathfindingManager>::Describe(v);
  v.Field("bakedGrid", bakedGrid);
}

void V_LevelPathfindingManager::OnCreated() {
  CoreGame::SceneComponentSingleton<V_LevelPathfindingManager>::OnCreated();
  Engine::PathfindingService* service = Engine::PathfindingService::Current();
  // A main grid that is already there is kept, and the baked one is not loaded.
  if (bakedGrid.empty() || service == nullptr || service->MainGrid() != nullptr)
    return;
  static const auto log = CoreGame::LogManager::GetLogger("V_LevelPathfindingManager");
  const Engine::Resources* resources = Engine::Resources::Current();
  const std::optional<std::string> text =
      resources != nullptr ? resources->LoadText(bakedGrid) : std::nullopt;
  if (!text) {
    log->Error("The level's baked grid '" + bakedGrid + "' cannot be read.");
    return;
  }
  try {
    service->AddGraph(Engine::GridGraph::FromJson(*text));
    // Set only after AddGraph succeeded; ClearBeforeDespawn removes graphs only when this is true.
    addedBakedGrid = true;
  } catch (const std::exception& e) {
    log->Error("The level's baked grid '" + bakedGrid + "' is broken: " + e.what());
  }
}

// Looked up at each use, since the grid can come and go with the service; callers must handle
// null.
Engine::GridGraph* V_LevelPathfindingManager::MainGrid() const {
  Engine::PathfindingService* s = Engine::PathfindingService::Current();
  return s != nullptr ? s->MainGrid() : nullptr;
}

// Registering the same id twice has no effect. The listener and the node records keep plain
// pointers, so an obstacle must be unregistered before it is destroyed.
void V_LevelPathfindingManager::RegisterObstacle(BM_LevelObstacle& obstacle) {
  const uint32_t id = obstacle.GetGameCycleUniqueId();
  if (std::find(registredObstacles.begin(), registredObstacles.end(), id) !=
      registredObstacles.end())
    return;
  registredObstacles.push_back(id);
  auto& storage = listeners[id];
  storage = std::make_unique<CoreGame::WeakCallbacksStorage>();
  BM_LevelObstacle* target = &obstacle;
  obstacle.Bounds().InstantChangeEvent().AddListener(
      *storage, [this, target](auto*) { OnBoundsChanged(*target); }, true);
}

void V_LevelPathfindingManager::UnregisterObstacle(BM_LevelObstacle& obstacle) {
  const uint32_t id = obstacle.GetGameCycleUniqueId();
  auto it = std::find(registredObstacles.begin(), registredObstacles.end(), id);
  if (it == registredObstacles.end())
    return;
  registredObstacles.erase(it);
  // The listener goes first, so no bounds change can put the obstacle back after its removal.
  listeners.erase(id);
  RemoveObstacle_Impl(obstacle);
}

void V_LevelPathfindingManager::OnBoundsChanged(BM_LevelObstacle& obstacle) {
  // Moving from nodes 1 and 2 to 2 and 3 clears both old nodes, then takes 2 back and adds 3; node
  // 1 returns to its baked values if nothing else covers it.
  RemoveObstacle_Impl(obstacle);
  Engine::GridGraph* grid = MainGrid();
  if (grid == nullptr)
    return;
  grid->GetNodesInRegion(obstacle.Bounds().Value(), regionScratch);
  for (int node : regionScratch)
    AddObstacle_Impl(obstacle, node);
}

void V_LevelPathfindingManager::AddObstacle_Impl(BM_LevelObstacle& obstacle, int node) {
  // There is one record per node, shared by the obstacles on it.
  auto it = std::find_if(nodesData.begin(), nodesData.end(),
                         [&](const NodeData& d) { return d.NodeIndex == node; });
  if (it == nodesData.end()) {
    nodesData.push_back(NodeData{});
    nodesData.back().NodeIndex = node;
    it = nodesData.end() - 1;
  }
  (obstacle.ModifyWalkability() ? it->blockingObstacles : it->penaltyObstacles)
      .push_back(&obstacle);
  it->UpdateData();
  if (it->IsChanged)
    needUpdate = true;
}

// Emptied records stay in the list, because ApplyBatch still needs them to restore the grid.
void V_LevelPathfindingManager::RemoveObstacle_Impl(BM_LevelObstacle& obstacle) {
  for (NodeData& d : nodesData) {
    const size_t before = d.blockingObstacles.size() + d.penaltyObstacles.size();
    std::erase(d.blockingObstacles, &obstacle);
    std::erase(d.penaltyObstacles, &obstacle);
    if (d.blockingObstacles.size() + d.penaltyObstacles.size() == before)
      continue;
    d.UpdateData();
    if (d.IsChanged)
      needUpdate = true;
  }
}

void V_LevelPathfindingManager::QueueBatch() {
  // One work item at a time: changes made while it waits keep needUpdate set and lead to another
  // batch.
  if (!needUpdate || isWaitingForPathfindingCallback)
    return;
  Engine::PathfindingService* s = Engine::PathfindingService::Current();
  if (s == nullptr)
    return;
  // Both flags are set before the item is handed over, so they are right even if the service runs
  // it immediately.
  isWaitingForPathfindingCallback = true;
  needUpdate = false;
  // The manager may be destroyed before the item runs; the weak pointer then has expired and the
  // item does nothing.
  std::weak_ptr<bool> life = alive;
  s->AddWorkItem([this, life] {
    if (!life.expired())
      ApplyBatch();
  });
}

void V_LevelPathfindingManager::ApplyBatch() {
  Engine::GridGraph* grid = MainGrid();
  if (grid != nullptr) {
    for (size_t i = 0; i < nodesData.size();) {
      NodeData& d = nodesData[i];
      // Tested before IsChanged, as an uncovered node has both set. The index stays put after the
      // erase.
      if (d.NotValid) {
        // Nothing covers it any more: the level's own values come back.
        grid->SetWalkable(d.NodeIndex, grid->BakedWalkable(d.NodeIndex));
        grid->SetPenalty(d.NodeIndex, grid->BakedPenalty(d.NodeIndex));
        grid->RecalculateConnections(d.NodeIndex);
        nodesData.erase(nodesData.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (d.IsChanged) {
        grid->SetWalkable(d.NodeIndex, d.Walkable);
        grid->SetPenalty(d.NodeIndex, d.Penalty);
        grid->RecalculateConnections(d.NodeIndex);
        d.IsChanged = false;
      }
      ++i;
    }
  }
  // Lowered before the event, so listeners find the batch finished.
  isWaitingForPathfindingCallback = false;
  gridUpdatedEvent.Invoke();
}

// Walks in steps of 0.1 towards the limit and returns the first spot whose surrounding nodes are
// all walkable. A distance of 1.05 gives ten tries, at 0 to 0.9; if all fail, the original
// position comes back.
glm::vec3 V_LevelPathfindingManager::GetAvailablePosition(
    const glm::vec3& position,
    const glm::vec3& maxPositionForCorrection) {
  const glm::vec3 d = maxPositionForCorrection - position;
  const float len = glm::length(d);
  const int n = static_cast<int>(len / 0.1f);
  // Also keeps a zero length out of the division below.
  if (n <= 0)
    return position;
  const glm::vec3 step = d / len * 0.1f;
  glm::vec3 c(position.x, 0.1f, position.z);
  Engine::GridGraph* grid = MainGrid();
  for (int i = 0; i < n; ++i) {
    // Stays true without a grid or without nodes in the box, so the first candidate is then
    // accepted.
    bool free = true;
    if (grid != nullptr) {
      grid->GetNodesInRegion(Engine::Bounds(c, glm::vec3(1.0f, 2.0f, 1.0f)), regionScratch);
      for (int node : regionScratch)
        free = free && grid->Walkable(node);
    }
    if (free)
      return c;
    c += step;
  }
  return position;
}

void V_LevelPathfindingManager::ClearBeforeDespawn() {
  CoreGame::SceneComponentSingleton<V_LevelPathfindingManager>::ClearBeforeDespawn();
  // Ends the bounds subscriptions before the grid is taken away.
  listeners.clear();
  if (addedBakedGrid) {
    addedBakedGrid = false;
    if (Engine::PathfindingService* service = Engine::PathfindingService::Current())
      service->RemoveGraphs();
  }
}
