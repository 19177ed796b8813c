#pragma once
// UI_OvenryScreen: the main screen (Ovenry), the restaurant with the HUD
// around it. Back is not consumed here, so the back key at the main screen
// ends in the quit question.
//
// Its own job: bring up, one at a time and only while the player is free,
// what waits for the player. CanShowPopScreens: the screen is active, a
// cutscene manager is installed and does not limit the UI, and no group
// popup shows. canShowPopScreens is that and something waiting (an
// unallocated spice, a chest, a pending rate request). Every change of
// canShowPopScreens, either way, runs TryShowPopScreens, which looks again
// and then offers the first of: the spice tip (its button opens the spice
// storage), the chest screen, the rate request. The spice tip and the rate
// request do not change the flag, so the next check waits for the next
// change (the spice storage screen and the chest screen make the main
// screen inactive; coming back raises the flag again).
//
// The inventory, rate-request and cutscene listeners and the tip's callback
// live in the dynamic storage, emptied when the screen is despawned. The UI
// outlives reloads, so every completed loading empties it and listens to
// the model, rate-request manager and cutscene manager of that loading.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "view/ui/framework/UI_Screen.h"

namespace CoreGame {

class UI_OvenryScreen : public UI_Screen {
 public:
  static constexpr const char* cSpicesTipMessage = "tip_msg_dont_have_space_in_spices_storage";
  static constexpr const char* cSpicesTipButton = "m_common_ok";
  static constexpr const char* cSpicesTipCharacter = "Cook";

  ~UI_OvenryScreen() override;

  bool OnBackButton() override { return false; }

  bool CanShowPopScreens();
  IEventedProperty<Engine::Object, bool>& CanShowPopScreensFlag() { return canShowPopScreens; }

  void UpdateDynamicScreensShowingState();
  void TryShowPopScreens();
  bool CheckUnallocatedSpices();
  bool CheckChests();
  bool CheckRateRequest();

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  bool IsSomethingWaiting() const;
  void ListenToModel();

  WeakCallbacksStorage dynamicCallbacksStorage;
  EventedProperty<Engine::Object, bool> canShowPopScreens{false, this};
};

}  // namespace CoreGame
