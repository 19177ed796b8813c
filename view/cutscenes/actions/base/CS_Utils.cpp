#include "view/cutscenes/actions/base/CS_Utils.h"

#include <vector>

#include "core/Exceptions.h"
#include "engine/platform/Screen.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

bool CS_Utils::IsLastVariableRefInFsm(Engine::Fsm::StateMachine& stateMachine,
                                      const Engine::Fsm::Variable& target) {
  Engine::SceneObject* held = target.GetObject();
  if (held == nullptr)
    return true;
  std::vector<Engine::Fsm::Variable*> variables;
  stateMachine.Variables().ObjectVariables(variables);
  for (const Engine::Fsm::Variable* v : variables)
    if (v != &target && v->GetObject() == held)
      return false;
  return true;
}

eFourRegions CS_Utils::RegionOf(glm::vec2 centre,
                                glm::vec2 screenSize,
                                std::optional<eFourRegions> currentRegion) {
  glm::vec2 split(0.5f, 0.5f);
  if (currentRegion) {
    switch (*currentRegion) {
      case eFourRegions::TopLeft:
        split = {0.75f, 0.25f};
        break;
      case eFourRegions::TopRight:
        split = {0.25f, 0.25f};
        break;
      case eFourRegions::BottomLeft:
        split = {0.75f, 0.75f};
        break;
      case eFourRegions::BottomRight:
        split = {0.25f, 0.75f};
        break;
      default:
        throw NotImplementedException("Not supported screen region.");
    }
  }
  const bool left = centre.x < split.x * screenSize.x;
  const bool top = centre.y > split.y * screenSize.y;
  return static_cast<eFourRegions>(12 - (left ? 2 : 0) - (top ? 6 : 0));
}

eFourRegions CS_Utils::GetBoundsScreenRegion(V_Bounds& bounds,
                                             std::optional<eFourRegions> currentRegion) {
  const Engine::Rect rect = bounds.CalcScreenBounds();
  return RegionOf(rect.Center(),
                  glm::vec2(static_cast<float>(Engine::Screen::Width()),
                            static_cast<float>(Engine::Screen::Height())),
                  currentRegion);
}

Engine::SceneObject& CS_Utils::GetDefaultParent(eDefaultParent parentType) {
  switch (parentType) {
    case eDefaultParent::Environment:
      return V_EnvManager::Instance().GetSceneObject();
    case eDefaultParent::AttentionLayer:
      return UI_AttentionMask::Instance().GetSceneObject();
    case eDefaultParent::Units:
      return BM_LevelManager::Instance().GetSceneObject();
    default:
      throw NotImplementedException("Using not supported default parent type.");
  }
}

}  // namespace CoreGame
