#pragma once
// ILobbyModel: what the lobby and its late loading steps use of the game
// model: its lifetime, the rebuild from the valid player data, the dynamic
// shop lots, the trade-lot events that ask for new lots, and the inventory
// reads of the compensation step.
//
// - CreateInstance: makes the model (an error when one exists);
//   DestroyInstance disposes it (nothing without one).
// - UpdateData / UpdateDynamicLots / PostUpdate: the rebuild pass the lobby
//   drives between the updatables' stages; the document stays alive while
//   it is the model's current one.
// - OfferExpiredEvent / OfferBuyOperationCompleteEvent: the trade lots'.
// - ValuableElements: (token id, held amount) in the inventory's order.
// - IsAllAvailable: every listed simple token is set (an empty list: true).
// Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/events/IWeakEvent.h"

namespace pdata {
class PDataGameBase;
}
namespace CoreGame::NetTransports {
struct DynamicLotsValue;
}

namespace CoreGame::App {

class ILobbyModel {
 public:
  virtual ~ILobbyModel() = default;

  virtual void CreateInstance() = 0;
  virtual void DestroyInstance() = 0;
  virtual bool Exists() const = 0;

  virtual void UpdateData(const pdata::PDataGameBase* basePdata) = 0;
  virtual void UpdateDynamicLots(const NetTransports::DynamicLotsValue& lots) = 0;
  virtual void PostUpdate() = 0;

  virtual IWeakEventArgs0& OfferExpiredEvent() = 0;
  virtual IWeakEventArgs0& OfferBuyOperationCompleteEvent() = 0;

  virtual std::vector<std::pair<std::string, int64_t>> ValuableElements() const = 0;
  virtual bool IsAllAvailable(const std::vector<std::string>& simpleTokens) const = 0;
};

}  // namespace CoreGame::App
