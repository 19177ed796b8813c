#pragma once
// UI_SwipeWidget<TData>: a horizontal pager over pages of TData, one page
// shown at a time by two reused page elements (UI_SwipeElement<TData>).
//
// A press anywhere while the pager is shown starts a drag (with more than
// one page); the current page follows the finger, the neighbour in the
// drag's direction is mounted into the other element once per direction
// change, and a release at successSwipeValue of the way or more changes
// page (the two elements swap roles and CurrentChangeEvent is raised with
// the new and the previous page); otherwise the page springs back by
// returnSensetive of the remaining offset per frame. Offsets within 0.1 of
// rest count as at rest. The boundary pages do not move outwards.
//
// The pointer travels in screen pixels; the pages are placed in UI units,
// so the travel is divided by the scale factor of the pager's canvas (1
// without one). A page change always lands on an element that holds the
// new page: when the neighbour was not mounted yet (a release in the frame
// of the press), it is mounted and placed beside the page before the swap.
//
// Side views show whether there are pages left and right while at rest;
// page points show the current page. Completing a hide clears both
// elements. Main thread only.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "view/ui/controls/UI_GlobalPointerEvents.h"
#include "view/ui/controls/UI_SwipeElement.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

template <class TData>
class UI_SwipeWidget : public UI_Widget {
 public:
  using Element = UI_SwipeElement<TData>;
  static constexpr float cMoveThreshold = 0.1f;

  // ---- editor settings ----
  float spacing = 0.0f;
  float returnSensetive = 0.25f;
  float successSwipeValue = 0.3f;
  Engine::AnimationCurve alphaChange = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<Engine::Ref<Engine::Image>> elementsPointView;
  float activePointScale = 1.5f;
  glm::vec4 activePointColor{1.0f};
  glm::vec4 inactivePointColor{1.0f, 1.0f, 1.0f, 0.5f};
  Engine::Ref<Engine::SceneObject> leftSideStaticView;
  Engine::Ref<Engine::SceneObject> rightSideStaticView;

  void InitSwipeElements(Element* currentElement, Element* nextElement) {
    current = currentElement;
    next = nextElement;
  }

  Element* Current() const { return current.Target(); }
  Element* Next() const { return next.Target(); }
  IWeakEventArgs2<const TData&, const TData&>& CurrentChangeEvent() { return currentChangeEvent; }
  IEventedProperty<Engine::Object, bool>& IsMoving() { return isMoving; }
  bool HasPagesCountView() const { return !elementsPointView.empty(); }
  int CurrentIndex() const { return currentIndex; }
  int NextIndex() const { return nextIndex; }
  float Progress() const { return progress; }
  float MoveDelta() const { return moveDelta; }
  bool IsSwiping() const { return isSwiping; }
  bool CanSwipe() const { return canSwipe; }

  void MountData(const TData& currentData, const std::vector<TData>* pages) {
    Clear();
    data = pages != nullptr ? *pages : std::vector<TData>{};
    auto found = std::find(data->begin(), data->end(), currentData);
    if (found == data->end()) {
      data->push_back(currentData);
      currentIndex = LastIndex();
    } else {
      currentIndex = static_cast<int>(found - data->begin());
    }
    canSwipe = data->size() > 1;
    for (size_t i = 0; i < elementsPointView.size(); ++i) {
      Engine::Image* point = elementsPointView[i].Get();
      if (point == nullptr)
        continue;
      PaintPoint(static_cast<int>(i), static_cast<int>(i) == currentIndex);
      point->GetSceneObject().SetActive(canSwipe && i < data->size());
    }
    if (Cur() != nullptr)
      Cur()->MountData(currentData);
    UpdateStaticView();
  }

  void Clear() {
    if (Cur() != nullptr) {
      Cur()->Clear();
      SetSwipePosition(*Cur(), 0.0f);
    }
    if (Nxt() != nullptr) {
      Nxt()->Clear();
      SetSwipePosition(*Nxt(), spacing + 2.0f * ElementWidth(Cur()));
    }
    progress = 0.0f;
    data.reset();
    moveDelta = 0.0f;
    isMoving.SetValue(false);
    canSwipe = false;
    isSwiping = false;
    primaryPointer.reset();
    currentIndex = 0;
    nextIndex = -1;
  }

  void ClearTouchSubscribes() {
    if (UI_GlobalPointerEvents* events = pointerEvents.Get())
      events->SetEnabled(false);
  }

