#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/platform/ErrorReporter.h"

namespace Engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
  entries_.push_back(std::make_unique<Entry>());
  entries_.back()->eventID = eventID;
  return *entries_.back();
}

bool EventTrigger::RemoveEntry(const Entry* entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return e.get() == entry; });
  if (it == entries_.end())
    return false;
  entries_.erase(it);
  return true;
}

void EventTrigger::Execute(EventTriggerType eventID, BaseEventData& data) {
  if (!IsActiveAndEnabled())
    return;
  std::vector<TriggerEvent::Callback> calls;
  for (const auto& e : entries_)
    if (e->eventID == eventID)
      for (const auto& cb : e->callback.callbacks_)
        calls.push_back(cb);
  for (auto& cb : calls)
    if (cb)
      ErrorReporter::Guard("EventTrigger", [&] { cb(data); });
}

}  // namespace Engine
