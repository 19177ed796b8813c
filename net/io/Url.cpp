/*
 * Splits an address into a Url and puts it together again for the request line, the Host header
 * and display. Parse works from left to right on views into the text, cutting off scheme,
 * authority, port and tail, and gives up with nullopt at the first part that does not fit. Target,
 * HostHeader and ToString rely on what Parse ensured: a host without brackets and a query without
 * its '?'. The two host tests look at the text alone and resolve no names.
 */
#include "net/io/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <boost/asio/ip/address.hpp>

namespace NetIo {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

uint16_t DefaultPort(std::string_view scheme) {
  return (scheme == "https" || scheme == "wss") ? 443 : 80;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Refusing CR and LF here keeps them out of the request line and Host header built later.
    if (c <= 0x20 || c == 0x7F)
      return std::nullopt;
  }
  const size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0)
    return std::nullopt;
  Url url;
  url.scheme = Lower(text.substr(0, sep));
  if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" && url.scheme != "wss")
    return std::nullopt;
  std::string_view rest = text.substr(sep + 3);
  const size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.empty() || authority.find('@') != std::string_view::npos)
    return std::nullopt;
  std::string_view portText;
  if (authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos)
      return std::nullopt;
    url.host = Lower(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':')
        return std::nullopt;
      portText = after.substr(1);
      url.explicitPort = true;
    }
    boost::system::error_code ec;
    boost::asio::ip::make_address_v6(url.host, ec);
    if (ec)
      return std::nullopt;
  } else {
    const size_t colon = authority.find(':');
    url.host = Lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      url.explicitPort = true;
    }
  }
  if (url.host.empty())
    return std::nullopt;
  if (url.explicitPort) {
    unsigned value = 0;
    // from_chars may stop early, so its end is checked too: "80x" fails there, "70000" fails the
    // range, and "host:" is refused for its empty port.
    auto [end, err] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (err != std::errc() || end != portText.data() + portText.size() || portText.empty() ||
        value == 0 || value > 65535)
      return std::nullopt;
    url.port = static_cast<uint16_t>(value);
  } else {
    url.port = DefaultPort(url.scheme);
  }
  // The fragment goes first, so a '?' inside it starts no query: "/a#b?c" leaves the path "/a".
  const size_t hash = tail.find('#');
  if (hash != std::string_view::npos)
    tail = tail.substr(0, hash);
  const size_t q = tail.find('?');
  url.path = std::string(tail.substr(0, q));
  if (q != std::string_view::npos)
    url.query = std::string(tail.substr(q + 1));
  return url;
}

std::string Url::Target() const {
  // An empty path with the query "x=1" becomes "/?x=1".
  std::string target = path.empty() ? std::string("/") : path;
  if (!query.empty()) {
    target += '?';
    target += query;
  }
  return target;
}

std::string Url::HostHeader() const {
  // Only an IPv6 host can hold a colon, as Parse cuts other hosts at the first one.
  std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (explicitPort) {
    out += ':';
    out += std::to_string(port);
  }
  return out;
}

std::string Url::ToString() const {
  std::string out = scheme + "://" + HostHeader() + path;
  if (!query.empty()) {
    out += '?';
    out += query;
  }
  return out;
}

bool IsIpLiteral(std::string_view host) {
  boost::system::error_code ec;
  boost::asio::ip::make_address(std::string(host), ec);
  return !ec;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost")
    return true;
  boost::system::error_code ec;
  const auto address = boost::asio::ip::make_address(std::string(host), ec);
  return !ec && address.is_loopback();
}

}  // namespace NetIo
