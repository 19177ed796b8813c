#include "app/client/ClientTransportHost.h"

#include "pdata/pdata_game_base.pb.h"

#include "app/client/DocumentLobbyModel.h"
#include "shell/app/AppStorage.h"

namespace CoreGame::App {

void ClientTransportHost::SetupQualityTier(int32_t tierId) {
  qualityTier_ = tierId;
  AppStorage::Add("quality_settings", tierId);
}

std::vector<std::string> ClientTransportHost::NarrativeStageIds() const {
  std::vector<std::string> ids;
  const pdata::PDataGameBase* document = model_.Document();
  if (document == nullptr)
    return ids;
  for (const auto& group : document->narrativetasksprogress().groupsdata()) {
    for (const auto& entry : group.groupentries())
      ids.push_back(entry.entrytypeid());
  }
  return ids;
}

std::optional<std::string> ClientTransportHost::FindRealLotTypeId(std::string_view) const {
  return std::nullopt;
}

}  // namespace CoreGame::App
