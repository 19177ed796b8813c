/*
 * Wraps a typed click callback in a listener that takes general event data. The entry returned on
 * adding is the handle for removal, so a caller that wants to unsubscribe must keep it.
 */
#include "core/helpers/EventTriggerExtension.h"

#include <utility>

#include "core/Exceptions.h"

namespace CoreGame {

Engine::EventTrigger::Entry& EventTriggerExtension::AddPointerClickListener(
    Engine::EventTrigger& me,
    PointerClickCallback callback) {
  Engine::EventTrigger::Entry& entry = me.AddEntry(Engine::EventTriggerType::PointerClick);
  entry.callback.AddListener([callback = std::move(callback)](Engine::BaseEventData& data) {
    auto* pointer = dynamic_cast<Engine::PointerEventData*>(&data);
    // Tested before the callback, so the wrong kind of data throws even when the callback is
    // empty.
    if (pointer == nullptr)
      throw InvalidCastException();
    if (callback)
      callback(*pointer);
  });
  return entry;
}

void EventTriggerExtension::RemovePointerClickListener(
    Engine::EventTrigger& me,
    const Engine::EventTrigger::Entry* callbackEntry) {
  if (callbackEntry != nullptr)
    me.RemoveEntry(callbackEntry);
}

}  // namespace CoreGame
