/*
 * Delivers an event to the entries of its kind while letting callbacks change the list. entries_
 * and removedMarks_ run in parallel, and depth_ counts nested Execute calls. While depth_ is above
 * zero a removal only marks its slot, so indices and the running callback's entry stay in place;
 * the outermost Execute then compacts both vectors.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

EventTrigger::~EventTrigger() = default;

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
  entries_.push_back(std::make_unique<Entry>());
  removedMarks_.push_back(false);
  entries_.back()->eventID = eventID;
  return *entries_.back();
}

bool EventTrigger::RemoveEntry(const Entry* entry) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() != entry || removedMarks_[i])
      continue;
    if (depth_ > 0) {
      // It may be the one running: it goes when the delivery is over.
      removedMarks_[i] = true;
      ++removed_;
      entries_[i]->callback.RemoveAllListeners();
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      removedMarks_.erase(removedMarks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }
  return false;
}

EventTrigger::Entry& EventTrigger::EntryAt(size_t index) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (removedMarks_[i])
      continue;
    // Counts unmarked slots only: with marks false, true, false, EntryAt(1) passes slot 0, skips
    // slot 1 and returns slot 2.
    if (index-- == 0)
      return *entries_[i];
  }
  throw std::out_of_range("EventTrigger::EntryAt");
}

void EventTrigger::Execute(EventTriggerType eventID, BaseEventData& data) {
  if (!IsActiveAndEnabled())
    return;
  ++depth_;
  // Entries added by a callback wait for the next event.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i)
    if (!removedMarks_[i] && entries_[i]->eventID == eventID)
      entries_[i]->callback.Invoke(data);
  if (--depth_ == 0 && removed_ > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (removedMarks_[i])
        continue;
      // Live entries slide down in order; a marked one is destroyed when its slot is overwritten
      // or cut off by the resize.
      entries_[kept] = std::move(entries_[i]);
      removedMarks_[kept] = false;
      ++kept;
    }
    entries_.resize(kept);
    removedMarks_.resize(kept);
    removed_ = 0;
  }
}

}  // namespace Engine
