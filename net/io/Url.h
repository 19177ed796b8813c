#pragma once
// Url: the parts of an absolute http, https, ws or wss address.
// Parse accepts "scheme://host[:port][/path][?query]" (an IPv6 host in
// brackets), lower-cases scheme and host, and refuses anything else
// (user info, an empty host, a bad port, control characters or spaces).
// `port` is the explicit port or the scheme's default; `target` is the path
// and query as sent on the request line ("/" when empty).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NetIo {

struct Url {
  std::string scheme;
  std::string host;  // without brackets
  uint16_t port = 0;
  bool explicitPort = false;
  std::string path;   // may be empty
  std::string query;  // without '?', may be empty

  static std::optional<Url> Parse(std::string_view text);

  bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
  std::string Target() const;
  // "host" or "host:port" (brackets around IPv6), for the Host header.
  std::string HostHeader() const;
  // The whole address again, in the normalised form.
  std::string ToString() const;
};

// True for "localhost" and loopback IP literals (127.0.0.0/8, ::1).
bool IsLoopbackHost(std::string_view host);
bool IsIpLiteral(std::string_view host);

}  // namespace NetIo
