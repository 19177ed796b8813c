#pragma once
// SubState_WipeCompensation: while the first tutorial simple token
// ("tut_st_0") is not set, shows what the inventory holds beyond the
// configured starting items (each token's held amount minus the sum of its
// starting counts, when positive, in the inventory's order) and is loaded
// when the player closes the widget; with nothing to show, or once the
// token is set, it is loaded at once. Nothing is sent to the server role.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::App {

class AppState;

class SubState_WipeCompensation final : public SubState {
 public:
  static const std::vector<std::string>& BeginTutorialSimpleTokens();

  explicit SubState_WipeCompensation(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::WipeCompensation; }
  // None when nothing is held beyond the starting items.
  std::optional<std::vector<config_game::Reward>> TryGetWipeReward() const;

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  WeakRef<AppState> appState;
};

}  // namespace CoreGame::App
