/*
 * Expect queues answers in script_; PushGameRequest journals the push, takes the front entry and
 * either delivers it on the spot or parks it in pending_, which Update drains against the engine
 * clock. Both routes end in Deliver, so a scripted document is in place before the callback
 * whichever way the answer travels. Answers are tied to pushes by queue order alone, so Expect has
 * to be called in push order. Mismatches are raised with ADD_FAILURE, which is not fatal, so the
 * test runs on after them.
 */
#pragma once
// ScriptedNetTransport: a game transport whose server role is a script, for
// tests of the request road without the network layer. Strict: a push that
// was not scripted, or of another type than the next scripted one, fails the
// test, as does any transport operation a road test has no business calling;
// scripted answers never asked for fail at destruction.
//
//   RequestsTest::ScriptedNetTransport transport;
//   transport.Expect<tavrel::StartCookingRequest>(Answer::Ok().After(500));
//   transport.Expect<tavrel::AcceptTaskRequest>(Answer::Code(500));
//   transport.Expect<tavrel::SkipTaskRequest>(Answer::Never());
//
// Answers with a delay are given by Update once the engine clock (a
// ManualClock in tests) has reached push time + delay; AtOnce answers inside
// PushGameRequest; Throw raises from PushGameRequest as a server-role table
// without a handler does. An answer may first replace the held game-base
// document, as the service stub applies the back end's diff before calling
// back. Every push is journalled with the prediction's time and uid for it.
// Supports every message type unless SupportOnly narrows it (as offline).
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "engine/platform/Clock.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "requests/transports/INetTransport.h"

namespace RequestsTest {

// One scripted reply. PushGameRequest looks at throwMessage first, then never, then atOnce, and an
// earlier one makes the later ones irrelevant: AtOnce(200).After(500) still answers inside the
// push. An Answer left as Ok() made it carries code 200 and is given by the next Update.
struct Answer {
  int32_t code = 200;
  CoreGame::Requests::ResponsePtr response;
  int64_t delayMs = 0;
  bool atOnce = false;
  bool never = false;
  std::optional<std::string> throwMessage;
  std::optional<pdata::PDataGameBase> serverDocument;

  static Answer Ok() { return Answer{}; }
  static Answer Code(int32_t resCode) {
    Answer a;
    a.code = resCode;
    return a;
  }
  static Answer AtOnce(int32_t resCode) {
    Answer a = Code(resCode);
    a.atOnce = true;
    return a;
  }
  static Answer Never() {
    Answer a;
    a.never = true;
    return a;
  }
  static Answer Throw(std::string message) {
    Answer a;
    a.throwMessage = std::move(message);
    return a;
  }
  // The && restricts the modifiers to temporaries and moved answers. Each one changes the object
  // and moves it out by value, so a chain can end in Expect without a reference to a dead
  // temporary.
  Answer After(int64_t ms) && {
    delayMs = ms;
    return std::move(*this);
  }
  Answer WithServerDocument(pdata::PDataGameBase document) && {
    serverDocument = std::move(document);
    return std::move(*this);
  }
  Answer WithResponse(CoreGame::Requests::ResponsePtr r) && {
    response = std::move(r);
    return std::move(*this);
  }
};

class ScriptedNetTransport final : public CoreGame::NetTransports::INetTransport {
  using StoreEvent =
      CoreGame::IWeakEventArgs3<bool,
                                const CoreGame::NetTransports::IStoreProductCollection*,
                                const CoreGame::NetTransports::PurchaseInitializationFailed*>;
  using LotsProperty =
      CoreGame::IEventedProperty<INetTransport,
                                 std::shared_ptr<const CoreGame::NetTransports::DynamicLotsValue>>;
  using FlagProperty = CoreGame::IEventedProperty<INetTransport, bool>;

 public:
  struct Push {
    std::string type;    // message name without package
    int64_t pushedAtMs;  // engine clock
    int64_t predictedTimeMs;
    uint32_t predictedUid;
    // The caller's own message, not a copy: it may be read only while that message lives. The
    // other fields are copies and stay readable.
    const google::protobuf::Message* message;
  };

  ScriptedNetTransport() = default;
  // Looks at script_ alone. An answer that a push has taken but Update has not yet given raises no
  // failure here; a test that cares about those checks WaitingAnswers.
  ~ScriptedNetTransport() override {
    if (checkScriptUsed_) {
      for (const Scripted& s : script_)
        ADD_FAILURE() << "scripted answer for " << s.type << " was never asked for";
    }
  }

