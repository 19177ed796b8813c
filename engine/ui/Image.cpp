/*
 * Holds the arithmetic between screen points, rectangles and texture coordinates for the two
 * picture graphics. SliceSprite splits a sprite into the edge positions and matching uvs of a
 * three by three grid. FillCovers tells whether a uv lies in the filled part of an image, and the
 * image's ray-cast test turns a screen point into a uv to read the sprite's alpha there. The raw
 * image can show what a camera renders and turn a screen point back into a ray from that camera.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderTexture.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

SlicedGrid SliceSprite(const Sprite& s, float x0, float y0, float x1, float y1, float scale) {
  const Texture* t = s.texture.get();
  // A missing or empty texture counts as 1 x 1, so the uv divisions below do not divide by zero.
  const float tw = t != nullptr && !t->Empty() ? static_cast<float>(t->width) : 1.0f;
  const float th = t != nullptr && !t->Empty() ? static_cast<float>(t->height) : 1.0f;
  // One axis: the borders' screen sizes, shrunk together when they do not fit.
  const auto axis = [scale](float from, float to, float low, float high, float* edges) {
    float a = std::max(0.0f, low * scale), b = std::max(0.0f, high * scale);
    const float room = std::max(0.0f, to - from);
    // Borders of 30 and 10 in a room of 20 get the ratio 0.5 and become 15 and 5, leaving no
    // middle. Since room is not negative, a + b is above zero here and can be divided by.
    if (a + b > room) {
      const float ratio = room / (a + b);
      a *= ratio;
      b = room - a;
    }
    edges[0] = from;
    edges[1] = from + a;
    edges[2] = to - b;
    edges[3] = to;
  };
  SlicedGrid g{};
  // Border x and z are the low and high sides across, y and w those along the height. The scale
  // changes only these positions; the uvs below use the unscaled borders.
  axis(x0, x1, s.border.x, s.border.z, g.xs);
  axis(y0, y1, s.border.y, s.border.w, g.ys);
  g.us[0] = s.x / tw;
  g.us[1] = (s.x + s.border.x) / tw;
  g.us[2] = (s.x + s.width - s.border.z) / tw;
  g.us[3] = (s.x + s.width) / tw;
  g.vs[0] = s.y / th;
  g.vs[1] = (s.y + s.border.y) / th;
  g.vs[2] = (s.y + s.height - s.border.w) / th;
  g.vs[3] = (s.y + s.height) / th;
  return g;
}

void Image::Describe(FieldVisitor& visitor) {
  Graphic::Describe(visitor);
  visitor.Field("sprite", spriteName_);
  visitor.Field("type", type_);
  visitor.Field("fillMethod", fillMethod_);
  visitor.Field("fillOrigin", fillOrigin_);
  visitor.Field("fillClockwise", fillClockwise_);
  visitor.Field("fillAmount", fillAmount_);
  visitor.Field("preserveAspect", preserveAspect_);
  visitor.Field("alphaHitTestMinimumThreshold", alphaThreshold_);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetSpriteName(std::string_view name) {
  spriteName_.AssignPath(name);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// With y pointing up, a quarter turn takes (0, 1) to (1, 0).
glm::vec2 RotateClockwise(glm::vec2 d, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

// Whether `uv` lies in the sweep of `fill` x `sweep` radians from `start`
// around `centre`, turning clockwise or not.
bool InSweep(glm::vec2 uv, glm::vec2 centre, glm::vec2 start, float sweep, float fill, bool cw) {
  // The other direction starts from the far end of the same sector: Radial90 at origin 0 begins at
  // (0, 1) clockwise and at (1, 0) otherwise, so both sweep the same quarter.
  if (!cw)
    start = RotateClockwise(start, sweep);
  const glm::vec2 w = uv - centre;
  // The centre has no angle, so it is covered as soon as something is filled.
  if (w.x == 0.0f && w.y == 0.0f)
    return fill > 0.0f;
  float a = std::atan2(start.x * w.y - start.y * w.x, glm::dot(start, w));  // counter-clockwise
  if (cw)
    a = -a;
  // A point just behind the start becomes nearly a full turn, not a small negative angle that
  // would pass the comparison.
  if (a < 0.0f)
    a += 2.0f * kPi;
  return a <= fill * sweep;
}

}  // namespace

bool Image::FillCovers(glm::vec2 uv) const {
  if (type_ != Type::Filled)
    return true;
  // Full and empty are settled before the angles, so rounding cannot leave a gap in one or a
  // sliver in the other.
  if (fillAmount_ >= 1.0f)
    return true;
  if (fillAmount_ <= 0.0f)
    return false;
  // Keeps the index inside the four-entry tables whatever number is stored: 5 becomes 1.
  const int o = fillOrigin_ & 3;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the high side: an amount of 0.25 covers uv.x from 0.75 up, while the
      // other origins cover 0 to 0.25.
      return o == 1 ? uv.x >= 1.0f - fillAmount_ : uv.x <= fillAmount_;
    case FillMethod::Vertical:
      return o == 1 ? uv.y >= 1.0f - fillAmount_ : uv.y <= fillAmount_;
    case FillMethod::Radial90: {
      static const glm::vec2 centres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const glm::vec2 starts[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      return InSweep(uv, centres[o], starts[o], kPi * 0.5f, fillAmount_, fillClockwise_);
    }
    case FillMethod::Radial180: {
      // The pivot is the middle of an edge: origin 0 sits at the bottom middle, starts pointing
      // left and, clockwise, sweeps over the top to the right.
      static const glm::vec2 centres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const glm::vec2 starts[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
      return InSweep(uv, centres[o], starts[o], kPi, fillAmount_, fillClockwise_);
    }
    case FillMethod::Radial360: {
      static const glm::vec2 starts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      return InSweep(uv, {0.5f, 0.5f}, starts[o], 2.0f * kPi, fillAmount_, fillClockwise_);
    }
  }
  return true;
}

bool Image::IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const {
  if (alphaThreshold_ <= 0.0f || !sprite_)
    return true;
  if (alphaThreshold_ > 1.0f)
    return false;
  const RectTransform* rect = GetRect();
  if (rect == nullptr)
    return true;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, eventCamera, local))
    return false;
  const Rect r = rect->GetRect();
  if (r.width <= 0.0f || r.height <= 0.0f)
    return false;
  // Clamped so a point that rounding puts slightly past an edge still reads the sprite's border.
  const float u = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  const float v = std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f);
  // A threshold of 0.5 accepts an alpha of 128 (0.502) and refuses 127 (0.498).
  return static_cast<float>(sprite_->AlphaAtUv(u, v)) / 255.0f >= alphaThreshold_;
}

void RawImage::Describe(FieldVisitor& visitor) {
  Graphic::Describe(visitor);
  visitor.Field("uvRect", uvRect_);
  visitor.Field("camera", camera_);
}

const Texture* RawImage::ShownTexture() const {
  // The camera's target comes before texture_, which is the fallback when there is no camera or it
  // has no target.
  if (const Camera* camera = camera_.Get())
    if (const RenderTexture* target = camera->TargetTexture())
      return &target->Pixels();
  return texture_.get();
}

bool RawImage::ScreenPointToCameraRay(const glm::vec2& screen,
                                      const Camera* uiCamera,
                                      Ray& ray) const {
  const Camera* camera = camera_.Get();
  const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
  if (camera == nullptr || camera->TargetTexture() == nullptr || rect == nullptr)
    return false;
  glm::vec2 local(0.0f);
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, uiCamera, local))
    return false;
  const Rect r = rect->GetRect();
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(r.width > 0.0f) || !(r.height > 0.0f))
    return false;
  const float u = (local.x - r.x) / r.width;
  const float v = (local.y - r.y) / r.height;
  // Refused, not clamped: a clamped point would give a ray for a place the pointer is not over.
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)
    return false;
  // The shown part of the picture, then the camera's viewport inside it.
  const glm::vec2 picture(uvRect_.x + u * uvRect_.z, uvRect_.y + v * uvRect_.w);
  const Rect view = camera->ViewportRect();
  if (!(view.width > 0.0f) || !(view.height > 0.0f))
    return false;
  // Undoes the viewport: with the full picture shown and a viewport starting at x 0.5 with width
  // 0.5, u = 0.75 becomes (0.75 - 0.5) / 0.5 = 0.5, the middle of the camera's view.
  ray = camera->ViewportPointToRay(
      {(picture.x - view.x) / view.width, (picture.y - view.y) / view.height});
  return true;
}

}  // namespace Engine
