/*
 * Lists the ways the movable camera can be driven, with zero for none chosen and a helper testing
 * for it.
 */
#pragma once
// The movable camera's behaviour types.
#include <cstdint>

enum class CameraGoesBehaviourType : int32_t {
  NotSpecified = 0,
  FollowFinger = 1,
  FromFinger = 2,
  CameraSteering = 3,
};

namespace CameraGoesBehaviourTypeExtensions {
inline bool IsNothing(CameraGoesBehaviourType type) {
  return type == CameraGoesBehaviourType::NotSpecified;
}
}  // namespace CameraGoesBehaviourTypeExtensions
