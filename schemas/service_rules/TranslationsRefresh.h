#pragma once
// Which translation tables to download and how the download is asked for.
// - LocaleKey: "Client:" + language code, the key of every map of the
//   internationalization schema.
// - KeysToDownload: every key of the metadata's CRCs that the client also
//   holds with a different CRC (kNoTableCrc when it holds no table), in
//   ascending order. A key the metadata does not list is never asked for.
// - BuildGetTranslations2Query: "version", then "is_csv" "true", then one
//   "items" per key in ascending order. Values are percent-encoded as query
//   values, so ordinary versions and keys ("Client:en" -> "Client%3Aen")
//   cannot inject parameters.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internationalization/internationalization.pb.h"

namespace ServiceRules {

inline constexpr std::string_view kLocaleKeyPrefix = "Client:";
// The CRC of a table the client does not hold: -1 read as unsigned.
inline constexpr uint32_t kNoTableCrc = 4294967295u;

std::string LocaleKey(std::string_view languageCode);

std::vector<std::string> KeysToDownload(
    const internationalization::GetMetadataResponse& metadata,
    const std::map<std::string, uint32_t, std::less<>>& heldCrcs);

// "version=...&is_csv=true&items=...&items=..."
std::string BuildGetTranslations2Query(std::string_view version, std::vector<std::string> keys);

}  // namespace ServiceRules
