#pragma once
// KelvraExtras: the extras of a network facade taken from the facade's own
// clients (its config and translations clients, the game-logic client's
// store link and the store's catalogue). A client the facade lacks is
// absent (null). The extras borrow the facade: they go before it.
// Main thread only.
#include <memory>

#include "requests/facade/IKelvraExtras.h"

namespace KelvraLib {
class IKelvra;
}

namespace CoreGame::NetTransports::Impl::Kelvra {

std::unique_ptr<IKelvraExtras> MakeKelvraExtras(KelvraLib::IKelvra& kelvra);

}  // namespace CoreGame::NetTransports::Impl::Kelvra
