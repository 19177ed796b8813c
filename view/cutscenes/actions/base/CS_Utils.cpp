/*
 * Helpers without state of their own that cutscene actions share: they compare machine variables,
 * pick a screen quarter, look up parents, watch an object until it disappears, and collect or
 * check target lists. The tracking pair leaves listeners in the caller's storage and may add a
 * status component to the watched object. Its tagged overload builds on the plain one and shares
 * its delegate, so the first signal to arrive uses up the single call.
 */
#include "view/cutscenes/actions/base/CS_Utils.h"

#include <vector>

#include "core/Exceptions.h"
#include "core/components/DummyEntityStatus.h"
#include "core/components/GameTagsManager.h"
#include "core/components/IActivableElement.h"
#include "core/components/IDestroyableElement.h"
#include "engine/platform/Screen.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

bool CS_Utils::IsLastVariableRefInFsm(Engine::Fsm::StateMachine& stateMachine,
                                      const Engine::Fsm::Variable& target) {
  Engine::SceneObject* held = target.GetObject();
  if (held == nullptr)
    return true;
  std::vector<Engine::Fsm::Variable*> variables;
  stateMachine.Variables().ObjectVariables(variables);
  // Variables are compared by address and their objects by identity: if A and B hold the same
  // object, asking about A finds B and gives false.
  for (const Engine::Fsm::Variable* v : variables)
    if (v != &target && v->GetObject() == held)
      return false;
  return true;
}

eFourRegions CS_Utils::RegionOf(glm::vec2 centre,
                                glm::vec2 screenSize,
                                std::optional<eFourRegions> currentRegion) {
  glm::vec2 split(0.5f, 0.5f);
  // The split lines move away from the present quarter. On a screen 1000 wide and 800 high,
  // TopLeft holds while x is below 750 and y above 200, so a centre at (600, 300) stays TopLeft.
  // Without a region the lines are 500 and 400, and the same centre is BottomRight.
  if (currentRegion) {
    switch (*currentRegion) {
      case eFourRegions::TopLeft:
        split = {0.75f, 0.25f};
        break;
      case eFourRegions::TopRight:
        split = {0.25f, 0.25f};
        break;
      case eFourRegions::BottomLeft:
        split = {0.75f, 0.75f};
        break;
      case eFourRegions::BottomRight:
        split = {0.25f, 0.75f};
        break;
      default:
        throw NotImplementedException("Not supported screen region.");
    }
  }
  const bool left = centre.x < split.x * screenSize.x;
  const bool top = centre.y > split.y * screenSize.y;
  // Relies on the numbering of eFourRegions: starting from BottomRight (12), left takes off 2 and
  // top takes off 6, so left and top together give 4, TopLeft. Renumbering the enum breaks this
  // sum.
  return static_cast<eFourRegions>(12 - (left ? 2 : 0) - (top ? 6 : 0));
}

eFourRegions CS_Utils::GetBoundsScreenRegion(V_Bounds& bounds,
                                             std::optional<eFourRegions> currentRegion) {
  const Engine::Rect rect = bounds.CalcScreenBounds();
  return RegionOf(rect.Center(),
                  glm::vec2(static_cast<float>(Engine::Screen::Width()),
                            static_cast<float>(Engine::Screen::Height())),
                  currentRegion);
}

Engine::SceneObject& CS_Utils::GetDefaultParent(eDefaultParent parentType) {
  switch (parentType) {
    case eDefaultParent::Environment:
      return V_EnvManager::Instance().GetSceneObject();
    case eDefaultParent::AttentionLayer:
      return UI_AttentionMask::Instance().GetSceneObject();
    case eDefaultParent::Units:
      return BM_LevelManager::Instance().GetSceneObject();
    default:
      throw NotImplementedException("Using not supported default parent type.");
  }
}

namespace {

// Invokes once: the delegate is disposed before its call, so a second
// report (an end after a deactivation) calls nothing.
void InvokeOnce(const WeakDelegate<Engine::SceneObject*>& delegate, Engine::SceneObject* obj) {
  auto record = delegate.CallbackRecord();
  if (!record || record->IsDisposed())
    return;
  // The parameter may refer to a copy captured by a listener. If the callback clears the storage
  // and that listener goes with it, these local copies still carry the call through to Dispose.
  WeakDelegate<Engine::SceneObject*> held = delegate;
  auto keep = record;
  // Called first, disposed after: the record stays valid while it runs.
  held.TryInvoke(obj);
  keep->Dispose();
}

}  // namespace

