#pragma once
// UI_AdvertisingCampaignScreen: the content of the advertising campaign
// screen, where the player pays to restart the generation of visitor tasks,
// for the default queue or for the special one.
//
// - It shows the restaurant's energy ("n/max" and a bar, empty at a maximum
//   of 0) and, while the restore countdown runs, the time to the next
//   restore.
// - Each queue's button shows the full-reset price while the player can pay
//   it, with a counter of the player's amount of that price's currency;
//   otherwise the cheaper reset price, without the counter. A tap in the
//   normal state shows the main screen and the button then runs the reset
//   (or the token exchange when money is short).
// - While more than 10 energy tasks wait to be accepted both buttons are in
//   their custom state, and a tap only toasts
//   "advertising_campaign_max_visitors_count".
// The screen outlives a reload of the game, which makes a new model: it
// follows the model of each completed load (and the one at its init), and
// refreshes the view again at every start of showing. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_PriceListMediator.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace GameModels {
class BM_PriceList_InGame;
class M_AbstractOperationData;
}  // namespace GameModels

namespace CoreGame {
class TimeStamp;
}

namespace Client::View::UI::Widgets {

class UI_AdvertisingCampaignScreen final : public CoreGame::UI_Widget_Content {
 public:
  static constexpr std::string_view cResetTitleLabel = "ResetTitleLabel";
  static constexpr std::string_view cResetCounterLabel = "ResetCounterLabel";
  // More waiting energy tasks than this make both buttons unavailable.
  static constexpr int32_t cMaxNotAcceptedEnergyTasks = 10;

  UI_AdvertisingCampaignScreen();
  ~UI_AdvertisingCampaignScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateButtonsState();
  void UpdateEnergyView();
  void UpdateTimerView(CoreGame::TimeStamp& ts);

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  Engine::Ref<Engine::TextLabel> energyDescriptionLabel;
  Engine::Ref<Engine::TextLabel> energyValueLabel;
  Engine::Ref<Engine::TextLabel> energyTimerValueLabel;
  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<CoreGame::UI_ProgressBarWidget> energyBar;
  Engine::Ref<CoreGame::UI_BuyStateButton> defaultQueueStartBtn;
  Engine::Ref<CoreGame::UI_BuyStateButton> specialQueueStartBtn;
  Engine::Ref<CoreGame::V_EntityComponentAccessor> defaultQueueBtnComponentAccessor;
  Engine::Ref<CoreGame::V_EntityComponentAccessor> specialQueueBtnComponentAccessor;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;

 private:
  void SetupResetButton(CoreGame::UI_BuyStateButton* button,
                        CoreGame::V_EntityComponentAccessor* componentAccessor,
                        std::string_view titleLocalizationKey,
                        std::string_view counterLocalizationKey,
                        GameModels::BM_PriceListMediator& priceMediator,
                        GameModels::BM_PriceList_InGame& fullResetPrice,
                        GameModels::BM_PriceList_InGame& resetPrice,
                        GameModels::M_AbstractOperationData& operationData);

  void FollowModel();

  CoreGame::WeakCallbacksStorage modelCallbacks;
  std::unique_ptr<GameModels::BM_PriceListMediator> fullResetDefaultPriceListMediator;
  std::unique_ptr<GameModels::BM_PriceListMediator> fullResetSpecialPriceListMediator;
};

}  // namespace Client::View::UI::Widgets
