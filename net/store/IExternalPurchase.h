#pragma once
// IExternalPurchase: how the store checks a delivered purchase with the back
// end (implemented by the game-logic client). The callback runs once with
// the back end's code and its answer (the answer only for 200), or with a
// local code when nothing could be asked: RUNNING (a check is under way) or
// FORCE_ABORTED (no lot is known for the product). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "net/store/StoreRecords.h"

namespace tavrel {
class MakeExternalPurchaseResponse;
}

namespace KelvraLib {

class IExternalPurchase {
 public:
  using ValidationCallback =
      std::function<void(int32_t code, const tavrel::MakeExternalPurchaseResponse* answer)>;

  virtual ~IExternalPurchase() = default;
  virtual void MakeExternalPurchaseValidation(const std::string& productID,
                                              const std::string& receipt,
                                              const Purchasing::StoreTransaction& transactionInfo,
                                              uint32_t crc32,
                                              ValidationCallback callback) = 0;
};

}  // namespace KelvraLib
