#pragma once
// V_VisualTaggedBehaviour: a scene object the ambient emitters may burst
// particles on, found through its game tags (registered when the component
// is created, dropped when it is destroyed), with its own radius and colour
// ranges. IsVisible: some affected renderer is active and its world box
// reaches into the main camera's view (in front of it, overlapping the
// viewport); false with no renderers or no main camera. Main thread only.
#include <glm/glm.hpp>

#include "core/components/TaggedBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

class V_VisualTaggedBehaviour : public CoreGame::TaggedBehaviour {
 public:
  Engine::RefList<Engine::MeshRenderer> affectedRenderers;
  float radiusMin = 1.0f;
  float radiusMax = 1.0f;
  glm::vec4 color1{1.0f};
  glm::vec4 color2{1.0f};

  glm::vec4 GetColor() const;
  float GetRadius() const;
  bool IsVisible() const;

  // Editor fields: affectedRenderers, radiusMin, radiusMax, color1, color2.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
