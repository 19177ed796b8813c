/*
 * Pure interface for steering a character: callers set a destination or a facing direction, then
 * poll the path state and arrival, as no method here takes a callback. It holds no data, so the
 * speed, distance and enabled state live in the implementer.
 */
#pragma once
// IBM_NavigationAgent: the AI's view of a character's navigation agent
// (BM_NavigationAgent), in slot order.
#include <glm/glm.hpp>

enum class ePathfindingState { None = 0, Error = 1, Complete = 2 };

class IBM_NavigationAgent {
 public:
  virtual ~IBM_NavigationAgent() = default;
  virtual ePathfindingState PathfindingState() const = 0;
  virtual bool DestinationReached() const = 0;
  virtual glm::vec3 Velocity() const = 0;
  virtual float StoppingDistance() const = 0;
  virtual bool IsRun() const = 0;
  virtual void EnableRunSpeed(bool run) = 0;
  virtual void MoveTo(const glm::vec3& destination) = 0;
  virtual void Stop() = 0;
  virtual void TeleportTo(const glm::vec3& position, const glm::vec3& lookDirection) = 0;
  virtual void LookAt(const glm::vec3& direction) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void EnableAgent() = 0;
  virtual void DisableAgent() = 0;
};
