#pragma once
// UdpAppender: sends every event as one datagram to a remote end point.
//
// Options: "RemoteAddress" (a host name or an IPv4/IPv6 address, resolved
// when activated), "RemotePort". The datagram is Encode(event): the
// layout's text by default. Sending never blocks the logging thread; a
// failure (an address that does not resolve, a refused send) goes to
// OnSendError with its reason and the event is dropped.
#include <cstdint>
#include <string>

#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class UdpAppender : public AppenderSkeleton {
 public:
  UdpAppender() = default;
  ~UdpAppender() override;
  UdpAppender(const UdpAppender&) = delete;
  UdpAppender& operator=(const UdpAppender&) = delete;

  bool SetOption(std::string_view name, std::string_view value) override;
  void ActivateOptions() override;
  void Close() override;

  const std::string& RemoteAddress() const { return remoteAddress_; }
  int RemotePort() const { return remotePort_; }
  void SetRemoteAddress(std::string address) { remoteAddress_ = std::move(address); }
  void SetRemotePort(int port) { remotePort_ = port; }

 protected:
  void Append(const LogEvent& event) override;
  virtual std::string Encode(const LogEvent& event) const { return RenderText(event); }
  virtual void OnSendError(const std::string& error);

 private:
  std::string remoteAddress_;
  int remotePort_ = 0;
  int socket_ = -1;
  std::string resolved_;  // the sockaddr bytes, empty when unresolved
  std::string resolveError_;
};

}  // namespace CoreGame
