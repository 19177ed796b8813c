#pragma once
// UI_GoldWalletWidget: the HUD wallet of the gems (not gold, whatever its
// name says); a tap on its add button opens the bank at the gems group. It
// follows the model across reloads (UI_ModelWidget). Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace CoreGame {

class UI_GoldWalletWidget final : public UI_ModelWidgetOf<UI_CurrencyWidget> {
 public:
  ~UI_GoldWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_Button> addButton;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { Clear(); }
};

}  // namespace CoreGame
