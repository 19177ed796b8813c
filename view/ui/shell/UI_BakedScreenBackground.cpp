/*
 * Swaps a reduced-size texture in and out of a raw image and keeps the object's active state in
 * step with isActive.
 */
#include "view/ui/shell/UI_BakedScreenBackground.h"

#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

void UI_BakedScreenBackground::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("decreaseFactor", decreaseFactor);
  visitor.Field("background", background);
}

void UI_BakedScreenBackground::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  // The background may have been switched on before this runs; only one that is still off is
  // hidden here.
  if (!isActive)
    GetSceneObject().SetActive(false);
}

void UI_BakedScreenBackground::EnableBakedBackground(bool enable) {
  if (enable == isActive)
    return;
  isActive = enable;
  if (enable)
    ShowBackground();
  else
    HideBackground();
}

void UI_BakedScreenBackground::ShowBackground() {
  // The cast drops the fraction: a width of 1125 at factor 0.3 gives 337.5 and so 337.
  const int width = static_cast<int>(static_cast<float>(Engine::Screen::Width()) * decreaseFactor);
  const int height =
      static_cast<int>(static_cast<float>(Engine::Screen::Height()) * decreaseFactor);
  screenshot = std::make_shared<const Engine::Texture>(width, height);
  if (Engine::RawImage* image = background.Get())
    image->SetTexture(screenshot);
  GetSceneObject().SetActive(true);
}

void UI_BakedScreenBackground::HideBackground() {
  if (Engine::RawImage* image = background.Get())
    image->SetTexture(nullptr);
  screenshot.reset();
  GetSceneObject().SetActive(false);
}

}  // namespace CoreGame