  // ---- script --------------------------------------------------------------
  template <class TRequest>
  ScriptedNetTransport& Expect(Answer answer) {
    // The name is stored without its package, as PushGameRequest compares it, so two messages of
    // the same name from different packages would match each other.
    script_.push_back(Scripted{TRequest::descriptor()->name(), std::move(answer)});
    return *this;
  }
  template <class... TRequests>
  void SupportOnly() {
    // Replaces an earlier list instead of adding to it, and with no type arguments nothing is
    // supported. IsSupportedRequest is the one reader: PushGameRequest does not ask, so a type
    // left out here can still be scripted and pushed.
    supportsAll_ = false;
    supported_ = {std::type_index(typeid(TRequests))...};
  }
  // Raises no received event. Before this call PdataGameBase gives null unless an answer brought a
  // document. Once base_ holds a value, later documents are assigned into the same object, so a
  // pointer obtained earlier stays valid and shows the new content.
  void SetDocuments(pdata::PDataGameBase base, pdata::PDataShared shared) {
    base_ = std::move(base);
    shared_ = std::move(shared);
  }
  void SetPendingPurchase(bool pending) { pendingPurchase_ = pending; }
  void DontCheckScriptUsed() { checkScriptUsed_ = false; }
  // Runs inside PushGameRequest, before the answer is scheduled.
  void OnPush(std::function<void(const google::protobuf::Message&)> hook) {
    // The hook is called after the journal entry is made and before the script is looked at, so it
    // can read Pushes or even call Expect for the push in progress.
    onPush_ = std::move(hook);
  }

  // ---- journal -------------------------------------------------------------
  const std::vector<Push>& Pushes() const { return pushes_; }
  std::vector<std::string> PushedTypes() const {
    std::vector<std::string> out;
    for (const Push& p : pushes_)
      out.push_back(p.type);
    return out;
  }
  int ProcessedCount() const { return processed_; }
  // Counts answers taken from the script and not yet due or not yet updated; one made with Never
  // is dropped at the push and is not counted.
  std::size_t WaitingAnswers() const { return pending_.size(); }

  // ---- INetTransport -------------------------------------------------------
  bool IsStarted() const override { return true; }
  const pdata::PDataGameBase* PdataGameBase() const override { return base_ ? &*base_ : nullptr; }
  const pdata::PDataShared* PdataShared() const override { return shared_ ? &*shared_ : nullptr; }
  // Like the other guarded getters, it reports the failure and still returns a real member, so the
  // caller gets a valid reference and the test can go on.
  CoreGame::IWeakEventArgs1<bool>& StartedUpEvent() override {
    Unexpected("StartedUpEvent");
    return startedUp_;
  }
  CoreGame::IWeakEventArgs1<const pdata::PDataGameBase&>& TavrelReceivedEvent() override {
    Unexpected("TavrelReceivedEvent");
    return tavrelReceived_;
  }
  CoreGame::IWeakEventArgs1<const pdata::PDataShared&>& ProfilesReceivedEvent() override {
    Unexpected("ProfilesReceivedEvent");
    return profilesReceived_;
  }
  StoreEvent& StoreInitializedEvent() override {
    Unexpected("StoreInitializedEvent");
    return storeInitialized_;
  }
  const std::string& LastCompletedPurchaseTransactionId() const override { return noTransaction_; }
  bool IsPendingPurchase() const override { return pendingPurchase_; }
  LotsProperty& DynamicLots() override {
    Unexpected("DynamicLots");
    return dynamicLots_;
  }
  FlagProperty& IsRequestingDynamicLots() override {
    Unexpected("IsRequestingDynamicLots");
    return requestingLots_;
  }
  FlagProperty& IsBadConnection() override {
    Unexpected("IsBadConnection");
    return badConnection_;
  }
  CoreGame::IWeakEventArgs0& ConnectionLostEvent() override {
    Unexpected("ConnectionLostEvent");
    return connectionLost_;
  }
  CoreGame::IWeakEventArgs1<int32_t>& ConnectionFailedEvent() override {
    Unexpected("ConnectionFailedEvent");
    return connectionFailed_;
  }
  void MainPartOfGameWasLoaded(const pdata::PDataGameBase&, const pdata::PDataShared&) override {
    Unexpected("MainPartOfGameWasLoaded");
  }
  void StartUp() override { Unexpected("StartUp"); }
  void GetConfigs(const std::map<uint32_t, uint32_t>&, ConfigsCallback) override {
    Unexpected("GetConfigs");
  }
  void GetProfile() override { Unexpected("GetProfile"); }
  void GetLocalizations(const std::map<std::string, uint32_t>&, LocalizationsCallback) override {
    Unexpected("GetLocalizations");
  }
  void GetDynamicLots() override { Unexpected("GetDynamicLots"); }
  void InitializeStore() override { Unexpected("InitializeStore"); }
  void Reset() override { Unexpected("Reset"); }

  // Keeps the address only, so the prediction must outlive the pushes. While none is mounted,
  // pushes are journalled with time 0 and uid 0.
  void MountPrediction(CoreGame::App::Prediction::IRequestsPrediction& prediction) override {
    prediction_ = &prediction;
  }

