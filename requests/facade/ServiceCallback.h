#pragma once
// The answer of a back-end service call as the network facade's clients
// hand it over: the call's code and the typed answer (null without one).
// The same shape as a request handler's answer, so a server-role handler
// passes its callback to the service client unchanged.
#include <cstdint>
#include <functional>
#include <memory>

namespace CoreGame::NetTransports::Impl::Kelvra {

template <class TResponse>
using ServiceCallback =
    std::function<void(int32_t resCode, std::shared_ptr<const TResponse> response)>;

}  // namespace CoreGame::NetTransports::Impl::Kelvra
