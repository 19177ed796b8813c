#pragma once
// V_LevelPathfindingManager: the level's record of which grid nodes the
// obstacles cover, written into the main grid in batches.
//
// Obstacles register while enabled; the manager follows each one's bounds
// (the instant change event, current value delivered at once: the records
// follow every move, the grid is written once per frame at most) and keeps
// one NodeData per covered node. In its late update (Runtime.h, after every
// per-frame update) it queues at most one batch as a path-finding work item;
// changes made while a batch waits are written by the next one. The batch
// runs in the path-finding step, never during a search: a changed node gets
// its record's walkability and penalty, a node no obstacle covers any more
// gets back the level's own baked walkability and penalty (never a blanket
// "walkable, penalty 0", which would open cells the level blocks), and the
// connections of every written node and its neighbours are recalculated.
// Then GridUpdatedEvent is raised.
//
// `bakedGrid` names the level's baked map (a resource text); when set, it
// is read at creation and becomes the main grid while no other graph is
// there, and the graph it added leaves with the manager. A map that cannot
// be read is logged and leaves the level without a grid. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakEvent.h"
#include "engine/navigation/GridGraph.h"
#include "engine/scene/FieldVisitor.h"

class BM_LevelObstacle;

class V_LevelPathfindingManager
    : public CoreGame::SceneComponentSingleton<V_LevelPathfindingManager> {
 public:
  struct NodeData {
    int NodeIndex = 0;
    uint32_t Penalty = 0;
    bool Walkable = true;
    bool NotValid = true;
    bool IsChanged = true;
    std::vector<BM_LevelObstacle*> penaltyObstacles;
    std::vector<BM_LevelObstacle*> blockingObstacles;
    void UpdateData();
  };

  V_LevelPathfindingManager();
  ~V_LevelPathfindingManager() override;

  void RegisterObstacle(BM_LevelObstacle& obstacle);
  void UnregisterObstacle(BM_LevelObstacle& obstacle);
  glm::vec3 GetAvailablePosition(const glm::vec3& position,
                                 const glm::vec3& maxPositionForCorrection);
  Engine::GridGraph* MainGrid() const;
  CoreGame::IWeakEventArgs0& GridUpdatedEvent() { return gridUpdatedEvent; }

  // The late-update step (queues the batch); public for tests and benches.
  void QueueBatch();
  bool IsWaitingForPathfindingCallback() const { return isWaitingForPathfindingCallback; }
  bool NeedUpdate() const { return needUpdate; }
  const std::vector<NodeData>& NodesData() const { return nodesData; }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene value: the baked map's resource path, or empty.
  std::string bakedGrid;

 protected:
  void OnLateUpdate() override { QueueBatch(); }
  void OnCreated() override;
  void ClearBeforeDespawn() override;

 private:
  void OnBoundsChanged(BM_LevelObstacle& obstacle);
  void AddObstacle_Impl(BM_LevelObstacle& obstacle, int node);
  void RemoveObstacle_Impl(BM_LevelObstacle& obstacle);
  void ApplyBatch();

  std::vector<NodeData> nodesData;
  std::vector<uint32_t> registredObstacles;
  std::map<uint32_t, std::unique_ptr<CoreGame::WeakCallbacksStorage>> listeners;
  CoreGame::WeakEventArgs0 gridUpdatedEvent;
  bool isWaitingForPathfindingCallback = false;
  bool needUpdate = false;
  bool addedBakedGrid = false;
  std::vector<int> regionScratch;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
