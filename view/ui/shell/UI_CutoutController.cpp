/*
 * Builds one cut-out on demand and answers area reads and subscriptions from it. Area, SafeArea
 * and SubscribeAreaChanged go through Decided, so whichever is called first triggers the decision,
 * and the scene fields must be filled in by then because the offsets are copied into the cut-out.
 */
#include "view/ui/shell/UI_CutoutController.h"

#include <utility>

namespace CoreGame {

UI_CutoutController::~UI_CutoutController() {
  KillLifeToken();
  // Another controller may have installed itself since; its entry must not be cleared.
  if (IUI_CutoutController::Instance() == this)
    IUI_CutoutController::SetInstance(nullptr);
}

void UI_CutoutController::OnConstructed() {
  ComponentSingleton<UI_CutoutController>::OnConstructed();
  IUI_CutoutController::SetInstance(this);
}

void UI_CutoutController::Describe(Engine::FieldVisitor& visitor) {
  ComponentSingleton<UI_CutoutController>::Describe(visitor);
  visitor.Field("iosDevices", iosDevices);
  visitor.Field("androidDevices", androidDevices);
  visitor.Field("topOffset", topOffset);
  visitor.Field("bottomOffset", bottomOffset);
}

// Makes a new object on every call, and making the Android one writes preferences, so readers go
// through Decided instead.
std::unique_ptr<UI_AbstractCutout> UI_CutoutController::GetPlatformCutout() const {
  if (!UI_AndroidCutout::HasAndroidBridge())
    return std::make_unique<UI_DefaultCutout>();
  return std::make_unique<UI_AndroidCutout>(topOffset, bottomOffset, androidDevices);
}

UI_AbstractCutout& UI_CutoutController::Decided() const {
  if (cutout == nullptr)
    cutout = GetPlatformCutout();
  return *cutout;
}

UI_AbstractCutout::IArea& UI_CutoutController::SafeArea() {
  return Decided().SafeArea();
}

Engine::ScreenArea UI_CutoutController::Area() const {
  return Decided().SafeArea().Value();
}

void UI_CutoutController::SubscribeAreaChanged(WeakCallbacksStorage& storage,
                                               Callback<const Engine::ScreenArea&> onChanged) {
  SafeArea().ChangeEvent().AddListener(
      storage,
      [onChanged = std::move(onChanged)](UI_AbstractCutout::IArea* area) {
        onChanged(area->Value());
      },
      false);
}

}  // namespace CoreGame
