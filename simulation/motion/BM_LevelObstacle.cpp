/*
 * Puts floor footprints into the level's path-finding manager and takes them out again, keeping a
 * world-space box for each. Preparation leads, at once or on the post-loading event, to
 * RecalculateBounds and then to the virtual Init, so the box is set before the manager first gets
 * the obstacle. Enable is the one gate to the manager: the base class opens it in Init, while a
 * wall lets its model's state open and close it. Despawning ends with the gate closed, after a
 * wall has stopped following its model.
 */
#include "simulation/motion/BM_LevelObstacle.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/app/AppState_Lobby.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvWall.h"
#include "model/state/environment/BM_Environments.h"
#include "simulation/motion/IV_EnvStructureView.h"
#include "simulation/motion/IV_PlacedObject.h"
#include "simulation/motion/V_LevelPathfindingManager.h"

namespace {

V_LevelPathfindingManager* FindManager() {
  try {
    return &V_LevelPathfindingManager::Instance();
  } catch (const std::exception&) {
    return nullptr;  // no manager in the scene (or already gone)
  }
}

}  // namespace

BM_LevelObstacle::BM_LevelObstacle() = default;
BM_LevelObstacle::~BM_LevelObstacle() = default;

void BM_LevelObstacle::Enable(bool enable) {
  // A repeated value ends here, so an obstacle joins the manager once per enable and a wall may
  // call this on every state change.
  if (enable == isEnabled)
    return;
  isEnabled = enable;
  if (enable) {
    // Without a manager the flag is still set and registeredWith stays empty, so the later disable
    // finds nothing to leave.
    if (V_LevelPathfindingManager* m = FindManager()) {
      m->RegisterObstacle(*this);
      registeredWith = m;
    }
    return;
  }
  // Only the manager it joined holds it. Once that one is gone (at a
  // shutdown the whole scene dies before any obstacle leaves), there is
  // nothing to leave: no search of the scenes, no exception to catch.
  if (V_LevelPathfindingManager* m = registeredWith.Target())
    m->UnregisterObstacle(*this);
  registeredWith.Reset();
}

void BM_LevelObstacle::RecalculateBounds() {
  // With no corners the loop below would leave its infinities in the box; a default box is
  // published instead.
  if (points.empty()) {
    bounds.SetValue(Engine::Bounds{});
    return;
  }
  const glm::mat4 m = GetTransform().LocalToWorldMatrix();
  // Start inside out, so that the first corner replaces both ends.
  glm::vec3 mn(std::numeric_limits<float>::infinity());
  glm::vec3 mx(-std::numeric_limits<float>::infinity());
  for (const glm::vec3& p : points) {
    const glm::vec3 w(m * glm::vec4(p, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  Engine::Bounds b = Engine::Bounds::FromMinMax(mn, mx);
  // Extents are half sizes: a flat footprint, whose corners share one y, gets 0.5 here and so a
  // box 1 high.
  b.extents.y = std::max(b.extents.y, minBoundsHeight * 0.5f);
  bounds.SetValue(b);
}

void BM_LevelObstacle::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("points", points);
  v.Field("envObj", envObj);
}

void BM_LevelObstacle::Init() {
  Enable(true);
  if (IV_PlacedObject* placed = IV_PlacedObject::From(envObj.Get()))
    placed->PlacedObjectMovedEvent().AddListener(WeakCallbacks(), [this] { RecalculateBounds(); });
}

void BM_LevelObstacle::InitialPrepare() {
  CoreGame::GameBehaviour::InitialPrepare();
  const CoreGame::AppState_Lobby* lobby = CoreGame::AppState_Lobby::Instance();
  if (lobby != nullptr && lobby->isMainPartPostCompleteFired()) {
    OnMainPartPostLoading();
    // Leave without subscribing, or the start-up could run a second time from the event.
    return;
  }
  CoreGame::AppState::StateMainPartPostLoadingEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::AppState*) { OnMainPartPostLoading(); });
}

void BM_LevelObstacle::OnMainPartPostLoading() {
  RecalculateBounds();
  try {
    Init();
  } catch (const std::exception&) {
    // Raised from an app-state event: report it and stay disabled rather
    // than break the other listeners of the event.
    Engine::ErrorReporter::Report("BM_LevelObstacle", std::current_exception());
  }
}

void BM_LevelObstacle::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  Enable(false);
}

uint32_t BM_DynamicObstacle::GetPenaltyValue() const {
  const int v = static_cast<int>(penaltyValue);
  // The value 3 costs 1500000 and 4, the highest accepted, 2000000. Anything else is reported and
  // adds no penalty.
  if (v >= 1 && v <= 4)
    return static_cast<uint32_t>(v) * 500000u;
  Engine::ErrorReporter::Report("BM_DynamicObstacle",
                                std::make_exception_ptr(std::runtime_error(
                                    "Can't find penalty value for '" + std::to_string(v) + "'")));
  return 0;
}

void BM_DynamicObstacle::Describe(Engine::FieldVisitor& v) {
  BM_LevelObstacle::Describe(v);
  v.Field("penaltyValue", penaltyValue);
}

void BM_WallLevelObstacle::Describe(Engine::FieldVisitor& v) {
  BM_LevelObstacle::Describe(v);
  v.Field("wall", wall);
}

void BM_WallLevelObstacle::Init() {
  // Clearing the pointer when the model is let go makes the next MountWall look the wall up again
  // instead of using one from the old model.
  modelFollower.Follow(
      [this] {
        try {
          MountWall();
        } catch (const std::exception&) {
          // Also raised from an app-state event at a reload: report it and
          // stay disabled rather than break the event's other listeners.
          Engine::ErrorReporter::Report("BM_LevelObstacle", std::current_exception());
        }
      },
      [this] { currentModel = nullptr; });
}

void BM_WallLevelObstacle::MountWall() {
  if (currentModel == nullptr) {
    const auto* view = dynamic_cast<const IV_EnvStructureView*>(wall.Get());
    if (view == nullptr)
      throw CoreGame::NullReferenceException("wall");
    const auto& walls =
        GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Walls().Elements();
    auto found = walls.find(view->EnvStructTypeId());
    if (found == walls.end() || found->second == nullptr)
      throw CoreGame::NullReferenceException("Element with " + view->EnvStructTypeId() +
                                             " not found.");
    currentModel = found->second.get();
  }
  GameModels::BM_EnvWall* model = currentModel;
  auto apply = [this, model] {
    Enable(model->WallState().Value() != GameModels::eEnvStructState::Pass);
  };
  // Apply the state the wall has now; the listener serves the later ones.
  apply();
  model->WallState().InstantChangeEvent().AddListener(modelFollower.Callbacks(),
                                                      [apply](auto*) { apply(); });
}

void BM_WallLevelObstacle::ClearBeforeDespawn() {
  // Stop following first, so that no state change can enable the wall again after the base class
  // has taken it out.
  modelFollower.Stop();
  currentModel = nullptr;
  BM_LevelObstacle::ClearBeforeDespawn();
}
