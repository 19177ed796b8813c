#pragma once
// DownloadQuery: the stateless rules of the config and translation
// downloads, shared by both clients and their fuzz target.
// - ChangedKeys: the keys the metadata lists whose CRC differs from the one
//   the caller holds; a key the caller does not hold is never selected, so
//   the caller decides what can be downloaded at all.
// - *Query: the query pairs of the download, in the order the back end
//   expects; the carrier percent-encodes the values.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/map.h>

namespace KelvraLib::Impl {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

template <class Key>
std::vector<Key> ChangedKeys(const google::protobuf::Map<Key, uint32_t>& listed,
                             const std::map<Key, uint32_t>& held) {
  std::vector<Key> changed;
  for (const auto& [key, crc] : listed) {
    const auto it = held.find(key);
    if (it != held.end() && it->second != crc)
      changed.push_back(key);
  }
  return changed;
}

// version, one "items" per id in ascending numeric order, "abtag" when set.
QueryPairs ConfigQuery(const std::string& version,
                       const std::string& abTag,
                       std::vector<uint32_t> items);
// version, is_csv=true, one "items" per locale in ascending order.
QueryPairs TranslationsQuery(const std::string& version, std::vector<std::string> items);

}  // namespace KelvraLib::Impl
