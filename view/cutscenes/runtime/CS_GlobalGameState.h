#pragma once
// CS_GlobalGameState: who may use the player's three input channels (camera:
// pan, zoom, flick; scene: presses, long presses and taps on the restaurant;
// UI: the UI canvas's interactable switch).
//
// Every owner (a scene object, keyed by its instance id) states per channel
// what it wants; Default keeps its previous wish. A per-channel counter of
// the owners that want the channel closed switches the lobby game control
// (V_LobbyGameControl) only when it crosses zero. While an owner holds the
// exclusive lock the counters go on counting but switch nothing, and each
// locking owner's own wishes are applied directly as they come; the last
// unlock hands the channels back to the counters. RefreshControlState
// re-sends the counters' three states, lock or not (the lobby control asks
// for it each time it is enabled). Switching is skipped while no lobby
// control lives; the counters still count.
//
// It also holds the two edit locks of the restaurant editor and the mode,
// held by one owner at a time, in which the UI opens no new screens (set on
// the UI manager's screens controller; a UI without one yet is not told).
// The holder is held weakly: a destroyed holder no longer keeps others out,
// though the UI stays closed to new screens until someone releases it.
//
// The client makes one and it installs itself as the world view's
// ICS_GlobalGameState (and Instance()) while it lives. Main thread only.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "view/world/input/ICS_GlobalGameState.h"

namespace Engine {
class Object;
class SceneObject;
}  // namespace Engine

namespace CoreGame {

enum class eControlState { Default = 0, Enabled = 1, Disabled = 2 };

class CS_GlobalGameState final : public ICS_GlobalGameState {
 public:
  using EditLock = EventedProperty<Engine::Object, bool>;

  // The channels in the order every operation walks them.
  enum class eChannel { Camera = 0, Scene = 1, Ui = 2 };
  static constexpr size_t cChannelCount = 3;

  // One owner's wish for one channel.
  struct SpecificGameControlProperty {
    eControlState ControlValue() const { return controlValue; }
    bool Value() const { return val; }

    eControlState controlValue = eControlState::Default;
    bool val = false;
  };

  struct SpecificGameControlStateEntry {
    const SpecificGameControlProperty& SpecificCameraControlDisable() const { return channels[0]; }
    const SpecificGameControlProperty& SpecificSceneControlDisable() const { return channels[1]; }
    const SpecificGameControlProperty& SpecificUiControlDisable() const { return channels[2]; }

    std::array<SpecificGameControlProperty, cChannelCount> channels{};
  };

  // The number of owners that want one channel closed.
  struct SummaryGameControlProperty {
    int Value() const { return val; }

    bool IsLockedControl = false;
    int val = 0;
  };

  // The installed state, or null.
  static CS_GlobalGameState* Instance() { return current_; }

  CS_GlobalGameState();
  ~CS_GlobalGameState() override;
  CS_GlobalGameState(const CS_GlobalGameState&) = delete;
  CS_GlobalGameState& operator=(const CS_GlobalGameState&) = delete;

  void UpdateInputControl(const Engine::SceneObject& owner,
                          eControlState cameraControl,
                          eControlState sceneControl,
                          eControlState uiControl);
  void FreeControl(const Engine::SceneObject& owner);
  void LockControl(const Engine::SceneObject& owner);
  void UnlockControl(const Engine::SceneObject& owner);
  void RefreshControlState() override;
  void DisableAllInput(const Engine::SceneObject& owner) override {
    UpdateInputControl(owner, eControlState::Disabled, eControlState::Disabled,
                       eControlState::Disabled);
  }
  void FreeAllInput(const Engine::SceneObject& owner) override { FreeControl(owner); }
  // The owner's three last wishes (Default for a new owner, whose entry is
  // made here).
  void GetSpecificEntryStatuses(const Engine::SceneObject& owner,
                                eControlState& camera,
                                eControlState& scene,
                                eControlState& ui);
  // False, changing nothing, while another owner holds the mode or no UI
  // manager lives.
  bool UpdateOpeningScreenDisabledMode(Engine::SceneObject& owner, bool isOpeningScreenDisabled);
  // Releases the mode when `owner` holds it (also while `owner` is being
  // destroyed); false otherwise.
  bool FreeOpeningScreenDisabledMode(const Engine::SceneObject& owner);

  void Update_IsEditEnvObjectsDisabled(bool status) { isEditEnvObjectsDisabled.SetValue(status); }
  void Update_IsEditEnvObjectsMovementDisabled(bool status) {
    isEditEnvObjectsMovementDisabled.SetValue(status);
  }
  bool IsEditEnvObjectsDisabled() const override { return isEditEnvObjectsDisabled.Value(); }
  bool IsEditEnvObjectsMovementDisabled() const override {
    return isEditEnvObjectsMovementDisabled.Value();
  }
  IEventedProperty<Engine::Object, bool>& EditEnvObjectsDisabled() {
    return isEditEnvObjectsDisabled;
  }
  IEventedProperty<Engine::Object, bool>& EditEnvObjectsMovementDisabled() {
    return isEditEnvObjectsMovementDisabled;
  }

  const SummaryGameControlProperty& Summary(eChannel channel) const {
    return summaryGameControl[Index(channel)];
  }
  // The owner's entry, or null.
  const SpecificGameControlStateEntry* FindEntry(const Engine::SceneObject& owner) const;
  const std::vector<int64_t>& LockedControlEntries() const { return lockedControlEntries; }

 private:
  static size_t Index(eChannel channel) { return static_cast<size_t>(channel); }
  SpecificGameControlStateEntry& GetOrCreate(int64_t owner);
  // An owner's wish changed: the counter moves by one.
  void OnSpecificChanged(size_t channel, bool closed);
  void SetSummaryValue(size_t channel, int value);
  static void SwitchChannel(size_t channel, bool closed);
  void ApplySpecificGameControlLikeGlobal(const SpecificGameControlStateEntry& entry);

  EditLock isEditEnvObjectsDisabled{false};
  EditLock isEditEnvObjectsMovementDisabled{false};
  std::unordered_map<int64_t, SpecificGameControlStateEntry> gameControlByOwner;
  std::vector<int64_t> lockedControlEntries;
  std::array<SummaryGameControlProperty, cChannelCount> summaryGameControl{};
  WeakRef<Engine::SceneObject> openingScreenDisabledModeOwner;
  // Its instance id, still known once the holder is being destroyed; 0: none.
  int64_t openingScreenDisabledModeOwnerId = 0;

  static inline CS_GlobalGameState* current_ = nullptr;
};

}  // namespace CoreGame
