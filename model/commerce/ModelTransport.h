#pragma once
// ModelTransport: the game transport as the model reaches it (the store's
// products and the last purchase's transaction id). The application
// installs its transport for as long as the transport lives; without one
// the store never reports a product.
#include "requests/transports/INetTransport.h"

namespace GameModels {

class ModelTransport {
 public:
  ModelTransport() = delete;

  // Non-owning; null uninstalls.
  static void Set(CoreGame::NetTransports::INetTransport* transport) { current = transport; }
  static CoreGame::NetTransports::INetTransport* Get() { return current; }

 private:
  static inline CoreGame::NetTransports::INetTransport* current = nullptr;
};

}  // namespace GameModels
