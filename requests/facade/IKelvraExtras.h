#pragma once
// IKelvraExtras: what the online road needs of the network library beyond
// what its facade (KelvraLib::IKelvra) offers today: the config and
// translation clients, the game-logic client's store link and the store's
// product catalogue. Made together with each facade and disposed with it;
// any part may be absent (null), and the transport then logs and goes on
// without it. Main thread only.
#include "requests/transports/TransportRecords.h"

namespace CoreGame::NetTransports::Impl::Kelvra {

class IConfigService;
class II18nService;
class ITavrelStoreLink;

class IKelvraExtras {
 public:
  virtual ~IKelvraExtras() = default;
  virtual IConfigService* ConfigService() = 0;
  virtual II18nService* I18nService() = 0;
  virtual ITavrelStoreLink* TavrelStoreLink() = 0;
  virtual const IStoreProductCollection* StoreProducts() const = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
