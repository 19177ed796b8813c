#pragma once
// UI_BakedScreenBackground: freezes the scene behind full-screen screens and
// the loading screen: one screenshot at decreaseFactor of the screen size
// (each side truncated) on a raw image while it is on.
//
// EnableBakedBackground acts only on a change: on takes the screenshot and
// shows the object, off drops the screenshot and hides the object. The
// engine cannot read a drawn frame back yet, so the screenshot is a blank
// texture of the right size. Main thread only.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_BakedScreenBackground : public UI_Behaviour {
 public:
  ~UI_BakedScreenBackground() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  bool IsActive() const { return isActive; }
  void EnableBakedBackground(bool enable);
  // The screenshot shown now, or null.
  const std::shared_ptr<const Engine::Texture>& Screenshot() const { return screenshot; }

  float decreaseFactor = 0.3f;
  Engine::Ref<Engine::RawImage> background;

 protected:
  void InitialPrepare() override;

 private:
  void ShowBackground();
  void HideBackground();

  bool isActive = false;
  std::shared_ptr<const Engine::Texture> screenshot;

  friend class UI_Manager;
};

}  // namespace CoreGame
