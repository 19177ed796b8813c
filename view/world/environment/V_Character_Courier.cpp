/*
 * Answers a tap on a courier that has nothing to offer with a timed message: the tracked task
 * group supplies the next spawn time, the localization manager the text, and the character's HUD
 * the bubble. On a tap the HUD gets the first chance and the wait message the second, and the
 * click event follows either way. One callback storage holds both the countdown callback and the
 * hide listener, so clearing it ends them together.
 */
#include "view/world/environment/V_Character_Courier.h"

#include <chrono>

#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"

namespace {

// The model's "no time" value.
constexpr uint32_t cNoTime = 4294967295u;

}  // namespace

V_Character_Courier::V_Character_Courier() = default;

V_Character_Courier::~V_Character_Courier() {
  KillLifeToken();
}

void V_Character_Courier::InitialPrepare() {
  V_Character::InitialPrepare();
  // WaitText reuses this format for each countdown update instead of looking the key up again.
  bubbleTextFormat = Kelvra::Game::LocalizationManager::GetText(cWaitTimeBubbleTextKey);
}

void V_Character_Courier::SetTrackingTasksGroup(const std::string& tasksGroupTypeId) {
  SetTrackingTasksGroup(
      GameModels::GameModelsRoot::BaseRoot().Tasks().TasksGroups().TryFind(tasksGroupTypeId));
}

void V_Character_Courier::SetTrackingTasksGroup(TaskGroup* group) {
  trackingTasksGroup = CoreGame::WeakRef<TaskGroup>(group);
}

// With no tracked group this is false, so readiness falls back to the base's answer.
bool V_Character_Courier::IsNeedShowWaitMessage() const {
  const TaskGroup* group = TrackingTasksGroup();
  return group != nullptr && !group->IsHaveAnyTask();
}

bool V_Character_Courier::IsReadyToTap() {
  return IsNeedShowWaitMessage() || V_Character::IsReadyToTap();
}

void V_Character_Courier::OnTap() {
  IUI_CharacterHUD* shown = Hud();
  // The courier may be ready to tap only because of its wait message, so the HUD's own readiness
  // is asked again here.
  if (shown != nullptr && shown->IsReadyToTap())
    shown->OnTap();
  else if (shown != nullptr && TrackingTasksGroup() != nullptr)
    ShowWaitMessage();
  EmitClickEvent();
}

std::string V_Character_Courier::WaitText(int64_t remainingMs) const {
  return CoreGame::CompositeFormatter::Format(
      bubbleTextFormat,
      {Kelvra::Game::LocalizationManager::GetTimeString(CoreGame::Duration(remainingMs))});
}

void V_Character_Courier::ShowWaitMessage() {
  // A second tap drops the previous message's countdown and hide listener first, so they never
  // pile up.
  callbacksStorage.Clear();
  IUI_MessageElement& message = Hud()->MessageHUD();
  const uint32_t next = TrackingTasksGroup()->NextTaskNearestSpawnTime().Value();
  // Widened to 64 bits before multiplying: 1,700,000,000 s becomes 1,700,000,000,000 ms, far
  // beyond 32 bits.
  const int64_t endMs = static_cast<int64_t>(next) * 1000;
  const int64_t remainingMs = endMs - CoreGame::TimeData::ServerUnixTimeNowMs();
  // "No time" would read as a wait of a century and more: no task is coming.
  if (next != cNoTime && remainingMs > 0) {
    // The fixed end is captured, not the remaining time, so each call measures afresh: with 3,500
    // ms left, a call 1,200 ms later formats 2,300.
    CoreGame::WeakDelegate<> update(callbacksStorage, [this, endMs] {
      if (IUI_CharacterHUD* shown = Hud()) {
        const int64_t left = endMs - CoreGame::TimeData::ServerUnixTimeNowMs();
        // The bubble can outlive the wait, so a passed end reads as zero rather than a negative
        // time.
        shown->MessageHUD().SetText(WaitText(left > 0 ? left : 0));
      }
    });
    message.ShowRawMessage(WaitText(remainingMs), cMessageLifetime, update);
    message.HideEvent().AddListener(callbacksStorage, [this] { callbacksStorage.Clear(); });
  } else {
    message.ShowRawMessage(Kelvra::Game::LocalizationManager::GetText(cNoTasksTextKey),
                           cMessageLifetime, std::nullopt);
  }
  message.Show();
}

void V_Character_Courier::ClearBeforeDespawn() {
  V_Character::ClearBeforeDespawn();
  callbacksStorage.Clear();
}
