#pragma once
// AppNetConfig: the server address table of the settings.
//
// GetServerUrl(serverType): Dev, Stage, Local, Prod give their addresses;
// 4 and more the custom address at index serverType - 4; anything else gives
// no address and the error "Error! Can not retrieve url for server type
// value: <n>. Possible wrong serialization of serverType" on "AppSettings".
// GetServerNames(): "Dev", "Stage", "Local", "Prod", then "Custom <i>: <url>"
// for each custom address, its slashes replaced by the division slash U+2215
// so that a menu does not split the entry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace CoreGame {

struct AppNetConfig {
  std::string devServerUrl = "https://dev.kelvra.example/";
  std::string stageServerUrl = "https://stage.kelvra.example/";
  std::string localServerUrl = "http://127.0.0.1:8080";
  std::string prodServerUrl = "https://api.kelvra.example";
  std::vector<std::string> customServerUrls;

  std::optional<std::string> GetServerUrl(int32_t serverType) const;
  std::vector<std::string> GetServerNames() const;

  void ReadJson(const nlohmann::json& json);
};

}  // namespace CoreGame
