#pragma once
// IUI_AreaHUD: the HUD an opened area shows, as the floor needs it. The HUD
// template's component implements it; the floor finds it on the loaded HUD
// and mounts its area into it.
namespace GameModels {
class BM_EnvArea;
}

class IUI_AreaHUD {
 public:
  virtual ~IUI_AreaHUD() = default;
  virtual void MountData(GameModels::BM_EnvArea& area) = 0;
};
