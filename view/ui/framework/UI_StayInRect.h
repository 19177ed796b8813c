#pragma once
// UI_StayInRect: keeps a UI rectangle (target) inside a containing one
// (fitIn). Each game-cycle update (with autoUpdate) and on UpdateRect the
// target goes back to the local position it had at preparation and is then
// shifted by the amount it sticks out, per checked axis; shifts of at most
// 0.01 on both axes leave it at that default. Main thread only.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_StayInRect : public UI_Behaviour {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateRect();

  Engine::Ref<Engine::RectTransform> target;
  Engine::Ref<Engine::RectTransform> fitIn;
  bool checkX = true;
  bool checkY = true;
  bool autoUpdate = true;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;

 private:
  std::array<glm::vec3, 4> targetCorners{};
  std::array<glm::vec3, 4> fitInCorners{};
  glm::vec3 defaultLocalPosition{0.0f};
};

}  // namespace CoreGame
