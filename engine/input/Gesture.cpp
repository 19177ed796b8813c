/*
 * Keeps the pointer list and state machine that concrete gestures build on. Each Handle call
 * updates the list, runs the matching hook only if the state still allows it, and finishes with
 * ResetIfDone, the one way back to Idle.
 */
#include "engine/input/Gesture.h"

#include <algorithm>

#include "engine/input/GestureManager.h"
#include "engine/platform/Screen.h"

namespace Engine {

Gesture::~Gesture() {
  // OnDisable clears the flag, so this acts only if the gesture is destroyed while still
  // registered; otherwise the manager would keep a dangling pointer.
  if (registered_)
    if (GestureManager* m = GestureManager::Current())
      m->Unregister(*this);
}

bool Gesture::IsActive() const {
  return state_ == GestureState::Possible || state_ == GestureState::Began ||
         state_ == GestureState::Changed;
}

glm::vec2 Gesture::NormalizedScreenPosition() const {
  return {screenPosition_.x / static_cast<float>(Screen::Width()),
          screenPosition_.y / static_cast<float>(Screen::Height())};
}

void Gesture::OnEnable() {
  if (GestureManager* m = GestureManager::Current()) {
    m->Register(*this);
    registered_ = true;
  }
}

void Gesture::OnDisable() {
  if (registered_)
    if (GestureManager* m = GestureManager::Current())
      m->Unregister(*this);
  registered_ = false;
  HandleInputDisabled();
}

void Gesture::SetState(GestureState state) {
  if (state == state_)
    return;
  previous_ = state_;
  state_ = state;
  stateChanged_.Invoke(*this);
}

void Gesture::ResetIfDone() {
  if (!pointers_.empty() || IsActive() || state_ == GestureState::Idle)
    return;
  // Clears the recognition data first, so listeners of the change to Idle find it already reset.
  OnReset();
  SetState(GestureState::Idle);
}

void Gesture::Cancel() {
  if (IsActive())
    SetState(GestureState::Cancelled);
  ResetIfDone();
}

glm::vec2 Gesture::Centroid() const {
  glm::vec2 sum(0.0f);
  for (const PointerState& p : pointers_)
    sum += p.position;
  return pointers_.empty() ? screenPosition_ : sum / static_cast<float>(pointers_.size());
}

void Gesture::HandlePressed(const PointerState& p, double now) {
  for (const PointerState& q : pointers_)
    if (q.pointerId == p.pointerId)
      return;
  // Added even after an end state, so that this pointer too must go up before the gesture can
  // return to Idle.
  pointers_.push_back(p);
  if (state_ == GestureState::Idle || IsActive()) {
    screenPosition_ = Centroid();
    OnPressed(p, now);
  }
  ResetIfDone();
}

void Gesture::HandleMoved(const PointerState& p, double now) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const PointerState& q) { return q.pointerId == p.pointerId; });
  if (it == pointers_.end())
    return;
  it->position = p.position;
  if (IsActive()) {
    screenPosition_ = Centroid();
    OnMoved(p, now);
  }
  ResetIfDone();
}

void Gesture::HandleReleased(const PointerState& p, double now) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const PointerState& q) { return q.pointerId == p.pointerId; });
  if (it == pointers_.end())
    return;
  it->position = p.position;
  // The centroid is taken while the released pointer is still in the list, so its final position
  // counts; OnReleased then sees the list without it.
  if (IsActive())
    screenPosition_ = Centroid();
  pointers_.erase(it);
  if (IsActive())
    OnReleased(p, now);
  ResetIfDone();
}

void Gesture::HandleUpdate(double now) {
  if (IsActive())
    OnUpdate(now);
  ResetIfDone();
}

void Gesture::HandleInputDisabled() {
  // Emptied before Cancel, so that an active gesture goes through Cancelled to Idle in this one
  // call instead of waiting for releases.
  pointers_.clear();
  Cancel();
}

}  // namespace Engine
