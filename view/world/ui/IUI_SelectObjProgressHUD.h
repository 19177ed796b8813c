#pragma once
// IUI_SelectObjProgressHUD: the long-press progress HUD as the gesture
// router drives it. Init places it at a screen pixel position and zeroes its
// bar; SetProgress fills the bar (0 to 1). The HUD template's component
// implements it. Main thread only.
#include <glm/glm.hpp>

class IUI_SelectObjProgressHUD {
 public:
  virtual ~IUI_SelectObjProgressHUD() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
  virtual void Init(const glm::vec2& pixelPosition) = 0;
  virtual void SetProgress(float progress) = 0;
};
