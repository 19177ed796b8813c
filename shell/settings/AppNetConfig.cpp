#include "shell/settings/AppNetConfig.h"

#include <nlohmann/json.hpp>

#include "shell/settings/AppSettingsLog.h"
#include "shell/settings/SettingsJson.h"
#include "shell/settings/eTransportTypes.h"

namespace CoreGame {

namespace {

constexpr int32_t kDefinedServerTypes = 4;
constexpr std::string_view kDivisionSlash = "\xE2\x88\x95";

}  // namespace

std::optional<std::string> AppNetConfig::GetServerUrl(int32_t serverType) const {
  switch (serverType) {
    case static_cast<int32_t>(eServerType::Dev):
      return devServerUrl;
    case static_cast<int32_t>(eServerType::Stage):
      return stageServerUrl;
    case static_cast<int32_t>(eServerType::Local):
      return localServerUrl;
    case static_cast<int32_t>(eServerType::Prod):
      return prodServerUrl;
    default:
      break;
  }
  const int64_t index = int64_t{serverType} - kDefinedServerTypes;
  if (index >= 0 && index < static_cast<int64_t>(customServerUrls.size()))
    return customServerUrls[static_cast<std::size_t>(index)];
  AppSettingsLog().ErrorFormat(
      "Error! Can not retrieve url for server type value: {0}. Possible wrong serialization of "
      "serverType",
      {serverType});
  return std::nullopt;
}

std::vector<std::string> AppNetConfig::GetServerNames() const {
  std::vector<std::string> names = {"Dev", "Stage", "Local", "Prod"};
  for (std::size_t i = 0; i < customServerUrls.size(); ++i) {
    std::string url;
    for (char c : customServerUrls[i]) {
      if (c == '/')
        url += kDivisionSlash;
      else
        url += c;
    }
    names.push_back("Custom " + std::to_string(i) + ": " + url);
  }
  return names;
}

void AppNetConfig::ReadJson(const nlohmann::json& json) {
  ReadField(json, "devServerUrl", devServerUrl);
  ReadField(json, "stageServerUrl", stageServerUrl);
  ReadField(json, "localServerUrl", localServerUrl);
  ReadField(json, "prodServerUrl", prodServerUrl);
  ReadField(json, "customServerUrls", customServerUrls);
}

}  // namespace CoreGame
