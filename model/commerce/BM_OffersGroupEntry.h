#pragma once
// BM_OffersGroupEntry: the available offers of one offer group (lots whose
// content names the same icon address), kept sorted by the time each has
// left, soonest ending first. The order is found at insertion only (all
// remaining times fall at the same rate); an offer with the same remaining
// time as one already listed goes where the binary search puts it.
#include <memory>
#include <string>

#include "core/properties/EventedList.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_TradeLot.h"

namespace GameModels {

class BM_TradeLot;

class BM_OffersGroupEntry final : public Engine::WeakReferenceable {
 public:
  using LotPtr = std::shared_ptr<BM_TradeLot>;
  using LotList = CoreGame::EventedList<BM_OffersGroupEntry, LotPtr>;

  explicit BM_OffersGroupEntry(std::string groupTypeId)
      : groupTypeIdValue(std::move(groupTypeId)) {}
  ~BM_OffersGroupEntry() override { KillLifeToken(); }

  const std::string& GroupTypeId() const { return groupTypeIdValue; }
  LotList& ActiveOffersLots() { return activeOffersLots; }

  void Add(const LotPtr& tradeLot);
  void Remove(const LotPtr& tradeLot) { activeOffersLots.Remove(tradeLot); }

  // <0, 0, >0 by the remaining time in seconds of each lot's finish.
  static int CompareByRemainingTime(const LotPtr& a, const LotPtr& b);

 private:
  std::string groupTypeIdValue;
  LotList activeOffersLots{false};
};

}  // namespace GameModels
