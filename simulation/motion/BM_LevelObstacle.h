#pragma once
// Obstacles: footprints on the floor that the level's path-finding manager
// writes into the grid. A plain obstacle and a wall block their nodes
// (walls while their state is not Pass); a dynamic obstacle adds a penalty
// (penaltyValue x 500000) that follows its object.
//
// The footprint is `points`, corners in the object's local space (template
// data: an array of [x, y, z] points).
//
// Start-up: when prepared, an obstacle waits for the main part's
// post-loading event (at once when it has fired), then computes its box and
// runs Init. An obstacle with a placed object (envObj, the view that
// implements IV_PlacedObject) computes its box again after every real move
// of that object; the manager re-rasterises it from the bounds event. This
// holds for blocking obstacles too: furniture that the player moves must not
// leave its old cells blocked and its new ones open.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "simulation/motion/BM_AITypes.h"

namespace GameModels {
class BM_EnvWall;
}
class V_LevelPathfindingManager;

class BM_LevelObstacle : public CoreGame::GameBehaviour {
 public:
  static constexpr float minBoundsHeight = 1.0f;

  BM_LevelObstacle();
  ~BM_LevelObstacle() override;

  Engine::RecordList<glm::vec3> points{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f),
                                       glm::vec3(0.0f)};
  // The placed object's view; optional.
  Engine::Ref<Engine::Component> envObj;

  void Enable(bool enable);
  bool IsEnabled() const { return isEnabled; }
  CoreGame::IEventedProperty<BM_LevelObstacle, Engine::Bounds>& Bounds() { return bounds; }
  void RecalculateBounds();
  virtual bool ModifyWalkability() const { return true; }
  virtual void Init();
  virtual uint32_t GetPenaltyValue() const { return 0; }
  void Describe(Engine::FieldVisitor& v) override;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void OnMainPartPostLoading();

  CoreGame::EventedProperty<BM_LevelObstacle, Engine::Bounds> bounds{Engine::Bounds{}, this};
  bool isEnabled = false;
  CoreGame::WeakRef<V_LevelPathfindingManager> registeredWith;  // while enabled
};

class BM_DynamicObstacle : public BM_LevelObstacle {
 public:
  ePriority penaltyValue = ePriority::Medium;

  bool ModifyWalkability() const override { return false; }
  uint32_t GetPenaltyValue() const override;
  void Describe(Engine::FieldVisitor& v) override;
};

class BM_WallLevelObstacle : public BM_LevelObstacle {
 public:
  // The model wall: set here, else found at Init among the model's walls by
  // the structure type id of `wall` (an IV_EnvStructureView); a missing one
  // raises NullReferenceException "Element with {id} not found.", which the
  // start-up reports, leaving the obstacle disabled. The scene outlives a
  // desync reload: the wall is let go at the desync and found again in
  // each new model (a missing one reported likewise).
  void SetCurrentModel(GameModels::BM_EnvWall* model) { currentModel = model; }
  GameModels::BM_EnvWall* CurrentModel() const { return currentModel; }
  void Init() override;
  void Describe(Engine::FieldVisitor& v) override;

  // Editor value: the wall's view.
  Engine::Ref<Engine::Component> wall;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void MountWall();

  GameModels::BM_EnvWall* currentModel = nullptr;
  CoreGame::ModelFollower modelFollower;
};
