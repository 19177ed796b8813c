#include "core/logging/UdpAppender.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/logging/LogLibRepository.h"

namespace CoreGame {

UdpAppender::~UdpAppender() {
  Close();
}

bool UdpAppender::SetOption(std::string_view name, std::string_view value) {
  if (name == "RemoteAddress") {
    remoteAddress_ = std::string(value);
    return true;
  }
  if (name == "RemotePort") {
    try {
      remotePort_ = std::stoi(std::string(value));
    } catch (...) {
      remotePort_ = 0;
    }
    return true;
  }
  return AppenderSkeleton::SetOption(name, value);
}

void UdpAppender::ActivateOptions() {
  Close();
  resolved_.clear();
  resolveError_.clear();
  if (remotePort_ <= 0 || remotePort_ > 65535) {
    resolveError_ = "no valid remote port";
    return;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(remotePort_);
  const int rc = getaddrinfo(remoteAddress_.c_str(), port.c_str(), &hints, &found);
  if (rc != 0 || found == nullptr) {
    resolveError_ = rc != 0 ? gai_strerror(rc) : "no address";
    return;
  }
  socket_ = ::socket(found->ai_family, SOCK_DGRAM, 0);
  if (socket_ < 0) {
    resolveError_ = std::strerror(errno);
  } else {
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL, 0) | O_NONBLOCK);
    resolved_.assign(reinterpret_cast<const char*>(found->ai_addr), found->ai_addrlen);
  }
  freeaddrinfo(found);
}

void UdpAppender::Close() {
  if (socket_ >= 0) {
    ::close(socket_);
    socket_ = -1;
  }
}

void UdpAppender::Append(const LogEvent& event) {
  try {
    const std::string bytes = Encode(event);
    if (socket_ < 0 || resolved_.empty()) {
      OnSendError(resolveError_.empty() ? "not connected" : resolveError_);
      return;
    }
    const auto sent = ::sendto(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT,
                               reinterpret_cast<const sockaddr*>(resolved_.data()),
                               static_cast<socklen_t>(resolved_.size()));
    if (sent < 0)
      OnSendError(std::strerror(errno));
  } catch (const std::exception& e) {
    OnSendError(e.what());
  }
}

void UdpAppender::OnSendError(const std::string& error) {
  LogLibRepository::InternalLog("appender '" + Name() + "' cannot send to " + remoteAddress_ + ":" +
                                std::to_string(remotePort_) + ": " + error);
}

}  // namespace CoreGame
