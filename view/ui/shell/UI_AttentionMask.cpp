/*
 * Arranges five images around a hole over one weakly held target and tells the miss-click
 * container which objects stay tappable. Showing and enabling both clear the previous state, set
 * the target, register the exclusives, place the images and then show the group; OnUpdate repeats
 * only the placing. The container's event is subscribed once, at construction, and the current
 * callback is looked up when it fires, so a state change needs no new subscription.
 */
#include "view/ui/shell/UI_AttentionMask.h"

#include <cmath>

#include "core/logging/LogManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "view/world/input/IMissclickExclusiveContainer.h"

namespace CoreGame {

namespace {

ILog& AttentionMaskLog() {
  static const auto log = LogManager::GetLogger("UI_AttentionMask");
  return *log;
}

// With the images anchored at the parent's lower-left corner, the two offsets are simply the
// corners' positions in the parent.
void PlaceImage(Engine::Image* image, glm::vec2 lowerLeft, glm::vec2 upperRight) {
  if (image == nullptr)
    return;
  if (Engine::RectTransform* rect = image->GetSceneObject().GetRectTransform()) {
    rect->SetOffsetMin(lowerLeft);
    rect->SetOffsetMax(upperRight);
  }
}

}  // namespace

UI_AttentionMask::~UI_AttentionMask() {
  KillLifeToken();
}

void UI_AttentionMask::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton<UI_AttentionMask>::Describe(visitor);
  visitor.Field("content", content);
  visitor.Field("leftMaskImage", leftMaskImage);
  visitor.Field("rightMaskImage", rightMaskImage);
  visitor.Field("upMaskImage", upMaskImage);
  visitor.Field("downMaskImage", downMaskImage);
  visitor.Field("centerMaskImage", centerMaskImage);
  visitor.Field("borders", borders);
}

void UI_AttentionMask::OnConstructed() {
  SceneComponentSingleton<UI_AttentionMask>::OnConstructed();
  if (Engine::Image* center = centerMaskImage.Get())
    center->SetAlphaHitTestMinimumThreshold(0.3f);
  if (UI_CanvasGroupControl* group = content.Get())
    group->Hide(true);
  if (IMissclickExclusiveContainer* container = IMissclickExclusiveContainer::Instance())
    container->OnMissclickEvent().AddListener(WeakCallbacks(), {this, [this] { OnMissclick(); }});
}

void UI_AttentionMask::OnUpdate() {
  SceneComponentSingleton<UI_AttentionMask>::OnUpdate();
  UpdateMaskByTarget();
}

// The callback stays after firing, so each further miss-click runs it again until a state change
// clears it. In the attention state there is none and the event is ignored.
void UI_AttentionMask::OnMissclick() {
  if (missclickCallback)
    missclickCallback->Invoke();
}

void UI_AttentionMask::SetBlockRaycast(bool on) {
  if (UI_CanvasGroupControl* group = content.Get())
    group->SetIsBlockRaycast(on);
}

// Must run while boundsComp still holds the old target, since that is how its exclusive entry is
// found; the target itself is left for the caller to keep or replace. Objects destroyed meanwhile
// no longer resolve and are passed over.
void UI_AttentionMask::ClearPrevState() {
  missclickCallback.reset();
  if (IMissclickExclusiveContainer* container = IMissclickExclusiveContainer::Instance()) {
    if (V_Bounds* target = boundsComp.Target())
      container->RemoveExclusive(*target, true);
    for (const WeakRef<Engine::SceneObject>& object : ignoreMissClickObjectList)
      if (Engine::SceneObject* alive = object.Target())
        container->RemoveExclusive(*alive, true);
  }
  ignoreMissClickObjectList.clear();
}

// Needs boundsComp set already. Objects are remembered weakly so that ClearPrevState can take back
// what was added here; null entries are ignored, and without a container nothing is registered or
// remembered.
void UI_AttentionMask::RegisterExclusives(const std::vector<Engine::SceneObject*>* ignoreObjects) {
  IMissclickExclusiveContainer* container = IMissclickExclusiveContainer::Instance();
  if (container == nullptr)
    return;
  if (V_Bounds* target = boundsComp.Target())
    container->AddExclusive(*target, true);
  if (ignoreObjects == nullptr)
    return;
  for (Engine::SceneObject* object : *ignoreObjects) {
    if (object == nullptr)
      continue;
    container->AddExclusive(*object, true);
    ignoreMissClickObjectList.emplace_back(object);
  }
}

