#pragma once
// The new-ability popup (widget type NewAbility), a group popup of the main
// screen: one popup per ability a placed object brings.
//
// The frame follows the model of each completed load (a reload makes a new
// one). An object whose view data names an ability queues it:
// - when it is placed after the load and its config's required simple
//   tokens are all set (or it lists none): at once;
// - when those tokens are not all set (an object placed before or after the
//   load): each time they become all set.
// Objects without an ability never queue. The content shows the first
// pending ability on the ability card; its skip button (and the back key)
// finishes it, and a finished content's unloading drops that ability.
// Closed any other way the ability stays first and shows again.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_NewItemPopup.h"

namespace CoreGame {

using AbilitiesQueue = std::vector<std::string>;

class UI_NewAbilityWidget : public UI_NewItemPopup {
 public:
  static constexpr const char* cSkipBtnTag = "UI_NewAbility_SkipBtn";

  UI_NewAbilityWidget() : UI_NewItemPopup(cSkipBtnTag) {}
  ~UI_NewAbilityWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<AbilitiesQueue> queue) { abilities = std::move(queue); }
  const std::string& Ability() const { return ability; }
  void Clear() override;

  Engine::Ref<UI_Congratulations_NewAvailable_Ability> newAbilityWindow;

 protected:
  UI_Widget* Card() override { return newAbilityWindow.Get(); }
  void OnStartShowing(bool isInstant) override;

 private:
  std::shared_ptr<AbilitiesQueue> abilities;
  std::string ability;
};

class UI_NewAbilityWidget_Frame : public UI_NewItemPopup_Frame<UI_NewAbilityWidget> {
 public:
  ~UI_NewAbilityWidget_Frame() override { MarkDestroyed(); }
  const AbilitiesQueue& Queue() const { return *abilities; }

 protected:
  void FollowModel(GameModels::BM_Root& model) override;
  void MountPending(UI_NewAbilityWidget& loaded) override { loaded.MountData(abilities); }
  void OnBaseContentUnloaded() override;

 private:
  void OnObjectPlaced(GameModels::BM_EnvObject& object);
  void Watch(const std::string& abilityId, std::vector<std::string> tokens);
  void Queue(const std::string& abilityId);

  std::shared_ptr<AbilitiesQueue> abilities = std::make_shared<AbilitiesQueue>();
};

}  // namespace CoreGame
