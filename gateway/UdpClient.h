#pragma once
// UdpClient: one connected datagram socket of the operating system with a
// receive thread of its own (the socket's completion thread).
//
// - Connect fixes the peer; StartReceive starts the thread, which hands each
//   datagram (and its sender) to the datagram handler; a receive error goes
//   to the error handler once and ends the thread.
// - Send is safe from any thread while another receives; an error throws
//   std::system_error. Sending on a closed client does nothing.
// - Close is idempotent and safe from any thread, the receive thread's own
//   handlers included; from another thread it waits for the receive thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace NetProto {

class UdpClient {
 public:
  using DatagramHandler =
      std::function<void(std::vector<uint8_t>&& datagram, const sockaddr_storage& sender)>;
  using ErrorHandler = std::function<void(const std::exception& error)>;

  explicit UdpClient(int family);
  ~UdpClient();
  UdpClient(const UdpClient&) = delete;
  UdpClient& operator=(const UdpClient&) = delete;

  void Connect(const sockaddr_storage& address, socklen_t length);
  void StartReceive(DatagramHandler onDatagram, ErrorHandler onError);
  bool Connected() const { return connected.load() && !closed.load(); }
  void Send(std::span<const uint8_t> datagram);
  void Close();

 private:
  void ReceiveLoop(DatagramHandler onDatagram, ErrorHandler onError);

  // Shared by senders; exclusive while the descriptors are closed.
  mutable std::shared_mutex fdLock;
  int fd = -1;
  int wakeFd = -1;
  std::atomic<bool> connected{false};
  std::atomic<bool> closed{false};
  // Guards the wake-up and closing the descriptors (never held while
  // joining, so a handler on the receive thread may close too).
  std::mutex closeLock;
  // Guards the thread object; the receive thread never takes it.
  std::mutex joinLock;
  std::thread receiver;
  // Set by the receive thread itself, so Close knows when it is called there.
  std::atomic<std::thread::id> receiverId{};
};

}  // namespace NetProto
