/*
 * Joins a UDP client to a KCP engine through two queues. A datagram goes from OnDatagram into
 * `received`, then in Update through kcp.Input and kcp.Recv to HandleReceive; a message goes from
 * Send into `sendList`, then in Update to kcp.Send, and leaves as datagrams through output. The
 * producers set needUpdate and signal workWaiting, which wakes an owner sleeping in WaitForWork.
 * Socket errors take a detour of their own through socketError, so the handlers run inside Update.
 */
#include "gateway/KcpOnUdp.h"

#include <stdexcept>
#include <vector>

#include "gateway/Console.h"

namespace NetProto {

int64_t KcpOnUdp::SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The engine gets `this` as its output sink, so what it wants to transmit comes back through
// output.
KcpOnUdp::KcpOnUdp(Clock givenClock)
    : clock(givenClock ? std::move(givenClock) : Clock(&SteadyNowMs)), kcp(121106, this, nullptr) {}

// Members are destroyed in reverse order, so the client would outlive the queues and locks its
// callbacks use; it is closed here, before any member goes.
KcpOnUdp::~KcpOnUdp() {
  CloseClient();
}

void KcpOnUdp::NoDelay(int32_t nodelayValue,
                       int32_t intervalValue,
                       int32_t resendValue,
                       int32_t ncValue) {
  nodelay = nodelayValue;
  interval = intervalValue;
  resend = resendValue;
  nc = ncValue;
}

void KcpOnUdp::WndSize(int32_t sndwndValue, int32_t rcvwndValue) {
  sndwnd = sndwndValue;
  rcvwnd = rcvwndValue;
}

void KcpOnUdp::SetMtu(int32_t mtuValue) {
  mtu = mtuValue;
}

void KcpOnUdp::Connect(const sockaddr_storage& endpoint, socklen_t length) {
  kcp.NoDelay(nodelay, interval, resend, nc);
  kcp.WndSize(sndwnd, rcvwnd);
  kcp.SetMtu(mtu);
  try {
    client = std::make_unique<UdpClient>(endpoint.ss_family);
    client->Connect(endpoint, length);
    client->StartReceive(
        [this](std::vector<uint8_t>&& datagram, const sockaddr_storage& sender) {
          OnDatagram(std::move(datagram), sender);
        },
        [this](const std::exception& error) { RecordError(error); });
  } catch (const std::exception& e) {
    // A failed connect does not throw to the caller: it is recorded like a receive error and
    // surfaces in the next Update.
    RecordError(e);
  }
}

void KcpOnUdp::OnDatagram(std::vector<uint8_t>&& datagram, const sockaddr_storage& sender) {
  {
    std::lock_guard lock(LOCK);
    curAddr = sender;
    received.emplace_back(std::move(datagram));
    needUpdate = true;
    lastTime = clock();
  }
  workWaiting.notify_all();
}

void KcpOnUdp::RecordError(const std::exception& exception) {
  // Handled on the tick thread: the receive thread only records it.
  {
    std::lock_guard lock(errorLock);
    // The first error wins; later ones are usually consequences of it and are dropped.
    if (!socketError)
      socketError = exception.what();
  }
  NotifyWork();
}

void KcpOnUdp::Send(KcpLib::KcpBuffer buffer) {
  {
    std::lock_guard lock(SEND_LOCK);
    sendList.push_back(std::move(buffer));
    needUpdate = true;
  }
  NotifyWork();
}

void KcpOnUdp::NotifyWork() {
  // Passing through the waiter's lock: it has either not checked yet or is
  // already waiting, so the wake-up cannot fall in between.
  { std::lock_guard lock(LOCK); }
  workWaiting.notify_all();
}

void KcpOnUdp::WaitForWork(std::chrono::milliseconds wait) {
  std::unique_lock lock(LOCK);
  // The predicate takes errorLock while LOCK is held. RecordError must therefore release errorLock
  // before NotifyWork takes LOCK; nesting them the other way round could deadlock.
  workWaiting.wait_for(lock, wait, [this] {
    if (needUpdate.load())
      return true;
    std::lock_guard errors(errorLock);
    return socketError.has_value() && !socketErrorReported;
  });
}

void KcpOnUdp::CloseClient() {
  if (client)
    client->Close();
}

void KcpOnUdp::output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp&, void*) {
  if (!client || !client->Connected())
    return;
  try {
    client->Send(buffer.Readable());
  } catch (const std::exception& e) {
    // Runs inside kcp.Update on the tick thread, so the error is reported by the following Update,
    // not this one.
    RecordError(e);
  }
}

void KcpOnUdp::Update() {
  std::optional<std::string> error;
  {
    // The text is copied out so that the two handlers below run without errorLock.
    std::lock_guard lock(errorLock);
    if (socketError && !socketErrorReported) {
      socketErrorReported = true;
      error = socketError;
    }
  }
  if (error) {
    HandleException(std::runtime_error(*error));
    OnSocketError(*error);
    return;
  }
  if (!client || !client->Connected())
    return;

  std::deque<KcpLib::KcpBuffer> datagrams;
  {
    std::lock_guard lock(LOCK);
    // Swapping keeps the lock short: the receive thread can go on queueing while the engine works
    // through the batch.
    datagrams.swap(received);
  }
  for (const auto& datagram : datagrams)
    kcp.Input(datagram.Readable());

  int size;
  while ((size = kcp.PeekSize()) >= 0) {
    KcpLib::KcpBuffer message(static_cast<size_t>(size));
    if (kcp.Recv(message) < 0)
      break;
    if (message.ReadableBytes() > 0)
      HandleReceive(message);
    // HandleReceive may have closed the client; the rest of the pass is then skipped.
    if (!client->Connected())
      return;
  }

  std::deque<KcpLib::KcpBuffer> messages;
  {
    std::lock_guard lock(SEND_LOCK);
    messages.swap(sendList);
  }
  for (const auto& message : messages) {
    const int result = kcp.Send(message.Readable());
    if (result < 0)
      Console().Error("KCP refused a message of " + std::to_string(message.ReadableBytes()) +
                      " bytes (" + std::to_string(result) + ")");
  }

  const int64_t now = clock();
  const auto current = static_cast<int32_t>(static_cast<uint32_t>(now));
  const bool work = needUpdate.exchange(false);
  // The unsigned subtraction survives the wrap of the 32-bit clock. With nextUpdateTime 2147483647
  // and current one ms later, wrapped to -2147483648, the difference is 1 and the update runs; a
  // plain >= would say it is not due.
  if (work || !engineUpdated ||
      static_cast<int32_t>(static_cast<uint32_t>(current) -
                           static_cast<uint32_t>(nextUpdateTime)) >= 0) {
    kcp.Update(current);
    nextUpdateTime = kcp.Check(current);
    engineUpdated = true;
  }

  if (timeout > 0) {
    int64_t last;
    {
      std::lock_guard lock(LOCK);
      last = lastTime;
    }
    // The minimum value means no datagram yet, and testing it first also keeps `now - last` from
    // overflowing. With a limit of 5000 and a last datagram at 1000, 6000 is still in time and
    // 6001 is not.
    if (last != std::numeric_limits<int64_t>::min() && now - last > timeout)
      HandleTimeout();
  }
}

}  // namespace NetProto
