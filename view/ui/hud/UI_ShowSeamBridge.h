#pragma once
// UI_ShowSeamBridge<Seam>: a world seam's `void Show(bool)` for a HUD whose
// UI base already has `bool Show(bool isInstant)`. The seam's call arrives as
// ShowFromSeam; neither hides the other.
namespace CoreGame {

template <class Seam>
class UI_ShowSeamBridge : public Seam {
 public:
  void Show(bool show) final { ShowFromSeam(show); }

 protected:
  virtual void ShowFromSeam(bool show) = 0;
};

}  // namespace CoreGame
