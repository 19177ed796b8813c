#pragma once
// TlsPolicy: how the client secures its connections.
// - Every https and wss connection verifies the peer's certificate chain
//   against the trusted roots (the system's store unless switched off,
//   plus any roots added here) and the certificate's name against the
//   URL's host; SNI is always the URL's host name, also when the TCP
//   connection goes to a fixed IP address. There is no switch that turns
//   verification off.
// - Plain http and ws are allowed only to loopback hosts and to hosts
//   registered as development servers; to any other host the connection is
//   refused before it is opened.
// Thread safety: configured on the main thread, read by the I/O thread.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace boost::asio::ssl {
class context;
}

namespace NetIo {

class TlsPolicy {
 public:
  void AddTrustedRootPem(std::string pem);
  void ClearTrustedRoots();
  void SetUseSystemRoots(bool use);
  void AllowPlainForDevelopmentServer(std::string host);
  void ClearDevelopmentServers();

  bool IsPlainAllowed(std::string_view host) const;
  // A client context with the roots above and peer verification on; built
  // once per configuration change.
  std::shared_ptr<boost::asio::ssl::context> ClientContext() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> roots_;
  bool useSystemRoots_ = true;
  std::set<std::string, std::less<>> developmentHosts_;
  mutable std::shared_ptr<boost::asio::ssl::context> context_;
};

}  // namespace NetIo
