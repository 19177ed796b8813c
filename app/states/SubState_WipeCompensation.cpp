/*
 * Compares the player's held valuables with the configured starting amounts and offers the surplus
 * in a widget before loading goes on. The start call decides whether the widget is needed,
 * TryGetWipeReward builds its content, and the widget's callback finishes the step.
 */
#include "app/states/SubState_WipeCompensation.h"

#include <cstdint>

#include "config_game/config_game.pb.h"

#include "app/services/ILobbyModel.h"
#include "app/states/AppState.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {

const std::vector<std::string>& SubState_WipeCompensation::BeginTutorialSimpleTokens() {
  static const std::vector<std::string> tokens{"tut_st_0"};
  return tokens;
}

SubState_WipeCompensation::SubState_WipeCompensation(AppState& state) : appState(&state) {}

std::optional<std::vector<config_game::Reward>> SubState_WipeCompensation::TryGetWipeReward()
    const {
  AppState* state = appState.Target();
  const ILobbyModel* model = state != nullptr ? state->Services().model : nullptr;
  if (model == nullptr)
    return std::nullopt;
  const CoreGameImpl::GameConfigsAccessor* game = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::ConfigGlobal* global = game != nullptr ? game->GlobalSettings() : nullptr;
  const config_game::Reward* initialItems =
      global != nullptr ? &global->gamesettings().initialitems() : nullptr;

  std::vector<config_game::Reward> rewards;
  for (const auto& [tokenTypeId, amount] : model->ValuableElements()) {
    int64_t starting = 0;
    // Without a configuration the starting amount stays 0, so every positive held amount counts in
    // full as surplus.
    if (initialItems != nullptr) {
      for (const config_game::TokenRewardEntry& entry : initialItems->tokens()) {
        // Entries may repeat a token type, so their counts are added up.
        if (entry.tokentypeid() == tokenTypeId)
          starting += static_cast<int64_t>(entry.count());
      }
    }
    // Starting entries of 50 and 30 give 80: holding 120 yields a reward of 40, while holding 80
    // or less yields none.
    if (starting < amount) {
      // Each surplus token gets its own Reward with a single entry.
      config_game::Reward& reward = rewards.emplace_back();
      config_game::TokenRewardEntry& entry = *reward.add_tokens();
      entry.set_tokentypeid(tokenTypeId);
      entry.set_count(static_cast<decltype(entry.count())>(amount - starting));
    }
  }
  if (rewards.empty())
    return std::nullopt;
  return rewards;
}

void SubState_WipeCompensation::OnLoadStart() {
  AppState* state = appState.Target();
  const ILobbyModel* model = state != nullptr ? state->Services().model : nullptr;
  IUI_Manager* ui = state != nullptr ? state->Services().ui : nullptr;
  if (model != nullptr && ui != nullptr && !model->IsAllAvailable(BeginTutorialSimpleTokens())) {
    if (auto rewards = TryGetWipeReward()) {
      ui->ShowWipeCompensationWidget(*rewards,
                                     WeakCallbacks().CreateDelegate<>([this] { SetLoaded(true); }));
      // The step stays unloaded here until the widget's callback runs; every other path falls
      // through to SetLoaded below.
      return;
    }
  }
  SetLoaded(true);
}

}  // namespace CoreGame::App
