#pragma once
// ICS_Manager: the one service of the cutscene runtime that the script
// loading step drives. Prepare() makes one load item per narrative stage of
// the model (following stages added or removed later) and IsPrepareCompleted
// turns true once every load item has prepared its state machine, at once
// when there is none. Main thread only.
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame::App {

class ICS_Manager : public Engine::WeakReferenceable {
 public:
  virtual IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() = 0;
  virtual void Prepare() = 0;
};

}  // namespace CoreGame::App
