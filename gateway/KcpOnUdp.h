#pragma once
// KcpOnUdp: one KCP engine over one connected UDP client. Datagrams arrive on
// the client's receive thread and messages are queued by any thread; both
// wait in their lists (each under its own lock, never held together) until
// the owner's tick thread runs Update, which alone drives the engine:
//   1. a socket error recorded since (on whichever thread it happened) is
//      handled here, once: HandleException, then OnSocketError; nothing is
//      done without a connected client;
//   2. received datagrams to the engine, oldest first;
//   3. every complete message to HandleReceive (an empty one is taken and
//      dropped, so it cannot hold up the ones behind it);
//   4. queued messages to the engine, oldest first (a message the engine
//      refuses is logged on "Console", never dropped in silence);
//   5. the engine updated when work was waiting or its next-update time has
//      come, with the clock in ms truncated to a signed 32-bit value;
//   6. with a silence limit above 0, once a datagram has arrived, more than
//      that many ms without one calls HandleTimeout.
// Engine settings (no-delay, windows, MTU) are stored and applied at Connect.
// Datagrams and messages travel in engine buffers without copies.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <sys/socket.h>

#include "gateway/UdpClient.h"
#include "gateway/kcp/Kcp.h"
#include "gateway/kcp/KcpOutput.h"

namespace NetProto {

class KcpOnUdp : public KcpLib::KcpOutput {
 public:
  // Milliseconds of a steady local clock.
  using Clock = std::function<int64_t()>;
  static int64_t SteadyNowMs();

  explicit KcpOnUdp(Clock clock = {});
  ~KcpOnUdp() override;

  void NoDelay(int32_t nodelayValue, int32_t intervalValue, int32_t resendValue, int32_t ncValue);
  void WndSize(int32_t sndwndValue, int32_t rcvwndValue);
  void SetMtu(int32_t mtuValue);
  void SetConv(uint32_t conv) { kcp.SetConv(conv); }
  void SetStream(bool stream) { kcp.SetStreamMode(stream); }
  bool IsStream() const { return kcp.IsStreamMode(); }
  void SetMinRto(int32_t minRto) { kcp.SetMinRto(minRto); }
  void Timeout(int64_t ms) { timeout = ms; }

  void Connect(const sockaddr_storage& endpoint, socklen_t length);
  void Send(KcpLib::KcpBuffer buffer);
  void Update();
  bool NeedUpdate() const { return needUpdate.load(); }
  void WaitForWork(std::chrono::milliseconds wait);
  bool IsConnected() const { return client && client->Connected(); }

  void output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp& engine, void* user) override;

  const KcpLib::Kcp& Engine() const { return kcp; }

 protected:
  virtual void HandleReceive(KcpLib::KcpBuffer& buffer) = 0;
  virtual void HandleException(const std::exception& exception) = 0;
  virtual void HandleTimeout() = 0;
  // A socket error recorded on another thread, reported on the tick thread.
  virtual void OnSocketError(const std::string& message) = 0;

  void CloseClient();

 private:
  void OnDatagram(std::vector<uint8_t>&& datagram, const sockaddr_storage& sender);
  void RecordError(const std::exception& exception);
  void NotifyWork();

  Clock clock;
  std::unique_ptr<UdpClient> client;
  KcpLib::Kcp kcp;
  std::mutex LOCK;
  std::mutex SEND_LOCK;
  std::condition_variable workWaiting;
  std::deque<KcpLib::KcpBuffer> received;
  std::deque<KcpLib::KcpBuffer> sendList;
  int32_t nodelay = 0;
  int32_t interval = 100;
  int32_t resend = 0;
  int32_t nc = 0;
  int32_t sndwnd = 32;
  int32_t rcvwnd = 32;
  int32_t mtu = 1400;
  std::atomic<bool> needUpdate{false};
  int64_t timeout = 0;
  int64_t lastTime = std::numeric_limits<int64_t>::min();
  sockaddr_storage curAddr{};
  bool engineUpdated = false;
  int32_t nextUpdateTime = 0;
  std::mutex errorLock;
  std::optional<std::string> socketError;
  bool socketErrorReported = false;
};

}  // namespace NetProto
