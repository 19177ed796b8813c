#pragma once
// IBM_ObjectProps: a prop a character handles (food, a drink, a box, a
// tool), in slot order.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class SceneObject;
}

class IBM_ObjectProps {
 public:
  virtual ~IBM_ObjectProps() = default;
  virtual const std::string& TypeId() const = 0;
  virtual bool IsUsed() const = 0;
  virtual bool IsShown() const = 0;
  virtual float Progress() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void StartUse(Engine::SceneObject* parent,
                        const glm::vec3& localPosition,
                        const glm::quat& localRotation) = 0;
  virtual void StopUse() = 0;
  virtual void SetProgress(float progress) = 0;
};
