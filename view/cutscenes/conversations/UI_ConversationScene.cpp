/*
 * Pans and teleports a layered backdrop so that a pan ends where a teleport to the same look point
 * would have put every layer. The scene looks the point up, moves its main point and hands each
 * layer the vector or the position, which the layer scales by its own factor. A new motion first
 * kills the running tweens and a pan measures from where things stand, so main point and layers
 * must stop and start together.
 */
#include "view/cutscenes/conversations/UI_ConversationScene.h"

#include <string>

#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace CoreGame {

namespace {

ILog& ConversationSceneLog() {
  static const auto log = LogManager::GetLogger("UI_ConversationScene");
  return *log;
}

// Ends a tween where it stands, without its completion effects.
void KillTween(Engine::TweenRef<Engine::Tween>& tween) {
  if (Engine::Tween* running = tween.Get())
    running->Kill();
  tween.Reset();
}

}  // namespace

UI_ConversationSceneLayer::~UI_ConversationSceneLayer() {
  KillTween(tween);
  MarkDestroyed();
}

void UI_ConversationSceneLayer::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("speedFactor", speedFactor);
  visitor.Field("drawDebug", drawDebug);
  visitor.Field("debugColor", debugColor);
}

Engine::RectTransform* UI_ConversationSceneLayer::Rect() {
  return GetSceneObject().GetTransform().AsRect();
}

void UI_ConversationSceneLayer::OnConstructed() {
  UI_Behaviour::OnConstructed();
  // The resting place is read once, at construction; TeleportTo and Clear both count from it.
  // Without a rect it stays at zero.
  if (Engine::RectTransform* rect = Rect())
    defaultPosition = rect->AnchoredPosition();
}

void UI_ConversationSceneLayer::TeleportTo(int32_t lookPoint, glm::vec2 targetPosition) {
  (void)lookPoint;
  Stop();
  // Counted from the resting place, not the present one, so repeated teleports do not add up.
  // Resting at x 0 with factor 0.5, a target at x 100 gives 0 + (0 - 100) x 0.5 = -50.
  if (Engine::RectTransform* rect = Rect())
    rect->SetAnchoredPosition(defaultPosition + (defaultPosition - targetPosition) * speedFactor);
}

void UI_ConversationSceneLayer::Move(int32_t lookPoint,
                                     glm::vec2 moveVector,
                                     Engine::Ease moveEase,
                                     float duration) {
  (void)lookPoint;
  Stop();
  Engine::RectTransform* rect = Rect();
  if (rect == nullptr)
    return;
  // Relative to the present position. In the same example a pan from 100 to 300 passes the vector
  // -200, so the layer goes from -50 to -150, just where a teleport to 300 would put it.
  const glm::vec2 target = rect->AnchoredPosition() + moveVector * speedFactor;
  if (duration <= 0.0f) {
    rect->SetAnchoredPosition(target);
    return;
  }
  auto made = Engine::Tweens::AnchorPos(*rect, target, duration);
  made->SetEase(moveEase);
  tween = made;
}

void UI_ConversationSceneLayer::Stop() {
  KillTween(tween);
}

void UI_ConversationSceneLayer::Clear() {
  Stop();
  if (Engine::RectTransform* rect = Rect())
    rect->SetAnchoredPosition(defaultPosition);
}

UI_ConversationScene::~UI_ConversationScene() {
  KillTween(mainPointTween);
  MarkDestroyed();
}

void UI_ConversationScene::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("mainPoint", mainPoint);
  visitor.Field("speed", speed);
  visitor.Field("ease", ease);
  visitor.Field("lookPoints", lookPoints);
  visitor.Field("layers", layers);
}

void UI_ConversationScene::ClearBeforeDespawn() {
  Clear();
  UI_Widget::ClearBeforeDespawn();
}

Engine::RectTransform* UI_ConversationScene::LookPoint(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= lookPoints.Size()) {
    ConversationSceneLog().Error("The scene '" + sceneId + "' has no look point " +
                                 std::to_string(index));
    return nullptr;
  }
  return lookPoints[static_cast<size_t>(index)];
}

void UI_ConversationScene::MountData(const UI_ConversationSceneInfo& sceneInfo) {
  Clear();
  sceneId = sceneInfo.SceneId;
  currentLookPoint = sceneInfo.StartLookPoint;
  TeleportTo(sceneInfo.StartLookPoint);
  ShowWidget(true);
}

void UI_ConversationScene::TeleportTo(int32_t lookPoint) {
  Engine::RectTransform* main = mainPoint.Get();
  Engine::RectTransform* point = LookPoint(lookPoint);
  if (main == nullptr || point == nullptr)
    return;
  KillTween(mainPointTween);
  main->SetAnchoredPosition(point->AnchoredPosition());
  for (size_t i = 0; i < layers.Size(); ++i)
    if (UI_ConversationSceneLayer* layer = layers[i])
      layer->TeleportTo(lookPoint, main->AnchoredPosition());
}

void UI_ConversationScene::Move(int32_t lookPoint, std::optional<WeakDelegateArgs0> callback) {
  // Stopping comes before the look-up, so an index out of range also halts a running pan. The
  // callback of a pan cut off here is not called.
  Stop();
  Engine::RectTransform* main = mainPoint.Get();
  Engine::RectTransform* point = LookPoint(lookPoint);
  if (main == nullptr || point == nullptr) {
    if (callback)
      callback->TryInvoke();
    return;
  }
  const glm::vec2 moveVector = main->AnchoredPosition() - point->AnchoredPosition();
  // A distance of 500 at speed 250 takes 2 seconds. A speed of zero or less gives 0, which places
  // main point and layers at once and avoids dividing by zero.
  const float duration = speed > 0.0f ? glm::length(moveVector) / speed : 0.0f;
  currentLookPoint = lookPoint;
  for (size_t i = 0; i < layers.Size(); ++i)
    if (UI_ConversationSceneLayer* layer = layers[i])
      layer->Move(lookPoint, moveVector, ease, duration);
  if (duration <= 0.0f) {
    main->SetAnchoredPosition(point->AnchoredPosition());
    if (callback)
      callback->TryInvoke();
    return;
  }
  auto made = Engine::Tweens::AnchorPos(*main, point->AnchoredPosition(), duration);
  made->SetEase(ease);
  WeakRef<UI_ConversationScene> self(this);
  // The weak reference covers a scene destroyed before the tween ends. The tween is released
  // before the callback runs, so IsMoving is already false there and a callback that starts the
  // next Move keeps its new tween.
  made->OnComplete([self, callback] {
    if (UI_ConversationScene* scene = self.Target())
      scene->mainPointTween.Reset();
    if (callback)
      callback->TryInvoke();
  });
  mainPointTween = made;
}

void UI_ConversationScene::OnDialogEvent(const DialogEventArgs& args) {
  for (size_t i = 0; i < layers.Size(); ++i)
    if (UI_ConversationSceneLayer* layer = layers[i])
      layer->OnDialogEvent(args);
}

void UI_ConversationScene::Stop() {
  KillTween(mainPointTween);
  for (size_t i = 0; i < layers.Size(); ++i)
    if (UI_ConversationSceneLayer* layer = layers[i])
      layer->Stop();
}

void UI_ConversationScene::Clear() {
  // Only the layers go back to rest; the main point, sceneId and currentLookPoint keep their
  // values until MountData sets them.
  Stop();
  for (size_t i = 0; i < layers.Size(); ++i)
    if (UI_ConversationSceneLayer* layer = layers[i])
      layer->Clear();
}

}  // namespace CoreGame
