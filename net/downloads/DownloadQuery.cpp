/*
 * Builds the query pairs with free functions that keep no state. Each takes its list by value and
 * sorts that copy, so the same items give the same query in whatever order they came.
 */
#include "net/downloads/DownloadQuery.h"

#include <algorithm>

namespace KelvraLib::Impl {

QueryPairs ConfigQuery(const std::string& version,
                       const std::string& abTag,
                       std::vector<uint32_t> items) {
  // Numeric order, not text order: 10 and 9 become items=9, items=10.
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
