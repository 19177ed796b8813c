/*
 * Buffers input in two stages: pushes collect in the queued containers, and BeginFrame swaps them
 * in as the frame's events, then appends at most one scripted frame. From those events it updates
 * the held keys, the pointers that are down and each pointer's last position. The queries read
 * that result, so a push made after BeginFrame shows up at the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

Input::Input() {
  queuedPointers_.reserve(32);
  pointers_.reserve(32);
  queuedKeys_.reserve(16);
  keys_.reserve(16);
  held_.reserve(16);
  down_.reserve(10);
  last_.reserve(10);
}

void Input::PushTap(glm::vec2 position, int pointerId) {
  PushPointer({PointerEvent::Kind::Down, pointerId, position, {}, 0});
  PushPointer({PointerEvent::Kind::Up, pointerId, position, {}, 0});
}

void Input::QueueScript(std::vector<ScriptedFrame> frames) {
  // Drops the frames already played, so what is left of an earlier script still runs before the
  // new frames and the index can restart at 0.
  script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(scriptNext_));
  scriptNext_ = 0;
  for (auto& f : frames)
    script_.push_back(std::move(f));
}

void Input::BeginFrame() {
  pointers_.clear();
  keys_.clear();
  text_.clear();
  // The swap hands the emptied buffers back to the queue with their capacity. Without the clears
  // above, last frame's events would return to the queue and play again.
  pointers_.swap(queuedPointers_);
  keys_.swap(queuedKeys_);
  text_.swap(queuedText_);
  if (scriptNext_ < script_.size()) {
    const ScriptedFrame& f = script_[scriptNext_++];
    pointers_.insert(pointers_.end(), f.pointers.begin(), f.pointers.end());
    keys_.insert(keys_.end(), f.keys.begin(), f.keys.end());
    text_ += f.text;
    if (scriptNext_ == script_.size()) {
      script_.clear();
      scriptNext_ = 0;
    }
  }
  // Applied in order: a key pressed and released in one frame ends up not held, though GetKeyDown
  // and GetKeyUp are both true. A repeated down adds no second entry.
  for (const KeyEvent& k : keys_) {
    auto it = std::find(held_.begin(), held_.end(), k.key);
    if (k.down && it == held_.end())
      held_.push_back(k.key);
    else if (!k.down && it != held_.end())
      held_.erase(it);
  }
  for (const PointerEvent& e : pointers_)
    Apply(e);
}

void Input::Apply(const PointerEvent& e) {
  auto find = [&](std::vector<PointerState>& v) {
    return std::find_if(v.begin(), v.end(),
                        [&](const PointerState& p) { return p.pointerId == e.pointerId; });
  };
  auto last = find(last_);
  if (last == last_.end())
    last_.push_back({e.pointerId, e.position});
  else
    last->position = e.position;
  auto down = find(down_);
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      if (down == down_.end())
        down_.push_back({e.pointerId, e.position});
      else
        down->position = e.position;
      break;
    case PointerEvent::Kind::Move:
    case PointerEvent::Kind::Scroll:
      // A move without a press, such as a hovering mouse, changes last_ but does not make the
      // pointer count as down.
      if (down != down_.end())
        down->position = e.position;
      break;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel:
      if (down != down_.end())
        down_.erase(down);
      break;
  }
}

bool Input::GetKeyDown(KeyCode key) const {
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const KeyEvent& k) { return k.down && k.key == key; });
}

bool Input::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyEvent& k) { return k.down; });
}

bool Input::GetKeyUp(KeyCode key) const {
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const KeyEvent& k) { return !k.down && k.key == key; });
}

bool Input::GetKey(KeyCode key) const {
  return std::find(held_.begin(), held_.end(), key) != held_.end();
}

glm::vec2 Input::PointerPosition(int pointerId) const {
  for (const PointerState& p : last_)
    if (p.pointerId == pointerId)
      return p.position;
  // A pointer that has had no event yet reads as (0, 0).
  return glm::vec2(0.0f);
}

}  // namespace Engine
