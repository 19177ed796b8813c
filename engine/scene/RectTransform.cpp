/*
 * Derives rectangles and positions from the stored anchors, pivot and size delta, and turns a
 * requested position, edge or size back into those stored values. Sizes flow down the ancestor
 * chain, which ends at the first parent that is not a rect. The position and offset setters
 * measure the current derived value before they write, since their writes change it.
 */
#include "engine/scene/RectTransform.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
  const Transform* parent = Parent();
  const RectTransform* rect = parent != nullptr ? parent->AsRect() : nullptr;
  return rect != nullptr ? rect->GetRect() : Rect{};
}

namespace {

const RectTransform* RectParent(const RectTransform& rect) {
  const Transform* parent = rect.Parent();
  return parent != nullptr ? parent->AsRect() : nullptr;
}

}  // namespace

Rect RectTransform::GetRect() const {
  // A size is its parent's times the anchor span plus the size delta, from
  // the topmost rect down: the same sums as asking each parent in turn,
  // without a call per level.
  constexpr size_t kChain = 32;
  const RectTransform* chain[kChain];
  size_t depth = 0;
  for (const RectTransform* up = RectParent(*this); up != nullptr; up = RectParent(*up)) {
    // Each such call starts a new chain one level higher, so the recursion stops once at most 32
    // rect ancestors remain.
    if (depth == kChain) {
      // Deeper than the chain holds: the parent's rect asked the long way.
      const Rect parent = ParentRect();
      const glm::vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
      const glm::vec2 min = -pivot_ * size;
      return Rect{min.x, min.y, size.x, size.y};
    }
    chain[depth++] = up;
  }
  // Zero stands above the topmost rect, so its anchors add nothing: a size delta of 800 gives 800,
  // and a child anchored 0 to 1 with delta -20 gets 780.
  glm::vec2 size(0.0f);
  while (depth > 0) {
    const RectTransform& r = *chain[--depth];
    size = size * (r.anchorMax_ - r.anchorMin_) + r.sizeDelta_;
  }
  size = size * (anchorMax_ - anchorMin_) + sizeDelta_;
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
  Write(anchoredPosition_, anchoredPosition_ + (glm::vec2(position) - glm::vec2(current)));
  WriteZ(position.z);
}

// Moves the min edges and leaves the max edges in place. With pivot 0.5, position 0 and delta 100,
// setting -30 over -50 gives offset 20, delta 80 and position 10; the max offset stays 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMin();
  Write(sizeDelta_, sizeDelta_ - offset);
  Write(anchoredPosition_, anchoredPosition_ + offset * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 offset = v - OffsetMax();
  Write(sizeDelta_, sizeDelta_ + offset);
  Write(anchoredPosition_, anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect parent = ParentRect();
  glm::vec2 delta = sizeDelta_;
  // Parent 400 with anchors 0.25 to 0.75 spans 200, so size 250 stores 50; a later parent resize
  // changes the size again.
  delta[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
  Write(sizeDelta_, delta);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
          glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const glm::mat4 m = LocalToWorldMatrix();
  auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
          world(r.x + r.width, r.y)};
}

}  // namespace Engine
