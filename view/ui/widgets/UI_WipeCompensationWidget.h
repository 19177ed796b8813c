#pragma once
// UI_WipeCompensationWidget: the dialog that shows what a progress wipe is
// compensated with; the WipeCompensation loading step shows it through the
// UI manager.
//
// - Show(rewards, callback): the dialog shows (fading in as it comes), keeps both, shows the closed
//   gift, empties and hides the reward list at once, sets the title
//   "c_wipe_compensation_widget_title" and description
//   "c_wipe_compensation_widget_desc", labels and disables (hides) the close
//   button ("c_wipe_compensation_widget_close_btn") and labels and enables
//   the open button ("c_wipe_compensation_widget_open_btn"): it can only be
//   closed once the gift is open.
// - The open button (ShowRewards): the open button goes, the close button
//   comes, the gift goes and the list shows every reward.
// - The close button (Close): the dialog goes, the callback runs once and is
//   dropped.
// Main thread only.
#include <optional>

#include "core/events/WeakDelegate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_RewardList.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/IUI_WipeCompensationWidget.h"

namespace Client::View::UI::Widgets {

class UI_WipeCompensationWidget final : public CoreGame::UI_Widget,
                                        public CoreGame::IUI_WipeCompensationWidget {
 public:
  ~UI_WipeCompensationWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  using CoreGame::UI_Widget::Show;
  void Show(const GameModels::BM_RewardList& rewards,
            CoreGame::WeakDelegateArgs0 closeCallback) override;
  void ShowRewards();
  void Close();
  bool HasCallback() const { return closeCallback.has_value(); }
  const GameModels::BM_RewardList& Rewards() const { return rewards; }

  Engine::Ref<CoreGame::UI_Button> openButton;
  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<Engine::TextLabel> titleText;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::Image> rewardIcon;
  Engine::Ref<CoreGame::UI_RewardWidget> rewardWidget;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;

 private:
  std::optional<CoreGame::WeakDelegateArgs0> closeCallback;
  GameModels::BM_RewardList rewards;
};

}  // namespace Client::View::UI::Widgets
