#pragma once
// Image: a sprite drawn in the rectangle, tinted by the graphic's colour.
//
// Types: Simple (stretched), Sliced (nine-sliced by the sprite's borders:
// the corners keep their size, the edges stretch along one axis, the middle
// along both; a sprite without borders is drawn as Simple),
// Tiled (drawn as Simple by the software renderer), Filled (only the part
// the fill amount covers: horizontal or vertical from an edge, or radial
// around a corner, an edge's middle or the centre; clockwise by default).
// The fill amount is kept within 0..1. FillCovers tells whether a point of
// the rectangle (normalised, bottom-left 0,0) is inside the filled part.
//
// alphaHitTestMinimumThreshold > 0 makes the event system ignore points
// where the sprite's alpha is below it (a sprite without pixels counts as
// opaque). The preferred size is the sprite's size (0 without a sprite).
// The sprite field names the sprite (resolved by the drawing's sprite
// source); SetSprite gives one directly.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/AssetRef.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

// The nine parts of a sliced sprite over a rectangle: column edges xs and
// row edges ys (screen pixels, left/bottom first), and the texture
// coordinates us, vs at them (v up). The borders are sprite pixels drawn at
// `scale` screen pixels each; when two opposite borders are together wider
// (or higher) than the rectangle, both shrink in proportion so the corners
// meet in its middle and no part overlaps another or turns over. The
// middle column or row is then empty.
struct SlicedGrid {
  float xs[4], ys[4], us[4], vs[4];
};
SlicedGrid SliceSprite(const Sprite& sprite, float x0, float y0, float x1, float y1, float scale);

class Image : public Graphic, public ILayoutStaticElement {
 public:
  enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
  };
  // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
  // Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
  // Right 1, Top 2, Left 3.

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  const AssetRef& SpriteName() const { return spriteName_; }
  // Copied into the name's own room: a name shown again and again (a
  // customer's message icon) allocates nothing once it fits.
  void SetSpriteName(std::string_view name);

  Type GetType() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin & 3; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  float AlphaHitTestMinimumThreshold() const { return alphaThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float t) { alphaThreshold_ = t; }

  // Inside the filled part; always true for types other than Filled.
  bool FillCovers(glm::vec2 uv) const;

  bool IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const override;

  // The sprite's size as preferred, no opinion on the others.
  float MinWidth() const final { return -1.0f; }
  float PreferredWidth() const final { return sprite_ ? sprite_->width : 0.0f; }
  float FlexibleWidth() const final { return -1.0f; }
  float MinHeight() const final { return -1.0f; }
  float PreferredHeight() const final { return sprite_ ? sprite_->height : 0.0f; }
  float FlexibleHeight() const final { return -1.0f; }
  LayoutSizes SizesAlong(int axis) const final {
    return {-1.0f, axis == 0 ? PreferredWidth() : PreferredHeight(), -1.0f};
  }

  // Graphic's, then sprite, type, fillMethod, fillOrigin, fillClockwise,
  // fillAmount, preserveAspect, alphaHitTestMinimumThreshold
  void Describe(FieldVisitor& visitor) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  AssetRef spriteName_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int32_t fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  float alphaThreshold_ = 0.0f;
};

// RawImage: a texture, or the picture of a target camera (camera, when it
// has a target texture: it wins over the texture). ScreenPointToCameraRay
// turns a screen point on the image into the ray through that camera, so
// taps on the picture reach what the camera sees.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<const Texture> t) { texture_ = std::move(t); }
  Camera* SourceCamera() const { return camera_.Get(); }
  void SetSourceCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
  // What is drawn: the camera's picture, else the texture; null for none.
  const Texture* ShownTexture() const;
  // False off the image or without a target camera; uiCamera as for
  // RectTransformUtility (null: an overlay canvas).
  bool ScreenPointToCameraRay(const glm::vec2& screen, const Camera* uiCamera, Ray& ray) const;
  // The part of the texture shown, normalised (x, y, width, height).
  glm::vec4 UvRect() const { return uvRect_; }
  void SetUvRect(glm::vec4 r) { uvRect_ = r; }

  // Graphic's, then uvRect, camera
  void Describe(FieldVisitor& visitor) override;

 private:
  std::shared_ptr<const Texture> texture_;
  Ref<Camera> camera_;
  glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