void UI_AttentionMask::ShowAttention(V_Bounds& target) {
  ClearPrevState();
  boundsComp = WeakRef<V_Bounds>(&target);
  RegisterExclusives(nullptr);
  SetBlockRaycast(false);
  // Moves the hole before the group is shown, so the mask does not appear around the previous
  // target.
  UpdateMaskByTarget();
  if (UI_CanvasGroupControl* group = content.Get()) {
    group->ChangeAlpha(1.0f, group->appearTime);
    group->Show();
  }
}

// With the target gone, OnUpdate no longer moves the images, and they keep their last place while
// the group hides.
void UI_AttentionMask::HideAttention() {
  ClearPrevState();
  boundsComp = nullptr;
  if (UI_CanvasGroupControl* group = content.Get())
    group->Hide(false);
}

void UI_AttentionMask::DisableMissclickArea() {
  HideAttention();
}

void UI_AttentionMask::EnableMissclickArea(V_Bounds* target,
                                           const std::vector<Engine::SceneObject*>& ignoreObjects,
                                           WeakDelegateArgs0 callback) {
  if (target == nullptr && boundsComp.Target() == nullptr) {
    // Nothing would stay tappable around the hole: every tap a miss-click.
    AttentionMaskLog().Warn("EnableMissclickArea without a target while none is held: refused.");
    return;
  }
  ClearPrevState();
  if (target != nullptr)
    boundsComp = WeakRef<V_Bounds>(target);
  // Also restores the held target's exclusive entry when no new target was passed, because
  // ClearPrevState has just removed it.
  RegisterExclusives(&ignoreObjects);
  missclickCallback = std::move(callback);
  SetBlockRaycast(false);
  UpdateMaskByTarget();
  if (UI_CanvasGroupControl* group = content.Get()) {
    if (target != nullptr)
      group->ChangeAlpha(0.0f, group->disappearTime);
    group->Show();
  }
}

void UI_AttentionMask::UpdateMaskByTarget() {
  if (V_Bounds* target = boundsComp.Target())
    UpdateMaskImages(target->CalcScreenBounds());
}

// Scales by the ratio of parent size to screen size: pixel x 100 on a 1080 wide screen in a 720
// wide parent gives 66.67, floored to 66 or raised to 67.
glm::vec2 UI_AttentionMask::ToParentTransform(const Engine::RectTransform& parentRect,
                                              glm::vec2 inPos,
                                              bool isFloorX,
                                              bool isFloorY) {
  const Engine::Rect parent = parentRect.GetRect();
  const float x = inPos.x / static_cast<float>(Engine::Screen::Width()) * parent.width;
  const float y = inPos.y / static_cast<float>(Engine::Screen::Height()) * parent.height;
  return {isFloorX ? std::floor(x) : std::ceil(x), isFloorY ? std::floor(y) : std::ceil(y)};
}

void UI_AttentionMask::UpdateMaskImages(const Engine::Rect& rect) {
  UI_CanvasGroupControl* group = content.Get();
  if (group == nullptr)
    return;
  const Engine::RectTransform* parent = group->GetSceneObject().GetRectTransform();
  if (parent == nullptr)
    return;
  const glm::vec2 low = rect.Min() - glm::vec2(borders, borders);
  const glm::vec2 high = rect.Max() + glm::vec2(borders, borders);
  const float w = static_cast<float>(Engine::Screen::Width());
  const float h = static_cast<float>(Engine::Screen::Height());
  auto at = [parent](float x, float y, bool floorX, bool floorY) {
    return ToParentTransform(*parent, {x, y}, floorX, floorY);
  };
  // Images that share a seam must pass the same coordinate and rounding flag for it. With screen
  // and parent both 1000 by 2000, borders 50 and a target from (400, 900) to (600, 1100), the
  // centre spans (350, 850) to (650, 1150). Left and right fill the full height beside it; up
  // takes y 1150 to 2000 and down y 0 to 850, both between x 350 and 650.
  PlaceImage(centerMaskImage.Get(), at(low.x, low.y, true, true), at(high.x, high.y, false, false));
  PlaceImage(leftMaskImage.Get(), at(0, 0, true, true), at(low.x, h, true, false));
  PlaceImage(rightMaskImage.Get(), at(high.x, 0, false, true), at(w, h, false, false));
  PlaceImage(upMaskImage.Get(), at(low.x, high.y, true, false), at(high.x, h, false, false));
  PlaceImage(downMaskImage.Get(), at(low.x, 0, true, true), at(high.x, low.y, false, true));
}

}  // namespace CoreGame
