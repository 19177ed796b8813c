#pragma once
// UI_OpenCookingSlotWidget: the content of the popup that sells one more
// cooking slot of an appliance (widget type OpenCookingSlot).
//
// - MountData(station): the texts "open_cooking_slot_widget_header",
//   "open_cooking_slot_widget_desc" and "open_cooking_slot_widget_slots_header",
//   the station's slot count n and n + 1, and the OK buy button with the
//   slot's price and the station's open-slot operation.
// - The close button and OK's Normal-state click hide the popup (the buy
//   button then sends the request); in NotEnoughMoney the popup stays and
//   the exchange opens.
// - Showing brings the top HUD up; hiding takes it down again only while
//   the cook's hand is active. The back key hides the popup.
// Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_EnvObject_Prod;
}

namespace Client::View::UI::Widgets {

class UI_OpenCookingSlotWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_OpenCookingSlotWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_EnvObject_Prod& model);
  bool OnBackButton() override;

  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<CoreGame::UI_BuyStateButton> okButton;
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::TextLabel> slotsHeaderText;
  Engine::Ref<Engine::TextLabel> prevSlotsCountText;
  Engine::Ref<Engine::TextLabel> nextSlotsCountText;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
};

}  // namespace Client::View::UI::Widgets
