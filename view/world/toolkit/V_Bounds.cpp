/*
 * Merges the bounds of a changing set of scene objects and places other objects relative to the
 * result. MakeEntry picks the kind of entry for a target once, and from then on the set talks to
 * it only through IBoundsEntry. Each frame Refresh updates the entries first and PlaceAttached
 * then reads the merged bounds, so attached objects follow this frame's data. The merged rectangle
 * and box are cached behind two flags that the late pass clears.
 */
#include "view/world/toolkit/V_Bounds.h"

#include <algorithm>
#include <limits>

#include "core/Exceptions.h"
#include "core/helpers/TransformExtension.h"
#include "core/view/CameraManager.h"
#include "core/view/UiUtils.h"
#include "engine/physics/Layers.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransformUtility.h"

namespace CoreGame {

namespace {

using Engine::Bounds;
using Engine::Transform;

// Negated for the starting maximum, because numeric_limits<float>::min() is the smallest positive
// value and not the lowest one.
constexpr float cFloatMax = std::numeric_limits<float>::max();

// Builds one bit per known layer: indices 8 and 10 would give 256 + 1024 = 1280. A negative index
// is skipped, since shifting by it is undefined.
int WorldObjectLayerMask() {
  int mask = 0;
  for (const char* name : {"Objects_InsideCafe", "Units"}) {
    const int layer = Engine::Layers::NameToLayer(name);
    if (layer >= 0)
      mask |= 1 << layer;
  }
  return mask;
}

IBoundsCustomTarget* CustomTargetOf(const Engine::SceneObject& object) {
  // The interface is separate from Component, so each component is cross-cast to it. Components no
  // longer alive are passed over, and the first live match wins.
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* custom = dynamic_cast<IBoundsCustomTarget*>(&object.ComponentAt(i));
    if (custom != nullptr && object.ComponentAt(i).IsAlive())
      return custom;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- entries

V_Bounds::V_BoundsEntry_WorldObj::V_BoundsEntry_WorldObj(Transform& node) : IBoundsEntry(node) {
  // Only the renderer list is built here; the box is filled by Update, which is why adding a
  // target ends in Refresh.
  UpdateRenderesList();
}

void V_Bounds::V_BoundsEntry_WorldObj::Update() {
  Transform* node = node_.Get();
  if (node == nullptr)
    return;
  // The shared life states can be read even after a renderer is gone, so they are checked before
  // any pointer in renderers_ is used. One dead state is enough to rebuild the whole list.
  for (const auto& life : lives_) {
    if (!life->alive) {
      UpdateRenderesList();
      break;
    }
  }
  if (renderers_.empty()) {
    box_ = Bounds(node->Position(), glm::vec3(0.0f));
    return;
  }
  // Starts from the first renderer's box rather than an empty one, which would pull the world
  // origin into the result.
  box_ = Engine::RendererBounds::WorldBoundsOf(*renderers_.front());
  for (size_t i = 1; i < renderers_.size(); ++i)
    box_.Encapsulate(Engine::RendererBounds::WorldBoundsOf(*renderers_[i]));
}

void V_Bounds::V_BoundsEntry_WorldObj::CalcScreenBounds(glm::vec2& min, glm::vec2& max) {
  UiUtils::CalcScreenBoundsFrom3d(box_.Min(), box_.Max(), min, max);
}

void V_Bounds::V_BoundsEntry_WorldObj::UpdateRenderesList() {
  renderers_.clear();
  // Both lists are rebuilt together so that lives_ keeps one state for each renderer in
  // renderers_.
  lives_.clear();
  if (Transform* node = node_.Get())
    Engine::RendererBounds::GetRenderersInChildren(node->GetSceneObject(), WorldObjectLayerMask(),
                                                   renderers_);
  for (Engine::Component* r : renderers_)
    lives_.push_back(r->GetLifeToken().State());
}

V_Bounds::V_BoundsEntry_Ui::V_BoundsEntry_Ui(Engine::RectTransform& rect)
    : IBoundsEntry(rect), rect_(&rect) {}

void V_Bounds::V_BoundsEntry_Ui::Update() {
  if (Engine::RectTransform* rect = rect_.Get())
    corners_ = rect->GetWorldCorners();
}

void V_Bounds::V_BoundsEntry_Ui::CalcScreenBounds(glm::vec2& min, glm::vec2& max) {
  const Engine::Camera* camera = CorrectCamera();
  min = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners_[0]);
  max = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners_[2]);
}

const Engine::Camera* V_Bounds::V_BoundsEntry_WorldUi::CorrectCamera() const {
  return &CameraManager::Instance().MainCamera();
}

Bounds V_Bounds::V_BoundsEntry_WorldUi::CalcWorldBounds() {
  glm::vec3 mn(cFloatMax), mx(-cFloatMax), sum(0.0f);
  for (const glm::vec3& c : corners_) {
    mn = glm::min(mn, c);
    mx = glm::max(mx, c);
    sum += c;
  }
  // The mean of four rectangle corners is its centre: corners (0,0,0), (0,2,0), (4,2,0) and
  // (4,0,0) give centre (2,1,0) and size (4,2,0).
  return Bounds(sum / 4.0f, mx - mn);
}

V_Bounds::V_BoundsEntry_ScreenUi::V_BoundsEntry_ScreenUi(Engine::RectTransform& rect)
    : V_BoundsEntry_Ui(rect) {
  parentCanvas_.Set(TransformExtension::GetComponentInParentWithMeRecursive<Engine::Canvas>(rect));
}

const Engine::Camera* V_Bounds::V_BoundsEntry_ScreenUi::CorrectCamera() const {
  return CameraManager::Instance().UiCamera();
}

Bounds V_Bounds::V_BoundsEntry_ScreenUi::CalcWorldBounds() {
  throw NotImplementedException();
}

int32_t V_Bounds::V_BoundsEntry_ScreenUi::CalculateMaxUiSortingOrder() {
  const Engine::Canvas* canvas = parentCanvas_.Get();
  // With no live canvas the answer is -1, the same "no order" value the entries that are not
  // screen UI return.
  return canvas != nullptr ? canvas->SortingOrder() : -1;
}

void V_Bounds::V_BoundsEntry_CustomTarget::CalcScreenBounds(glm::vec2& min, glm::vec2& max) {
  // custom_ is a plain pointer into the component, so it may be followed only while the component_
  // reference still resolves. The bounds are asked for at query time, as this entry's Update does
  // nothing.
  if (component_.Get() != nullptr)
    custom_->CalcScreenBounds(min, max);
}

Bounds V_Bounds::V_BoundsEntry_CustomTarget::CalcWorldBounds() {
  return component_.Get() != nullptr ? custom_->CalcWorldBounds() : Bounds();
}

// ---------------------------------------------------------------- attached

void V_Bounds::AttachedEntry_World::Update(IBoundsCalc& owner) {
  Engine::SceneObject* object = object_.Get();
  if (object == nullptr)
    return;
  const Bounds box = owner.CalcWorldBounds();
  // The pivot is a fraction of the box on each axis: minimum (2,0,2), size (4,3,4) and pivot
  // (0.5,1,0.5) give (4,3,4), the middle of the top face.
  object->GetTransform().SetPosition(box.Min() + box.Size() * pivot_);
}

void V_Bounds::AttachedEntry_UI::Update(IBoundsCalc& owner) {
  Engine::SceneObject* object = object_.Get();
  if (object == nullptr)
    return;
  const Engine::Rect rect = owner.CalcScreenBounds();
  // A rectangle at (100,50) sized 200 by 80 with pivot (0.5,1) gives the screen point (200,130).
  // The pivot's z plays no part here.
  const glm::vec2 screen{rect.x + rect.width * pivot_.x, rect.y + rect.height * pivot_.y};
  Engine::SceneObject* parent = object->Parent();
  Engine::RectTransform* parentRect = parent != nullptr ? parent->GetRectTransform() : nullptr;
  if (parentRect == nullptr)
    throw InvalidCastException();
  glm::vec2 local;
  // When the point cannot be converted the object keeps its previous position.
  if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *parentRect, screen, CameraManager::Instance().UiCamera(), local))
    object->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
  if (Engine::Canvas* canvas = parentCanvas_.Get()) {
    const int32_t order = owner.CalculateMaxUiSortingOrder();
    // A negative order means no target supplied one, so the canvas keeps its own. Otherwise it
    // goes one above the highest: 7 gives 8.
    if (order >= 0)
      canvas->SetSortingOrder(order + 1);
  }
}

