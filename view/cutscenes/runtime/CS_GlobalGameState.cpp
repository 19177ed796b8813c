/*
 * Turns the wishes of many owners into one open or closed state per input channel.
 * UpdateInputControl stores a wish in the owner's entry; a flip there moves the shared counter
 * through OnSpecificChanged and SetSummaryValue, and SwitchChannel passes a zero crossing on to
 * the lobby control. LockControl cuts the step from counter to switch, and UnlockControl restores
 * it. An owner that is done has to go through FreeControl, or its share stays in the counters.
 */
#include "view/cutscenes/runtime/CS_GlobalGameState.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {

CS_GlobalGameState::CS_GlobalGameState() {
  current_ = this;
  ICS_GlobalGameState::SetInstance(this);
}

CS_GlobalGameState::~CS_GlobalGameState() {
  // A newer instance may have installed itself meanwhile; without the two checks this would
  // uninstall that one.
  if (current_ == this)
    current_ = nullptr;
  if (ICS_GlobalGameState::Instance() == this)
    ICS_GlobalGameState::SetInstance(nullptr);
}

CS_GlobalGameState::SpecificGameControlStateEntry& CS_GlobalGameState::GetOrCreate(int64_t owner) {
  // A missing entry is made with Default wishes and val false, so a new owner adds nothing to the
  // counters.
  return gameControlByOwner[owner];
}

const CS_GlobalGameState::SpecificGameControlStateEntry* CS_GlobalGameState::FindEntry(
    const Engine::SceneObject& owner) const {
  auto it = gameControlByOwner.find(owner.InstanceId());
  return it != gameControlByOwner.end() ? &it->second : nullptr;
}

void CS_GlobalGameState::UpdateInputControl(const Engine::SceneObject& owner,
                                            eControlState cameraControl,
                                            eControlState sceneControl,
                                            eControlState uiControl) {
  const int64_t id = owner.InstanceId();
  SpecificGameControlStateEntry& entry = GetOrCreate(id);
  const std::array<eControlState, cChannelCount> wishes{cameraControl, sceneControl, uiControl};
  for (size_t channel = 0; channel < cChannelCount; ++channel) {
    if (wishes[channel] == eControlState::Default)
      continue;
    SpecificGameControlProperty& property = entry.channels[channel];
    // Stored even when the flag below does not move: Enabled from a new owner leaves the counter
    // alone, yet is a stated wish once that owner holds the lock.
    property.controlValue = wishes[channel];
    const bool closed = wishes[channel] == eControlState::Disabled;
    // val tells whether this owner is already counted. Disabled sent twice adds 1 once, and a
    // later Enabled takes exactly that 1 back.
    if (property.val == closed)
      continue;
    property.val = closed;
    OnSpecificChanged(channel, closed);
  }
  // Under the lock the counters switch nothing, so a locking owner's wishes are sent from here,
  // after all three are stored.
  if (std::find(lockedControlEntries.begin(), lockedControlEntries.end(), id) !=
      lockedControlEntries.end())
    ApplySpecificGameControlLikeGlobal(entry);
}

void CS_GlobalGameState::OnSpecificChanged(size_t channel, bool closed) {
  // Expects a real flip of the owner's val; a call without one would leave the counter off by one.
  SetSummaryValue(channel, summaryGameControl[channel].val + (closed ? 1 : -1));
}

void CS_GlobalGameState::SetSummaryValue(size_t channel, int value) {
  SummaryGameControlProperty& summary = summaryGameControl[channel];
  // 0 to 1 closes the channel, 1 to 2 and 2 to 1 switch nothing, 1 to 0 opens it. The value is
  // stored under the lock too, because UnlockControl reads it later.
  const bool wasClosed = summary.val > 0;
  summary.val = value;
  const bool closed = value > 0;
  if (closed != wasClosed && !summary.IsLockedControl)
    SwitchChannel(channel, closed);
}

void CS_GlobalGameState::SwitchChannel(size_t channel, bool closed) {
  // A scene being torn down (or not loaded yet): RefreshControlState brings
  // the channels back in line when the control is enabled again.
  if (!V_LobbyGameControl::IsAlive())
    return;
  V_LobbyGameControl& control = V_LobbyGameControl::Instance();
  switch (static_cast<eChannel>(channel)) {
    case eChannel::Camera:
      closed ? control.DisableCameraControl() : control.EnableCameraControl();
      break;
    case eChannel::Scene:
      closed ? control.DisableSceneOverlayControl() : control.EnableSceneOverlayControl();
      break;
    case eChannel::Ui:
      closed ? control.DisableUiControl() : control.EnableUiControl();
      break;
  }
}

