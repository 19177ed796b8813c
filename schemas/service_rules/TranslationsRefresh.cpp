/*
 * Compares the server's table CRCs with the held ones, then writes the query that downloads the
 * tables that differ.
 */
#include "schemas/service_rules/TranslationsRefresh.h"

#include <algorithm>

#include "schemas/value_rules/GetConfigQuery.h"

namespace ServiceRules {

std::string LocaleKey(std::string_view languageCode) {
  std::string key(kLocaleKeyPrefix);
  key += languageCode;
  return key;
}

std::vector<std::string> KeysToDownload(
    const internationalization::GetMetadataResponse& metadata,
    const std::map<std::string, uint32_t, std::less<>>& heldCrcs) {
  std::vector<std::string> keys;
  for (const auto& [key, crc] : metadata.crcs()) {
    auto held = heldCrcs.find(key);
    // A key missing from heldCrcs is skipped, so a table not yet downloaded must be listed with
    // kNoTableCrc: held 4294967295 against a served 7 differs and is requested.
    if (held != heldCrcs.end() && held->second != crc)
      keys.push_back(key);
  }
  // Iteration order of a protobuf map is unspecified; sorting makes the result repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string BuildGetTranslations2Query(std::string_view version, std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  std::string query = "version=" + ValueRules::PercentEncode(version) + "&is_csv=true";
  for (const std::string& key : keys)
    query += "&items=" + ValueRules::PercentEncode(key);
  return query;
}

}  // namespace ServiceRules
