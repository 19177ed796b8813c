#include "model/commerce/BM_OffersGroupEntry.h"

#include "model/commerce/BM_TradeLot.h"

namespace GameModels {

namespace {
double RemainingSeconds(const BM_TradeLot& lot) {
  return static_cast<double>(lot.FinishedAtTimeStamp().RemainingTime().count()) / 1000.0;
}
}  // namespace

int BM_OffersGroupEntry::CompareByRemainingTime(const LotPtr& a, const LotPtr& b) {
  const double left = RemainingSeconds(*a);
  const double right = RemainingSeconds(*b);
  return left < right ? -1 : (right < left ? 1 : 0);
}

void BM_OffersGroupEntry::Add(const LotPtr& tradeLot) {
  int index = activeOffersLots.BinarySearch(tradeLot, &BM_OffersGroupEntry::CompareByRemainingTime);
  if (index < 0)
    index = ~index;
  activeOffersLots.Insert(index, tradeLot);
  // A group is made anew each time an offer of it comes back, and its last
  // offer leaves in some later frame.
  activeOffersLots.ReserveRemovals();
}

}  // namespace GameModels
