#pragma once
// UI_TextFitter: sizes a box to its label's text bounds plus extra, never
// below the minimum text size, per chosen axis. The box moves only when the
// text size changed by more than cResizeDelta since the last resize; with a
// resizeDuration it glides there (out-back) and announces OnResize at the
// end, else at once. Checked every frame while enabled and IsEnabled.
// Main thread only.
#include "core/events/WeakEvent.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_TextFitter : public UI_Behaviour {
 public:
  static constexpr float cResizeDelta = 0.1f;

  ~UI_TextFitter() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void CheckAndUpdateTextSize();
  void Reset();
  void ClearTweens();
  bool IsEnabled() const { return isEnabled; }
  void SetEnabled(bool value) { isEnabled = value; }
  IWeakEventArgs0& OnResize() { return onResize; }

  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::TextLabel> label;
  bool isAutoStart = true;
  bool resizeX = false;
  float minTextSizeX = 0.0f;
  float extraSizeX = 0.0f;
  bool resizeY = true;
  float minTextSizeY = 0.0f;
  float extraSizeY = 0.0f;
  float resizeDuration = 0.0f;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  static bool CheckAxis(float textSize, float minimum, float extra, float& last, float& size);
  void Resize(glm::vec2 size);

  bool isEnabled = true;
  float lastWidth = 0.0f;
  float lastHeight = 0.0f;
  Engine::TweenRef<Engine::Tweens::Vec2Tween> resizeTween;
  WeakEventArgs0 onResize;
};

}  // namespace CoreGame
