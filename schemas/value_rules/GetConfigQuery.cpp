/*
 * Builds the request URL in layers: BuildGetConfigUrl joins address and route, BuildGetConfigQuery
 * orders the parameters, and PercentEncode escapes the text values. The same set of ids gives the
 * same URL whatever order they arrive in.
 */
#include "schemas/value_rules/GetConfigQuery.h"

#include <algorithm>
#include <vector>

namespace ValueRules {

std::string PercentEncode(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside hex.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string BuildGetConfigQuery(std::string_view version,
                                std::span<const uint32_t> configIds,
                                std::string_view abTag) {
  std::vector<uint32_t> ids(configIds.begin(), configIds.end());
  std::sort(ids.begin(), ids.end());
  // unique drops only neighbouring repeats, so it relies on the sort: 7, 2, 7 becomes 2, 7.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  std::string query = "version=" + PercentEncode(version);
  for (uint32_t id : ids)
    query += "&items=" + std::to_string(id);
  if (!abTag.empty())
    query += "&abtag=" + PercentEncode(abTag);
  return query;
}

std::string BuildGetConfigUrl(std::string_view serverAddress,
                              std::string_view version,
                              std::span<const uint32_t> configIds,
                              std::string_view abTag) {
  std::string url(serverAddress);
  // The route brings its own leading slash.
  url += kGetConfigRoute;
  url += '?';
  url += BuildGetConfigQuery(version, configIds, abTag);
  return url;
}

}  // namespace ValueRules
