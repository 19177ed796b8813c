#pragma once
// UI_ConversationScene: a painted backdrop made of parallax layers and named
// look points. Panning moves an invisible main point from look point to look
// point; every layer moves by the same vector times its speed factor, in
// the same time (distance / speed) with the same ease. A teleport puts the
// main point on a look point and each layer at d + (d - t) x factor, d its
// resting place and t the main point. Main thread only.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/events/WeakDelegate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "view/cutscenes/conversations/ConversationTypes.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_ConversationSceneLayer final : public UI_Behaviour {
 public:
  ~UI_ConversationSceneLayer() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void TeleportTo(int32_t lookPoint, glm::vec2 targetPosition);
  void Move(int32_t lookPoint, glm::vec2 moveVector, Engine::Ease ease, float duration);
  void Stop();
  void Clear();
  void OnDialogEvent(const DialogEventArgs& args) { (void)args; }
  float SpeedFactor() const { return speedFactor; }
  glm::vec2 DefaultPosition() const { return defaultPosition; }

  float speedFactor = 1.0f;
  bool drawDebug = true;
  glm::vec4 debugColor{1.0f};

 protected:
  void OnConstructed() override;

 private:
  Engine::RectTransform* Rect();

  glm::vec2 defaultPosition{0.0f};
  Engine::TweenRef<Engine::Tween> tween;
};

class UI_ConversationScene final : public UI_Widget {
 public:
  ~UI_ConversationScene() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const UI_ConversationSceneInfo& sceneInfo);
  void TeleportTo(int32_t lookPoint);
  void Move(int32_t lookPoint, std::optional<WeakDelegateArgs0> callback);
  void OnDialogEvent(const DialogEventArgs& args);
  void Stop();
  void Clear();
  const std::string& SceneId() const { return sceneId; }
  int32_t CurrentLookPoint() const { return currentLookPoint; }
  bool IsMoving() const { return static_cast<bool>(mainPointTween); }

  Engine::Ref<Engine::RectTransform> mainPoint;
  float speed = 1.0f;
  Engine::Ease ease = Engine::Ease::Linear;
  Engine::RefList<Engine::RectTransform> lookPoints;
  Engine::RefList<UI_ConversationSceneLayer> layers;

 protected:
  void ClearBeforeDespawn() override;

 private:
  Engine::RectTransform* LookPoint(int32_t index);

  std::string sceneId;
  int32_t currentLookPoint = 0;
  Engine::TweenRef<Engine::Tween> mainPointTween;
};

}  // namespace CoreGame
