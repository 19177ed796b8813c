#pragma once
// ParticleSystem: a stand-in for a particle effect. Nothing is emitted or
// drawn; the system keeps its playback state and time, and records every
// call so tests can check what the game asked of it.
//
// Editor fields: duration (seconds, from data), loop, playOnAwake.
// States: Stopped, Playing, Paused. Play starts or resumes;
// Pause keeps the time; Stop ends and resets the time to 0;
// SetPlaybackTime moves the time (0 to restart). While playing, each frame
// advances the time by the frame's delta; a system that does not loop stops
// when the time reaches its duration (time then stays at the duration), a
// looping one wraps. playOnAwake plays when the component wakes (a
// template's copy wakes when instantiated).
// Emit(n, colour) sends out n particles of that colour at once (counted in
// EmittedCount; n <= 0 emits nothing), whatever the playback state. The
// emission shape is data: a cone (the default), a sphere of shapeRadius,
// or the surface of a skinned mesh renderer named by shapeMesh.
// History() lists the latest calls in order (Play, Pause, Stop, SetTime
// with the time set, Emit with the count and colour), for tests; ClearHistory
// forgets them. It keeps at most cHistoryLimit calls (a full history drops
// its older half), so an effect that plays all session holds a fixed room.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Engine {

enum class ParticleCall { Play, Pause, Stop, SetTime, Emit };

enum class ParticleShape : int32_t { Cone = 0, Sphere = 1, SkinnedMesh = 2 };

struct ParticleRecord {
  ParticleCall call;
  float time;              // the playback time after the call
  int count = 0;           // Emit only
  glm::vec4 colour{0.0f};  // Emit only
  friend bool operator==(const ParticleRecord&, const ParticleRecord&) = default;
};

class ParticleSystem : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  ParticleSystem();

  void Play();
  void Pause();
  void Stop();
  void SetPlaybackTime(float seconds);
  void Emit(int count, const glm::vec4& colour);
  int64_t EmittedCount() const { return emitted_; }

  ParticleShape Shape() const { return shape; }
  float ShapeRadius() const { return shapeRadius; }
  const std::string& ShapeMesh() const { return shapeMesh; }
  void SetSphereShape(float radius) {
    shape = ParticleShape::Sphere;
    shapeRadius = radius;
  }
  // Where the emission shape sits, relative to the system's object.
  void SetShapePlacement(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    shapePosition = position;
    shapeRotation = eulerDegrees;
  }
  const glm::vec3& ShapePosition() const { return shapePosition; }
  const glm::vec3& ShapeRotation() const { return shapeRotation; }
  void SetSkinnedMeshShape(std::string rendererName) {
    shape = ParticleShape::SkinnedMesh;
    shapeMesh = std::move(rendererName);
  }

  State GetState() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  float PlaybackTime() const { return time_; }

  float Duration() const { return duration; }
  bool Loop() const { return loop; }
  bool PlayOnAwake() const { return playOnAwake; }
  void SetDuration(float seconds) { duration = seconds; }
  void SetLoop(bool on) { loop = on; }
  void SetPlayOnAwake(bool on) { playOnAwake = on; }

  static constexpr size_t cHistoryLimit = 64;
  const std::vector<ParticleRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  void Describe(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;

 private:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  std::string shapeMesh;
  glm::vec3 shapePosition{0.0f};
  glm::vec3 shapeRotation{0.0f};
  int64_t emitted_ = 0;
  State state_ = State::Stopped;
  void Record(const ParticleRecord& record);

  float time_ = 0.0f;
  std::vector<ParticleRecord> history_;
};

}  // namespace Engine
