/*
 * Turns the settings JSON into the values the client runs with, and derives the store links and
 * the selected server's display name. ReadJson overlays the nested configs and the plain fields
 * one by one, so a partial object changes just what it names. InitSingleton finishes by handing
 * the whole settings object to the offline config.
 */
#include "shell/settings/AppSettings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/text/CompositeFormatter.h"

namespace CoreGame {

std::string AppSettings::AppStoreURL() {
  return "market://details?id=" + std::string(AppID);
}

std::string AppSettings::RateURL() {
  return CompositeFormatter::Format("market://details?id={0}", {AppID});
}

std::vector<std::string> AppSettings::StoreUrlSchemes() {
  std::vector<std::string> schemes;
  for (const std::string& url : {AppStoreURL(), RateURL()}) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
      schemes.push_back(std::move(scheme));
  }
  return schemes;
}

std::string AppSettings::ServerName() const {
  if (transportType == eTransportTypes::Offline)
    return "Offline";
  const auto names = netConfig.GetServerNames();
  // An index outside the name list, such as -1, or 4 with four names, gives an empty name.
  if (serverType < 0 || static_cast<std::size_t>(serverType) >= names.size())
    return {};
  return names[static_cast<std::size_t>(serverType)];
}

void AppSettings::ReadJson(const nlohmann::json& json) {
  if (!json.is_object())
    return;
  if (auto it = json.find("netConfig"); it != json.end() && it->is_object())
    netConfig.ReadJson(*it);
  if (auto it = json.find("resyncLoadingConfig"); it != json.end() && it->is_object())
    resyncLoadingConfig.ReadJson(*it);
  if (auto it = json.find("offlineConfig"); it != json.end() && it->is_object())
    offlineConfig.ReadJson(*it);
  // A value of another JSON type is skipped, not converted: 1.0 or "1" leaves the transport as it
  // was.
  if (auto it = json.find("transportType"); it != json.end() && it->is_number_integer())
    transportType = static_cast<eTransportTypes>(it->get<int32_t>());
  if (auto it = json.find("serverType"); it != json.end() && it->is_number_integer())
    serverType = it->get<int32_t>();
  if (auto it = json.find("isTechLanguageEnabled"); it != json.end() && it->is_boolean())
    isTechLanguageEnabled = it->get<bool>();
}

void AppSettings::InitSingleton() {
  SettingsAssetSingleton<AppSettings>::InitSingleton();
  offlineConfig.Init(*this);
}

}  // namespace CoreGame
