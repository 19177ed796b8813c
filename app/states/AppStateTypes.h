#pragma once
// The identities of the loading sub-states, the reasons of a desync and the
// alert a desync may show first.
//
// eSubStateTypeId names a sub-state (the loading screen picks its status
// text by it); the values are not the chain's order. eDesyncStateReason
// keeps the numbers the loading screen and the analytics use.
#include <cstdint>
#include <string>
#include <string_view>

namespace CoreGame::App {

enum class eSubStateTypeId : int32_t {
  Connect = 0,
  PrepareResources = 1,
  LoadConfigs = 2,
  LoadPdata = 3,
  LoadLocalization = 4,
  LoadStatic = 5,
  LoadDynamic = 6,
  LoadScripts = 7,
  PrivacyPolicy = 8,
  WipeCompensation = 9,
};

enum class eDesyncStateReason : int32_t {
  StartLoading = 0,
  ConnectionLost = 1,
  PredictionError = 2,
  ServerResponseError = 3,
  ChangeSettings = 4,
  AppWasNotActive = 5,
  ConnectError = 6,
  Testing = 7,
};

// The enumerator's name ("LoadConfigs"); "Unknown" for any other value.
std::string_view ToString(eSubStateTypeId id);
std::string_view ToString(eDesyncStateReason reason);

// An alert to show before the desync proceeds; both texts already localised.
struct DesyncStateError {
  std::string alertHeader;
  std::string alertMessage;
};

}  // namespace CoreGame::App