void CS_GlobalGameState::ApplySpecificGameControlLikeGlobal(
    const SpecificGameControlStateEntry& entry) {
  for (size_t channel = 0; channel < cChannelCount; ++channel) {
    const eControlState wish = entry.channels[channel].controlValue;
    // Default sends nothing and leaves the channel as it was last switched.
    if (wish != eControlState::Default)
      SwitchChannel(channel, wish == eControlState::Disabled);
  }
}

void CS_GlobalGameState::LockControl(const Engine::SceneObject& owner) {
  const int64_t id = owner.InstanceId();
  // An id is listed once however often its owner locks, so a single UnlockControl undoes repeated
  // calls.
  if (std::find(lockedControlEntries.begin(), lockedControlEntries.end(), id) ==
      lockedControlEntries.end()) {
    if (lockedControlEntries.empty()) {
      for (SummaryGameControlProperty& summary : summaryGameControl)
        summary.IsLockedControl = true;
    }
    lockedControlEntries.push_back(id);
  }
  if (auto it = gameControlByOwner.find(id); it != gameControlByOwner.end())
    ApplySpecificGameControlLikeGlobal(it->second);
}

void CS_GlobalGameState::UnlockControl(const Engine::SceneObject& owner) {
  auto it = std::find(lockedControlEntries.begin(), lockedControlEntries.end(), owner.InstanceId());
  if (it == lockedControlEntries.end())
    return;
  lockedControlEntries.erase(it);
  if (!lockedControlEntries.empty())
    return;
  for (size_t channel = 0; channel < cChannelCount; ++channel) {
    SummaryGameControlProperty& summary = summaryGameControl[channel];
    if (!summary.IsLockedControl)
      continue;
    summary.IsLockedControl = false;
    // Sent even if the counter did not move, since the lock may have let the channel drift from
    // it: with a counter of 2 and a locking owner's Enabled, the channel is open and gets closed
    // here.
    SwitchChannel(channel, summary.val > 0);
  }
}

void CS_GlobalGameState::FreeControl(const Engine::SceneObject& owner) {
  if (auto it = gameControlByOwner.find(owner.InstanceId()); it != gameControlByOwner.end()) {
    // Taken out first: a switch reached from the counters sees it gone.
    const SpecificGameControlStateEntry entry = it->second;
    gameControlByOwner.erase(it);
    for (size_t channel = 0; channel < cChannelCount; ++channel) {
      if (entry.channels[channel].val)
        OnSpecificChanged(channel, false);
    }
  }
  // Comes last so that the unlock sends the reduced counters. If this owner alone held the lock
  // and alone closed the camera, the counter drops from 1 to 0 silently and the unlock opens the
  // camera.
  UnlockControl(owner);
}

void CS_GlobalGameState::RefreshControlState() {
  for (size_t channel = 0; channel < cChannelCount; ++channel)
    SwitchChannel(channel, summaryGameControl[channel].val > 0);
}

void CS_GlobalGameState::GetSpecificEntryStatuses(const Engine::SceneObject& owner,
                                                  eControlState& camera,
                                                  eControlState& scene,
                                                  eControlState& ui) {
  const SpecificGameControlStateEntry& entry = GetOrCreate(owner.InstanceId());
  camera = entry.channels[Index(eChannel::Camera)].controlValue;
  scene = entry.channels[Index(eChannel::Scene)].controlValue;
  ui = entry.channels[Index(eChannel::Ui)].controlValue;
}

bool CS_GlobalGameState::UpdateOpeningScreenDisabledMode(Engine::SceneObject& owner,
                                                         bool isOpeningScreenDisabled) {
  Engine::SceneObject* holder = openingScreenDisabledModeOwner.Target();
  // A destroyed holder gives a null target, so the next caller can take over. The holder itself
  // may call again, with false to release.
  if ((holder != nullptr && holder != &owner) || !UI_Manager::IsAlive())
    return false;
  openingScreenDisabledModeOwner =
      WeakRef<Engine::SceneObject>(isOpeningScreenDisabled ? &owner : nullptr);
  openingScreenDisabledModeOwnerId = isOpeningScreenDisabled ? owner.InstanceId() : 0;
  // The manager's screen facade: its screens controller, once it has one.
  if (UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController())
    controller->SetDisableNewScreensOpening(isOpeningScreenDisabled);
  return true;
}

bool CS_GlobalGameState::FreeOpeningScreenDisabledMode(const Engine::SceneObject& owner) {
  // Once another owner has taken the mode over, the id is theirs, so a late release by the former
  // holder returns false and leaves the mode on.
  if (openingScreenDisabledModeOwnerId == 0 ||
      openingScreenDisabledModeOwnerId != owner.InstanceId())
    return false;
  openingScreenDisabledModeOwner.Reset();
  openingScreenDisabledModeOwnerId = 0;
  if (UI_Manager::IsAlive())
    if (UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController())
      controller->SetDisableNewScreensOpening(false);
  return true;
}

}  // namespace CoreGame
