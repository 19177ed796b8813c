#pragma once
// INetTransportHost: what a game transport needs of the layers above the
// request pipeline (the lobby answers for the model and the client
// services):
// - SetupQualityTier: apply and store the graphics quality preset of the
//   given tier (the automatic quality manager's Setup);
// - NarrativeStageIds: the ids of the narrative stages the model holds
//   (empty while there is no model);
// - FindRealLotTypeId: the lot type id of the first real-money trade lot
//   selling the store product, the static lots first and then the dynamic
//   ones; none when no lot sells it.
// A transport made without a host does none of these: no quality tier is
// applied, no stage snapshot is saved, and the store maps no product.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CoreGame::NetTransports {

class INetTransportHost {
 public:
  virtual ~INetTransportHost() = default;
  virtual void SetupQualityTier(int32_t tierId) = 0;
  virtual std::vector<std::string> NarrativeStageIds() const = 0;
  virtual std::optional<std::string> FindRealLotTypeId(std::string_view productId) const = 0;
};

}  // namespace CoreGame::NetTransports
