#pragma once
// UI_OffersToBuyHudsControl: spreads the game shop's active offer groups
// over the main HUD's fixed offer buttons (offerButtonWidgets, in order).
//
// - From initial preparation, and again once a reload's main part has built
//   the new model (and so the shop): every group added to the active list
//   (those already there first) goes to the first button that shows none;
//   with every button busy it waits, unshown. At the desync every button
//   lets go of the old shop's groups.
// - A group's instant removal: the button that shows it is cleared, then
//   every active group that no button shows goes, in list order, to a free
//   button. A removed group that no button showed changes nothing.
// - A node without a button component counts as no button.
// - Prepared with no game model, it shows nothing.
// Main thread only.
#include <vector>

#include "core/components/GameBehaviour.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace GameModels {
class BM_OffersGroupEntry;
class BM_Root;
}  // namespace GameModels

namespace CoreGame {

class IUI_OffersToBuyHudBtn;

class UI_OffersToBuyHudsControl : public GameBehaviour {
 public:
  ~UI_OffersToBuyHudsControl() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // The button nodes, each holding an IUI_OffersToBuyHudBtn.
  Engine::RefList<Engine::SceneObject> offerButtonWidgets;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  // The button on the i-th widget, if it has one (no list is built: a
  // group's end, in play, asks for them).
  IUI_OffersToBuyHudBtn* ButtonAt(size_t i) const;
  // Follows the mounted model's shop.
  void FollowShop(GameModels::BM_Root& root);
  void ReleaseShop();
  bool TryFindWidgetForModel(GameModels::BM_OffersGroupEntry& group);
  void TryFindNotMountedOffersGroup();
  void OnGroupRemoved(GameModels::BM_OffersGroupEntry* group);

  UI_ModelMount modelMount;
};

}  // namespace CoreGame
