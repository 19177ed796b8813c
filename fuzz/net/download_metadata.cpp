// The metadata answers of the config and translation downloads, read as the
// two clients read them: the ids and locales selected for download are
// only those held with another CRC, and their query is sorted, starts with
// the version and carries each selected key once per selection.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "config/config.pb.h"
#include "internationalization/internationalization.pb.h"

#include "net/downloads/DownloadQuery.h"

namespace {

template <class Key>
void CheckSelection(const std::vector<Key>& changed,
                    const google::protobuf::Map<Key, uint32_t>& listed,
                    const std::map<Key, uint32_t>& held) {
  for (const Key& key : changed) {
    const auto it = held.find(key);
    if (it == held.end() || listed.find(key) == listed.end() || listed.at(key) == it->second)
      std::abort();
  }
}

void CheckQuery(const KelvraLib::Impl::QueryPairs& pairs,
                const std::string& version,
                size_t items,
                size_t head) {
  if (pairs.empty() || pairs[0].first != "version" || pairs[0].second != version)
    std::abort();
  size_t count = 0;
  for (const auto& [name, value] : pairs)
    count += name == "items" ? 1 : 0;
  if (count != items || pairs.size() < head + items)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The caller's CRCs: a few fixed keys, so selections are not always empty.
  const std::map<uint32_t, uint32_t> heldIds{{1, 0}, {2, 7}, {16, 0xFFFFFFFFu}};
  const std::map<std::string, uint32_t> heldLocales{{"Client:en", 0xFFFFFFFFu}, {"Client:ru", 1}};

  config::GetMetadataResponse configs;
  if (configs.ParseFromString(bytes)) {
    const auto changed = KelvraLib::Impl::ChangedKeys(configs.crcs(), heldIds);
    CheckSelection(changed, configs.crcs(), heldIds);
    const auto query = KelvraLib::Impl::ConfigQuery(configs.version(), configs.abtag(), changed);
    CheckQuery(query, configs.version(), changed.size(), 1);
    std::vector<uint32_t> ids;
    for (const auto& [name, value] : query)
      if (name == "items")
        ids.push_back(static_cast<uint32_t>(std::stoul(value)));
    if (!std::is_sorted(ids.begin(), ids.end()))
      std::abort();
    if (configs.abtag().empty() != (query.back().first != "abtag"))
      std::abort();
  }

  internationalization::GetMetadataResponse tables;
  if (tables.ParseFromString(bytes)) {
    const auto changed = KelvraLib::Impl::ChangedKeys(tables.crcs(), heldLocales);
    CheckSelection(changed, tables.crcs(), heldLocales);
    const auto query = KelvraLib::Impl::TranslationsQuery(tables.version(), changed);
    CheckQuery(query, tables.version(), changed.size(), 2);
    if (query[1].first != "is_csv" || query[1].second != "true")
      std::abort();
    std::vector<std::string> locales;
    for (size_t i = 2; i < query.size(); ++i)
      locales.push_back(query[i].second);
    if (!std::is_sorted(locales.begin(), locales.end()))
      std::abort();
  }
  return 0;
}
