#pragma once
// IResettableObject: an object that can drop the state it took from data.
// Reset's result tells a collection whether to keep the object (true) or to
// remove it (false).
namespace CoreGame {

class IResettableObject {
 public:
  virtual ~IResettableObject() = default;
  virtual bool Reset() = 0;
};

}  // namespace CoreGame
