#pragma once
// ClientTransportHost: what the game transport asks of the client above
// the request pipeline.
// - SetupQualityTier: the graphics tier is remembered and handed to the
//   scene's quality presets, which apply and store it under
//   "quality_settings"; while the scene has none it is only stored.
// - NarrativeStageIds: the narrative stages of the game model.
// - FindRealLotTypeId: the first real-money lot of the model selling the
//   product, static lots first; none without a model.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "requests/transports/INetTransportHost.h"

namespace CoreGame::App {

class GameModelsRootLobbyModel;

class ClientTransportHost final : public NetTransports::INetTransportHost {
 public:
  explicit ClientTransportHost(const GameModelsRootLobbyModel& model) : model_(model) {}

  void SetupQualityTier(int32_t tierId) override;
  std::vector<std::string> NarrativeStageIds() const override;
  std::optional<std::string> FindRealLotTypeId(std::string_view productId) const override;

  std::optional<int32_t> QualityTier() const { return qualityTier_; }

 private:
  const GameModelsRootLobbyModel& model_;
  std::optional<int32_t> qualityTier_;
};

}  // namespace CoreGame::App
