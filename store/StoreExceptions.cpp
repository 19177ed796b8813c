/*
 * Gives the store's reasons a text, maps the module's reasons onto the service's own by a fixed
 * shift, and draws a message from a stored exception.
 */
#include "store/StoreExceptions.h"

namespace Purchasing {

std::string ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the cases above, so 42 gives "42".
  return std::to_string(static_cast<int32_t>(reason));
}

std::string ToString(StorePurchaseError reason) {
  switch (reason) {
// The macro makes the case and its text from one name, so the two cannot drift apart; an
// enumerator without a line here prints as digits.
#define STORE_REASON(Name)       \
  case StorePurchaseError::Name: \
    return #Name;
    STORE_REASON(Unknown)
    STORE_REASON(StoreDisposed)
    STORE_REASON(PurchasingUnavailable)
    STORE_REASON(ExistingPurchasePending)
    STORE_REASON(ProductUnavailable)
    STORE_REASON(SignatureInvalid)
    STORE_REASON(UserCanceled)
    STORE_REASON(PaymentDeclined)
    STORE_REASON(DuplicateTransaction)
    STORE_REASON(ReceiptNullOrEmpty)
    STORE_REASON(ReceiptValidationFailed)
    STORE_REASON(ReceiptValidationNotAvailable)
#undef STORE_REASON
  }
  return std::to_string(static_cast<int32_t>(reason));
}

StoreInitializeError GetInitializeError(InitializationFailureReason reason) {
  const auto value = static_cast<int32_t>(reason);
  // Reason 1 becomes error 3, while -1 and 3 fall to Unknown. The shift holds only while both
  // enumerations keep their order.
  if (value >= 0 && value <= 2)
    return static_cast<StoreInitializeError>(value + 2);
  return StoreInitializeError::Unknown;
}

StorePurchaseError GetPurchaseError(PurchaseFailureReason reason) {
  const auto value = static_cast<int32_t>(reason);
  // Reasons 0 to 6 become errors 2 to 8.
  if (value >= 0 && value <= 6)
    return static_cast<StorePurchaseError>(value + 2);
  return StorePurchaseError::Unknown;
}

std::string ExceptionText(const std::exception_ptr& failure) {
  // Rethrowing a null exception_ptr is undefined, so a missing failure is answered here with an
  // empty text.
  if (!failure)
    return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception.";
  }
}

}  // namespace Purchasing
