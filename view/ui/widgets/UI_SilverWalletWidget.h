#pragma once
// UI_SilverWalletWidget: the HUD wallet of the gold (not silver, whatever its name says); a tap on
// its add button opens the bank at the gold group. Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CurrencyWidget.h"

namespace CoreGame {

class UI_SilverWalletWidget final : public UI_CurrencyWidget {
 public:
  ~UI_SilverWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_Button> addButton;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
