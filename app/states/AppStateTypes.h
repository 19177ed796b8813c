#pragma once
// The identities of the loading sub-states and the alert a desync may show
// first (the reasons of a desync are the core's: core/app/AppState.h).
//
// eSubStateTypeId names a sub-state (the loading screen picks its status
// text by it); the values are not the chain's order.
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

// The enumerator's name ("LoadConfigs"); "Unknown" for any other value.
std::string_view ToString(eSubStateTypeId id);

// An alert to show before the desync proceeds; both texts already localised.
struct DesyncStateError {
  std::string alertHeader;
  std::string alertMessage;
};

}  // namespace CoreGame::App
