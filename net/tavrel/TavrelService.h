#pragma once
// TavrelService: the client of the game-logic service. Every game action the
// game already applied locally is confirmed here: one stub per action queues
// one call (the route, the caller's message, the prediction time as the
// client time), refuses a second call of the same action with RUNNING while
// the first is under way, and on the answer applies its player-data diff to
// the held game-base document before it empties the slot and calls back
// (code, answer; the answer only on success). It also loads the document
// whole ("/tavrel/GetProfile") and follows pushed diffs (type 15).
//
// Diff rule (ServiceRules::ReadGameBaseDiff): a delta applies only at the
// held version plus one; a whole document from an answer at any version,
// from a push only at the next version; a refused entry, a diff that does
// not parse, or a delta before any document was loaded queues one full
// load. OnPDataGameBaseChanged fires after every accepted change.
//
// A load whose answer holds no game-base document (or one that does not
// parse) is a failure: OnPDataLoaded(false), the held document unchanged.
//
// Real-money purchases: MakeExternalPurchase starts the store's purchase
// through the store link (net/store/StoreLink.h, which keeps the buyer and
// the pending lot and answers it from the store's events); the store asks
// MakeExternalPurchaseValidation to check every delivered purchase with the
// back end ("/tavrel/MakeExternalPurchase", sent at most once: a paid
// purchase is never granted twice by a repeat); the check's diff is applied
// before the store hears the code. One check at a time. Receipts are never
// logged. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/services/PDataWrapper.h"
#include "net/services/ServiceAbstract.h"
#include "net/store/IExternalPurchase.h"
#include "net/store/StoreLink.h"
#include "schemas/tavrel_rules/TavrelCall.h"

// The calls sent through one stub each: the list's predicted and sender-only
// rows, as X(Name, Route, Warning, Attempts, TimeoutMs, ClientTime). The
// profile fetch and the external purchase have their own roads below.
#define KELVRA_TAVREL_ACTIONS(X) TAVREL_CALL_LIST(KELVRA_TAVREL_ROW, X)
#define KELVRA_TAVREL_ROW(X, Use, Package, No, Name, Route, Attempts, TimeoutMs, ClientTime, \
                          Warning)                                                           \
  KELVRA_TAVREL_ROW_##Use(X, Name, Route, Warning, Attempts, TimeoutMs, ClientTime)
#define KELVRA_TAVREL_ROW_Predicted(X, ...) X(__VA_ARGS__)
#define KELVRA_TAVREL_ROW_SenderOnly(X, ...) X(__VA_ARGS__)
#define KELVRA_TAVREL_ROW_ProfileFetch(X, ...)
#define KELVRA_TAVREL_ROW_BackEndOnly(X, ...)
#define KELVRA_TAVREL_ROW_NoSender(X, ...)
#define KELVRA_TAVREL_ROW_ProfileCall(X, ...)
#define KELVRA_TAVREL_ROW_OfflineOnly(X, ...)

namespace KelvraLib {

enum class PurchaseResultType : int32_t { Fail = 0, Success = 1, Cancel = 2 };

class ITavrelService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~ITavrelService() = default;
  virtual CoreGame::IWeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>&
  OnPDataGameBaseChanged() = 0;
  virtual const pdata::PDataGameBase* PDataGameBase() const = 0;
  virtual const std::string& UserID() const = 0;

  // The store link. The function maps a store product id to the trade-lot
  // type id that sells it (empty when none).
  using ProductIdToLotTypeId = std::function<std::string(std::string_view productId)>;
  virtual bool IsPendingPurchase() const = 0;
  // Empty until a purchase completed.
  virtual const std::string& LastCompletedPurchaseTransactionId() const = 0;
  virtual void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) = 0;
  virtual void MakeExternalPurchase(const std::string& productID,
                                    uint32_t crc32,
                                    Handler<tavrel::MakeExternalPurchaseResponse> callback) = 0;

#define KELVRA_TAVREL_DECLARE(Name, Route, Warning, Attempts, TimeoutMs, ClientTime) \
  virtual void Name(const tavrel::Name##Request& request,                            \
                    Handler<tavrel::Name##Response> callback, int64_t requestClientTime = 0) = 0;
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_DECLARE)
#undef KELVRA_TAVREL_DECLARE
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class TavrelService final : public ServiceAbstract,
                            public ITavrelService,
                            public IExternalPurchase {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view GetProfileMethod =
      TavrelRules::FindTavrelCall("GetProfile")->Route;
  static constexpr std::string_view MakeExternalPurchaseMethod =
      TavrelRules::FindTavrelCall("MakeExternalPurchase")->Route;

  TavrelService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>&
  OnPDataGameBaseChanged() override {
    return onPDataGameBaseChanged_;
  }
  CoreGame::IWeakEventArgs1<bool>& OnPDataLoaded() { return onPDataLoaded_; }
  const pdata::PDataGameBase* PDataGameBase() const override {
    return held_.PData ? &*held_.PData : nullptr;
  }
  uint64_t HeldVersion() const { return held_.Version; }
  const std::string& UserID() const override;

#define KELVRA_TAVREL_OVERRIDE(Name, Route, Warning, Attempts, TimeoutMs, ClientTime)       \
  void Name(const tavrel::Name##Request& request, Handler<tavrel::Name##Response> callback, \
            int64_t requestClientTime = 0) override;
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_OVERRIDE)
#undef KELVRA_TAVREL_OVERRIDE

  void GetProfiles();

  // The store link (real-money purchases).
  void SetStore(Purchasing::IStoreService& storeService);
  bool IsPendingPurchase() const override {
    return storeLink_.IsPendingPurchase();
  }
  const std::string& LastCompletedPurchaseTransactionId() const override {
    return storeLink_.LastCompletedPurchaseTransactionId();
  }
  void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) override;
  void MakeExternalPurchase(const std::string& productID,
                            uint32_t crc32,
                            Handler<tavrel::MakeExternalPurchaseResponse> callback) override;
  void MakeExternalPurchaseValidation(const std::string& productID,
                                      const std::string& receipt,
                                      const Purchasing::StoreTransaction& transactionInfo,
                                      uint32_t crc32,
                                      ValidationCallback callback) override;

  // `fromEvent`: a pushed diff (true) or a call answer (false).
  void ApplyPDataDiff(std::string_view diffBytes, bool fromEvent);

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  template <class Req, class Resp>
  void Action(std::string_view route,
              std::string_view warning,
              uint32_t attempts,
              uint32_t timeoutMs,
              int64_t clientTime,
              Handler<Resp>& slot,
              const Req& request,
              Handler<Resp> callback);
  template <class Resp>
  void Complete(IRequest& request, Handler<Resp>& slot);
  void OnGetProfile(IRequest& request);
  void OnExternalPurchaseChecked(IRequest& request);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs1<bool> onPDataLoaded_;
  CoreGame::WeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>
      onPDataGameBaseChanged_;
  PDataWrapper<pdata::PDataGameBase> held_;
  std::map<std::string, std::function<void(IRequest&)>, std::less<>> completions_;

#define KELVRA_TAVREL_SLOT(Name, Route, Warning, Attempts, TimeoutMs, ClientTime) \
  Handler<tavrel::Name##Response> slot##Name##_;
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_SLOT)
#undef KELVRA_TAVREL_SLOT

  Purchasing::StoreLink storeLink_{*_log};
  Handler<tavrel::MakeExternalPurchaseResponse> checkSlot_;
};

}  // namespace KelvraLib::Impl
