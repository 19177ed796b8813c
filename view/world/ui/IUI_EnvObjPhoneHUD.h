#pragma once
// IUI_EnvObjPhoneHUD: the phone's HUD as the phone view drives it. The HUD
// component on the phone's template implements it.
//
// - MountModel(entry, task): the phone entry and its task (task null: none).
// - Show: shows or hides the HUD.
// - IsReadyToTap / OnTap: the HUD takes the phone's taps (it posts
//   "PhoneHangUp", opens the suppliers screen while the entry is active,
//   else explains, and raises its own click).
// Main thread only.
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroupEntry;
class BM_Task;
}  // namespace GameModels::Base::Tasks

class IUI_EnvObjPhoneHUD {
 public:
  virtual ~IUI_EnvObjPhoneHUD() = default;
  virtual void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry,
                          GameModels::Base::Tasks::BM_Task* task) = 0;
  virtual void Show(bool show) = 0;
  virtual bool IsReadyToTap() = 0;
  virtual void OnTap() = 0;
};
