#pragma once
// EventTriggerExtension: pointer-click listeners on a UI event trigger `me`.
//
// AddPointerClickListener appends a pointer-click entry whose callback hands
// the event data to `callback` as pointer event data, and returns the entry
// (valid until it is removed or the trigger goes). Event data of another
// kind raises InvalidCastException (the trigger reports it and goes on).
// RemovePointerClickListener removes that entry; nothing when it is not one
// of `me`'s. Main thread only.
#include <functional>

#include "engine/ui/EventTrigger.h"

namespace CoreGame {

class EventTriggerExtension {
 public:
  using PointerClickCallback = std::function<void(Engine::PointerEventData&)>;

  static Engine::EventTrigger::Entry& AddPointerClickListener(Engine::EventTrigger& me,
                                                              PointerClickCallback callback);
  static void RemovePointerClickListener(Engine::EventTrigger& me,
                                         const Engine::EventTrigger::Entry* callbackEntry);
};

}  // namespace CoreGame
