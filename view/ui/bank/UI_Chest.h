#pragma once
// UI_Chest: the root of a chest template in the lootbox window. A tap
// (its own gesture or the window's skip button) sends the chest type's
// OpenChestRequest once; while it runs and after the answer further taps
// do nothing. A successful answer keeps its rewards one per entry
// (RewardListData) and plays "Open"; the animation's events then raise
// OpenEvent ("Opened"), CompleteOpenEvent ("CompleteOpen") and
// StartHiddingEvent ("StartHidding"). A request that fails, or an answer
// whose rewards cannot be read, raises OpenFailedEvent and leaves the chest
// tappable again. Main thread only.
#include <cstdint>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "view/world/input/TapGameBehaviour.h"
#include "view/world/visual/V_AnimatorController.h"

namespace GameModels {
class BM_Chest;
}  // namespace GameModels

namespace CoreGame::Requests {
class IRequest;
}  // namespace CoreGame::Requests

namespace CoreGame {

class UI_Chest : public TapGameBehaviour {
 public:
  ~UI_Chest() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- editor settings ----
  Engine::Ref<Engine::Transform> rootHolder;
  Engine::Ref<Engine::Transform> packetsHolder;
  Engine::Ref<V_AnimatorController> animator;

  void MountData(GameModels::BM_Chest& chest);
  bool IsReadyToTap() override { return !isWaitingRespose && !isOpened; }
  void OnTap() override;

  // Every token, then every object, then every area entry of each reward,
  // in order, each alone in a new reward; other kinds and the group id go.
  static config_game::RewardList ConvertRewardListToOneByOne(
      const config_game::RewardList& rewardListIn);

  uint32_t ChestTypeId() const { return chestTypeId; }
  // The inventory's chest of ChestTypeId, or null once it is spent.
  GameModels::BM_Chest* CurrentModel() const;
  const config_game::RewardList& RewardListData() const { return rewardListData; }
  bool IsWaitingRespose() const { return isWaitingRespose; }
  bool IsOpened() const { return isOpened; }

  IWeakEventArgs1<UI_Chest*>& OpenEvent() { return openEvent; }
  IWeakEventArgs1<UI_Chest*>& StartHiddingEvent() { return startHiddingEvent; }
  IWeakEventArgs1<UI_Chest*>& CompleteOpenEvent() { return completeOpenEvent; }
  IWeakEventArgs1<UI_Chest*>& OpenFailedEvent() { return openFailedEvent; }

  // The animation's event of that name (what the animator controller
  // forwards).
  void OnAnimationEvent(const std::string& eventName);

 protected:
  void OnConstructed() override;

 private:
  void OnRequestCompleted(Requests::IRequest& request);

  uint32_t chestTypeId = 0;
  bool isWaitingRespose = false;
  bool isOpened = false;
  config_game::RewardList rewardListData;
  WeakCallbacksStorage modelCallbacks;
  WeakCallbacksStorage animatorCallbacks;
  WeakEventArgs1<UI_Chest*> openEvent;
  WeakEventArgs1<UI_Chest*> startHiddingEvent;
  WeakEventArgs1<UI_Chest*> completeOpenEvent;
  WeakEventArgs1<UI_Chest*> openFailedEvent;
};

}  // namespace CoreGame