  bool IsSupportedRequest(const google::protobuf::Message& requestData) const override {
    // typeid on a reference to a polymorphic message yields its dynamic type, which is what
    // SupportOnly stored.
    return supportsAll_ || supported_.contains(std::type_index(typeid(requestData)));
  }

  void RequestWasProccessed(const pdata::PDataGameBase&, const pdata::PDataShared&) override {
    ++processed_;
  }

  void PushGameRequest(const google::protobuf::Message& requestData,
                       GameRequestCallback resultCallBack) override {
    const std::string& type = requestData.GetDescriptor()->name();
    // Journalled ahead of every check, so a push that is unexpected, throws or gets no answer
    // still shows up in Pushes.
    pushes_.push_back(Push{type, Engine::Time::UtcNowMs(),
                           prediction_ ? prediction_->GetPredictedRequestTimeMs(requestData) : 0,
                           prediction_ ? prediction_->GetPredictedRequestUid(requestData) : 0,
                           &requestData});
    if (onPush_)
      onPush_(requestData);
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected push of " << type;
      return;
    }
    // Removed before the type is compared, so a mismatch uses the entry up and the next push meets
    // the one after it. It also means that a callback run by an AtOnce answer can push again and
    // get the following entry.
    Scripted next = std::move(script_.front());
    script_.pop_front();
    if (next.type != type) {
      ADD_FAILURE() << "push of " << type << " where " << next.type << " was scripted";
      return;
    }
    Answer& answer = next.answer;
    if (answer.throwMessage)
      throw std::runtime_error(*answer.throwMessage);
    if (answer.never)
      return;
    // The due time is fixed at the push: pushed at 1000 with After(500), the answer is due at
    // 1500. With no delay it is due immediately but still waits for an Update.
    Pending pending{Engine::Time::UtcNowMs() + answer.delayMs, std::move(resultCallBack),
                    std::move(answer)};
    if (pending.answer.atOnce) {
      Deliver(pending);
      return;
    }
    pending_.push_back(std::move(pending));
  }

  // Gives every answer that is due, in push order.
  void Update() override {
    const int64_t now = Engine::Time::UtcNowMs();
    // Only the front is examined, which keeps push order: a plain Ok() pushed behind an After(500)
    // waits for that one.
    while (!pending_.empty() && pending_.front().dueMs <= now) {
      // Moved out and popped before delivery, because the callback may push again and append to
      // pending_. If the clock stands still, a new answer without delay is given in this same
      // loop.
      Pending due = std::move(pending_.front());
      pending_.pop_front();
      Deliver(due);
    }
  }

 private:
  struct Scripted {
    std::string type;
    Answer answer;
  };
  struct Pending {
    int64_t dueMs;
    GameRequestCallback callback;
    Answer answer;
  };

  // The document is replaced first, so a callback that reads PdataGameBase sees the state after
  // the request. Document and response are moved out, so a Pending can be delivered once.
  void Deliver(Pending& pending) {
    if (pending.answer.serverDocument)
      base_ = std::move(*pending.answer.serverDocument);
    pending.callback(pending.answer.code, std::move(pending.answer.response));
  }

  static void Unexpected(const char* operation) {
    ADD_FAILURE() << "unexpected transport call " << operation;
  }

  std::deque<Scripted> script_;
  std::deque<Pending> pending_;
  std::vector<Push> pushes_;
  bool supportsAll_ = true;
  std::set<std::type_index> supported_;
  std::optional<pdata::PDataGameBase> base_;
  std::optional<pdata::PDataShared> shared_;
  bool pendingPurchase_ = false;
  bool checkScriptUsed_ = true;
  int processed_ = 0;
  std::function<void(const google::protobuf::Message&)> onPush_;
  CoreGame::App::Prediction::IRequestsPrediction* prediction_ = nullptr;
  const std::string noTransaction_;

  CoreGame::WeakEventArgs1<bool> startedUp_;
  CoreGame::WeakEventArgs1<const pdata::PDataGameBase&> tavrelReceived_;
  CoreGame::WeakEventArgs1<const pdata::PDataShared&> profilesReceived_;
  CoreGame::WeakEventArgs3<bool,
                           const CoreGame::NetTransports::IStoreProductCollection*,
                           const CoreGame::NetTransports::PurchaseInitializationFailed*>
      storeInitialized_;
  CoreGame::EventedProperty<INetTransport,
                            std::shared_ptr<const CoreGame::NetTransports::DynamicLotsValue>>
      dynamicLots_{this};
  CoreGame::EventedProperty<INetTransport, bool> requestingLots_{this};
  CoreGame::EventedProperty<INetTransport, bool> badConnection_{this};
  CoreGame::WeakEventArgs0 connectionLost_;
  CoreGame::WeakEventArgs1<int32_t> connectionFailed_;
};

}  // namespace RequestsTest
