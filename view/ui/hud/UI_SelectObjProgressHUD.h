#pragma once
// UI_SelectObjProgressHUD: the ring that fills under the finger during the
// long press that selects a world object for editing. The gesture router
// drives it (IUI_SelectObjProgressHUD).
//
// - Init(pixel): the bar goes to 0 and the ring moves to the UI-space point
//   of the screen point at depth 1 (UI manager's ScreenToUIPosition).
// - SetProgress fills the bar. Show / Hide are instant.
// Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/ui/IUI_SelectObjProgressHUD.h"

namespace CoreGame {

class UI_SelectObjProgressHUD : public UI_Behaviour, public IUI_SelectObjProgressHUD {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  using UI_Behaviour::Hide;
  using UI_Behaviour::Show;
  // IUI_SelectObjProgressHUD
  void Show() override { UI_Behaviour::Show(true); }
  void Hide() override { UI_Behaviour::Hide(true); }
  bool IsShown() const override { return IsVisible(); }
  void Init(const glm::vec2& pixelPosition) override;
  void SetProgress(float progress) override;

  UI_ProgressBar* ProgressBar() const { return progressBar.Get(); }
  float Progress() const { return progressValue; }

  Engine::Ref<UI_ProgressBar> progressBar;

 private:
  float progressValue = 0.0f;
};

}  // namespace CoreGame
