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
// - StartTrackObjectDisappear: calls `callback(obj)` once, on the first of
//   the object's end (its IDestroyableElement, else an added
//   DummyEntityStatus), its turning inactive (its IActivableElement, or the
//   same status) and, with a tag, its leaving the tag in the registry. The
//   returned delegate lives in `storage`; clearing it ends the watch.
// - ValidateTargetLists: "'targetSpecificObjects' and 'targetArrayObjects'
//   is null." and "'targetSpecificObjects' contains null objects.".
// - GatherObjects: the objects of a list of object parameters that are not
//   null, in order, then those of an object array.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "engine/fsm/Parameters.h"
#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/RecordList.h"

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

  using DisappearCallback = Callback<Engine::SceneObject*>;
  static WeakDelegate<Engine::SceneObject*> StartTrackObjectDisappear(Engine::SceneObject& obj,
                                                                      WeakCallbacksStorage& storage,
                                                                      DisappearCallback callback);
  static WeakDelegate<Engine::SceneObject*> StartTrackObjectDisappear(const std::string& gameTag,
                                                                      Engine::SceneObject& obj,
                                                                      WeakCallbacksStorage& storage,
                                                                      DisappearCallback callback);

  static void GatherObjects(const Engine::RecordList<Engine::Fsm::ObjectParam>& specific,
                            const Engine::Fsm::ArrayParam& array,
                            std::vector<Engine::SceneObject*>& out);
  // The configuration check of the actions over a target list.
  static std::optional<std::string> ValidateTargetLists(
      const Engine::RecordList<Engine::Fsm::ObjectParam>& targetSpecificObjects,
      const Engine::Fsm::ArrayParam& targetArrayObjects);
};

}  // namespace CoreGame
