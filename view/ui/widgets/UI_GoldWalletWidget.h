#pragma once
// UI_GoldWalletWidget: the HUD wallet of the gems (not gold, whatever its name says); a tap on its
// add button opens the bank at the gems group. Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CurrencyWidget.h"

namespace CoreGame {

class UI_GoldWalletWidget final : public UI_CurrencyWidget {
 public:
  ~UI_GoldWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_Button> addButton;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
