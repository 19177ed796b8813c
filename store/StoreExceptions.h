#pragma once
// The store's failures. Each keeps its message and, where given, the failure
// it wraps (Inner). A reason's name is its enumerator's name; a value outside
// the enumeration gives its decimal digits.
#include <exception>
#include <string>

#include "core/Exceptions.h"
#include "net/store/IStoreService.h"
#include "net/store/StoreRecords.h"
#include "store/purchasing/PurchasingModule.h"

namespace Purchasing {

std::string ToString(InitializationFailureReason reason);
std::string ToString(StorePurchaseError reason);

// The service's own outcomes from the module's reasons (offset 2; any
// value outside the table is Unknown).
StoreInitializeError GetInitializeError(InitializationFailureReason reason);
StorePurchaseError GetPurchaseError(PurchaseFailureReason reason);

class StoreException : public CoreGame::Exception {
 public:
  StoreException() : StoreException("Purchase error") {}
  explicit StoreException(const std::string& message) : CoreGame::Exception(message) {}
  StoreException(const std::string& message, std::exception_ptr inner)
      : CoreGame::Exception(message), inner_(std::move(inner)) {}
  const std::exception_ptr& Inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

class StoreInitializeException : public StoreException {
 public:
  StoreInitializeException() = default;
  explicit StoreInitializeException(const std::string& message) : StoreException(message) {}
  explicit StoreInitializeException(InitializationFailureReason reason)
      : StoreException(ToString(reason)), reason_(reason) {}
  StoreInitializeException(const std::string& message, std::exception_ptr inner)
      : StoreException(message, std::move(inner)) {}
  InitializationFailureReason Reason() const { return reason_; }

 private:
  InitializationFailureReason reason_ = InitializationFailureReason::PurchasingUnavailable;
};

// A lost internet connection (or an answer that never came in time).
class StoreNetException : public StoreException {
 public:
  explicit StoreNetException(const std::string& message) : StoreException(message) {}
};

class StorePurchaseException : public StoreException {
 public:
  StorePurchaseException() = default;
  explicit StorePurchaseException(const std::string& message) : StoreException(message) {}
  StorePurchaseException(const std::string& message, std::exception_ptr inner)
      : StoreException(message, std::move(inner)) {}
  StorePurchaseException(PurchaseResult result,
                         StorePurchaseError reason,
                         std::exception_ptr inner = nullptr)
      : StoreException(ToString(reason), std::move(inner)),
        result_(std::move(result)),
        reason_(reason) {}
  const PurchaseResult& Result() const { return result_; }
  StorePurchaseError Reason() const { return reason_; }

 private:
  PurchaseResult result_;
  StorePurchaseError reason_ = StorePurchaseError::Unknown;
};

// An operation on a disposed service.
class ObjectDisposedException : public CoreGame::InvalidOperationException {
 public:
  explicit ObjectDisposedException(const std::string& objectName)
      : CoreGame::InvalidOperationException("Cannot access a disposed object: " + objectName) {}
};

// The text of a failure, for events and logs.
std::string ExceptionText(const std::exception_ptr& failure);

}  // namespace Purchasing
