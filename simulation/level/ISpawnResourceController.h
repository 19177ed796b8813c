#pragma once
// ISpawnResourceController: an outside limit on a spawn group. AvailableToSpawn
// is how many more characters it allows now; a spawned character takes
// LockToSpawn(1) and gives it back with SpentFromSpawned(1) once its task
// ends or it leaves still holding it. The orders mediators implement it.
// Main thread only.
#include <cstdint>

class ISpawnResourceController {
 public:
  virtual ~ISpawnResourceController() = default;
  virtual int32_t AvailableToSpawn() const = 0;
  virtual void LockToSpawn(int32_t count) = 0;
  virtual void SpentFromSpawned(int32_t count) = 0;
};
