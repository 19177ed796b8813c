#pragma once
// UI_ValuableElement: one inventory element (icon, background, count) that
// turns active (amount 1 or more) or inactive with the mounted element's
// amount, by the styles named activeStyleName and inactiveStyleName.
// OnViewChanged fires after each redraw an amount change causes. Clear (and
// a despawn) drops the subscription and applies the inactive style, keeping
// icon and count. A tap on the button shows the token's name as a text tip.
// Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_ValuableElement;
}

namespace CoreGame {

class UI_ValuableElement : public UI_Behaviour {
 public:
  ~UI_ValuableElement() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_ValuableElement* newModel);
  void Clear();
  void UpdateView();
  int32_t Count() const;
  GameModels::BM_ValuableElement* Model() const { return model; }
  IWeakEventArgs0& OnViewChanged() { return onViewChanged; }
  void SetStyle(UI_Style* style) override;

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::TextLabel> countLabel;
  Engine::Ref<UI_Button> button;
  std::string activeStyleName = "StorageItem_Active";
  std::string inactiveStyleName = "StorageItem_Inactive";

 protected:
  void ClearBeforeDespawn() override;
  void InitialPrepare() override;

 private:
  void ApplyStyle(const std::string& name);
  void OnButtonClick();

  GameModels::BM_ValuableElement* model = nullptr;
  WeakCallbacksStorage modelCallbacks;
  WeakEventArgs0 onViewChanged;
};

}  // namespace CoreGame
