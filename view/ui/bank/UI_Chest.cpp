/*
 * Opens a chest on a tap: the request goes out, the answer's rewards are stored, and the "Open"
 * animation's events tell the listeners how far it has got. MountData has to run first, since it
 * sets the type id and subscribes to the completion of the chest's operation. The model is kept as
 * chestTypeId and looked up again on each tap, because the inventory may drop it in the meantime.
 * isWaitingRespose and isOpened together decide whether a tap counts.
 */
#include "view/ui/bank/UI_Chest.h"

#include "tavrel/tavrel.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

namespace {

ILog& ChestLog() {
  static const auto log = LogManager::GetLogger("UI_Chest");
  return *log;
}

// Null when the visual system is not alive. Effects are decoration here: callers skip them on null
// and carry on with the state changes and events.
V_VisualSystem* VisualSystem() {
  return V_VisualSystem::IsAlive() ? &V_VisualSystem::Instance() : nullptr;
}

}  // namespace

void UI_Chest::Describe(Engine::FieldVisitor& visitor) {
  TapGameBehaviour::Describe(visitor);
  visitor.Field("rootHolder", rootHolder);
  visitor.Field("packetsHolder", packetsHolder);
  visitor.Field("animator", animator);
}

void UI_Chest::OnConstructed() {
  TapGameBehaviour::OnConstructed();
  animatorCallbacks.Clear();
  if (V_AnimatorController* controller = animator.Get())
    controller->AnimEvent().AddListener(
        animatorCallbacks, {this, [this](const std::string& name) { OnAnimationEvent(name); }});
}

// The names must match the animation's events letter for letter, "StartHidding" included; a name
// that matches none is ignored.
void UI_Chest::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "BeforeOpen") {
    if (V_VisualSystem* effects = VisualSystem())
      effects->SpawnBeforeOpenChestEffect(GetTransform());
  } else if (eventName == "Opened") {
    openEvent.Invoke(this);
    if (V_VisualSystem* effects = VisualSystem())
      effects->SpawnOpenChestEffect(rootHolder.Get() != nullptr ? *rootHolder.Get()
                                                                : GetTransform());
  } else if (eventName == "CompleteOpen") {
    completeOpenEvent.Invoke(this);
  } else if (eventName == "StartHidding") {
    startHiddingEvent.Invoke(this);
  }
}

void UI_Chest::MountData(GameModels::BM_Chest& chest) {
  // Dropping the old subscription first keeps a chest mounted earlier from completing into this
  // one.
  modelCallbacks.Clear();
  chestTypeId = chest.ChestTypeId();
  isWaitingRespose = false;
  isOpened = false;
  rewardListData.Clear();
  chest.GetOperationData_OpenChest().RequestCompletedEvent().AddListener(
      modelCallbacks, {this, [this](Requests::IRequest& request) { OnRequestCompleted(request); }});
}

GameModels::BM_Chest* UI_Chest::CurrentModel() const {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  const auto& held = GameModels::GameModelsRoot::BmInventory().Chests().Elements();
  const auto found = held.find(chestTypeId);
  // An entry can exist and still hold an empty pointer, so both are tested.
  return found != held.end() && found->second ? found->second.get() : nullptr;
}

void UI_Chest::OnTap() {
  if (!IsReadyToTap())
    return;
  GameModels::BM_Chest* chest = CurrentModel();
  if (chest == nullptr) {
    ChestLog().Warn("A chest without its model was tapped");
    return;
  }
  // Set first: a request answered inside CreateRequest completes into the
  // waiting state.
  isWaitingRespose = true;
  chest->GetOperationData_OpenChest().CreateRequest();
}

void UI_Chest::OnRequestCompleted(Requests::IRequest& request) {
  // The completion event belongs to the model's operation, so it can also fire for a request this
  // object did not send; the flag filters those out.
  if (!isWaitingRespose)
    return;
  isWaitingRespose = false;
  const auto* response = dynamic_cast<const tavrel::OpenChestResponse*>(request.ResponseData());
  config_game::RewardList rewards;
  if (!request.IsSuccess() || response == nullptr ||
      !rewards.ParseFromString(response->rewards())) {
    ChestLog().Warn("The chest " + std::to_string(chestTypeId) + " did not open");
    // The lootbox window answers this event by destroying the chest, so no member is touched after
    // it.
    openFailedEvent.Invoke(this);
    return;
  }
  // Stored before "Open" is played, because the listeners of "Opened" read RewardListData.
  rewardListData = ConvertRewardListToOneByOne(rewards);
  isOpened = true;
  if (V_AnimatorController* controller = animator.Get())
    controller->Play("Open");
  if (V_VisualSystem* effects = VisualSystem()) {
    Engine::Transform* parent = GetTransform().Parent();
    effects->SpawnClickChestEffect(parent != nullptr ? *parent : GetTransform());
  }
}

// For example, a reward with two tokens and one object followed by a reward with one area becomes
// four rewards: token, token, object, area. The lootbox window makes one packet from each entry.
config_game::RewardList UI_Chest::ConvertRewardListToOneByOne(
    const config_game::RewardList& rewardListIn) {
  config_game::RewardList out;
  for (const config_game::Reward& reward : rewardListIn.rewards()) {
    for (const auto& token : reward.tokens())
      *out.add_rewards()->add_tokens() = token;
    for (const auto& object : reward.envobjects())
      *out.add_rewards()->add_envobjects() = object;
    for (const auto& area : reward.envareas())
      *out.add_rewards()->add_envareas() = area;
  }
  return out;
}

}  // namespace CoreGame
