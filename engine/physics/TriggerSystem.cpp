/*
 * Keeps registered colliders sorted by instance id and tells a trigger's object when another
 * collider starts or stops overlapping it. Step refreshes the world shape of each usable entry,
 * collects overlapping pairs in next_ and compares them with pairs_ to get exits and enters. Fire
 * looks both sides up by id around every hook, because hooks may register, unregister or free
 * colliders. While events are being sent, inPass_, cursor_ and exits_ tell Unregister which of
 * them are still to come.
 */
#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

TriggerSystem::TriggerSystem() = default;
TriggerSystem::~TriggerSystem() = default;

TriggerSystem::Entry* TriggerSystem::Find(uint64_t id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, uint64_t v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

size_t TriggerSystem::RegisteredCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.registered; }));
}

void TriggerSystem::Register(Collider& c) {
  const uint64_t id = static_cast<uint64_t>(c.InstanceId());
  // An entry left behind by a disable is reused with its pairs, so switching off and on between
  // two passes sends nothing if the overlap still holds.
  if (Entry* e = Find(id)) {
    e->registered = true;
    e->collider = &c;
    return;
  }
  // Inserting at the lower bound keeps the ids sorted for Find, but it can move entries, so no
  // Entry pointer may be kept across a hook.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, uint64_t v) { return e.id < v; });
  entries_.insert(it, Entry{id, &c, c.GetLifeToken().State(), true, false, {}, 0.0f, {}});
}

void TriggerSystem::Unregister(Collider& c) {
  const uint64_t id = static_cast<uint64_t>(c.InstanceId());
  Entry* e = Find(id);
  if (e == nullptr)
    return;
  e->registered = false;
  if (c.IsAlive())
    return;  // disabled: the next pass sends its exits
  // About to be freed: send its exits now, while it still exists.
  std::vector<Pair> ending;
  // During a pass pairs_ already holds the new pairs, including those whose enter still waits in
  // events_. The search for these starts after the current event and not before the enters: with
  // cursor_ 0 and exits_ 2 it starts at index 2.
  for (const Pair& p : pairs_) {
    if (p.trigger != id && p.other != id)
      continue;
    // A pair whose enter this pass has not sent yet never began.
    const bool enterPending =
        inPass_ &&
        std::find(events_.begin() + static_cast<std::ptrdiff_t>(std::max(cursor_ + 1, exits_)),
                  events_.end(), p) != events_.end();
    if (!enterPending)
      ending.push_back(p);
  }
  // Dropped before any hook runs, so a nested Unregister of the other collider cannot send the
  // same exit again.
  std::erase_if(pairs_, [&](const Pair& p) { return p.trigger == id || p.other == id; });
  for (const Pair& p : ending)
    Fire(p, false);
  // Looked up afresh because the hooks may have moved entries. During a pass the entry is only
  // blanked, and the sweep at the end of Step removes it.
  if (Entry* again = Find(id)) {
    again->collider = nullptr;
    if (!inPass_)
      entries_.erase(entries_.begin() + (again - entries_.data()));
  }
}

void TriggerSystem::AddIfOverlapping(const Entry& a, const Entry& b) {
  if (!a.trigger && !b.trigger)
    return;
  if (&a.collider->GetSceneObject() == &b.collider->GetSceneObject())
    return;
  if (!a.bounds.Intersects(b.bounds) || !a.shape.Overlaps(b.shape))
    return;
  // Two triggers give mirrored pairs, so both objects are told: ids 3 and 7 yield {3, 7} and {7,
  // 3}.
  if (a.trigger)
    next_.push_back({a.id, b.id});
  if (b.trigger)
    next_.push_back({b.id, a.id});
}

void TriggerSystem::Fire(const Pair& p, bool enter) {
  Entry* t = Find(p.trigger);
  Entry* o = Find(p.other);
  if (t == nullptr || o == nullptr || t->collider == nullptr || o->collider == nullptr)
    return;
  if (!t->life->alive)
    return;  // a destroyed volume's components are gone with it
  SceneObject& owner = t->collider->GetSceneObject();
  Collider& other = *o->collider;
  for (size_t i = 0; i < owner.ComponentCount(); ++i) {
    Component& c = owner.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    if (enter)
      ErrorReporter::Guard("OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
    else
      ErrorReporter::Guard("OnTriggerExit", [&] { c.OnTriggerExit(other); });
    // A hook may free the volume or the shape (DestroyImmediate).
    t = Find(p.trigger);
    o = Find(p.other);
    if (t == nullptr || o == nullptr || t->collider == nullptr || o->collider == nullptr)
      return;
  }
}

void TriggerSystem::Step() {
  // A Step called from a hook returns here, since it would overwrite the buffers the outer pass is
  // still walking.
  if (inPass_)
    return;
  inPass_ = true;
  live_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // A skipped entry adds nothing to next_, which is what turns its old pairs into exits below.
    if (!e.registered || e.collider == nullptr || !e.life->alive ||
        !e.collider->IsActiveAndEnabled())
      continue;
    e.trigger = e.collider->IsTrigger();
    e.shape = WorldShape::Of(*e.collider);
    e.bounds = e.shape.WorldBounds();
    e.minX = e.bounds.Min().x;
    live_.push_back(i);
  }
  next_.clear();
  if (broadPhase_) {
    std::sort(live_.begin(), live_.end(), [&](size_t a, size_t b) {
      return entries_[a].minX != entries_[b].minX ? entries_[a].minX < entries_[b].minX : a < b;
    });
    for (size_t i = 0; i < live_.size(); ++i) {
      const Entry& a = entries_[live_[i]];
      const float maxX = a.bounds.Max().x;
      for (size_t j = i + 1; j < live_.size(); ++j) {
        const Entry& b = entries_[live_[j]];
        // Entries are in order of minX, so the later ones start no further left: if a ends at x =
        // 2 and b starts at 2.5, none of the rest can reach a.
        if (b.minX > maxX)
          break;
        AddIfOverlapping(a, b);
      }
    }
  } else {
    for (size_t i = 0; i < live_.size(); ++i)
      for (size_t j = i + 1; j < live_.size(); ++j)
        AddIfOverlapping(entries_[live_[i]], entries_[live_[j]]);
  }
  // The sweep finds pairs in x order, while set_difference needs both lists sorted by the pair's
  // own ordering.
  std::sort(next_.begin(), next_.end());

  // Exits: pairs of the last pass not found now; then enters.
  events_.clear();
  std::set_difference(pairs_.begin(), pairs_.end(), next_.begin(), next_.end(),
                      std::back_inserter(events_));
  exits_ = events_.size();
  std::set_difference(next_.begin(), next_.end(), pairs_.begin(), pairs_.end(),
                      std::back_inserter(events_));
  // Swapped before the hooks run, so an Unregister inside one works on the pairs of this pass.
  pairs_.swap(next_);
  for (cursor_ = 0; cursor_ < events_.size(); ++cursor_)
    Fire(events_[cursor_], cursor_ >= exits_);

  // Forget what left for good and is in no pair any more.
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.collider != nullptr && e.registered && e.life->alive)
      return false;
    if (e.collider == nullptr)
      return true;
    // A collider disabled by a hook in this pass may still be in pairs_. Its entry stays so that
    // the next pass can find it and send the exit.
    return std::none_of(pairs_.begin(), pairs_.end(),
                        [&](const Pair& p) { return p.trigger == e.id || p.other == e.id; });
  });
  inPass_ = false;
}

}  // namespace Engine
