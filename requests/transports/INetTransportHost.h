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
// - SavedGameUnusable: the saved game could not be used and a new game
//   starts; the files as they were set aside (`keptAs` empty: the file
//   could not be moved and is left as it is, never written over);
// - SaveFailed: a save did not reach the disk (the file and why); the
//   game goes on unsaved.
// The last two tell the person playing; they do nothing by default.
// A transport made without a host does none of these: no quality tier is
// applied, no stage snapshot is saved, and the store maps no product.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CoreGame::NetTransports {

struct UnusableSave {
  std::filesystem::path file;
  std::string problem;
  std::filesystem::path keptAs;
};

class INetTransportHost {
 public:
  virtual ~INetTransportHost() = default;
  virtual void SetupQualityTier(int32_t tierId) = 0;
  virtual std::vector<std::string> NarrativeStageIds() const = 0;
  virtual std::optional<std::string> FindRealLotTypeId(std::string_view productId) const = 0;
  virtual void SavedGameUnusable(const std::vector<UnusableSave>& /*files*/) {}
  virtual void SaveFailed(const std::filesystem::path& /*file*/, const std::string& /*why*/) {}
};

}  // namespace CoreGame::NetTransports
