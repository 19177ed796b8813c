/*
 * Runs one datagram socket whose receive thread blocks in poll until either traffic or an eventfd
 * wakes it. Closing sets the closed flag, signals the eventfd, joins the thread and only then
 * closes both descriptors, so the loop cannot poll a number that has been reused. Connect and Send
 * hold the descriptor lock shared, while closing takes it exclusively.
 */
#include "gateway/UdpClient.h"

#include <cerrno>
#include <system_error>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace NetProto {

namespace {

std::system_error LastError(const char* what) {
  return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

UdpClient::UdpClient(int family) {
  fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    throw LastError("socket");
  wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    // Built before close, which may overwrite errno. A constructor that throws gets no destructor
    // call, so the socket must be released here.
    const auto error = LastError("eventfd");
    ::close(fd);
    throw error;
  }
}

UdpClient::~UdpClient() {
  Close();
  std::lock_guard join(joinLock);
  // Only left joinable when the receive thread itself destroys its client.
  if (receiver.joinable())
    receiver.detach();
}

void UdpClient::Connect(const sockaddr_storage& address, socklen_t length) {
  std::shared_lock lock(fdLock);
  if (closed)
    throw std::system_error(EBADF, std::generic_category(), "connect");
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0)
    throw LastError("connect");
  connected = true;
}

void UdpClient::StartReceive(DatagramHandler onDatagram, ErrorHandler onError) {
  std::lock_guard join(joinLock);
  // One receive thread per client: a second start, or one after Close, is ignored.
  if (closed || receiver.joinable())
    return;
  receiver = std::thread(&UdpClient::ReceiveLoop, this, std::move(onDatagram), std::move(onError));
}

void UdpClient::ReceiveLoop(DatagramHandler onDatagram, ErrorHandler onError) {
  receiverId = std::this_thread::get_id();
  std::vector<uint8_t> buffer(65536);
  while (!closed) {
    // The eventfd is not read back, so it stays readable once signalled and a wake-up written
    // before poll begins is still seen.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (closed)
      return;
    if (ready < 0) {
      if (errno == EINTR)
        continue;
      onError(LastError("poll"));
      return;
    }
    // POLLERR passes too, so that recvfrom collects the pending socket error and the handler hears
    // of it.
    if ((fds[0].revents & (POLLIN | POLLERR)) == 0)
      continue;
    sockaddr_storage sender{};
    socklen_t senderLength = sizeof(sender);
    const ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN)
        continue;
      onError(LastError("recvfrom"));
      return;
    }
    // An empty datagram has n == 0 and is delivered as an empty vector; it does not mean the end
    // of a stream.
    onDatagram(std::vector<uint8_t>(buffer.begin(), buffer.begin() + n), sender);
  }
}

void UdpClient::Send(std::span<const uint8_t> datagram) {
  std::shared_lock lock(fdLock);
  if (closed || !connected)
    return;
  if (::send(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL) < 0)
    throw LastError("send");
}

void UdpClient::Close() {
  {
    std::lock_guard lock(closeLock);
    if (!closed.exchange(true) && wakeFd >= 0) {
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof(one));
    }
  }
  // A thread that joined itself would deadlock, so a handler calling Close skips this step.
  if (receiverId.load() != std::this_thread::get_id()) {
    std::lock_guard join(joinLock);
    if (receiver.joinable())
      receiver.join();
  }
  // Past here the receive thread is gone, or it is the caller and will not
  // touch the descriptors again.
  std::lock_guard lock(closeLock);
  // Waits for sends in progress before their descriptor goes away.
  std::unique_lock fds(fdLock);
  if (fd >= 0)
    ::close(fd);
  if (wakeFd >= 0)
    ::close(wakeFd);
  // Lets a repeated Close, such as the destructor's, skip the descriptors.
  fd = -1;
  wakeFd = -1;
}

}  // namespace NetProto
