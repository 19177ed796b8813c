#pragma once
// DocumentLobbyModel: the least game model the lobby needs, read straight
// from the valid player data while the model layer is not part of the
// client: it follows the document of each rebuild, lists the held tokens
// as the inventory's valuable elements (in the document's order) and
// answers simple-token questions from the document's bit set. It has no
// trade lots, so their events never fire. Main thread only.
#include <memory>

#include "app/services/ILobbyModel.h"
#include "core/events/WeakEvent.h"

namespace CoreGame::App {

class DocumentLobbyModel final : public ILobbyModel {
 public:
  void CreateInstance() override;
  void DestroyInstance() override;
  bool Exists() const override { return exists_; }

  void UpdateData(const pdata::PDataGameBase* basePdata) override { document_ = basePdata; }
  void UpdateDynamicLots(const NetTransports::DynamicLotsValue&) override {}
  void PostUpdate() override { ++rebuilds_; }

  IWeakEventArgs0& OfferExpiredEvent() override { return offerExpired_; }
  IWeakEventArgs0& OfferBuyOperationCompleteEvent() override { return offerBought_; }

  std::vector<std::pair<std::string, int64_t>> ValuableElements() const override;
  bool IsAllAvailable(const std::vector<std::string>& simpleTokens) const override;

  // Null before the first rebuild and after destruction.
  const pdata::PDataGameBase* Document() const { return document_; }
  int Rebuilds() const { return rebuilds_; }

 private:
  bool exists_ = false;
  const pdata::PDataGameBase* document_ = nullptr;
  int rebuilds_ = 0;
  WeakEventArgs0 offerExpired_;
  WeakEventArgs0 offerBought_;
};

}  // namespace CoreGame::App
