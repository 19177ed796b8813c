/*
 * Sorts a check's code by range first and then by exception, so 404 reaches the default and
 * becomes Failure, while 0 and 503 stop at NotAvailable.
 */
#include "net/store/PurchaseValidation.h"

namespace Purchasing {

PurchaseValidationStatus PurchaseValidationStatusOf(int32_t code) {
  if (code == 200)
    return PurchaseValidationStatus::Ok;
  if (code < 400 || code >= 500)
    return PurchaseValidationStatus::NotAvailable;
  switch (code) {
    case 403:
    case 406:
    case 408:
    case 409:
    case 412:
    case 429:
      return PurchaseValidationStatus::NotAvailable;
    default:
      return PurchaseValidationStatus::Failure;
  }
}

}  // namespace Purchasing
