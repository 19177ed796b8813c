/*
 * Starts an asynchronous template load on entry and sets up the instance in OnLoaded, which may
 * run inside the load call itself. `pending` marks a load in flight and is what Cancel uses to
 * withdraw the callback. Failures meet in Fail, which clears that mark and lets the state go on.
 */
#include "view/cutscenes/actions/flow/CS_LoadTemplate.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

void CS_LoadTemplate::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("templateName", templateName);
  visitor.Field("defaultParent", defaultParent);
  visitor.Field("parentObject", parentObject);
  visitor.Field("resultObject", resultObject);
  visitor.Field("objectLoadedEvent", objectLoadedEvent);
  visitor.Field("attachToBounds", attachToBounds);
  visitor.Field("attachPivot", attachPivot);
  visitor.Field("isActiveObject", isActiveObject);
  visitor.Field("isPermanentObject", isPermanentObject);
}

std::optional<std::string> CS_LoadTemplate::Validate() const {
  if (IsNullOrNone(templateName))
    return std::string("'templateName' is null or empty.");
  if (resultObject.IsNone())
    return std::string("'resultObject' is none.");
  // A default parent bound to a variable counts as set, whatever value it holds at the time of the
  // check.
  const bool hasDefault =
      defaultParent.UsesVariable() || defaultParent.As<eDefaultParent>() != eDefaultParent::None;
  if (hasDefault && parentObject.UsesVariable())
    return std::string("'defaultParent' and 'parentObject' together have actual values.");
  return std::nullopt;
}

void CS_LoadTemplate::OnEnterImpl() {
  const std::string& name = templateName.Get();
  // Entering again during a load of the same name keeps that load, with the parent chosen when it
  // began.
  if (!pending || loadingName != name) {
    loadingName = name;
    Cancel();
    if (!Engine::Resources::IsSafePath(name)) {
      Fail("the path is refused");
      return;
    }
    Engine::SceneObject* parent = nullptr;
    const auto parentType = defaultParent.As<eDefaultParent>();
    if (parentType != eDefaultParent::None)
      parent = &CS_Utils::GetDefaultParent(parentType);
    else
      parent = parentObject.Get();
    WeakDelegate<Engine::SceneObject*> callback =
        WeakCallbacks().CreateDelegate<Engine::SceneObject*>(
            [this](Engine::SceneObject* instance) { OnLoaded(instance); });
    // Set before the call because OnLoaded may run within it and reset this. Set afterwards, it
    // would mark a finished load as pending, and the next entry with that name would load nothing.
    pending = callback;
    try {
      auto handle =
          CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(name, callback, parent);
      // Served inside the call (before loading, or from a pool): nothing pends.
      if (!handle)
        pending.reset();
    } catch (const std::exception& e) {
      Fail(std::string("the template did not load (") + e.what() + ")");
      return;
    }
  }
  // The event may already have been sent inside the load call and the state left, so both
  // conditions are checked.
  if (!objectLoadedEvent.empty() && IsEntered() && !IsFinished())
    Finish();
}

void CS_LoadTemplate::OnLoaded(Engine::SceneObject* instance) {
  // Cleared before the event goes out, so that an entry caused by the event starts a new load.
  pending.reset();
  if (instance == nullptr) {
    Fail("the template did not load");
    return;
  }
  resultObject.Set(instance);
  lastLoaded = WeakRef<Engine::SceneObject>(instance);
  if (!objectLoadedEvent.empty())
    SendEvent(objectLoadedEvent);
  else if (IsEntered())
    Finish();
  // The event or the finish above can run other actions that destroy the instance, so it is
  // checked before further use.
  if (!instance->IsAlive())
    return;
  if (Engine::SceneObject* boundsObject = attachToBounds.Get())
    if (auto* bounds = boundsObject->GetComponent<V_Bounds>())
      bounds->AttachObject(*instance, attachPivot.Get());
  if (!isPermanentObject.Get() && CS_Manager::IsAlive())
    CS_Manager::Instance().RegisterFsmResource(Owner(), *instance);
  instance->SetActive(isActiveObject.Get());
}

void CS_LoadTemplate::Fail(const std::string& why) {
  CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                             "': " + why + ": '" + loadingName + "'.");
  pending.reset();
  // A failure can arrive after the state was left, when there is nothing to finish.
  if (IsEntered() && !IsFinished())
    Finish();
}

void CS_LoadTemplate::Cancel() {
  if (!pending)
    return;
  // Removing the record keeps a cancelled load from reaching OnLoaded.
  if (auto record = pending->CallbackRecord())
    WeakCallbacks().Remove(*record);
  pending.reset();
}

void CS_LoadTemplate::OnExit() {
  if (objectLoadedEvent.empty())
    Cancel();
}

void CS_LoadTemplate::OnDispose() {
  if (!isPermanentObject.Get()) {
    Cancel();
    // The weak reference gives null for an object destroyed elsewhere, so it is not destroyed
    // twice.
    if (Engine::SceneObject* last = lastLoaded.Target())
      Engine::Destroy(last);
  }
  CS_Action::OnDispose();
}

}  // namespace CoreGame
