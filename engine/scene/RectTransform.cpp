#include "engine/scene/RectTransform.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
  const Transform* parent = Parent();
  const RectTransform* rect = parent != nullptr ? parent->AsRect() : nullptr;
  return rect != nullptr ? rect->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  const Rect parent = ParentRect();
  const glm::vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const glm::vec2 min = -pivot_ * size;
  return Rect{min.x, min.y, size.x, size.y};
}

glm::vec3 RectTransform::LocalPosition() const {
  const Rect parent = ParentRect();
  const glm::vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  const glm::vec2 xy = parent.Min() + parent.Size() * reference + anchoredPosition_;
  return {xy, z_};
}

void RectTransform::SetLocalPosition(const glm::vec3& position) {
  const glm::vec3 current = LocalPosition();
  anchoredPosition_ += glm::vec2(position) - glm::vec2(current);
  z_ = position.z;
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const glm::mat4 m = LocalToWorldMatrix();
  auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
          world(r.x + r.width, r.y)};
}

}  // namespace Engine