  // ---- the pointer layer, in screen pixels ----
  void OnPointerPressed(const Engine::PointerState& pointer) {
    primaryPointer = pointer;
    if (!canSwipe)
      return;
    isSwiping = true;
    startPos = pointer.position;
    distanceBetween = DistanceBetween();
  }

  void OnPointerUpdated(const Engine::PointerState& pointer) {
    if (!primaryPointer || primaryPointer->pointerId != pointer.pointerId || !isSwiping)
      return;
    const float dx = (pointer.position.x - startPos.x) / CanvasScale();
    const int boundary = dx > 0.0f ? 0 : LastIndex();
    const float offset =
        currentIndex == boundary ? 0.0f : std::clamp(dx, -distanceBetween, distanceBetween);
    moveDelta = offset;
    progress = ProgressOf(offset);
    if (std::abs(offset) > cMoveThreshold)
      isMoving.SetValue(true);
  }

  void OnPointerReleased(const Engine::PointerState& pointer) {
    if (!primaryPointer || primaryPointer->pointerId != pointer.pointerId)
      return;
    primaryPointer.reset();
    if (!isSwiping)
      return;
    isSwiping = false;
    if (progress >= successSwipeValue)
      ChangePage();
    isMoving.SetValue(Cur() != nullptr && std::abs(OffsetOf(*Cur())) > cMoveThreshold);
  }

  // One movement step, as the frame runs it.
  void Step() {
    if (!IsActive().Value() || !isMoving.Value() || Cur() == nullptr || Nxt() == nullptr || !data)
      return;
    if (isSwiping) {
      const int neighbour =
          std::clamp(moveDelta > 0.0f ? currentIndex - 1 : currentIndex + 1, 0, LastIndex());
      MountNext(neighbour);
    } else {
      const float at = OffsetOf(*Cur());
      moveDelta = at + (0.0f - at) * returnSensetive;
    }
    if (std::abs(moveDelta) > cMoveThreshold) {
      const bool revealsNothing = (moveDelta > 0.0f && currentIndex == 0) ||
                                  (moveDelta <= 0.0f && currentIndex == LastIndex());
      if (revealsNothing)
        return;
      progress = ProgressOf(moveDelta);
      SetSwipePosition(*Cur(), moveDelta);
      SetAlpha(*Cur(), alphaChange.Evaluate(1.0f - progress));
      PlaceNext();
      SetAlpha(*Nxt(), alphaChange.Evaluate(progress));
    } else {
      isMoving.SetValue(false);
      progress = 0.0f;
      SetAlpha(*Cur(), 1.0f);
      SetAlpha(*Nxt(), 0.0f);
    }
  }

 protected:
  void OnConstructed() override {
    UI_Widget::OnConstructed();
    if (Cur() == nullptr || Nxt() == nullptr) {
      std::vector<Element*> found;
      GetSceneObject().template GetComponentsInChildren<Element>(found, true);
      if (found.size() >= 2)
        InitSwipeElements(found[0], found[1]);
    }
  }

  void InitialPrepare() override {
    UI_Widget::InitialPrepare();
    isMoving.ChangeEvent().AddListener(
        WeakCallbacks(), [this](IEventedProperty<Engine::Object, bool>*) { UpdateStaticView(); },
        false);
  }

  void ClearBeforeDespawn() override {
    UI_Widget::ClearBeforeDespawn();
    ClearTouchSubscribes();
  }

  void OnUpdate() override {
    UI_Widget::OnUpdate();
    Step();
  }

  void OnStartShowing(bool isInstant) override {
    UI_Widget::OnStartShowing(isInstant);
    UI_GlobalPointerEvents* events = pointerEvents.Get();
    if (events == nullptr) {
      events = &GetSceneObject().template AddComponent<UI_GlobalPointerEvents>();
      events->onPressed = [this](const Engine::PointerState& p) { OnPointerPressed(p); };
      events->onMoved = [this](const Engine::PointerState& p) { OnPointerUpdated(p); };
      events->onReleased = [this](const Engine::PointerState& p) { OnPointerReleased(p); };
      pointerEvents = events;
    }
    events->SetEnabled(true);
  }

  void OnStartHiding(bool isInstant) override {
    UI_Widget::OnStartHiding(isInstant);
    ClearTouchSubscribes();
  }

  void OnCompleteHiding() override {
    UI_Widget::OnCompleteHiding();
    Clear();
  }

 private:
  Element* Cur() const { return current.Target(); }
  Element* Nxt() const { return next.Target(); }
  int LastIndex() const { return data ? static_cast<int>(data->size()) - 1 : -1; }

