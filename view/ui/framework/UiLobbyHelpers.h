#pragma once
// The player's profile as the lobby holds it, shared by the UI sources that
// read it through a using-declaration in their anonymous namespace.
#include "pdata/pdata_shared.pb.h"

#include "rules/HandlersUtils.h"
#include "view/world/services/IAppState_Lobby.h"

namespace CoreGame::UiHelpers {

inline const pdata::PDataShared* Profile() {
  IAppState_Lobby* lobby = IAppState_Lobby::Instance();
  return lobby != nullptr ? lobby->ProfileData() : nullptr;
}

inline bool IsTester() {
  const pdata::PDataShared* profile = Profile();
  return profile != nullptr && CoreGameImpl::Requests::Handlers::HandlersUtils::IsProfileAttrsSet(
                                   *profile, {pdata::ProfileAttr_Tester});
}

}  // namespace CoreGame::UiHelpers
