#pragma once
// Sequence: tweens and callbacks on one timeline.
//
// Append puts a tween at the current end of the timeline, Insert at a given
// time, Join at the time of the tween appended or inserted last; a tween's
// delay becomes part of its place (it starts `delay` later) and its loops
// are played in full (an endless one makes the sequence endless). Intervals
// lengthen the timeline; callbacks run when the play head reaches their
// time going forward. The tweens put in must be top-level and not started;
// the sequence takes them over from the manager (their refs stay valid) and
// turns their auto-kill off.
//
// Playing forward, the sequence applies its tweens in the order they were
// added, each at its own local time; a tween whose place the play head has
// not reached is not touched (so what it animates keeps its value until
// then), and a tween the play head has passed is left at its end. Playing
// backward (yoyo loops, rewinds) goes last to first, so earlier tweens win.
// A new Restart or Incremental loop rewinds the tweens, last to first, and
// plays them again from the start. The sequence itself loops, eases its
// timeline (ease applies to the sequence's time, the default ease being
// Linear here, as a timeline is not eased unless told), waits its delay and
// takes callbacks like any tween.
#include <memory>
#include <vector>

#include "engine/platform/RecycledBlocks.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence& Append(Tween& tween);
  Sequence& Prepend(Tween& tween);
  Sequence& Insert(float atPosition, Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atPosition, Callback callback);

  size_t ItemCount() const { return items_.size(); }

 protected:
  void Apply(int loopIndex, float time) override;
  void RewindImpl() override;
  void OnLoopBegin() override;
  void OnKilled() override;

 private:
  struct Item {
    float start = 0.0f;
    std::unique_ptr<Tween> tween;  // null: a callback
    Callback callback;
    bool fired = false;
  };

  void Add(float atPosition, Tween& tween);
  void AddCallback(float atPosition, Callback callback);
  void Grow(float end);

  // Sequences come and go with every effect: their lists take recycled
  // blocks.
  std::vector<Item, RecycledAllocator<Item>> items_;
  float lastInsert_ = 0.0f;
  float lastTime_ = 0.0f;
};

}  // namespace Engine
