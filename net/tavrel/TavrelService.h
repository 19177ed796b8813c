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
// Real-money purchases: MakeExternalPurchase starts the store's purchase;
// the store asks MakeExternalPurchaseValidation to check every delivered
// purchase with the back end ("/tavrel/MakeExternalPurchase", sent at most
// once: a paid purchase is never granted twice by a repeat); the check's
// diff is applied before the store hears the code, and the buyer is called
// back from the store's completed or failed event with the check's code
// (and its answer on completion). One purchase and one check at a time; the
// lot of the last purchase started is kept under "StorePendingLotTypeId" so
// that a purchase the store delivers after a restart can still be checked.
// Receipts are never logged. Main thread only.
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

namespace Purchasing {
class IStoreService;
struct PurchaseCompletedEventArgs;
struct PurchaseFailedEventArgs;
struct PurchaseInitiatedEventArgs;
}  // namespace Purchasing

// Name, route, busy warning, attempts, whether the prediction time goes out.
#define KELVRA_TAVREL_ACTIONS(X)                                                                   \
  X(GetAchievementReward, "/tavrel/GetAchievementReward",                                          \
    "get achievement reward is already running", 3, true)                                          \
  X(MakeInGamePurchase, "/tavrel/MakeInGamePurchase", "make ingame purchase is already running",   \
    1, true)                                                                                       \
  X(TryOpenRecipe, "/tavrel/TryOpenRecipe", "try open recipe is already running", 3, true)         \
  X(OpenEvent, "/tavrel/OpenEvent", "open event is already running", 3, true)                      \
  X(OpenChest, "/tavrel/OpenChest", "open chest is already running", 3, true)                      \
  X(ReOpenChest, "/tavrel/ReOpenChest", "reopen chest is already running", 3, true)                \
  X(SkipGroupTaskCooldown, "/tavrel/SkipGroupTaskCooldown",                                        \
    "skip group task cooldown is already running", 3, true)                                        \
  X(MoveEnvObj, "/tavrel/MoveEnvObj", "move env obj is already running", 3, true)                  \
  X(PlaceEnvObj, "/tavrel/PlaceEnvObj", "place env obj is already running", 3, true)               \
  X(RemoveEnvObj, "/tavrel/RemoveEnvObj", "remove env obj is already running", 3, true)            \
  X(UseEnvObj, "/tavrel/UseEnvObj", "use env obj is already running", 3, true)                     \
  X(SkipEnvObjCooldown, "/tavrel/SkipEnvObjCooldown", "skip env obj cooldown is already running",  \
    3, true)                                                                                       \
  X(ChangeStyleEnvObjs, "/tavrel/ChangeStyleEnvObjs", "ChangeStyleEnvObjs is already running", 3,  \
    true)                                                                                          \
  X(ChangeStyleEnvLevel, "/tavrel/ChangeStyleEnvLevel", "ChangeStyleEnvLevel is already running",  \
    3, true)                                                                                       \
  X(RemoveItemFromHand, "/tavrel/RemoveItemFromHand", "remove item from hand is already running",  \
    3, true)                                                                                       \
  X(TakeSpicesWithHand, "/tavrel/TakeSpicesWithHand", "take spices with hand is already running",  \
    3, true)                                                                                       \
  X(AcceptTask, "/tavrel/AcceptTask", "accept task is already running", 3, true)                   \
  X(SkipTask, "/tavrel/SkipTask", "skip task is already running", 3, true)                         \
  X(CompleteSubTask, "/tavrel/CompleteSubTask", "complete sub task is already running", 3, true)   \
  X(SkipSubTask, "/tavrel/SkipSubTask", "skip sub task is already running", 3, true)               \
  X(CompleteTask, "/tavrel/CompleteTask", "complete task is already running", 3, true)             \
  X(RemoveTask, "/tavrel/RemoveTask", "remove task is already running", 3, true)                   \
  X(LevelUp, "/tavrel/LevelUp", "level up is already running", 3, true)                            \
  X(MoveUnallocatedSpices, "/tavrel/MoveUnallocatedSpices",                                        \
    "MoveUnallocatedSpices is already running", 3, true)                                           \
  X(DispersionUnallocatedSpices, "/tavrel/DispersionUnallocatedSpices",                            \
    "DispersionUnallocatedSpices is already running", 3, true)                                     \
  X(MoveSpices, "/tavrel/MoveSpices", "MoveSpices is already running", 3, true)                    \
  X(MoveSpicesToUnallocated, "/tavrel/MoveSpicesToUnallocated",                                    \
    "MoveSpicesToUnallocated is already running", 3, true)                                         \
  X(UpSpicesBoxesCapacity, "/tavrel/UpSpicesBoxesCapacity",                                        \
    "UpSpicesBoxesCapacity is already running", 3, true)                                           \
  X(OpenSpicesBox, "/tavrel/OpenSpicesBox", "OpenSpicesBox is already running", 3, true)           \
  X(ExchangeTokens, "/tavrel/ExchangeTokens", "ExchangeTokens is already running", 3, true)        \
  X(UpdateTasks, "/tavrel/UpdateTasks", "UpdateTasks is already running", 3, true)                 \
  X(RegenerateTasks, "/tavrel/RegenerateTasks", "RegenerateTasks is already running", 3, true)     \
  X(RefreshCompetitionTasks, "/groups/RefreshCompetitionTasks",                                    \
    "RefreshCompetitionTasks is already running", 3, true)                                         \
  X(ResetTaskGeneration, "/tavrel/ResetTaskGeneration",                                            \
    "reset task generation is already running", 3, true)                                           \
  X(StartCooking, "/tavrel/StartCooking", "start cooking is already running", 3, true)             \
  X(SkipCooking, "/tavrel/SkipCooking", "skip cooking is already running", 3, true)                \
  X(OpenCookingSlot, "/tavrel/OpenCookingSlot", "open cooking slot cooking is already running", 3, \
    false)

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

