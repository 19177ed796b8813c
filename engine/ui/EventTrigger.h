#pragma once
// EventTrigger: a UI component holding entries, each an event kind with a
// list of callbacks; the event system (or a test) delivers an event with
// Execute, which calls, in entry order, every callback of every entry of
// that kind, passing the event data.
//
// - Entries are owned by the trigger (unique_ptr): the pointer AddEntry
//   returns stays valid until RemoveEntry or the trigger goes.
// - Execute runs only while the trigger is active-and-enabled. It walks a
//   copy of the matching callbacks, so callbacks may add or remove entries;
//   an error a callback raises is reported and the others still run.
// - Event kinds keep the usual engine numbering (PointerClick = 4).
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Engine {

enum class EventTriggerType : int {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return used_; }
  void Use() { used_ = true; }

 private:
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  int pointerId = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  int clickCount = 1;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
};

class TriggerEvent {
 public:
  using Callback = std::function<void(BaseEventData&)>;

  void AddListener(Callback callback) { callbacks_.push_back(std::move(callback)); }
  void RemoveAllListeners() { callbacks_.clear(); }
  size_t ListenerCount() const { return callbacks_.size(); }
  // Calls every listener in order over a copy of the list (a listener may
  // add or remove listeners); errors reach the caller.
  void Invoke(BaseEventData& data) const {
    const auto callbacks = callbacks_;
    for (const auto& cb : callbacks)
      if (cb)
        cb(data);
  }

 private:
  friend class EventTrigger;
  std::vector<Callback> callbacks_;
};

class EventTrigger : public Component {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };

  Entry& AddEntry(EventTriggerType eventID);
  // False when `entry` is not one of ours.
  bool RemoveEntry(const Entry* entry);
  size_t EntryCount() const { return entries_.size(); }
  Entry& EntryAt(size_t index) const { return *entries_.at(index); }

  void Execute(EventTriggerType eventID, BaseEventData& data);
  void OnPointerClick(PointerEventData& data) { Execute(EventTriggerType::PointerClick, data); }
  void OnPointerDown(PointerEventData& data) { Execute(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) { Execute(EventTriggerType::PointerUp, data); }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace Engine
