#pragma once
// IUI_InteractionElement: a bubble over a world object (a mission or an
// order), as the object kinds drive it. The bubble template's component
// implements it.
//
// - InitMission(task, anchor, offset): the task shown, the node it follows
//   and the offset above it.
// - IsReadyToTap / OnTap, Enable / Disable.
// - CompleteEvent: the bubble has done its job.
// Main thread only.
#include <string>

#include <glm/glm.hpp>

#include "core/events/IWeakEvent.h"

namespace Engine {
class Transform;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}

class IUI_InteractionElement {
 public:
  virtual ~IUI_InteractionElement() = default;
  virtual void InitMission(GameModels::Base::Tasks::BM_Task& task,
                           Engine::Transform& anchor,
                           const glm::vec3& offset) = 0;
  virtual void InitOrder(GameModels::Base::Tasks::BM_Task& task,
                         Engine::Transform& anchor,
                         const glm::vec3& offset,
                         const std::string& ownerName) = 0;
  virtual bool IsReadyToTap() = 0;
  virtual void OnTap() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual CoreGame::IWeakEventArgs0& CompleteEvent() = 0;
};
