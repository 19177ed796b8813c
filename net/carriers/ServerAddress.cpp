/*
 * Builds addresses from the server address: one by parsing and changing its parts, the other by
 * plain appending with encoded query values.
 */
#include "net/carriers/ServerAddress.h"

#include <optional>

#include "net/io/Url.h"

namespace CoreImpl::Networks {
namespace {

std::string Derive(std::string_view serverAddress, uint16_t newPort, std::string_view suffix) {
  std::optional<NetIo::Url> url = NetIo::Url::Parse(serverAddress);
  if (!url)
    return {};
  // Only a port written out as 8080 is swapped; another port, or none, stays.
  if (url->explicitPort && url->port == 8080)
    url->port = newPort;
  // Strips all trailing slashes, so "/api//" gives "/api/upload_file" without a doubled slash.
  while (!url->path.empty() && url->path.back() == '/')
    url->path.pop_back();
  url->path += suffix;
  url->query.clear();
  return url->ToString();
}

}  // namespace

std::string LogListenerUrl(std::string_view serverAddress) {
  return Derive(serverAddress, 8082, "/upload_file");
}

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Unsigned, because a negative char would index outside kHex. Byte 0xC3 gives 12 and 3, hence
    // "%C3".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string RequestUrl(std::string_view serverAddress, const BHRDataContainer& container) {
  std::string url(serverAddress);
  url += container.Method;
  bool first = true;
  // Names are appended unencoded, so they must already be fit for a URL. Parameters a=1 and b="x
  // y" give "?a=1&b=x%20y".
  for (const auto& [name, value] : container.URLParams) {
    url += first ? '?' : '&';
    first = false;
    url += name;
    url += '=';
    url += PercentEncode(value);
  }
  return url;
}

}  // namespace CoreImpl::Networks
