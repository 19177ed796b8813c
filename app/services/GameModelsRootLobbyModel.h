#pragma once
// GameModelsRootLobbyModel: the lobby's model seam over the game model
// (GameModelsRoot and its BM_Root): its lifetime, the rebuild, the dynamic
// lots, the inventory reads of the compensation step and the narrative
// stages the offline saves keep snapshots of. The trade lots raise no
// offer events in this model, so the two events here never fire.
// Main thread only.
#include <string>
#include <vector>

#include "app/services/ILobbyModel.h"
#include "core/events/WeakEvent.h"

namespace CoreGame::App {

class GameModelsRootLobbyModel final : public ILobbyModel {
 public:
  void CreateInstance() override;
  void DestroyInstance() override;
  bool Exists() const override;

  void UpdateData(const pdata::PDataGameBase* basePdata) override;
  void UpdateDynamicLots(const NetTransports::DynamicLotsValue& lots) override;
  void PostUpdate() override;

  IWeakEventArgs0& OfferExpiredEvent() override { return offerExpired_; }
  IWeakEventArgs0& OfferBuyOperationCompleteEvent() override { return offerBought_; }

  std::vector<std::pair<std::string, int64_t>> ValuableElements() const override;
  bool IsAllAvailable(const std::vector<std::string>& simpleTokens) const override;

  // The stage ids of the model's narrative, empty without a model.
  std::vector<std::string> NarrativeStageIds() const;

 private:
  WeakEventArgs0 offerExpired_;
  WeakEventArgs0 offerBought_;
};

}  // namespace CoreGame::App
