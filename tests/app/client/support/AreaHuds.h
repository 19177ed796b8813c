#pragma once
// The area HUDs on the opened areas' floors, as the end-to-end tests find
// them to tap.
#include <string_view>

#include "app/client/ClientApp.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/state/environment/BM_EnvArea.h"
#include "view/ui/hud/UI_AreaHUD.h"

namespace ClientTest {

// The HUD of the area of type `areaTypeId` (the last one found), or null.
inline CoreGame::UI_AreaHUD* AreaHud(CoreGame::App::ClientApp& client,
                                     std::string_view areaTypeId) {
  CoreGame::UI_AreaHUD* found = nullptr;
  for (CoreGame::UI_AreaHUD* hud : client.Runtime().Scenes().FindComponents<CoreGame::UI_AreaHUD>())
    if (hud->Model() != nullptr && hud->Model()->EnvAreaTypeId() == areaTypeId)
      found = hud;
  return found;
}

}  // namespace ClientTest
