#pragma once
// UI_OffersToBuyHudBtnWidget: a HUD button that announces one offer group
// of the shop and opens its offers screen, mounted with the group before
// it shows. Free (no group) it hides; mounted it shows the group's icon
// and follows one lot: the first active lot neither wasted nor run out
// (a lot without an end stamp has run out), else the first lot. While the
// followed lot has an end stamp its countdown shows, rewritten only when
// its shown second changes. A replaced lot's listeners end with it.
// A tap while the transport requests the dynamic lots toasts
// "requesting_dynamic_items_tip" and opens nothing. Each show of a group
// on a ready button plays the new-offers tween, when the template names one. The HUD's offers
// control hands it groups through IUI_OffersToBuyHudBtn. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/IUI_OffersToBuyHudBtn.h"

namespace Client::View::UI::Widgets::Buttons {

class UI_OffersToBuyHudBtnWidget final : public CoreGame::UI_Widget,
                                         public CoreGame::IUI_OffersToBuyHudBtn {
 public:
  using LotPtr = std::shared_ptr<GameModels::BM_TradeLot>;

  UI_OffersToBuyHudBtnWidget();
  ~UI_OffersToBuyHudBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_OffersToBuyHudBtn
  void MountModel(GameModels::BM_OffersGroupEntry& offersGroup) override;
  void ClearModel() override;
  GameModels::BM_OffersGroupEntry* CurrentModel() const override { return currentModel.Target(); }
  GameModels::BM_TradeLot* ShownLot() const { return currentElementModel.Value().get(); }
  // The lot a group shows (none for an empty group).
  static LotPtr LotToShow(GameModels::BM_OffersGroupEntry& group);

  Engine::Ref<CoreGame::UI_Button> button;
  Engine::Ref<Engine::TextLabel> remainingTimeLabel;
  Engine::Ref<CoreGame::UI_Widget> timerWidget;
  Engine::Ref<Engine::Image> icon;
  // Name of the tween played when a group is shown; empty: none.
  std::string newOffersAvailableAnim;

  CoreGame::VA_Anim* NewOffersAvailableAnimation() const {
    return newOffersAvailableAnimation.get();
  }

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void UpdateActiveStatus();
  void OnLotChanged();
  void OnTapped();
  void UpdateTimer(GameModels::BM_TradeLot& lot);

  CoreGame::EventedProperty<Engine::Object, LotPtr> currentElementModel{nullptr, this};
  CoreGame::WeakRef<GameModels::BM_OffersGroupEntry> currentModel;
  CoreGame::WeakCallbacksStorage lotCallbacks;
  std::optional<int64_t> shownSeconds;
  // The countdown's icon, its time part and the whole text, kept so that
  // each new second is written over them.
  std::string timerIcon;
  std::string timeText;
  std::string timerText;
  std::shared_ptr<CoreGame::VA_Anim> newOffersAvailableAnimation;
  bool wired = false;
};

}  // namespace Client::View::UI::Widgets::Buttons
