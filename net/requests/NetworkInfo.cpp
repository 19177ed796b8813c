#include "net/requests/NetworkInfo.h"

#include "core/timing/TimeData.h"
#include "net/appservices/INetworkReachability.h"
#include "net/appservices/NetApp.h"

namespace KelvraLib::Impl {

int64_t NetworkInfo::Request::Duration() const {
  return CoreGame::TimeData::UnixTimeNowMs() - startTime;
}

NetworkInfo::WebSocket::WebSocket(Core::Networks::WebSocketState state, int64_t latencyMs)
    : isOpen(state == Core::Networks::WebSocketState::Open),
      latency(latencyMs),
      startTime(CoreGame::TimeData::UnixTimeNowMs()) {}

int64_t NetworkInfo::WebSocket::Duration() const {
  return CoreGame::TimeData::UnixTimeNowMs() - startTime;
}

bool NetworkInfo::IsNetworkReachable() {
  return NetApp::Reachability().Reachability() != NetworkReachability::NotReachable;
}

}  // namespace KelvraLib::Impl
