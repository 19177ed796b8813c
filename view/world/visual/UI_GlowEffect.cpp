/*
 * Gives an image a glow material and packs the shine's position into its vertices' texture
 * coordinates. Awake swaps the material, the frame update repeats the swap when another material
 * was set, and OnDestroy puts back the remembered one.
 */
#include "view/world/visual/UI_GlowEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "view/world/visual/V_VisualSystem.h"

// Packs two values of 12 bits each. The largest result, 4095 * 4096 + 4095 = 16777215, still fits
// a float exactly. For example x = 0.5, y = 1 gives 16773120 + 2047 = 16775167.
float Packer::ToFloat(float x, float y) {
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  const auto high = static_cast<int32_t>(std::floor(y * 4095.0f));
  const auto low = static_cast<int32_t>(std::floor(x * 4095.0f));
  return static_cast<float>(high * 4096 + low);
}

// Maps the rectangle to 0..1 and rotates about its centre. With x = -50, width 100 and no
// rotation, m02 is 0.5, so -50 maps to 0 and 50 to 1.
Matrix2x3::Matrix2x3(const Engine::Rect& r, float c, float s) {
  const float ox = -0.5f - r.x / r.width;
  const float oy = -0.5f - r.y / r.height;
  m00 = c / r.width;
  m01 = -s / r.height;
  m02 = ox * c - oy * s + 0.5f;
  m10 = s / r.width;
  m11 = c / r.height;
  m12 = ox * s + oy * c + 0.5f;
}

void UI_GlowEffect::Awake() {
  SetReceivesFrameUpdate(true);
  target = GetSceneObject().GetComponent<Engine::Image>();
  if (target != nullptr)
    ApplyMaterial();
}

void UI_GlowEffect::ApplyMaterial() {
  // Remembered before the swap, for OnDestroy to restore.
  targetMaterial = target->Material();
  std::string glow;
  std::string blackAndWhite;
  if (V_VisualSystem::IsAlive()) {
    glow = V_VisualSystem::Instance().UIGlowMaterial();
    blackAndWhite = V_VisualSystem::Instance().UIGlowMaterial_BW();
  }
  // Materials are named by their shader here.
  effectMaterial = !blackAndWhite.empty() && targetMaterial == cBWShaderName ? blackAndWhite : glow;
  target->SetMaterial(effectMaterial);
}

void UI_GlowEffect::OnFrameUpdate() {
  if (target != nullptr && Engine::Object::Alive(target) && target->Material() != effectMaterial)
    ApplyMaterial();
}

void UI_GlowEffect::OnDestroy() {
  wasDestroyed = true;
  // A material set by someone else since the last swap is left alone.
  if (target != nullptr && Engine::Object::Alive(target) && target->Material() == effectMaterial)
    target->SetMaterial(targetMaterial);
}

void UI_GlowEffect::ModifyMesh(std::vector<UI_GlowVertex>& vertices) const {
  Shine(vertices);
}

void UI_GlowEffect::ModifyMesh(std::vector<Engine::UIVertex>& vertices) {
  Shine(vertices);
}

template <typename Vertex>
void UI_GlowEffect::Shine(std::vector<Vertex>& vertices) const {
  if (wasDestroyed || !IsActiveAndEnabled())
    return;
  const Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
  if (rect == nullptr)
    return;
  const Engine::Rect r = rect->GetRect();
  const float a = m_Rotation * 0.017453292f;
  // The cosine is scaled by the aspect ratio, then normalised: 45 degrees on a 200 by 100
  // rectangle gives about (0.447, 0.894).
  const glm::vec2 v = glm::normalize(glm::vec2(std::cos(a) * r.height / r.width, std::sin(a)));
  const Matrix2x3 m(r, v.x, v.y);
  for (Vertex& vertex : vertices) {
    const glm::vec2 p = m * vertex.position;
    // Overwrites uv0 with packed values, so each vertex must arrive with its plain coordinates; a
    // second pass would clamp the packed ones.
    vertex.uv0 = {Packer::ToFloat(vertex.uv0.x, vertex.uv0.y), Packer::ToFloat(p.y, cMagicNumber)};
  }
}
