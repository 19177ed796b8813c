#pragma once
// TriggerSystem: the trigger pass of one runtime (Runtime.h, step 13).
//
// Colliders register while active-and-enabled. Once per frame, Step() finds
// every pair of a trigger collider and another collider (on another object)
// whose shapes overlap: a broad phase (sweep over the world boxes along x)
// then the exact shape test. Against the previous pass:
//   - a pair that ended calls OnTriggerExit(other) on the components of the
//     trigger's object, then
//   - a pair that began calls OnTriggerEnter(other) on them,
// each list in order of the trigger's, then the other's instance id, every
// hook guarded (ErrorReporter). Enter and exit therefore alternate for each
// pair. A shape already inside a volume when the volume (or the shape)
// starts taking part gets its enter on the first pass after. A shape that is
// disabled, deactivated or destroyed while inside gets its exit in the next
// pass; one freed at once (DestroyImmediate) gets it at once, from its
// OnDisable, since it will not exist at the pass. Hooks may destroy objects
// or toggle colliders during the pass: a hook is skipped for a component
// that died meanwhile, and the changes count from the next pass.
// Hooks go to alive components whatever their activity, so a volume switched
// off still hears the exits of what was inside it.
//
// Current() is the current runtime's. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class Collider;
struct LifeState;

class TriggerSystem {
 public:
  TriggerSystem();
  ~TriggerSystem();
  TriggerSystem(const TriggerSystem&) = delete;
  TriggerSystem& operator=(const TriggerSystem&) = delete;

  static TriggerSystem* Current();

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Step();

  size_t RegisteredCount() const;
  size_t PairCount() const { return pairs_.size(); }
  // Benchmarks: test every pair instead of sweeping.
  void SetBroadPhase(bool on) { broadPhase_ = on; }

 private:
  struct Entry {
    uint64_t id;
    Collider* collider;  // null once freed
    std::shared_ptr<const LifeState> life;
    bool registered;
    bool trigger;
    Bounds bounds;
    float minX;
    WorldShape shape;  // placed once a pass, for every pair it is in
  };
  struct Pair {
    uint64_t trigger;
    uint64_t other;
    friend bool operator<(const Pair& a, const Pair& b) {
      return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
    }
    friend bool operator==(const Pair&, const Pair&) = default;
  };

  Entry* Find(uint64_t id);
  void AddIfOverlapping(const Entry& a, const Entry& b);
  void Fire(const Pair& p, bool enter);

  std::vector<Entry> entries_;  // sorted by id
  std::vector<Pair> pairs_;     // sorted
  std::vector<Pair> next_;
  std::vector<Pair> events_;
  std::vector<size_t> live_;
  size_t cursor_ = 0;  // the event being sent
  size_t exits_ = 0;   // events_ before this index are exits
  bool inPass_ = false;
  bool broadPhase_ = true;
};

}  // namespace Engine