// ---------------------------------------------------------------- the set

V_Bounds::V_Bounds() = default;

V_Bounds::~V_Bounds() {
  MarkDestroyed();
}

void V_Bounds::Awake() {
  SetReceivesFrameUpdate(true);
  // The late pass clears the cache flags; without it the first computed bounds would be returned
  // for good.
  SetReceivesLateUpdate(true);
}

void V_Bounds::OnFrameUpdate() {
  // After a false result this object has been handed to Destroy, so nothing is placed and no event
  // fires.
  if (Refresh())
    PlaceAttached();
}

std::unique_ptr<V_Bounds::IBoundsEntry> V_Bounds::MakeEntry(Engine::SceneObject& target) const {
  // Custom bounds are tested first so that they win even for a UI rectangle. The choice is not
  // repeated later: a changed layer or custom-bounds setting takes effect only when the target is
  // removed and added again.
  if (IBoundsCustomTarget* custom = CustomTargetOf(target);
      custom != nullptr && custom->IsUseCustomBounds())
    return std::make_unique<V_BoundsEntry_CustomTarget>(
        target.GetTransform(), dynamic_cast<Engine::Component&>(*custom), *custom);
  if (Engine::RectTransform* rect = target.GetRectTransform()) {
    if (target.Layer() == Engine::Layers::NameToLayer("UI"))
      return std::make_unique<V_BoundsEntry_ScreenUi>(*rect);
    return std::make_unique<V_BoundsEntry_WorldUi>(*rect);
  }
  return std::make_unique<V_BoundsEntry_WorldObj>(target.GetTransform());
}

