#pragma once
// The top HUD's energy: what lets visitors come.
//
// UI_VisitorsFlowWidget shows the energy against its maximum
// ("label_count_maxcount"), a twin bar, an attention mark while energy /
// maximum is at most showAttentionBtnPercentLimit (a maximum of 0 counts as
// 0), and the restore countdown, whose view is up exactly while it runs and
// the details panel is closed. A loss of energy spawns the loss effect with
// the (negative) difference at energyEffectHolder; a gain spawns nothing.
// Its tap opens the details panel (a tap while it is open does nothing);
// any press outside the panel closes it, and so does the top HUD's hiding
// (OnParentStartHiding). The label is rewritten only when the amount or the
// maximum changes, the countdown only when its shown second changes.
//
// UI_VisitorsFlowDetailsWidget counts the tasks waiting in the "Regular"
// entries of "Idlers", "Visitors" and "SpecialVisitors" (" n"), and offers
// the advertising campaign. The button is unavailable (its custom state)
// while the spice storage atomizes or while the campaign HUD (the object
// tagged "UI_Hud_AdvertisingCampaign") is blocked; a tap then toasts why.
// Its listeners live from each showing to the next hiding.
//
// Both follow the model across reloads (UI_ModelWidget; the panel from
// each showing to the next hiding): the energy's texts are composed again
// in the new model's language. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_ModelWidget.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"

namespace GameModels {
class BM_Energy;
class BM_Root;
}  // namespace GameModels

namespace Client::View::UI::Widgets::VisitorsFlow {

class UI_VisitorsFlowDetailsWidget : public CoreGame::UI_NotificationWidget {
 public:
  static constexpr const char* cCampaignHudTag = "UI_Hud_AdvertisingCampaign";

  ~UI_VisitorsFlowDetailsWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateGoToCompanyButton();
  // The spice storage is the current screen and atomizes.
  bool IsAtomizing() const;
  CoreGame::UI_AdvertisingCampaignHUD* CampaignHud() const {
    return advertisingCampaignHud.Target();
  }

  Engine::Ref<Engine::TextLabel> fillerVisitorsCount;
  Engine::Ref<Engine::TextLabel> commonVisitorsCount;
  Engine::Ref<Engine::TextLabel> specialVisitorsCount;
  Engine::Ref<CoreGame::UI_StateButton> gotoCompanyBtn;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  void MountTaskGroups(GameModels::BM_Root& root);
  void SubscribeOnGroupTasksSizeChange(Engine::TextLabel* label,
                                       GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& group);
  static void UpdateCountLabel(Engine::TextLabel* label, size_t count);
  void OpenCampaign();
  void ToastUnavailable();

  CoreGame::WeakCallbacksStorage shownCallbacks;
  // The task groups counted, while shown.
  CoreGame::UI_ModelMount shownModel;
  CoreGame::WeakRef<CoreGame::UI_AdvertisingCampaignHUD> advertisingCampaignHud;
};

class UI_VisitorsFlowWidget : public CoreGame::UI_ModelWidget {
 public:
  ~UI_VisitorsFlowWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateEnergyView();
  void UpdateAttentionButtonStatus();
  void OnParentStartHiding();

  Engine::Ref<CoreGame::UI_Button> uiButton;
  Engine::Ref<CoreGame::UI_Widget> attentionElement;
  Engine::Ref<Engine::TextLabel> energyLabel;
  Engine::Ref<CoreGame::UI_TwinProgressBar> progress;
  float showAttentionBtnPercentLimit = 0.2f;
  Engine::Ref<UI_VisitorsFlowDetailsWidget> detailsPopupWidget;
  Engine::Ref<Engine::TextLabel> timerLabel;
  Engine::Ref<Engine::Transform> timerView;
  Engine::Ref<Engine::RectTransform> energyEffectHolder;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override;

 private:
  void OnTapped();
  void OnAmountChanged(int32_t now, int32_t before);
  void UpdateTimer();
  void ShowTimerView(bool show);
  bool DetailsOpen() const;

  GameModels::BM_Energy* energy = nullptr;
  std::optional<std::pair<int32_t, uint32_t>> shownEnergy;
  std::optional<int64_t> shownSeconds;
  // The timer's text, written over at each shown second.
  std::string timerText;
  // The amount the bar last showed, and the one the last loss was counted
  // from (apart: a new maximum redraws the bar first in the same flush).
  int32_t lastAmount = 0;
  int32_t amountBefore = 0;
};

}  // namespace Client::View::UI::Widgets::VisitorsFlow