  float ProgressOf(float offset) const {
    return distanceBetween > 0.0f ? std::clamp(std::abs(offset) / distanceBetween, 0.0f, 1.0f)
                                  : 0.0f;
  }

  float DistanceBetween() const {
    if (Cur() == nullptr || Nxt() == nullptr)
      return 0.0f;
    const Engine::Rect n = RectOf(*Nxt());
    const Engine::Rect c = RectOf(*Cur());
    return std::abs((n.x + n.width) - c.x + spacing);
  }

  float CanvasScale() const {
    const Engine::Canvas* canvas =
        GetSceneObject().template GetComponentInParent<Engine::Canvas>(true);
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
  }

  // Beside the current page, on the side the offset reveals.
  void PlaceNext() {
    const Engine::Rect cur = RectOf(*Cur());
    const float half = ElementWidth(Nxt()) * 0.5f;
    const float at = moveDelta > 0.0f ? moveDelta + cur.x - spacing - half
                                      : moveDelta + (cur.x + cur.width) + spacing + half;
    SetSwipePosition(*Nxt(), at);
  }

  void MountNext(int index) {
    if (index == nextIndex || Nxt() == nullptr || !data || index < 0 || index > LastIndex())
      return;
    nextIndex = index;
    Nxt()->MountData((*data)[static_cast<size_t>(index)]);
  }

  void ChangePage() {
    if (Cur() == nullptr || Nxt() == nullptr)
      return;
    if (HasPagesCountView())
      PaintPoint(currentIndex, false);
    const int target = moveDelta > 0.0f ? currentIndex - 1 : currentIndex + 1;
    // The element swapped in must hold the page it is taken for, and sit
    // where the movement would have put it.
    if (target != nextIndex) {
      MountNext(target);
      PlaceNext();
    }
    currentIndex = target;
    if (HasPagesCountView())
      PaintPoint(currentIndex, true);
    const TData previous = Cur()->CurrentData();
    std::swap(current, next);
    nextIndex = -1;
    currentChangeEvent.Invoke(Cur()->CurrentData(), previous);
  }

  void PaintPoint(int index, bool active) {
    if (index < 0 || static_cast<size_t>(index) >= elementsPointView.size())
      return;
    Engine::Image* point = elementsPointView[static_cast<size_t>(index)].Get();
    if (point == nullptr)
      return;
    point->SetColor(active ? activePointColor : inactivePointColor);
    const float scale = active ? activePointScale : 1.0f;
    point->GetSceneObject().GetTransform().SetLocalScale({scale, scale, 1.0f});
  }

  void UpdateStaticView() {
    const bool moving = isMoving.Value();
    if (Engine::SceneObject* left = leftSideStaticView.Get())
      left->SetActive(!moving && currentIndex > 0);
    if (Engine::SceneObject* right = rightSideStaticView.Get())
      right->SetActive(!moving && data && currentIndex < LastIndex());
  }

  static Engine::Rect RectOf(const Element& element) {
    const Engine::RectTransform* rect = element.GetSceneObject().GetRectTransform();
    return rect != nullptr ? rect->GetRect() : Engine::Rect{};
  }
  static float ElementWidth(const Element* element) {
    return element != nullptr ? RectOf(*element).width : 0.0f;
  }
  static float OffsetOf(const Element& element) {
    const Engine::RectTransform* rect = element.GetSceneObject().GetRectTransform();
    return rect != nullptr ? rect->OffsetMin().x : 0.0f;
  }
  static void SetSwipePosition(Element& element, float offset) {
    if (Engine::RectTransform* rect = element.GetSceneObject().GetRectTransform()) {
      rect->SetOffsetMin({offset, 0.0f});
      rect->SetOffsetMax({offset, 0.0f});
    }
  }
  static void SetAlpha(Element& element, float alpha) {
    if (Engine::CanvasGroup* group = element.CanvasGroup())
      group->SetAlpha(alpha);
  }

  WeakRef<Element> current;
  WeakRef<Element> next;
  std::optional<std::vector<TData>> data;
  int currentIndex = 0;
  int nextIndex = -1;
  bool canSwipe = false;
  bool isSwiping = false;
  glm::vec2 startPos{0.0f};
  float distanceBetween = 0.0f;
  float moveDelta = 0.0f;
  float progress = 0.0f;
  EventedProperty<Engine::Object, bool> isMoving{false};
  std::optional<Engine::PointerState> primaryPointer;
  WeakEventArgs2<const TData&, const TData&> currentChangeEvent;
  Engine::Ref<UI_GlobalPointerEvents> pointerEvents;
};

}  // namespace CoreGame
