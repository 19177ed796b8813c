#pragma once
// RequestsHandler_RealServer: the online server-role table. Every handler
// makes one call of a service client of the network facade, fetched from
// the facade at call time: the game-logic client for the predicted calls of
// the call list and the external purchase, the profile client for the
// shared-profile calls. The callback goes to the service client unchanged,
// so its code and answer reach the dispatcher directly.
//
// Game actions the client predicted carry the time the prediction ran them
// (the lobby's GetPredictedRequestTimeMs, 0 when it has none), which the
// client sends as the client-time header; OpenCookingSlot, the external
// purchase (product id and CRC 0) and the three profile calls carry none.
// AddRewardRequest stays with the base's empty handler: it has no back-end
// route.
//
// The service clients answer with a pointer to their answer; the table
// hands the caller a copy it can keep.
//
// MountKelvra gives the facade of the current start-up and the game-logic
// client's store link (non-owning; the transport mounts null before it
// disposes them). A handler run without a facade (or the external purchase
// without a store link) raises NullReferenceException, which the
// dispatcher answers 400.
// Main thread only.
#include "requests/handlers/RequestsHandler_ServerBase.h"

namespace KelvraLib {
class IKelvra;
class IProfileService;
class ITavrelService;
}  // namespace KelvraLib

namespace CoreGame::NetTransports::Impl::Kelvra {
class ITavrelStoreLink;
}

namespace CoreGameImpl::Requests::Handlers {

class RequestsHandler_RealServer final : public RequestsHandler_ServerBase {
 public:
  static constexpr std::string_view cTypeName = "RequestsHandler_RealServer";

  RequestsHandler_RealServer();

  void MountKelvra(KelvraLib::IKelvra* kelvra,
                   CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink* storeLink = nullptr) {
    kelvra_ = kelvra;
    storeLink_ = storeLink;
  }
  KelvraLib::IKelvra* Kelvra() const { return kelvra_; }

 protected:
  // Every server-role row of the call list. The predicted game calls are
  // expansions of the list; the profile calls and the external purchase are
  // written out (RequestsHandler_RealServer.cpp).
#define REQUESTS_REAL_SERVER_OVERRIDE(Package, Name, ClientTime) \
  void Handle##Name(const Package::Name##Request& request,       \
                    AnswerCallback<Package::Name##Response> callback) override;
  REQUESTS_SERVER_ROLE_CALLS(REQUESTS_REAL_SERVER_OVERRIDE)
#undef REQUESTS_REAL_SERVER_OVERRIDE

 private:
  KelvraLib::ITavrelService& TavrelService() const;
  KelvraLib::IProfileService& ProfileService() const;
  CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink& StoreLink() const;
  int64_t PredictedTimeMs(const google::protobuf::Message& request) const;

  KelvraLib::IKelvra* kelvra_ = nullptr;
  CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink* storeLink_ = nullptr;
};

}  // namespace CoreGameImpl::Requests::Handlers
