/*
 * Answers the game transport from the client's preferences, scene and model, and prints trouble
 * with saved games for the person playing. A quality tier goes to the live presets or, before
 * there are any, to the stored preference. Product questions are answered by a search of the
 * current model on each call. Unusable saves are printed at once and also queued until the client
 * takes them.
 */
#include "app/client/ClientTransportHost.h"

#include <utility>

#include "app/services/GameModelsRootLobbyModel.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"

namespace CoreGame::App {

void ClientTransportHost::SetupQualityTier(int32_t tierId) {
  qualityTier_ = tierId;
  // The scene's presets apply and store the tier; before the lobby scene has
  // them, the stored index is what they apply when they start.
  if (V_AutoQualitySettingsManager::IsAlive())
    V_AutoQualitySettingsManager::Instance().Setup(tierId);
  else
    AppStorage::Add(Client::View::Storages::V_PrefsStorage::QualitySettingsKey, tierId);
}

void ClientTransportHost::SavedGameUnusable(const std::vector<NetTransports::UnusableSave>& files) {
  // A problem without a line break is printed whole: find then returns npos, which substr takes as
  // the rest of the text.
  for (const NetTransports::UnusableSave& file : files) {
    // The first line: a parser's problem goes on with an excerpt of the text.
    const std::string problem = file.problem.substr(0, file.problem.find('\n'));
    out_ << "client: the saved game " << file.file.string() << " is unreadable (" << problem
         << "); ";
    if (file.keptAs.empty())
      out_ << "it could not be moved aside and is left as it is\n";
    else
      out_ << "it is kept as " << file.keptAs.string() << "\n";
  }
  out_ << "client: a new game starts\n";
  // Appended, so files from an earlier call stay queued ahead of these until TakeUntold empties
  // the list.
  untold_.insert(untold_.end(), files.begin(), files.end());
}

void ClientTransportHost::SaveFailed(const std::filesystem::path& file, const std::string& why) {
  // The exchange sets the flag and returns its old value: the first failure prints, and later ones
  // return here whichever file they name.
  if (std::exchange(saveFailureTold_, true))
    return;
  out_ << "client: the game cannot be saved: " << file.string() << " could not be written (" << why
       << "); the game goes on, but what is played now will be lost\n";
}

std::vector<std::string> ClientTransportHost::NarrativeStageIds() const {
  return model_.NarrativeStageIds();
}

std::optional<std::string> ClientTransportHost::FindRealLotTypeId(
    std::string_view productId) const {
  GameModels::GameModelsRoot* holder = GameModels::GameModelsRoot::Instance();
  // A delivery at the store's start can come before the first documents.
  if (holder == nullptr || !holder->BaseModelRoot().Value())
    return std::nullopt;
  GameModels::BM_TradeLots& lots = holder->BaseModelRoot().Value()->TradeLots();
  for (const auto& lot : lots.LotsInConfigOrder()) {
    // The cast gives null for a lot of another kind, which is then skipped.
    const auto* real = dynamic_cast<const GameModels::BM_TradeLot_Real*>(lot.get());
    if (real != nullptr && real->ProductId() == productId)
      return lot->LotTypeId();
  }
  // Reached only when no static lot sells the product.
  for (const auto& [id, lot] : lots.DynamicLots().Elements()) {
    const auto* real = dynamic_cast<const GameModels::BM_TradeLot_Real*>(lot.get());
    if (real != nullptr && real->ProductId() == productId)
      return lot->LotTypeId();
  }
  return std::nullopt;
}

}  // namespace CoreGame::App
