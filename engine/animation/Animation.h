#pragma once
// Animation: the legacy clip player of one object: clip states, times,
// speeds, wrap modes, clip events, and poses of the object's own transform.
//
// Clips come from the JSON asset `clips` names (read with
// Resources::LoadText on first need) and from AddClip in code:
//   {"clips": [{"name": "Use", "length": 1.0, "wrapMode": "Once",
//               "events": [{"time": 0.5, "function": "OnAnmationEvent",
//                           "parameter": "DropObjectAnimEnd"}],
//               "curves": [{"property": "localPosition.y",
//                           "keys": [{"time": 0, "value": 0.2},
//                                    {"time": 1, "value": 0}]}]}]}
// A curve animates one axis ("x", "y" or "z") of "localPosition" or
// "localScale" of the object the player sits on (AnimationCurve's keys);
// an unknown property is a load error. A clip without curves leaves the
// transform alone.
// Wrap modes: "Default" (plays once), "Once", "Loop", "PingPong",
// "ClampForever" (holds its last frame and keeps playing). A load error is
// reported (ErrorReporter) and the player keeps the clips it has.
//
// Play(name) stops every other clip and starts the named one from its
// beginning; PlayQueued(name) starts it once every playing clip has
// completed (at once when none plays). Stop() stops all clips and drops
// the queue. Each animator step (Runtime.h, step 11) advances the playing
// clips by the scaled delta times their speed; clip events whose time was
// passed fire on the object (AnimationEvent::Fire), a looping clip's again
// each loop. A clip that plays once stops at its length; when nothing plays
// any more the next queued clip starts, in the same step. After each step,
// and at once by Sample() (counted), the playing clips' curves set the
// pose, in clip order; a clip that stopped at its end in that step leaves
// its end pose, a looping one wraps its time, a held one its last pose.
//
// An unknown clip name is refused (false) with one error report per name.
// Main thread only.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// One animated axis of the object's own transform.
struct AnimationClipCurve {
  enum class Property { LocalPosition, LocalScale };
  Property property = Property::LocalPosition;
  int axis = 0;  // 0 x, 1 y, 2 z
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;  // by time
  std::vector<AnimationClipCurve> curves{};
};

// The playback state of one clip on one player.
struct AnimationState {
  AnimationClip clip;
  float time = 0.0f;   // seconds into the clip
  float speed = 1.0f;  // a negative speed plays backwards
  bool enabled = false;

  const std::string& Name() const { return clip.name; }
  float Length() const { return clip.length; }
  WrapMode GetWrapMode() const { return clip.wrapMode; }
  float NormalizedTime() const { return clip.length > 0.0f ? time / clip.length : 0.0f; }
};

class Animation : public Component {
 public:
  Animation();
  ~Animation() override;

  AssetRef clips;

  // Parses the clip list; throws std::runtime_error naming the asset.
  static std::vector<AnimationClip> ClipsFromJson(std::string_view text,
                                                  std::string_view assetName);

  // A clip of an existing name replaces it (its state starts again).
  void AddClip(AnimationClip clip);
  size_t ClipCount();
  // Whether a clip of that name exists; asking reports nothing.
  bool HasClip(std::string_view name) { return Find(name, false) != nullptr; }

  bool Play(std::string_view name);
  bool PlayQueued(std::string_view name);
  void Stop();
  bool Stop(std::string_view name);
  void Sample();
  int SampleCount() const { return samples_; }

  // True while some clip plays.
  bool IsPlaying();
  bool IsPlaying(std::string_view name);
  size_t QueuedCount() const { return queue_.size(); }
  // Null for an unknown clip (reported once per name).
  AnimationState* GetState(std::string_view name);

  // One animator step (the runtime's animator step calls it).
  void Advance(float deltaSeconds);

  // Editor fields: clips.
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureLoaded();
  AnimationState* Find(std::string_view name, bool report);
  void Start(AnimationState& s);
  void AdvanceState(size_t index, float dt);
  void FireEvents(size_t index, float from, float to);
  // The clip's pose at `time` (wrapped by its mode) on the own transform.
  void ApplyPose(const AnimationClip& clip, float time);
  void ApplyPlayingPoses();

  std::vector<AnimationState> states_;
  std::vector<std::string> queue_;
  std::unordered_set<std::string> reported_;
  bool loadTried_ = false;
  int samples_ = 0;
};

}  // namespace Engine
