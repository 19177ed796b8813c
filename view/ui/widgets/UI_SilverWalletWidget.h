#pragma once
// UI_SilverWalletWidget: the HUD wallet of the gold (not silver, whatever
// its name says); a tap on its add button opens the bank at the gold group.
// It follows the model across reloads (UI_ModelWidget). Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace CoreGame {

class UI_SilverWalletWidget final : public UI_ModelWidgetOf<UI_CurrencyWidget> {
 public:
  ~UI_SilverWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_Button> addButton;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { Clear(); }
};

}  // namespace CoreGame
