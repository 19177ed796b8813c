#pragma once
// The lifecycle steps of a game component, called only by the lifecycle
// drivers: the three-pass initialiser, the object pool and the engine side.
namespace CoreGame {

class IGameBehaviourExternalControl {
 public:
  virtual ~IGameBehaviourExternalControl() = default;
  virtual void External_Create() = 0;
  virtual void External_Construct() = 0;
  virtual void External_Init() = 0;
  virtual void External_Despawn() = 0;
  virtual void External_UpdateInPoolFlag(bool isInPoolNow) = 0;
};

}  // namespace CoreGame
