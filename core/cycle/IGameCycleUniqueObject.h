#pragma once
// An object the game cycle knows by its 32-bit cycle id (0 = never registered).
//
// GameCycleLifeToken tells the cycle whether the object still exists: the
// cycle holds what it registers or queues as (pointer + life state) and never
// touches an object whose token is dead. The default finds the token of an
// Engine::WeakReferenceable base; classes with their own token override it.
#include <cstdint>

#include "engine/scene/LifeToken.h"

namespace CoreGame {

class IGameCycleUniqueObject {
 public:
  virtual ~IGameCycleUniqueObject() = default;
  virtual uint32_t GetGameCycleUniqueId() const = 0;
  virtual void SetGameCycleUniqueId(uint32_t id) = 0;

  // nullptr: the object has no life token the cycle could watch.
  virtual const Engine::LifeToken* GameCycleLifeToken() const {
    auto* weak = dynamic_cast<const Engine::WeakReferenceable*>(this);
    return weak ? &weak->GetLifeToken() : nullptr;
  }
};

}  // namespace CoreGame
