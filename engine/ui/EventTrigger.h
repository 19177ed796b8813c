#pragma once
// EventTrigger: a UI component holding entries, each an event kind with a
// list of callbacks; the event system (or a test) delivers an event with
// Execute, which calls, in entry order, every callback of every entry of
// that kind, passing the event data.
//
// - Entries are owned by the trigger (unique_ptr): the pointer AddEntry
//   returns stays valid until RemoveEntry or the trigger goes.
// - Execute runs only while the trigger is active-and-enabled. Callbacks may
//   add or remove entries and listeners: an entry or listener removed during
//   the call is not called any more, one added is called from the next
//   event. An error a callback raises is reported and the others still run.
//   Delivering allocates nothing.
// - Event kinds keep the usual engine numbering (PointerClick = 4).
// - It handles every pointer, drag, scroll, select and submit event of the
//   event system, so it takes them all from objects below it as well.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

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

// An entry's callbacks: the engine's Signal.
using TriggerEvent = Signal<BaseEventData&>;

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback{"EventTrigger"};
  };

  Entry& AddEntry(EventTriggerType eventID);
  // False when `entry` is not one of ours (or was removed already).
  bool RemoveEntry(const Entry* entry);
  size_t EntryCount() const { return entries_.size() - removed_; }
  // The index-th entry that is not removed.
  Entry& EntryAt(size_t index) const;

  void Execute(EventTriggerType eventID, BaseEventData& data);
  void OnPointerEnter(PointerEventData& d) override { Execute(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Execute(EventTriggerType::PointerExit, d); }
  void OnPointerClick(PointerEventData& d) override { Execute(EventTriggerType::PointerClick, d); }
  void OnPointerDown(PointerEventData& d) override { Execute(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Execute(EventTriggerType::PointerUp, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override {
    Execute(EventTriggerType::InitializePotentialDrag, d);
  }
  void OnBeginDrag(PointerEventData& d) override { Execute(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Execute(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Execute(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Execute(EventTriggerType::Drop, d); }
  void OnScroll(PointerEventData& d) override { Execute(EventTriggerType::Scroll, d); }
  void OnSelect(BaseEventData& d) override { Execute(EventTriggerType::Select, d); }
  void OnDeselect(BaseEventData& d) override { Execute(EventTriggerType::Deselect, d); }
  void OnSubmit(BaseEventData& d) override { Execute(EventTriggerType::Submit, d); }
  void OnCancel(BaseEventData& d) override { Execute(EventTriggerType::Cancel, d); }

  ~EventTrigger() override;

 private:
  // An entry removed while Execute runs stays in place, marked, until the
  // outermost Execute returns.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<bool> removedMarks_;
  size_t removed_ = 0;
  int depth_ = 0;
};

}  // namespace Engine
