/*
 * Implements the transport interface with fixed answers to its queries and empty bodies for its
 * commands. The event and property accessors return references to this object's own public
 * members, so a test that invokes a member reaches the listeners subscribed through the interface.
 * No command here changes state or fires an event, so the calls need no particular order.
 */
#pragma once
// NullNetTransport: a game transport that does nothing: started, no
// documents, no requests supported, every call a no-op. Its events and
// properties are public so a test fires them; a fake derives from it and
// overrides only what its test reads (documents, pushes, the store).
//
//   class ProfileTransport final : public RequestsTest::NullNetTransport {
//     const pdata::PDataShared* PdataShared() const override { return &held; }
//     pdata::PDataShared held;
//   };
//   transport.profilesReceivedEvent.Invoke(transport.held);
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "requests/transports/INetTransport.h"

namespace RequestsTest {

class NullNetTransport : public CoreGame::NetTransports::INetTransport {
 public:
  using StoreEvent =
      CoreGame::WeakEventArgs3<bool,
                               const CoreGame::NetTransports::IStoreProductCollection*,
                               const CoreGame::NetTransports::PurchaseInitializationFailed*>;
  using LotsValue = std::shared_ptr<const CoreGame::NetTransports::DynamicLotsValue>;

  // True from construction, before any StartUp(), and startedUpEvent does not fire by itself. Code
  // that waits for the event needs the test to invoke it.
  bool IsStarted() const override { return true; }
  // Stays null even after GetProfile() or an invoked tavrelReceivedEvent. A fake whose reader
  // takes the document from here must override this as well as fire the event.
  const pdata::PDataGameBase* PdataGameBase() const override { return nullptr; }
  const pdata::PDataShared* PdataShared() const override { return nullptr; }
  CoreGame::IWeakEventArgs1<bool>& StartedUpEvent() override { return startedUpEvent; }
  CoreGame::IWeakEventArgs1<const pdata::PDataGameBase&>& TavrelReceivedEvent() override {
    return tavrelReceivedEvent;
  }
  CoreGame::IWeakEventArgs1<const pdata::PDataShared&>& ProfilesReceivedEvent() override {
    return profilesReceivedEvent;
  }
  StoreEvent& StoreInitializedEvent() override { return storeInitializedEvent; }
  // Returns the member by reference, so a test sets the id by assigning transactionId, and the
  // next call sees it.
  const std::string& LastCompletedPurchaseTransactionId() const override { return transactionId; }
  bool IsPendingPurchase() const override { return false; }
  CoreGame::IEventedProperty<INetTransport, LotsValue>& DynamicLots() override {
    return dynamicLots;
  }
  CoreGame::IEventedProperty<INetTransport, bool>& IsRequestingDynamicLots() override {
    return requestingLots;
  }
  CoreGame::IEventedProperty<INetTransport, bool>& IsBadConnection() override {
    return badConnection;
  }
  CoreGame::IWeakEventArgs0& ConnectionLostEvent() override { return connectionLostEvent; }
  CoreGame::IWeakEventArgs1<int32_t>& ConnectionFailedEvent() override {
    return connectionFailedEvent;
  }
  void MainPartOfGameWasLoaded(const pdata::PDataGameBase&, const pdata::PDataShared&) override {}
  void StartUp() override {}
  // The callback is dropped, so a caller waiting for configs gets neither a result nor an error.
  void GetConfigs(const std::map<uint32_t, uint32_t>&, ConfigsCallback) override {}
  void GetProfile() override {}
  void GetLocalizations(const std::map<std::string, uint32_t>&, LocalizationsCallback) override {}
  void GetDynamicLots() override {}
  // Drops the callback too: a pushed request stays unanswered unless a fake overrides this and
  // calls it.
  void PushGameRequest(const google::protobuf::Message&, GameRequestCallback) override {}
  void Update() override {}
  bool IsSupportedRequest(const google::protobuf::Message&) const override { return false; }
  void RequestWasProccessed(const pdata::PDataGameBase&, const pdata::PDataShared&) override {}
  void MountPrediction(CoreGame::App::Prediction::IRequestsPrediction&) override {}
  void InitializeStore() override {}
  // Leaves transactionId, the property values and the event subscriptions as they are.
  void Reset() override {}

  std::string transactionId;
  CoreGame::WeakEventArgs1<bool> startedUpEvent;
  CoreGame::WeakEventArgs1<const pdata::PDataGameBase&> tavrelReceivedEvent;
  // The argument is a reference, so the document must stay alive for the whole Invoke call.
  CoreGame::WeakEventArgs1<const pdata::PDataShared&> profilesReceivedEvent;
  StoreEvent storeInitializedEvent;
  // Built with this before a derived fake's own members exist.
  CoreGame::EventedProperty<INetTransport, LotsValue> dynamicLots{this};
  CoreGame::EventedProperty<INetTransport, bool> requestingLots{this};
  CoreGame::EventedProperty<INetTransport, bool> badConnection{this};
  CoreGame::WeakEventArgs0 connectionLostEvent;
  CoreGame::WeakEventArgs1<int32_t> connectionFailedEvent;
};

}  // namespace RequestsTest
