/*
 * Builds a timeline of owned tweens and callbacks, then drives them from the sequence's own clock.
 * The building methods go through Add, AddCallback or a direct change of duration, and items are
 * refused once the sequence has started. Apply turns the time into a local position for each
 * tween; `lastTime_` tells it the direction, and the `fired` flags keep a callback to one run per
 * forward pass.
 */
#include "engine/tween/Sequence.h"

#include <limits>
#include <stdexcept>

#include "engine/tween/TweenManager.h"

namespace Engine {

Sequence::Sequence() : Tween(0.0f) {
  SetEase(Ease::Linear);
}

Sequence::~Sequence() {
  KillLifeToken();
}

// Only lengthens: an item placed inside the timeline leaves its end alone.
void Sequence::Grow(float end) {
  if (end > Duration(false))
    SetDuration(end);
}

// Takes ownership of the tween from its manager. The checks come before Release, so a tween they
// refuse stays where it was.
void Sequence::Add(float atPosition, Tween& tween) {
  if (&tween == this || !tween.IsActive() || tween.IsNested() || tween.IsStarted())
    throw std::logic_error("a sequence takes only live, unstarted, top-level tweens");
  if (IsStarted())
    throw std::logic_error("a started sequence takes no more tweens");
  std::unique_ptr<Tween> owned =
      tween.manager_ != nullptr ? tween.manager_->Release(tween) : nullptr;
  if (!owned)
    throw std::logic_error("the tween is not owned by a manager");
  // The delay moves into the start time and is then cleared, or it would be waited twice. At
  // position 2 with a delay of 0.5 and a full duration of 3, the item starts at 2.5 and the
  // timeline reaches at least 5.5.
  atPosition += tween.delay_;
  tween.delay_ = 0.0f;
  tween.elapsedDelay_ = 0.0f;
  tween.delayComplete_ = true;
  tween.autoKill_ = false;
  tween.playing_ = true;
  tween.parent_ = this;
  tween.manager_ = nullptr;
  lastInsert_ = atPosition;
  Grow(atPosition + tween.FullDuration());
  if (tween.loops_ < 0 && tween.duration_ > 0.0f)
    SetDuration(std::numeric_limits<float>::infinity());
  items_.push_back(Item{atPosition, std::move(owned), {}, false});
}

// Leaves `lastInsert_` alone, so a Join after a callback still lines up with the last tween.
void Sequence::AddCallback(float atPosition, Callback callback) {
  if (IsStarted())
    throw std::logic_error("a started sequence takes no more callbacks");
  items_.push_back(Item{atPosition, nullptr, std::move(callback), false});
  Grow(atPosition);
}

Sequence& Sequence::Append(Tween& tween) {
  Add(Duration(false), tween);
  return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
  const float shift = tween.delay_ + tween.FullDuration();
  PrependInterval(shift);
  Add(0.0f, tween);
  // Its own delay is inside `shift` already.
  items_.back().start = 0.0f;
  lastInsert_ = 0.0f;
  return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
  Add(atPosition > 0.0f ? atPosition : 0.0f, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Add(lastInsert_, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (seconds > 0.0f)
    SetDuration(Duration(false) + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (seconds <= 0.0f)
    return *this;
  for (Item& item : items_)
    item.start += seconds;
  // Moves with the items, so a later Join still meets the same tween.
  lastInsert_ += seconds;
  SetDuration(Duration(false) + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  AddCallback(Duration(false), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
  AddCallback(atPosition > 0.0f ? atPosition : 0.0f, std::move(callback));
  return *this;
}

void Sequence::Apply(int /*loopIndex*/, float time) {
  // The sequence's own ease maps its clock to the timeline.
  const float d = Duration(false);
  // A zero or endless timeline has no usable fraction to ease, so its time passes through
  // unchanged.
  if (d > 0.0f && d < std::numeric_limits<float>::infinity())
    time = Evaluate(time) * d;
  // Compared after easing, so an ease that overshoots can play a stretch backwards while the clock
  // runs forwards.
  const bool backwards = time < lastTime_;
  lastTime_ = time;
  if (!backwards) {
    // Index loop: a callback may not add items (started sequences refuse),
    // but keeps the walk safe against anything it does to this sequence.
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
      Item& item = items_[i];
      if (item.start > time)
        continue;
      if (item.tween) {
        item.tween->GotoPosition(time - item.start);
      } else if (!item.fired) {
        // Set before the call, so a callback that leads back into Apply does not run twice.
        item.fired = true;
        Invoke(item.callback);
      }
    }
    return;
  }
  for (size_t i = items_.size(); i > 0 && IsActive(); --i) {
    Item& item = items_[i - 1];
    if (!item.tween) {
      // Going back over a callback does not run it, only readies it for the next forward pass.
      if (item.start > time)
        item.fired = false;
      continue;
    }
    if (item.start <= time)
      item.tween->GotoPosition(time - item.start);
    else if (item.tween->IsStarted() && item.tween->position_ > 0.0f)
      item.tween->GotoPosition(0.0f);
  }
}

// Goes last to first, so where several tweens animate one value, the earliest added has the final
// say. Clearing `lastTime_` makes the next Apply from 0 count as forward.
void Sequence::RewindImpl() {
  for (size_t i = items_.size(); i > 0; --i) {
    Item& item = items_[i - 1];
    item.fired = false;
    if (item.tween)
      item.tween->RewindAll(true);
  }
  lastTime_ = 0.0f;
}

void Sequence::OnLoopBegin() {
  RewindImpl();
}

// Marks the tweens but keeps the items, so a walk in Apply whose callback killed the sequence
// still has a valid list.
void Sequence::OnKilled() {
  for (Item& item : items_) {
    if (item.tween)
      item.tween->MarkKilled(false);
  }
}

}  // namespace Engine
