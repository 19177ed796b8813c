#pragma once
// ITavrelStoreLink: the store link of the game-logic client (the real-money
// purchase and the store's state), which the network facade does not offer
// yet; declared with the client's own names.
// - InitializeStore starts the store with the function that maps a store
//   product id to the trade-lot type id it buys (none when no lot does).
// - MakeExternalPurchase starts the store purchase of the product; the
//   answer comes once the back end has validated the receipt. One at a
//   time: a second is answered -3 at once.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "requests/facade/ServiceCallback.h"

namespace tavrel {
class MakeExternalPurchaseResponse;
}

namespace CoreGame::NetTransports::Impl::Kelvra {

class ITavrelStoreLink {
 public:
  using ProductIdToLotTypeId =
      std::function<std::optional<std::string>(std::string_view productId)>;

  virtual ~ITavrelStoreLink() = default;
  // Empty when none.
  virtual const std::string& LastCompletedPurchaseTransactionId() const = 0;
  virtual bool IsPendingPurchase() const = 0;
  virtual void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) = 0;
  virtual void MakeExternalPurchase(
      const std::string& productID,
      uint32_t crc32,
      ServiceCallback<tavrel::MakeExternalPurchaseResponse> callback) = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
