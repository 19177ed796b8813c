/*
 * Gives each loading sub-state's identity a fixed name; the returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "app/states/AppStateTypes.h"

namespace CoreGame::App {

std::string_view ToString(eSubStateTypeId id) {
  // There is no default label, which lets a compiler that checks enum switches report an
  // enumerator added without a case.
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

}  // namespace CoreGame::App
