#pragma once
#include <cstdint>

namespace Kelvra::Game {

// One client value bound to one top-level field of a document.
class ISynchedField {
 public:
  virtual ~ISynchedField() = default;
  virtual uint32_t FieldNumber() const = 0;
  virtual void SyncValue() = 0;
  virtual void Notify() = 0;
  virtual void Release() = 0;
};

}  // namespace Kelvra::Game
