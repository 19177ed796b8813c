#pragma once
// UI_InteractionElement_Order: the order bubble over a visitor (and, as
// UI_InteractionElement_FoodTruckOrder, over the food-truck driver).
//
// Init(task, parent, offset, ownerName) follows the parent, takes the
// count badge ("countBack", "countText", hidden), listens to the task's
// accomplishment (CompleteEvent: the owner removes the bubble), to the
// token package's CookingUpdated and to the world's added objects, and
// draws the state view:
// - Ready (a cooked dish waits): FoodDelivery click sound, "UpDown" clip,
//   the off-screen pointer at the icon (the task's time left, or no
//   deadline), ready background and icon, the badge with the number of
//   cooked dishes above 1, the tags "UI_InteractionHud_ReadyToSatisfyOrder"
//   on the bubble and "Character_ReadyToSatisfyOrder" on the character
//   above it (else "UI_EnvObj_ReadyToSatisfyOrder" on the world object).
// - Default: ButtonClick sound, pointer released, background by
//   availability; with a portion left to cook (or nothing cooking) the icon
//   by task group (an event order only gets a season background), else the
//   wait icon and the badge with the dishes cooking above 1; the clip stops
//   and the ready tags go.
// Tap: a cooked dish is served; else, with the hand closed, an uncovered
// portion opens the order screen (MultiOrders for "Courier"/"Courier_2"),
// or a cooking dish points the camera at its appliance and glows the slot
// HUDs of this task. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "view/ui/hud/UI_HandStateWatch.h"
#include "view/ui/hud/UI_InteractionElement.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_InteractionElement_Order : public UI_InteractionElement {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static constexpr std::string_view cCountBackPart = "countBack";
  static constexpr std::string_view cCountTextPart = "countText";
  static constexpr std::string_view cReadyTag = "UI_InteractionHud_ReadyToSatisfyOrder";
  static constexpr std::string_view cCharacterReadyTag = "Character_ReadyToSatisfyOrder";
  static constexpr std::string_view cEnvObjReadyTag = "UI_EnvObj_ReadyToSatisfyOrder";
  static constexpr std::string_view cReadyClip = "UpDown";
  static constexpr float cDefaultSize = 32.0f;

  void Init(Task& taskModel,
            Engine::Transform& parent,
            const glm::vec3& offset,
            const std::string& ownerName);

  Task* TaskModel() const { return taskModel.Target(); }
  const std::string& OwnerName() const { return ownerName; }
  bool IsSpecial() const { return isSpecial; }
  bool IsReady() const { return isReadyView; }

  bool IsActualModel(const UpdatableObject* model) const override;
  bool IsReadyToInteract() override;
  void StartInteract() override;
  void Hide(bool isInstant) override;
  // The view again from the model (what the model's events run).
  void UpdateOrderStateView();

 protected:
  virtual void OnInit() {}
  virtual void OpenOrderScreen();
  void ClearBeforeDespawn() override;

 private:
  void SetCount(int32_t count);
  void SetReadyTags(bool on);
  void ReleasePointer();

  WeakRef<Task> taskModel;
  UI_HandStateWatch handWatch;
  std::string ownerName;
  bool isSpecial = false;
  bool isReadyView = false;
  bool tagsOn = false;
  Engine::Ref<Engine::SceneObject> countBack;
  Engine::Ref<Engine::TextLabel> countText;
};

}  // namespace CoreGame
