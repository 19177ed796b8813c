#include "net/downloads/DownloadQuery.h"

#include <algorithm>

namespace KelvraLib::Impl {

namespace {

template <class Key>
std::vector<Key> Changed(const google::protobuf::Map<Key, uint32_t>& listed,
                         const std::map<Key, uint32_t>& held) {
  std::vector<Key> changed;
  for (const auto& [key, crc] : listed) {
    const auto it = held.find(key);
    if (it != held.end() && it->second != crc)
      changed.push_back(key);
  }
  return changed;
}

}  // namespace

std::vector<uint32_t> ChangedConfigIds(const google::protobuf::Map<uint32_t, uint32_t>& listed,
                                       const std::map<uint32_t, uint32_t>& held) {
  return Changed(listed, held);
}

std::vector<std::string> ChangedLocales(const google::protobuf::Map<std::string, uint32_t>& listed,
                                        const std::map<std::string, uint32_t>& held) {
  return Changed(listed, held);
}

QueryPairs ConfigQuery(const std::string& version,
                       const std::string& abTag,
                       std::vector<uint32_t> items) {
  std::sort(items.begin(), items.end());
  QueryPairs pairs;
  pairs.reserve(items.size() + 2);
  pairs.emplace_back("version", version);
  for (uint32_t id : items)
    pairs.emplace_back("items", std::to_string(id));
  if (!abTag.empty())
    pairs.emplace_back("abtag", abTag);
  return pairs;
}

QueryPairs TranslationsQuery(const std::string& version, std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  QueryPairs pairs;
  pairs.reserve(items.size() + 2);
  pairs.emplace_back("version", version);
  pairs.emplace_back("is_csv", "true");
  for (auto& locale : items)
    pairs.emplace_back("items", std::move(locale));
  return pairs;
}

}  // namespace KelvraLib::Impl
