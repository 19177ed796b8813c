#pragma once
// The HTTP GET of "/config/GetConfig": its input travels as the URL query,
// which the back end's gateway binds into config_common.QueryParameters.
// Parameters, in order: "version" once (sent even when empty), one "items"
// per config id in ascending numeric order (each id once), "abtag" once when
// not empty. Values are percent-encoded as RFC 3986 query values: unreserved
// characters (A-Z a-z 0-9 - . _ ~) stay as they are, every other byte is
// written %XX, so ordinary versions and tags are byte-identical to the raw
// text while data cannot inject parameters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ValueRules {

inline constexpr std::string_view kGetConfigRoute = "/config/GetConfig";

std::string PercentEncode(std::string_view value);

// "version=...&items=2&items=7&abtag=..."
std::string BuildGetConfigQuery(std::string_view version,
                                std::span<const uint32_t> configIds,
                                std::string_view abTag);

// serverAddress + "/config/GetConfig" + "?" + query.
std::string BuildGetConfigUrl(std::string_view serverAddress,
                              std::string_view version,
                              std::span<const uint32_t> configIds,
                              std::string_view abTag);

}  // namespace ValueRules
