#pragma once
// CS_Utils: helpers of the cutscene actions.
// - IsLastVariableRefInFsm: true when `target` holds no object, or no other
//   object variable of the machine holds the same object.
// - GetBoundsScreenRegion: the screen quarter of a bounds' centre, with
//   hysteresis: once chosen, a quarter holds until the centre passes the
//   line a quarter of the screen beyond the middle. Without a current region
//   the middle lines decide (a centre on them is Right and Bottom). Screen y
//   grows upwards. A current region outside the four is NotImplementedException.
// - GetDefaultParent: the object cutscene objects are put under;
//   NotImplementedException "Using not supported default parent type." for
//   None or any other value.
// Main thread only.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"

namespace CoreGame {

enum class eFourRegions : int32_t { TopLeft = 4, TopRight = 6, BottomLeft = 10, BottomRight = 12 };
enum class eDefaultParent : int32_t { None = 0, Environment = 1, AttentionLayer = 2, Units = 3 };

class V_Bounds;

struct CS_Utils {
  static bool IsLastVariableRefInFsm(Engine::Fsm::StateMachine& stateMachine,
                                     const Engine::Fsm::Variable& target);
  static eFourRegions GetBoundsScreenRegion(V_Bounds& bounds,
                                            std::optional<eFourRegions> currentRegion);
  // The region of a screen-space centre on a screen of `screenSize` pixels.
  static eFourRegions RegionOf(glm::vec2 centre,
                               glm::vec2 screenSize,
                               std::optional<eFourRegions> currentRegion);
  static Engine::SceneObject& GetDefaultParent(eDefaultParent parentType);
};

}  // namespace CoreGame
