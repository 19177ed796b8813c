#pragma once
// An object the game cycle knows by its 32-bit cycle id (0 = never registered).
#include <cstdint>

namespace CoreGame {

class IGameCycleUniqueObject {
 public:
  virtual ~IGameCycleUniqueObject() = default;
  virtual uint32_t GetGameCycleUniqueId() const = 0;
  virtual void SetGameCycleUniqueId(uint32_t id) = 0;
};

}  // namespace CoreGame
