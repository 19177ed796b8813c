#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, text).
//
// The colour drawn is color x transition tint x renderAlpha x the canvas
// groups' alpha (each multiplies the alpha; the first two also tint; the
// tint is what a control's colour transition shows). A graphic is a
// ray-cast target when raycastTarget is on; whether a screen point hits it
// is its rectangle's test plus IsRaycastLocationValid (the image's alpha
// threshold). The graphic's canvas is the nearest enclosing active one.
// Changes that affect the layout (a new sprite, a new text) mark the
// graphic's rectangle for a rebuild.
//
// The material is named by its shader (the material field); GetMaterial is
// a material of that shader, the graphic's own, made again when the name
// changes; none without a name. IsCulled: the masks above the graphic clip
// all of its rectangle away (Mask.h), as the drawer sees it now; asked of the
// current layout, so headless runs answer it too.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/MeshModifier.h"

namespace Engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  const std::string& Material() const { return material_; }
  void SetMaterial(std::string name) { material_ = std::move(name); }
  const Engine::Material* GetMaterial() const;
  // The per-graphic alpha of the canvas renderer, 0..1.
  float RenderAlpha() const { return renderAlpha_; }
  void SetRenderAlpha(float a);
  glm::vec4 TransitionTint() const { return tint_; }
  void SetTransitionTint(glm::vec4 tint) { tint_ = tint; }

  Canvas* GetCanvas() const;
  RectTransform* GetRect() const;
  // color x tint x renderAlpha x canvas groups' alpha.
  glm::vec4 FinalColor() const;
  bool IsCulled() const;

  // Whether `screen` falls on this graphic for the event system (the
  // rectangle test already passed); the image's alpha threshold.
  virtual bool IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const;

  // The graphic's own vertices: its rectangle as a quad (bottom-left,
  // top-left, top-right, bottom-right) in `color`, uv 0..1; none without a
  // rectangle.
  virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;
  // PopulateMesh, then every mesh modifier on the object (MeshModifier.h).
  void BuildMesh(std::vector<UIVertex>& vertices) const;

  // color, raycastTarget, material
  void Describe(FieldVisitor& visitor) override;

 protected:
  void SetLayoutDirty();

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
  std::string material_;
  mutable std::shared_ptr<Engine::Material> materialObject_;
  float renderAlpha_ = 1.0f;
  glm::vec4 tint_{1.0f};
};

}  // namespace Engine
