/*
 * Three actions that finish during their own entry yet may leave something behind: a changed
 * parent, a changed flag or a listener. Each entry therefore begins by clearing what the previous
 * one left, and the two that change the scene run the same clean-up again on disposal. Objects to
 * be restored are held weakly, so one destroyed in the meantime is skipped.
 */
#include "view/cutscenes/actions/ui/CS_UiActions.h"

#include <stdexcept>

#include "core/Exceptions.h"
#include "core/components/GameBehaviour.h"
#include "core/view/UiUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "view/ui/framework/UI_BaseWidget.h"

namespace CoreGame {

namespace {

const char* const kNoTarget = "'targetObject' is null or empty.";

// Throws on entry, where a missing rect is an error; ClearPrev tests for null instead, so undoing
// skips quietly.
Engine::RectTransform& RectOf(Engine::SceneObject& object) {
  Engine::RectTransform* rect = object.GetRectTransform();
  if (rect == nullptr)
    throw NullReferenceException("'" + object.Name() + "' has no rect transform.");
  return *rect;
}

}  // namespace

std::optional<std::string> CS_UiChangeParent::Validate() const {
  if (targetObject.IsNone())
    return std::string(kNoTarget);
  if (parentObject.IsNone())
    return std::string("'parentObject' is null or empty.");
  return std::nullopt;
}

void CS_UiChangeParent::OnEnterImpl() {
  // Must come before the old parent is read: for a target moved from A to B, a second entry first
  // returns it to A and so records A again, not B.
  ClearPrev();
  Engine::SceneObject* target = targetObject.Get();
  Engine::SceneObject* parent = parentObject.Get();
  ErrorChecker().IsNotNull(target);
  ErrorChecker().IsNotNull(parent);
  if (isChangeParentBack.Get()) {
    prevParent = WeakRef<Engine::SceneObject>(target->Parent());
    prevSiblingIndex = target->GetSiblingIndex();
  }
  movedTarget = WeakRef<Engine::SceneObject>(target);
  if (auto* behaviour = parent->GetComponent<GameBehaviour>())
    behaviour->DestroyEvent().AddListener(WeakCallbacks(),
                                          [this](IDestroyableElement*) { ClearPrev(); });
  // The returned position is what ClearPrev passes back to restore the place on screen.
  prevScreenPos = UiUtils::ChangeParentWithSavePosition(RectOf(*target), RectOf(*parent));
  Finish();
}

void CS_UiChangeParent::ClearPrev() {
  WeakCallbacks().Clear();
  Engine::SceneObject* parent = prevParent.Target();
  Engine::SceneObject* target = movedTarget.Target();
  if (isChangeParentBack.Get() && parent != nullptr && target != nullptr &&
      parent->GetRectTransform() != nullptr && target->GetRectTransform() != nullptr) {
    UiUtils::ChangeParentWithSavePosition(*target->GetRectTransform(), *parent->GetRectTransform(),
                                          prevScreenPos);
    // Set after the parent change, since a sibling index counts among the children of the current
    // parent.
    target->SetSiblingIndex(prevSiblingIndex);
  }
  // With no parent remembered, a further call moves nothing, for example disposal after the new
  // parent's destruction already sent the target back.
  prevParent.Reset();
}

void CS_UiChangeParent::OnDispose() {
  CS_Action::OnDispose();
  ClearPrev();
}

std::optional<std::string> CS_UiSetInteractable::Validate() const {
  if (targetObject.IsNone())
    return std::string(kNoTarget);
  return std::nullopt;
}

void CS_UiSetInteractable::OnEnterImpl() {
  ClearPrev();
  Engine::SceneObject* target = targetObject.Get();
  ErrorChecker().IsNotNull(target);
  auto* selectable = target->GetComponentInChildren<Engine::Selectable>(true);
  if (selectable == nullptr)
    throw NullReferenceException("'" + target->Name() + "' has no selectable.");
  prevTarget = WeakRef<Engine::Selectable>(selectable);
  // Read before the flag is overwritten: a button that was off and is switched on here goes back
  // to off in ClearPrev.
  prevValue = selectable->Interactable();
  selectable->SetInteractable(isInteractable.Get());
  Finish();
}

void CS_UiSetInteractable::ClearPrev() {
  WeakCallbacks().Clear();
  if (Engine::Selectable* selectable = prevTarget.Target();
      selectable != nullptr && isChangeParentBack.Get())
    selectable->SetInteractable(prevValue);
  prevTarget.Reset();
}

void CS_UiSetInteractable::OnDispose() {
  CS_Action::OnDispose();
  ClearPrev();
}

std::optional<std::string> CS_UiWaitForContentReady::Validate() const {
  if (targetObject.IsNone())
    return std::string(kNoTarget);
  return std::nullopt;
}

void CS_UiWaitForContentReady::OnEnterImpl() {
  WeakCallbacks().Clear();
  Engine::SceneObject* target = targetObject.Get();
  ErrorChecker().IsNotNull(target);
  auto* widget = target->GetComponent<UI_BaseWidget>();
  if (widget == nullptr)
    throw NullReferenceException("'" + target->Name() + "' has no UI widget.");
  // The listener stays after the action finishes, until the widget turns ready, or the next entry
  // clears it. The first true value removes it before the event is sent, so one entry sends the
  // event at most once.
  widget->IsReady().ChangeEvent().AddListener(
      WeakCallbacks(),
      [this](UI_BaseWidget::IFlag* ready) {
        if (!ready->Value())
          return;
        WeakCallbacks().Clear();
        if (!whenReadyEvent.empty())
          SendEvent(whenReadyEvent);
      },
      true);
  // A widget that is already ready sends the event inside AddListener, which may already have left
  // or finished this action; Finish is then skipped.
  if (IsEntered() && !IsFinished())
    Finish();
}

}  // namespace CoreGame