WeakDelegate<Engine::SceneObject*> CS_Utils::StartTrackObjectDisappear(
    Engine::SceneObject& obj,
    WeakCallbacksStorage& storage,
    DisappearCallback callback) {
  WeakDelegate<Engine::SceneObject*> delegate(storage, std::move(callback));
  Engine::SceneObject* target = &obj;
  IDestroyableElement* destroyable = obj.GetComponent<IDestroyableElement>();
  IActivableElement* activable = obj.GetComponent<IActivableElement>();
  // One DummyEntityStatus fills in for whichever interface is missing, or for both. An existing
  // one is reused, so tracking the same object again does not add another.
  if (destroyable == nullptr || activable == nullptr) {
    DummyEntityStatus* status = obj.GetComponent<DummyEntityStatus>();
    if (status == nullptr)
      status = &obj.AddComponent<DummyEntityStatus>().Init();
    if (destroyable == nullptr)
      destroyable = status;
    if (activable == nullptr)
      activable = status;
  }
  destroyable->DestroyEvent().AddListener(
      storage, [delegate, target](IDestroyableElement*) { InvokeOnce(delegate, target); });
  activable->IsActive().InstantChangeEvent().AddListener(
      storage, [delegate, target](IEventedProperty<Engine::Object, bool>* property) {
        // Turning active is ignored and does not use up the delegate, so a later deactivation
        // still counts.
        if (!property->Value())
          InvokeOnce(delegate, target);
      });
  return delegate;
}

WeakDelegate<Engine::SceneObject*> CS_Utils::StartTrackObjectDisappear(
    const std::string& gameTag,
    Engine::SceneObject& obj,
    WeakCallbacksStorage& storage,
    DisappearCallback callback) {
  WeakDelegate<Engine::SceneObject*> delegate =
      StartTrackObjectDisappear(obj, storage, std::move(callback));
  // Without a tag registry the object's own two signals still end the watch.
  if (GameTagsManager* tags = GameTagsManager::ExistingInstance()) {
    tags->WhenObjectDisappear(
        gameTag, obj, storage,
        [delegate](const WeakRef<Engine::SceneObject>& gone) {
          // The weak reference may be empty by now, so a callback used with a tag must accept
          // null.
          InvokeOnce(delegate, gone.Target());
        },
        false);
  }
  return delegate;
}

void CS_Utils::GatherObjects(const Engine::RecordList<Engine::Fsm::ObjectParam>& specific,
                             const Engine::Fsm::ArrayParam& array,
                             std::vector<Engine::SceneObject*>& out) {
  // Emptied first, so a caller can reuse its vector. Duplicates are kept: an object named in both
  // sources appears twice.
  out.clear();
  for (const Engine::Fsm::ObjectParam& p : specific.items)
    if (Engine::SceneObject* o = p.Get())
      out.push_back(o);
  // A null array adds nothing, and elements of another kind than an object reference are skipped.
  if (const std::vector<Engine::Fsm::ArrayElement>* elements = array.Get())
    for (const Engine::Fsm::ArrayElement& e : *elements)
      if (const auto* ref = std::get_if<Engine::Fsm::ObjectRef>(&e))
        if (Engine::SceneObject* o = ref->Get())
          out.push_back(o);
}

std::optional<std::string> CS_Utils::ValidateTargetLists(
    const Engine::RecordList<Engine::Fsm::ObjectParam>& targetSpecificObjects,
    const Engine::Fsm::ArrayParam& targetArrayObjects) {
  // Either source alone is enough, but a none entry in the specific list fails below even when the
  // array is set.
  if (targetSpecificObjects.items.empty() && targetArrayObjects.IsNone())
    return std::string("'targetSpecificObjects' and 'targetArrayObjects' is null.");
  for (const auto& p : targetSpecificObjects.items)
    if (p.IsNone())
      return std::string("'targetSpecificObjects' contains null objects.");
  return std::nullopt;
}

}  // namespace CoreGame
