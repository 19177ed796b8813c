/*
 * Works out a position just beyond the edge of the UI root rectangle for a given direction.
 * Offsets are measured from zero at the middle of the root, so opposite directions differ only in
 * sign. Left, Right, Top and Bottom keep the caller's other coordinate, while TopCenter or
 * MiddleLeft, for example, put zero there.
 */
#include "view/world/toolkit/VA_Utils.h"

#include "core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

glm::vec3 VA_Utils::GetTargetOutPosition(const Engine::RectTransform& target,
                                         const glm::vec3& position,
                                         eAnimDirection direction) {
  IUI_Manager* manager = IUI_Manager::Instance();
  Engine::RectTransform* root = manager != nullptr ? manager->RootRect() : nullptr;
  if (root == nullptr)
    throw NullReferenceException("UI_Manager root rectangle");
  const Engine::Rect screen = root->GetRect();
  const Engine::Rect own = target.GetRect();
  const glm::vec2 pivot = target.Pivot();
  // Half the root reaches its edge and the pivot's share of the target clears it: a root 1920 wide
  // and a target 200 wide at pivot 0.5 give 960 + 100 = 1060, so on the right the target's left
  // edge rests on 960.
  const float x = screen.width * 0.5f + own.width * pivot.x;
  const float y = screen.height * 0.5f + own.height * pivot.y;
  const float tx = position.x;
  const float ty = position.y;
  const float z = position.z;
  switch (direction) {
    case eAnimDirection::Left:
      return {-x, ty, z};
    case eAnimDirection::Right:
      return {x, ty, z};
    case eAnimDirection::Top:
      return {tx, y, z};
    case eAnimDirection::Bottom:
      return {tx, -y, z};
    case eAnimDirection::TopLeft:
      return {-x, y, z};
    case eAnimDirection::TopCenter:
      return {0.0f, y, z};
    case eAnimDirection::TopRight:
      return {x, y, z};
    case eAnimDirection::MiddleLeft:
      return {-x, 0.0f, z};
    case eAnimDirection::MiddleCenter:
      return {0.0f, 0.0f, z};
    case eAnimDirection::MiddleRight:
      return {x, 0.0f, z};
    case eAnimDirection::BottomLeft:
      return {-x, -y, z};
    case eAnimDirection::BottomCenter:
      return {0.0f, -y, z};
    case eAnimDirection::BottomRight:
      return {x, -y, z};
    case eAnimDirection::CustomPosition:
      break;
  }
  throw NotImplementedException();
}

}  // namespace CoreGame
