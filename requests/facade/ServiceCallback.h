#pragma once
// The answer of a back-end call as the network library's clients hand it
// over: the call's code and the typed answer (null without one), the same
// shape as the library's own service handlers.
#include <cstdint>
#include <functional>

namespace CoreGame::NetTransports::Impl::Kelvra {

template <class TResponse>
using ServiceCallback = std::function<void(int32_t resCode, const TResponse* response)>;

}  // namespace CoreGame::NetTransports::Impl::Kelvra
