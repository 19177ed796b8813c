#include "engine/input/GestureManager.h"

#include <algorithm>

#include "engine/input/Gesture.h"

namespace Engine {

GestureManager::GestureManager() {
  gestures_.reserve(16);
  down_.reserve(10);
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
  down_.clear();
  ++depth_;
  for (size_t i = 0; i < gestures_.size(); ++i)
    if (gestures_[i] != nullptr)
      gestures_[i]->HandleInputDisabled();
  if (--depth_ == 0)
    std::erase(gestures_, nullptr);
}

void GestureManager::Process(const std::vector<PointerEvent>& events, double now) {
  if (!inputEnabled_)
    return;
  pressedThisFrame_.clear();
  releasedThisFrame_.clear();
  ++depth_;
  for (const PointerEvent& e : events) {
    if (!inputEnabled_)
      break;
    if (e.kind == PointerEvent::Kind::Scroll)
      continue;
    const PointerState p{e.pointerId, e.position};
    auto it = std::find_if(down_.begin(), down_.end(),
                           [&](const PointerState& q) { return q.pointerId == e.pointerId; });
    void (Gesture::*hook)(const PointerState&, double) = nullptr;
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        if (it != down_.end())
          continue;
        down_.push_back(p);
        pressedThisFrame_.push_back(p);
        hook = &Gesture::HandlePressed;
        break;
      case PointerEvent::Kind::Move:
        if (it == down_.end())
          continue;
        it->position = e.position;
        hook = &Gesture::HandleMoved;
        break;
      default:
        if (it == down_.end())
          continue;
        down_.erase(it);
        releasedThisFrame_.push_back(p);
        hook = &Gesture::HandleReleased;
        break;
    }
    for (size_t i = 0; i < gestures_.size() && inputEnabled_; ++i)
      if (gestures_[i] != nullptr)
        (gestures_[i]->*hook)(p, now);
  }
  if (inputEnabled_ && !pressedThisFrame_.empty())
    pressedEvent_.Invoke(pressedThisFrame_);
  if (inputEnabled_ && !releasedThisFrame_.empty())
    releasedEvent_.Invoke(releasedThisFrame_);
  for (size_t i = 0; i < gestures_.size() && inputEnabled_; ++i)
    if (gestures_[i] != nullptr)
      gestures_[i]->HandleUpdate(now);
  if (--depth_ == 0)
    std::erase(gestures_, nullptr);
}

}  // namespace Engine
