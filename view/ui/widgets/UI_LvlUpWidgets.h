#pragma once
// The level-up popups of the main screen: account (LvlUp), beauty
// (BeautyLvlUp) and flow (FlowLvlUp). Group popups: one shows at a time,
// the others wait in the group's queue.
//
// Each frame owns its list of pending levels and shares it with its
// content, which shows the first one. The lists fill after the main part of
// loading, so levels reached while loading give no popup:
// - account and flow: a rise from p to v appends p+1 .. v, one popup each;
// - beauty: a rise appends only the new level (a jump is one popup).
// The frame drops the first level when its content unloads after the player
// finished it (skip through every card, or the back key); closed any other
// way the level stays first and shows again. A content shown with an empty
// list shows no card and closes as finished.
//
// The cards: account = the level, then the decoration objects it unlocks
// (level-grade view data); beauty = the level, the tips increase (when the
// grade has tips), the new territory (when the beauty grade view data says
// so); flow = the level. The cards display the level plus one.
//
// Every hiding of a content flies the level's reward to the HUD from the
// UI manager's position, also a hiding before the last card: a popup
// closed early and shown again flies its reward again. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_Congratulations.h"

namespace GameModels {
class BM_RewardList;
}

namespace CoreGame {

using LvlUpsQueue = std::vector<uint32_t>;

// What the three contents share: the pending list, the level shown, the
// skip button, the level card and the reward flown at hiding.
class UI_LvlUpContentBase : public UI_ScreenWidget_GroupContent {
 public:
  // The skip button of every level-up popup carries this tag.
  static constexpr const char* cSkipBtnTag = "UI_LvlUp_SkipBtn";

  ~UI_LvlUpContentBase() override;
  void MountData(std::shared_ptr<LvlUpsQueue> queue) { lvlUpsQueue = std::move(queue); }
  uint32_t ShownLevel() const { return shownLevel; }
  virtual void Clear();

  Engine::Ref<UI_Button> skipButton;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;

  virtual UI_Congratulations_LvlUp* LevelCard() const = 0;
  // The level's reward, or null when it has none (or no grade entry).
  virtual std::unique_ptr<GameModels::BM_RewardList> LevelReward(uint32_t level) const = 0;
  static void Show(UI_Widget* card, bool show) {
    if (card != nullptr)
      card->ShowWidget(show);
  }
  static bool IsShown(UI_Widget* card) { return card != nullptr && card->IsActive().Value(); }

  std::shared_ptr<LvlUpsQueue> lvlUpsQueue;
  uint32_t shownLevel = 0;
  bool hasLevel = false;
};

class UI_LvlUpWidget : public UI_LvlUpContentBase {
 public:
  ~UI_LvlUpWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClickNext() override;
  void Clear() override;

  Engine::Ref<UI_Congratulations_LvlUp> congratulationWindow;
  Engine::Ref<UI_Congratulations_NewAvailable_EnvObjects> unlockedEnvObjWindow;

 protected:
  UI_Congratulations_LvlUp* LevelCard() const override { return congratulationWindow.Get(); }
  std::unique_ptr<GameModels::BM_RewardList> LevelReward(uint32_t level) const override;
};

class UI_BeautyLvlUpWidget : public UI_LvlUpContentBase {
 public:
  ~UI_BeautyLvlUpWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClickNext() override;
  void Clear() override;
  bool TryShowTipsWindow();
  bool TryShowNewTerritoryWindow();

  Engine::Ref<UI_Congratulations_LvlUp> congratulationsWindow;
  Engine::Ref<UI_Congratulations_Increase_Values> tipsWindow;
  Engine::Ref<UI_Congratulations_NewAvailable_Territory> territoryWindow;

 protected:
  UI_Congratulations_LvlUp* LevelCard() const override { return congratulationsWindow.Get(); }
  std::unique_ptr<GameModels::BM_RewardList> LevelReward(uint32_t level) const override;
};

class UI_FlowLvlUpWidget : public UI_LvlUpContentBase {
 public:
  ~UI_FlowLvlUpWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Clear() override;

  Engine::Ref<UI_Congratulations_LvlUp> congratulationsWindow;

 protected:
  UI_Congratulations_LvlUp* LevelCard() const override { return congratulationsWindow.Get(); }
  std::unique_ptr<GameModels::BM_RewardList> LevelReward(uint32_t level) const override;
};

// Which level of the account a frame follows.
enum class eLvlUpSource { Account, Beauty, Flow };

template <class TContent, eLvlUpSource Source>
class UI_LvlUpFrame : public UI_SpecificShell<UI_ScreenGroupWidget, TContent> {
 public:
  ~UI_LvlUpFrame() override { this->MarkDestroyed(); }
  const LvlUpsQueue& Queue() const { return *lvlUpsQueue; }
  // Appends the levels of a rise from `from` to `to` and queues a popup per
  // level appended.
  void OnLevelChanged(uint32_t from, uint32_t to);

 protected:
  void InitialPrepare() override;
  void OnSpecificContentLoaded(TContent* loaded) override {
    UI_SpecificShell<UI_ScreenGroupWidget, TContent>::OnSpecificContentLoaded(loaded);
    if (loaded != nullptr)
      loaded->MountData(lvlUpsQueue);
  }
  void OnBaseContentUnloaded() override {
    UI_SpecificShell<UI_ScreenGroupWidget, TContent>::OnBaseContentUnloaded();
    if (this->IsContentCorrectedShown() && !lvlUpsQueue->empty())
      lvlUpsQueue->erase(lvlUpsQueue->begin());
  }

 private:
  void FollowModel();

  std::shared_ptr<LvlUpsQueue> lvlUpsQueue = std::make_shared<LvlUpsQueue>();
  WeakCallbacksStorage modelCallbacks;
  uint32_t lastLevel = 0;
};

using UI_LvlUpWidget_Frame = UI_LvlUpFrame<UI_LvlUpWidget, eLvlUpSource::Account>;
using UI_BeautyLvlUpWidget_Frame = UI_LvlUpFrame<UI_BeautyLvlUpWidget, eLvlUpSource::Beauty>;
using UI_FlowLvlUpWidget_Frame = UI_LvlUpFrame<UI_FlowLvlUpWidget, eLvlUpSource::Flow>;

extern template class UI_LvlUpFrame<UI_LvlUpWidget, eLvlUpSource::Account>;
extern template class UI_LvlUpFrame<UI_BeautyLvlUpWidget, eLvlUpSource::Beauty>;
extern template class UI_LvlUpFrame<UI_FlowLvlUpWidget, eLvlUpSource::Flow>;

}  // namespace CoreGame