bool V_Bounds::IsContainBoundsTarget(const Engine::SceneObject& target) const {
  const Transform* node = &target.GetTransform();
  // Compares addresses without following them, so an entry whose node is already destroyed can be
  // tested too.
  return std::any_of(boundsEntries.begin(), boundsEntries.end(),
                     [node](const auto& e) { return e->Identity() == node; });
}

void V_Bounds::AddTarget(Engine::SceneObject& target) {
  if (IsContainBoundsTarget(target))
    return;
  boundsEntries.push_back(MakeEntry(target));
  Refresh();
}

void V_Bounds::AddTargets(std::span<Engine::SceneObject* const> targets) {
  for (Engine::SceneObject* t : targets) {
    // The check sees entries added earlier in this same loop, so a target listed twice gets one
    // entry.
    if (t != nullptr && !IsContainBoundsTarget(*t))
      boundsEntries.push_back(MakeEntry(*t));
  }
  Refresh();
}

void V_Bounds::RemoveTarget(Engine::SceneObject& target) {
  Engine::SceneObject* one[] = {&target};
  RemoveTargets(one);
}

void V_Bounds::RemoveTargets(std::span<Engine::SceneObject* const> targets) {
  std::erase_if(boundsEntries, [&](const std::unique_ptr<IBoundsEntry>& e) {
    return std::any_of(targets.begin(), targets.end(), [&](const Engine::SceneObject* t) {
      return t != nullptr && e->Identity() == &t->GetTransform();
    });
  });
  // Removing the last live target leaves this object alive: Refresh destroys it only when dropping
  // a dead target empties the list.
  Refresh();
}

void V_Bounds::SetTargets(std::span<Engine::SceneObject* const> targets) {
  // Begins with every current entry and crosses off the wanted ones; what remains is erased.
  // Entries A, B, C with targets B, D leave A and C here, and the set becomes B, D. Kept entries
  // are reused, and the raw pointers survive growth of boundsEntries because only the owning
  // pointers move.
  std::vector<const IBoundsEntry*> leftOver;
  for (const auto& e : boundsEntries)
    leftOver.push_back(e.get());
  for (Engine::SceneObject* t : targets) {
    if (t == nullptr)
      continue;
    if (!IsContainBoundsTarget(*t))
      boundsEntries.push_back(MakeEntry(*t));
    const Transform* node = &t->GetTransform();
    std::erase_if(leftOver, [node](const IBoundsEntry* e) { return e->Identity() == node; });
  }
  std::erase_if(boundsEntries, [&](const std::unique_ptr<IBoundsEntry>& e) {
    return std::find(leftOver.begin(), leftOver.end(), e.get()) != leftOver.end();
  });
  Refresh();
}

