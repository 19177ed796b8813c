#pragma once
// IBM_ProxyEntry: a level-side object that stands for one model object,
// found by that object's game-cycle unique id (BM_LevelProxySystem.h).
namespace CoreGame {
class IGameCycleUniqueObject;
}

class IBM_ProxyEntry {
 public:
  virtual ~IBM_ProxyEntry() = default;
  virtual CoreGame::IGameCycleUniqueObject& Model() const = 0;
};
