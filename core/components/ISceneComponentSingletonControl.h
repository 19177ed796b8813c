#pragma once
// What the content loader needs of a scene singleton: DestroyInstance, called
// on every scene singleton inside a piece of scene content it unloads.
namespace CoreGame {

class ISceneComponentSingletonControl {
 public:
  virtual ~ISceneComponentSingletonControl() = default;
  virtual void DestroyInstance() = 0;
};

}  // namespace CoreGame
