#pragma once
// UI_Screen: the base of every screen, one per eScreenType value, shown one
// at a time by the screens controller. A screen remembers at most one
// previous screen (where Back goes); Init gives it the tag "UI_Screen_" +
// the type name and puts its content path under pool control. When its
// content closes by itself, or the back key reaches it, the UI goes back.
// Main thread only.
#include <optional>

#include "view/ui/framework/UI_BaseWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

class UI_Screen : public UI_BaseWidget, public IUI_Screen {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void Init(eScreenType myScreenType);
  void ShowScreen(std::optional<eScreenType> previousScreen);
  void HideScreen() { ShowElement(false); }
  bool OnBackButton() override;

  virtual bool IsSupportReturnToThisScreen() const { return true; }
  // Opened on one object (a task, an event) that is gone now: a reload
  // took it, so the screen has nothing left to show.
  virtual bool LostItsSubject() const { return false; }
  // A screen whose content leaves the HUD bars their room by its own rule
  // keeps the whole screen; any other lies between the bars it enables.
  virtual bool IndentsBelowTheHudItself() const { return false; }
  void ClearOldModel() override {}

  std::optional<eScreenType> ScreenType() const;
  const std::optional<eScreenType>& PreviousScreen() const { return previousScreen; }
  bool BakeBackground() const { return bakeBackground; }
  bool AllowMultiTouch() const { return allowMultiTouch; }

  bool bakeBackground = true;
  bool allowMultiTouch = false;

 protected:
  void OnContentSelfClosed() override;
  void OnBaseContentUnloaded() override;

 private:
  std::optional<eScreenType> previousScreen;
};

}  // namespace CoreGame
