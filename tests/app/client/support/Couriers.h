#pragma once
// The couriers of the level, each stationed for its own task group.
#include <string_view>

#include "app/client/ClientApp.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_EnvCourier.h"

namespace ClientTest {

// The one courier stationed for `group`; null when none or more than one is.
inline V_Character_Courier* CourierOf(CoreGame::App::ClientApp& client, std::string_view group) {
  V_Character_Courier* found = nullptr;
  int count = 0;
  for (V_EnvCourier* station : client.Runtime().Scenes().FindComponents<V_EnvCourier>()) {
    if (station->taskGroupId != group)
      continue;
    ++count;
    found = station->GetSceneObject().GetComponent<V_Character_Courier>();
  }
  return count == 1 ? found : nullptr;
}

}  // namespace ClientTest
