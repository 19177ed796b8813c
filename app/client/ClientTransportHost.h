#pragma once
// ClientTransportHost: what the game transport asks of the client above
// the request pipeline.
// - SetupQualityTier: the graphics tier is remembered and handed to the
//   scene's quality presets, which apply and store it under
//   "quality_settings"; while the scene has none it is only stored.
// - NarrativeStageIds: the narrative stages of the game model.
// - FindRealLotTypeId: the first real-money lot of the model selling the
//   product, static lots first; none without a model.
// - SavedGameUnusable and SaveFailed are told the person on `out`: each
//   unusable file and where it was kept, then that a new game starts; that
//   the game cannot be saved, once a run (the logs name every failed write).
//   The unusable files are also kept until TakeUntold, for the client to
//   show in the game once it has loaded.
// Main thread only.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "requests/transports/INetTransportHost.h"

namespace CoreGame::App {

class GameModelsRootLobbyModel;

class ClientTransportHost final : public NetTransports::INetTransportHost {
 public:
  ClientTransportHost(const GameModelsRootLobbyModel& model, std::ostream& out)
      : model_(model), out_(out) {}

  void SetupQualityTier(int32_t tierId) override;
  std::vector<std::string> NarrativeStageIds() const override;
  std::optional<std::string> FindRealLotTypeId(std::string_view productId) const override;
  void SavedGameUnusable(const std::vector<NetTransports::UnusableSave>& files) override;
  void SaveFailed(const std::filesystem::path& file, const std::string& why) override;

  std::optional<int32_t> QualityTier() const { return qualityTier_; }
  bool HasUntold() const { return !untold_.empty(); }
  // The unusable files not yet shown to the player, in the order found.
  std::vector<NetTransports::UnusableSave> TakeUntold() { return std::exchange(untold_, {}); }

 private:
  const GameModelsRootLobbyModel& model_;
  std::ostream& out_;
  std::optional<int32_t> qualityTier_;
  bool saveFailureTold_ = false;
  std::vector<NetTransports::UnusableSave> untold_;
};

}  // namespace CoreGame::App