void V_Bounds::ClearTargets() {
  boundsEntries.clear();
}

bool V_Bounds::Refresh() {
  for (size_t i = 0; i < boundsEntries.size();) {
    if (boundsEntries[i]->BaseTransform() == nullptr) {
      boundsEntries.erase(boundsEntries.begin() + static_cast<std::ptrdiff_t>(i));
      if (boundsEntries.empty()) {
        Engine::Destroy(&GetSceneObject());
        return false;
      }
      // The next entry has moved into slot i, so the index must not advance.
      continue;
    }
    boundsEntries[i]->Update();
    ++i;
  }
  return true;
}

void V_Bounds::RefreshEntries() {
  Refresh();
}

void V_Bounds::PlaceAttached() {
  for (size_t i = 0; i < attachedObjects.size();) {
    if (attachedObjects[i]->AttachedObject() == nullptr) {
      attachedObjects.erase(attachedObjects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    attachedObjects[i]->Update(*this);
    ++i;
  }
  // Fires even when nothing is attached.
  attachedObjectUpdatedEvent.Invoke(this);
}

Engine::Rect V_Bounds::CalcScreenBounds() {
  if (isFreshBounds2d)
    return cachedBounds2d;
  Engine::Rect result;
  if (!boundsEntries.empty()) {
    // Inverted limits make the first entry replace both. Spans (10,20)-(30,40) and (25,5)-(50,35)
    // merge to (10,5)-(50,40), stored as x 10, y 5, width 40, height 35.
    glm::vec2 mn(cFloatMax), mx(-cFloatMax);
    for (const auto& e : boundsEntries) {
      glm::vec2 a(0.0f), b(0.0f);
      e->CalcScreenBounds(a, b);
      mn = glm::min(mn, a);
      mx = glm::max(mx, b);
    }
    result = Engine::Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
  }
  cachedBounds2d = result;
  isFreshBounds2d = true;
  return result;
}

Engine::Bounds V_Bounds::CalcWorldBounds() {
  if (isFreshBounds3d)
    return cachedBounds3d;
  if (boundsEntries.empty())
    return Bounds();
  // A screen-UI entry throws here, before the cache is written, so the flag stays false.
  Bounds box = boundsEntries.front()->CalcWorldBounds();
  for (size_t i = 1; i < boundsEntries.size(); ++i)
    box.Encapsulate(boundsEntries[i]->CalcWorldBounds());
  cachedBounds3d = box;
  isFreshBounds3d = true;
  return box;
}

int32_t V_Bounds::CalculateMaxUiSortingOrder() {
  int32_t order = -1;
  for (const auto& e : boundsEntries)
    order = std::max(order, e->CalculateMaxUiSortingOrder());
  return order;
}

void V_Bounds::AttachObject(Engine::SceneObject& obj, glm::vec3 pivot) {
  std::unique_ptr<AttachedEntry> entry;
  Engine::Canvas* own = obj.GetComponent<Engine::Canvas>();
  // A rectangle whose own canvas is in world space is placed by the world box, like an object with
  // no rectangle.
  if (obj.GetRectTransform() != nullptr &&
      (own == nullptr || own->GetRenderMode() != Engine::RenderMode::WorldSpace)) {
    entry = std::make_unique<AttachedEntry_UI>(
        obj, pivot,
        TransformExtension::GetComponentInParentWithMeRecursive<Engine::Canvas>(
            obj.GetTransform()));
  } else {
    entry = std::make_unique<AttachedEntry_World>(obj, pivot);
  }
  attachedObjects.push_back(std::move(entry));
  // Places the object at once instead of waiting for the next frame.
  attachedObjects.back()->Update(*this);
}

void V_Bounds::DetachObject(Engine::SceneObject& obj) {
  // Attaching does not check for duplicates, so every entry for the object is removed.
  std::erase_if(attachedObjects, [&obj](const std::unique_ptr<AttachedEntry>& e) {
    return e->AttachedObject() == &obj;
  });
}

}  // namespace CoreGame