#define KELVRA_TAVREL_DECLARE(Name, Route, Warning, Attempts, ClientTime) \
  virtual void Name(const tavrel::Name##Request& request,                 \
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

  static constexpr std::string_view GetProfileMethod = "/tavrel/GetProfile";
  static constexpr std::string_view MakeExternalPurchaseMethod = "/tavrel/MakeExternalPurchase";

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

#define KELVRA_TAVREL_OVERRIDE(Name, Route, Warning, Attempts, ClientTime)                  \
  void Name(const tavrel::Name##Request& request, Handler<tavrel::Name##Response> callback, \
            int64_t requestClientTime = 0) override;
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_OVERRIDE)
#undef KELVRA_TAVREL_OVERRIDE

  void GetProfiles();

  // The store link (real-money purchases).
  void SetStore(Purchasing::IStoreService& storeService);
  bool IsPendingPurchase() const override {
    return isPendingPurchase_;
  }
  const std::string& LastCompletedPurchaseTransactionId() const override {
    return lastCompletedTransactionId_;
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
              int64_t clientTime,
              Handler<Resp>& slot,
              const Req& request,
              Handler<Resp> callback);
  template <class Resp>
  void Complete(IRequest& request, Handler<Resp>& slot);
  void OnGetProfile(IRequest& request);
  void OnExternalPurchaseChecked(IRequest& request);
  void OnPurchaseInitiated(const Purchasing::PurchaseInitiatedEventArgs& args);
  void OnPurchaseCompleted(const Purchasing::PurchaseCompletedEventArgs& args);
  void OnPurchaseFailed(const Purchasing::PurchaseFailedEventArgs& args);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs1<bool> onPDataLoaded_;
  CoreGame::WeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>
      onPDataGameBaseChanged_;
  PDataWrapper<pdata::PDataGameBase> held_;
  std::map<std::string, std::function<void(IRequest&)>, std::less<>> completions_;

#define KELVRA_TAVREL_SLOT(Name, Route, Warning, Attempts, ClientTime) \
  Handler<tavrel::Name##Response> slot##Name##_;
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_SLOT)
#undef KELVRA_TAVREL_SLOT

  Purchasing::IStoreService* store_ = nullptr;
  ProductIdToLotTypeId productIdToLotTypeId_;
  std::optional<tavrel::MakeExternalPurchaseResponse> checkAnswer_;
  int32_t checkCode_ = 0;
  std::thread::id storeThread_;
  Handler<tavrel::MakeExternalPurchaseResponse> buyerSlot_;
  Handler<tavrel::MakeExternalPurchaseResponse> checkSlot_;
  std::string lastCompletedTransactionId_;
  bool isPendingPurchase_ = false;
  CoreGame::WeakCallbacksStorage storeCallbacks_;
};

}  // namespace KelvraLib::Impl
