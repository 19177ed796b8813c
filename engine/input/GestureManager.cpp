/*
 * Distributes pointer events to the registered gestures. Process feeds two streams, each with its
 * own list of held pointers: one for ordinary gestures and one for those that see every pointer.
 * It then raises the pressed and released events and lets each gesture update. Listeners may
 * register, unregister or switch input off during all this, which depth_ and the repeated
 * inputEnabled_ checks allow for.
 */
#include "engine/input/GestureManager.h"

#include <algorithm>

#include "engine/input/Gesture.h"

namespace Engine {

GestureManager::GestureManager() {
  gestures_.reserve(16);
  down_.reserve(10);
  everyDown_.reserve(10);
  pressedThisFrame_.reserve(10);
  releasedThisFrame_.reserve(10);
}

GestureManager::~GestureManager() = default;

void GestureManager::Register(Gesture& gesture) {
  if (std::find(gestures_.begin(), gestures_.end(), &gesture) == gestures_.end())
    gestures_.push_back(&gesture);
}

void GestureManager::Unregister(Gesture& gesture) {
  auto it = std::find(gestures_.begin(), gestures_.end(), &gesture);
  if (it == gestures_.end())
    return;
  // During delivery the slot is only emptied, because erasing would shift the later gestures and
  // make the running loop skip one. The outermost pass removes the empty slots.
  if (depth_ > 0)
    *it = nullptr;
  else
    gestures_.erase(it);
}

void GestureManager::SetInputEnabled(bool enabled) {
  if (enabled == inputEnabled_)
    return;
  inputEnabled_ = enabled;
  if (enabled)
    return;
  // Forgetting the held pointers means that, once input is back on, their moves and releases are
  // ignored until a new down.
  down_.clear();
  everyDown_.clear();
  ++depth_;
  // Goes by index because a listener may register a gesture, which can reallocate the vector.
  for (size_t i = 0; i < gestures_.size(); ++i)
    if (gestures_[i] != nullptr)
      gestures_[i]->HandleInputDisabled();
  // When called from a listener inside Process, depth_ only drops back to 1 here and the clean-up
  // is left to Process.
  if (--depth_ == 0)
    std::erase(gestures_, nullptr);
}

void GestureManager::Feed(const std::vector<PointerEvent>& events,
                          bool everyPointer,
                          std::vector<PointerState>& down,
                          std::vector<PointerState>* pressed,
                          std::vector<PointerState>* released,
                          double now) {
  for (const PointerEvent& e : events) {
    if (!inputEnabled_)
      break;
    if (e.kind == PointerEvent::Kind::Scroll)
      continue;
    const PointerState p{e.pointerId, e.position};
    auto it = std::find_if(down.begin(), down.end(),
                           [&](const PointerState& q) { return q.pointerId == e.pointerId; });
    void (Gesture::*hook)(const PointerState&, double) = nullptr;
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        // A repeated down, or a move or release without a down, is dropped, so gestures get
        // matched sequences.
        if (it != down.end())
          continue;
        down.push_back(p);
        if (pressed != nullptr)
          pressed->push_back(p);
        hook = &Gesture::HandlePressed;
        break;
      case PointerEvent::Kind::Move:
        if (it == down.end())
          continue;
        it->position = e.position;
        hook = &Gesture::HandleMoved;
        break;
      // Up and Cancel both arrive here, so gestures see a cancelled touch as a release.
      default:
        if (it == down.end())
          continue;
        down.erase(it);
        if (released != nullptr)
          released->push_back(p);
        hook = &Gesture::HandleReleased;
        break;
    }
    for (size_t i = 0; i < gestures_.size() && inputEnabled_; ++i)
      if (gestures_[i] != nullptr && gestures_[i]->SeesEveryPointer() == everyPointer)
        (gestures_[i]->*hook)(p, now);
  }
}

void GestureManager::Process(const std::vector<PointerEvent>& events,
                             const std::vector<PointerEvent>& every,
                             double now) {
  if (!inputEnabled_)
    return;
  pressedThisFrame_.clear();
  releasedThisFrame_.clear();
  ++depth_;
  Feed(events, false, down_, &pressedThisFrame_, &releasedThisFrame_, now);
  Feed(every, true, everyDown_, nullptr, nullptr, now);
  if (inputEnabled_ && !pressedThisFrame_.empty())
    pressedEvent_.Invoke(pressedThisFrame_);
  if (inputEnabled_ && !releasedThisFrame_.empty())
    releasedEvent_.Invoke(releasedThisFrame_);
  // Updates come after the frame's events, so time-based checks work on current positions.
  for (size_t i = 0; i < gestures_.size() && inputEnabled_; ++i)
    if (gestures_[i] != nullptr)
      gestures_[i]->HandleUpdate(now);
  if (--depth_ == 0)
    std::erase(gestures_, nullptr);
}

}  // namespace Engine
