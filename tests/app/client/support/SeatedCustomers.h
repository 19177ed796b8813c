#pragma once
// Seated customers as a player finds them: the order bubble a customer's
// HUD shows, stepping the client until a customer who can be tapped shows
// one with a task, and the order screen a tap on the bubble opens.
#include <string>

#include "app/client/ClientApp.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/environment/V_Character.h"

namespace ClientTest {

// The order bubble `character`'s HUD shows now, with its task, or null.
inline CoreGame::UI_InteractionElement_Order* ShownOrderBubble(V_Character& character) {
  auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(character.Hud());
  auto* bubble =
      hud != nullptr
          ? dynamic_cast<CoreGame::UI_InteractionElement_Order*>(hud->CurrentAvailableInteraction())
          : nullptr;
  return bubble != nullptr && bubble->TaskModel() != nullptr ? bubble : nullptr;
}

// A seated customer's order bubble, by its tag, and the customer's task.
struct SeatedCustomer {
  std::string tag;
  GameModels::Base::Tasks::BM_Task* task = nullptr;
  CoreGame::UI_InteractionElement_Order* bubble = nullptr;
  V_Character* character = nullptr;
};

// Steps up to three game minutes until a customer ready to be tapped shows
// an order bubble; an empty one (task null) if none does.
inline SeatedCustomer WaitForASeatedCustomer(CoreGame::App::ClientApp& client) {
  for (int i = 0; i < 60 * 180; ++i) {
    client.Step();
    for (V_Character* c : client.Runtime().Scenes().FindComponents<V_Character>()) {
      if (!c->IsActiveAndEnabled() || !c->HudShowsOrderBubble() || !c->IsReadyToTap())
        continue;
      if (auto* bubble = ShownOrderBubble(*c))
        return {std::string(CoreGame::UI_InteractionElement::cInteractionHudTag) + c->InstanceUid(),
                bubble->TaskModel(), bubble, c};
    }
  }
  return {};
}

// The order screen's content, shown or not; null before the screens are built.
inline CoreGame::UI_OrderScreeen* OrderScreenContent() {
  CoreGame::UI_ScreensControllerBase* screens =
      CoreGame::UI_Manager::Instance().ScreensController();
  CoreGame::UI_Screen* screen =
      screens != nullptr
          ? screens->ScreenAt(static_cast<size_t>(CoreGame::eScreenType::OrderScreen))
          : nullptr;
  return screen != nullptr
             ? screen->GetSceneObject().GetComponentInChildren<CoreGame::UI_OrderScreeen>(true)
             : nullptr;
}

}  // namespace ClientTest
