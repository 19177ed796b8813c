#pragma once
// IUI_EnvObjOpenHUD: the HUD that offers to open a closed object, as the
// object view needs it. The HUD template's component implements it; the
// view finds it on the loaded HUD and mounts its model into it.
namespace GameModels {
class BM_EnvObject;
}

class IUI_EnvObjOpenHUD {
 public:
  virtual ~IUI_EnvObjOpenHUD() = default;
  virtual void MountData(GameModels::BM_EnvObject& model) = 0;
};
