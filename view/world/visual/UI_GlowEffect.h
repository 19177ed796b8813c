#pragma once
// UI_GlowEffect: the shine of a UI glow on one image. On creation it puts
// the visual system's glow material on the image, remembering the image's
// own; the black-and-white glow material goes on images whose material is
// the black-and-white one. Each frame a material put there by someone else
// is taken as the new one to restore, and the glow's goes back on. When
// the component is destroyed the image gets its own material back (unless
// someone replaced the glow's meanwhile).
//
// ModifyMesh writes the shine into the vertices' first texture coordinate:
// (Packer::ToFloat(u, v), Packer::ToFloat(p.y, cMagicNumber)) with p the
// vertex through Matrix2x3 of the node's rectangle and the shine direction
// (m_Rotation degrees). All in single precision. Main thread only.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MeshModifier.h"

namespace Engine {
class Image;
}

// Two values of [0, 1] in one float, 12 bits each, y in the high bits.
struct Packer {
  static float ToFloat(float x, float y);
};

// The affine map (x, y) -> (m00 x + m01 y + m02, m10 x + m11 y + m12).
struct Matrix2x3 {
  float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;

  // Centres a point in `rect`, turns it by the angle of (c, s) and moves it
  // back by 0.5: y is then the position along the shine direction.
  Matrix2x3(const Engine::Rect& rect, float c, float s);
  glm::vec2 operator*(const glm::vec2& v) const {
    return {m00 * v.x + m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
  }
};

struct UI_GlowVertex {
  glm::vec2 position;
  glm::vec2 uv0;
};

class UI_GlowEffect : public Engine::Component, public Engine::IMeshModifier {
 public:
  static constexpr float cMagicNumber = -0.00390625f;
  static constexpr const char* cBWShaderName = "Custom/UI/BlackAndWhite";

  float Rotation() const { return m_Rotation; }
  void SetRotation(float degrees) { m_Rotation = degrees; }
  bool WasDestroyed() const { return wasDestroyed; }
  const std::string& EffectMaterial() const { return effectMaterial; }
  const std::string& TargetMaterial() const { return targetMaterial; }

  void ModifyMesh(std::vector<UI_GlowVertex>& vertices) const;
  // The graphic's mesh-modifier hook: the same shine on its vertices.
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyMaterial();
  template <typename Vertex>
  void Shine(std::vector<Vertex>& vertices) const;

  float m_Rotation = 25.0f;
  Engine::Image* target = nullptr;
  std::string effectMaterial;
  std::string targetMaterial;
  bool wasDestroyed = false;
};
