#pragma once
// IUI_EditEnvObjectHUD: the edit HUD (confirm, cancel, rotate and purchase
// buttons) as the placement editor drives it. The HUD template's component
// implements it; the editor finds it on the loaded HUD, mounts itself into
// it and tells it whether the object fits where it stands now.
namespace GameModels {
class BM_TradeLot;
}
class IV_EnvObjectEditor;

class IUI_EditEnvObjectHUD {
 public:
  virtual ~IUI_EditEnvObjectHUD() = default;
  // `tradeLot` null for an object that already stands in the restaurant.
  virtual void MountData(IV_EnvObjectEditor& editor,
                         GameModels::BM_TradeLot* tradeLot,
                         bool hasInInventory) = 0;
  virtual void SetCanBePlaced(bool canBePlaced) = 0;
};
