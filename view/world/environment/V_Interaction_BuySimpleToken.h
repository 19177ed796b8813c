#pragma once
// V_Interaction_BuySimpleToken: a purchasable feature of the level (the
// extra courier counter, for one). Its trade lot is the first of the
// model's lots, in their order, whose config reward grants `simpleToken`.
//
// The state: purchased (only the purchased object shown) once the player
// owns the token, whatever the lot; else unlocked while the lot exists and
// is available, locked otherwise. It follows the lot's availability and the
// player's token (a report without the token changes nothing).
// Ready to tap with a lot, the cook's hand not shown and the purchased
// state not shown. A tap while unlocked opens the lot: a bank lot at its
// package, a shop lot at its element, any other on the single-lot screen;
// a tap otherwise tells the first required token the player lacks (its
// not-have reason), or nothing when none is lacking. Main thread only.
#include <string>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace GameModels {
class BM_TradeLot;
}

class V_Interaction_BuySimpleToken : public CoreGame::GameBehaviour, public UI_TapHandlerBase {
 public:
  V_Interaction_BuySimpleToken();
  ~V_Interaction_BuySimpleToken() override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  GameModels::BM_TradeLot* TradeLot() const { return tradeLot.Target(); }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  std::string simpleToken;
  Engine::Ref<Engine::SceneObject> lockedStateObject;
  Engine::Ref<Engine::SceneObject> unlockedStateObject;
  Engine::Ref<Engine::SceneObject> purchasedStateObject;

 protected:
  void InitialPrepare() override;

 private:
  void UpdateState();
  static void SetShown(const Engine::Ref<Engine::SceneObject>& node, bool shown);
  static bool IsShown(const Engine::Ref<Engine::SceneObject>& node);

  CoreGame::WeakRef<GameModels::BM_TradeLot> tradeLot;
};
