#pragma once
// AppSettings: the build's settings asset: which back end and transport the
// client uses, the resync timings, the offline switches and the store,
// rating and support links. Loaded from "App/SingletonsData/AppSettings"
// (JSON with the field names below as keys; a missing key keeps its
// default), or made with its defaults when the asset is missing.
// Read-only at run time except through the setters tools use.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/SettingsAssetSingleton.h"
#include "shell/settings/AppNetConfig.h"
#include "shell/settings/AppOfflineConfig.h"
#include "shell/settings/AppResyncLoadingConfig.h"
#include "shell/settings/eTransportTypes.h"

namespace CoreGame {

// One entry of a config cache's folder list: the folder for a transport.
struct AppConfigsPathInfo {
  std::string configsPath;
  eTransportTypes transportType = eTransportTypes::Kelvra;
};

class AppSettings : public SettingsAssetSingleton<AppSettings> {
 public:
  static constexpr std::string_view AppID = "com.kelvra.folvano";
  static constexpr std::string_view TechSupportURL = "https://support.kelvra.example/";
  static constexpr std::string_view UserAgreementUrl = "https://kelvra.example/eula";
  static constexpr std::string_view PrivacyPolicyUrl = "https://kelvra.example/privacy";
  static constexpr std::string_view UseOfPersonalDataUrl = "https://kelvra.example/privacy";
  static constexpr std::string_view InstagramUrl = "https://instagram.example/folvano";
  static constexpr std::string_view FacebookUrl = "https://facebook.example/folvano";
  static constexpr std::string_view VkontakteUrl = "https://vk.example/folvano";

  const AppNetConfig& NetConfig() const { return netConfig; }
  const AppResyncLoadingConfig& ResyncLoadingConfig() const { return resyncLoadingConfig; }
  const AppOfflineConfig& OfflineConfig() const { return offlineConfig; }
  eTransportTypes TransportType() const { return transportType; }
  void SetTransportType(eTransportTypes value) { transportType = value; }
  int32_t ServerType() const { return serverType; }
  void SetServerType(int32_t value) { serverType = value; }
  bool IsTechLanguageEnabled() const { return isTechLanguageEnabled; }
  void SetIsTechLanguageEnabled(bool value) { isTechLanguageEnabled = value; }

  std::optional<std::string> ServerUrl() const { return netConfig.GetServerUrl(serverType); }
  // The selected server's name for the settings screen: its entry of
  // GetServerNames online, "Offline" with the offline transport.
  std::string ServerName() const;

  static std::string AppStoreURL();
  static std::string RateURL();
  // The schemes of the store links above ("market"), lower case, each once:
  // what the engine must open beside web addresses.
  static std::vector<std::string> StoreUrlSchemes();

  void ReadJson(const nlohmann::json& json) override;

  // Tools and tests change the asset through these.
  AppNetConfig& EditNetConfig() { return netConfig; }
  AppOfflineConfig& EditOfflineConfig() { return offlineConfig; }
  AppResyncLoadingConfig& EditResyncLoadingConfig() { return resyncLoadingConfig; }

 protected:
  void InitSingleton() override;

 private:
  AppNetConfig netConfig;
  AppResyncLoadingConfig resyncLoadingConfig;
  AppOfflineConfig offlineConfig;
  eTransportTypes transportType = eTransportTypes::Kelvra;
  int32_t serverType = 0;
  bool isTechLanguageEnabled = true;
};

}  // namespace CoreGame
