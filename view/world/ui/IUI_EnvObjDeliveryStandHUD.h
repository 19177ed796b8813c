#pragma once
// IUI_EnvObjDeliveryStandHUD: the HUD of one courier counter as the counter
// drives it. The HUD component on the level's counter implements it.
//
// - MountModel(group, entry): the counter's courier group and its entry
//   "Regular" (both null: nothing mounted).
// - Show: shows or hides the HUD.
// Main thread only.
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
class BM_CombinedTaskGroupEntry;
}  // namespace GameModels::Base::Tasks

class IUI_EnvObjDeliveryStandHUD {
 public:
  virtual ~IUI_EnvObjDeliveryStandHUD() = default;
  virtual void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroup* group,
                          GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry) = 0;
  virtual void Show(bool show) = 0;
};
