#include "app/states/AppStateTypes.h"

namespace CoreGame::App {

std::string_view ToString(eSubStateTypeId id) {
  switch (id) {
    case eSubStateTypeId::Connect:
      return "Connect";
    case eSubStateTypeId::PrepareResources:
      return "PrepareResources";
    case eSubStateTypeId::LoadConfigs:
      return "LoadConfigs";
    case eSubStateTypeId::LoadPdata:
      return "LoadPdata";
    case eSubStateTypeId::LoadLocalization:
      return "LoadLocalization";
    case eSubStateTypeId::LoadStatic:
      return "LoadStatic";
    case eSubStateTypeId::LoadDynamic:
      return "LoadDynamic";
    case eSubStateTypeId::LoadScripts:
      return "LoadScripts";
    case eSubStateTypeId::PrivacyPolicy:
      return "PrivacyPolicy";
    case eSubStateTypeId::WipeCompensation:
      return "WipeCompensation";
  }
  return "Unknown";
}

std::string_view ToString(eDesyncStateReason reason) {
  switch (reason) {
    case eDesyncStateReason::StartLoading:
      return "StartLoading";
    case eDesyncStateReason::ConnectionLost:
      return "ConnectionLost";
    case eDesyncStateReason::PredictionError:
      return "PredictionError";
    case eDesyncStateReason::ServerResponseError:
      return "ServerResponseError";
    case eDesyncStateReason::ChangeSettings:
      return "ChangeSettings";
    case eDesyncStateReason::AppWasNotActive:
      return "AppWasNotActive";
    case eDesyncStateReason::ConnectError:
      return "ConnectError";
    case eDesyncStateReason::Testing:
      return "Testing";
  }
  return "Unknown";
}

}  // namespace CoreGame::App
