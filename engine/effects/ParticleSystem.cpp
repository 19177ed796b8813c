/*
 * Tracks playback as a small state machine whose clock moves in OnFrameUpdate while the state is
 * Playing. The control calls change state or time first and then pass the result to Record, so a
 * history entry shows the time after the call. Reaching the end in OnFrameUpdate adds no entry.
 */
#include "engine/effects/ParticleSystem.h"

#include <cmath>

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

namespace {

constexpr EnumName kShapes[] = {{"Cone", int32_t(ParticleShape::Cone)},
                                {"Sphere", int32_t(ParticleShape::Sphere)},
                                {"SkinnedMesh", int32_t(ParticleShape::SkinnedMesh)}};
constexpr EnumNames kShapeNames(kShapes);

}  // namespace

ParticleSystem::ParticleSystem() {
  SetReceivesFrameUpdate(true);
}

void ParticleSystem::Describe(FieldVisitor& visitor) {
  visitor.Field("duration", duration);
  visitor.Field("loop", loop);
  visitor.Field("playOnAwake", playOnAwake);
  visitor.Field("shape", shape, kShapeNames);
  visitor.Field("shapeRadius", shapeRadius);
  visitor.Field("shapeMesh", shapeMesh);
}

void ParticleSystem::Record(const ParticleRecord& record) {
  // At 64 entries the oldest 32 go and the new one makes 33, so the erase cost comes once in 32
  // calls rather than on each.
  if (history_.size() >= cHistoryLimit)
    history_.erase(history_.begin(),
                   history_.begin() + static_cast<std::ptrdiff_t>(cHistoryLimit / 2));
  history_.push_back(record);
}

void ParticleSystem::Emit(int count, const glm::vec4& colour) {
  if (count > 0)
    emitted_ += count;
  Record({ParticleCall::Emit, time_, count > 0 ? count : 0, colour});
}

void ParticleSystem::Play() {
  state_ = State::Playing;
  Record({ParticleCall::Play, time_});
}

void ParticleSystem::Pause() {
  // Pausing a stopped system leaves it stopped, yet the call is still recorded.
  if (state_ == State::Playing)
    state_ = State::Paused;
  Record({ParticleCall::Pause, time_});
}

void ParticleSystem::Stop() {
  state_ = State::Stopped;
  time_ = 0.0f;
  Record({ParticleCall::Stop, time_});
}

void ParticleSystem::SetPlaybackTime(float seconds) {
  // Negative input becomes 0, and so does NaN, because the comparison is false for it.
  time_ = seconds > 0.0f ? seconds : 0.0f;
  Record({ParticleCall::SetTime, time_});
}

void ParticleSystem::Awake() {
  if (playOnAwake)
    Play();
}

void ParticleSystem::OnFrameUpdate() {
  if (state_ != State::Playing)
    return;
  time_ += Time::DeltaTime();
  // A duration of 0 or less means no end, which also keeps a zero divisor out of fmod.
  if (duration <= 0.0f || time_ < duration)
    return;
  if (loop) {
    // Keeps the overshoot: with duration 5, a time of 5.02 becomes 0.02, even if one frame spans
    // several loops.
    time_ = std::fmod(time_, duration);
  } else {
    time_ = duration;
    state_ = State::Stopped;
  }
}

}  // namespace Engine
