#pragma once
// V_CustomGroupController: shows the first n views of a row of child views
// and, when the template gives per-count positions, moves them there.
//
// Custom positions count only when every entry has a non-empty Positions
// list; then the views' local positions at construction are remembered and
// a count without an entry (or a view beyond its entry's list) goes back to
// its remembered position. Without custom positions views only show and
// hide. Main thread only.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/components/GameBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

class V_CustomGroupController : public CoreGame::GameBehaviour {
 public:
  struct ViewData {
    int32_t ActiveCount = 0;
    std::vector<glm::vec3> Positions;
  };

  void MountData(int32_t activeViewsCount);

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::RefList<Engine::SceneObject> views;
  std::vector<ViewData> viewsCustomData;

  bool HasCustomData() const { return hasCustomData; }

 protected:
  void OnConstructed() override;
  void Validate() override { GameBehaviour::Validate(); }

 private:
  bool hasCustomData = false;
  std::vector<glm::vec3> defaultViewPositions;
};
