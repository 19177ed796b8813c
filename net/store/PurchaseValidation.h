#pragma once
// PurchaseValidation: what a purchase check's code means to the store.
// A transaction is confirmed (consumed) at the store only when the back end
// granted it (Ok) or judged and refused it (Failure); on every other outcome
// (no answer, a time-out, a server error, a refused or malformed call, a
// local refusal) the check is NotAvailable: the purchase stays pending and
// the store delivers it again, so a paid purchase is never lost.
#include <cstdint>

namespace Purchasing {

enum class PurchaseValidationStatus : int32_t {
  Ok = 0,
  Failure = 1,
  NotAvailable = 2,
};

struct PurchaseValidationResult {
  explicit PurchaseValidationResult(PurchaseValidationStatus status) : Status(status) {}
  PurchaseValidationStatus Status;
};

// Ok for 200; Failure for a 4xx answer that judges the purchase; otherwise
// NotAvailable (codes of no answer or of the client itself, 403 session,
// 406 configs, 408 time-out, 409 conflict, 412 client too old, 429 too
// many requests, 5xx, the back end's own codes from 600 on).
PurchaseValidationStatus PurchaseValidationStatusOf(int32_t code);

}  // namespace Purchasing
