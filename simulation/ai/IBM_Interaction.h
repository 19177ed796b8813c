#pragma once
// IBM_Interaction: one way of using an interaction object, admitting users
// up to a limit and queueing the rest; what the objects and characters call.
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "simulation/motion/BM_AITypes.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
class BM_ObjectProps;
class IBM_Behaviour;
class IBM_Character;
class IBM_InteractionObject;

enum class eInteractionState : int32_t {
  AvailableForUse = 0,
  AvailableForWait = 1,
  NotAvailable = 2
};

// Type, then the fill ratio of the users (AvailableForUse) or of the queue.
struct BM_InteractionState {
  eInteractionState Type = eInteractionState::NotAvailable;
  float Value = 0.0f;
};

class IBM_Interaction {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;

  virtual ~IBM_Interaction() = default;
  virtual IBM_InteractionObject* Object() const = 0;
  virtual BM_InteractionState State() const = 0;
  virtual bool Enabled() const = 0;
  virtual const std::string& UsePointName() const = 0;
  virtual bool IsAvailableForUse(const std::string& taskTypeId, IBM_Character& user) = 0;
  // The new behaviour, or none when the user is not admitted.
  virtual std::unique_ptr<IBM_Behaviour> Use(IBM_Character& user, AITask& task, bool forced) = 0;
  // Props a user may take or use here, in order.
  virtual const Engine::RefList<BM_ObjectProps>& AvailableProps() const = 0;
};
