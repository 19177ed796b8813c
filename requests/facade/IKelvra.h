#pragma once
// IKelvra: the network library's facade as the online game transport and
// the online server-role table use it, declared here with the facade's own
// names until the network layer's facade lands; the network layer's
// session and social-provider interfaces are used as they stand.
//
// The transport makes one facade per start-up, subscribes to its session
// events and to the services' events, gives it a social data provider (or
// none), starts it, updates it once per frame while the connection is
// healthy and disposes it when reset. A disposed facade is not started
// again.
// - StartUp: signs in, opens the socket, loads the player documents; the
//   outcome comes as OnInitSessionSuccess or OnInitSessionFailed (643: no
//   network).
// - Update: delivers answers and at most one pushed event.
// - NetworkInfo: the connection's statistics, refreshed on read.
// Main thread only.
#include <cstdint>

#include "core/events/IWeakEvent.h"

namespace KelvraLib {
class ISession;
class ISocialDataProvider;
}  // namespace KelvraLib

namespace CoreGame::NetTransports::Impl::Kelvra {

class IConfigService;
class II18nService;
class IProfileService;
class IStoreService;
class ITavrelService;

struct NetworkInfo {
  struct WebSocket {
    bool isOpen = false;
    int64_t latency = 0;
  };
  WebSocket webSocket;
};

class IKelvra {
 public:
  virtual ~IKelvra() = default;

  virtual Kelvra::NetworkInfo NetworkInfo() = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual IWeakEventArgs0& OnInitSessionSuccess() = 0;
  virtual IWeakEventArgs1<int32_t>& OnInitSessionFailed() = 0;

  virtual IProfileService& ProfileService() = 0;
  virtual KelvraLib::ISession& SessionService() = 0;
  virtual IConfigService& ConfigService() = 0;
  virtual II18nService& I18nService() = 0;
  virtual ITavrelService& TavrelService() = 0;
  virtual IStoreService& StoreService() = 0;

  virtual void StartUp() = 0;
  // Non-owning; null: sign in without social credentials.
  virtual void InitSocialDataProvider(KelvraLib::ISocialDataProvider* socialDataProvider) = 0;
  virtual void Update() = 0;
  virtual void Dispose() = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
