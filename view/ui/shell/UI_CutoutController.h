#pragma once
// UI_CutoutController: the screen's safe area for the UI, a global
// component (scene data: the device-model fragments and the two insets as
// fractions of the screen height).
//
// The platform cut-out is decided once, on the first read of Area (or
// SafeArea), and every later read answers that same property: a decision
// writes the preferences, and re-deciding on each read would hand each
// reader a new property that later changes never reach. With the Android
// bridge installed the decision is UI_AndroidCutout's; without one (desktop,
// headless) the whole screen is safe. The controller is the installed
// IUI_CutoutController while it lives.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/components/ComponentSingleton.h"
#include "engine/scene/FieldVisitor.h"
#include "view/ui/shell/UI_AbstractCutout.h"
#include "view/world/ui/IUI_CutoutController.h"

namespace CoreGame {

class UI_CutoutController final : public ComponentSingleton<UI_CutoutController>,
                                  public IUI_CutoutController {
 public:
  using ComponentSingleton<UI_CutoutController>::Instance;

  ~UI_CutoutController() override;

  // The safe-area property of the one decision of this run.
  UI_AbstractCutout::IArea& SafeArea();
  // The cut-out last made (none before the first read).
  const UI_AbstractCutout* Cutout() const { return cutout.get(); }

  std::unique_ptr<UI_AbstractCutout> GetPlatformCutout() const;

  // ---- IUI_CutoutController ----
  Engine::ScreenArea Area() const override;
  void SubscribeAreaChanged(WeakCallbacksStorage& storage,
                            Callback<const Engine::ScreenArea&> onChanged) override;

  void Describe(Engine::FieldVisitor& visitor) override;

  std::vector<std::string> iosDevices;
  std::vector<std::string> androidDevices;
  float topOffset = 0.0f;
  float bottomOffset = 0.0f;

 protected:
  void OnConstructed() override;

 private:
  UI_AbstractCutout& Decided() const;

  // Made on the first read, a const one included.
  mutable std::unique_ptr<UI_AbstractCutout> cutout;
};

}  // namespace CoreGame
