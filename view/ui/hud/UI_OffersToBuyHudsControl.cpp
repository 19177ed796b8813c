/*
 * Spreads offer groups over a fixed row of buttons without keeping its own record of who sits
 * where: each button's CurrentModel is the record, read afresh on every search. Groups come in
 * through the shop's added event and leave through its instant removal event, both subscribed with
 * the mount's callbacks. Additions and the refill after a removal both go through
 * TryFindWidgetForModel, which does not place a group that already has a button.
 */
#include "view/ui/hud/UI_OffersToBuyHudsControl.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/platform/RecycledBlocks.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/hud/IUI_OffersToBuyHudBtn.h"

namespace CoreGame {

UI_OffersToBuyHudsControl::~UI_OffersToBuyHudsControl() {
  // The destructor body runs before the members are destroyed, so the token ends while modelMount
  // and the widget list are still whole.
  KillLifeToken();
}

void UI_OffersToBuyHudsControl::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("offerButtonWidgets", offerButtonWidgets);
}

// Gives null both for an empty node and for a node without the component, so callers test the
// result. The index is not checked here and must be below Size().
IUI_OffersToBuyHudBtn* UI_OffersToBuyHudsControl::ButtonAt(size_t i) const {
  Engine::SceneObject* node = offerButtonWidgets[i];
  return node != nullptr ? node->GetComponent<IUI_OffersToBuyHudBtn>() : nullptr;
}

void UI_OffersToBuyHudsControl::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  // The HUD outlives a reload, the model does not: follow each model's shop.
  // A HUD made without a game (a bare template load) has no offers to show.
  modelMount.Start([this](GameModels::BM_Root& root) { FollowShop(root); },
                   [this] { ReleaseShop(); });
}

void UI_OffersToBuyHudsControl::ClearBeforeDespawn() {
  GameBehaviour::ClearBeforeDespawn();
  modelMount.Stop();
}

void UI_OffersToBuyHudsControl::FollowShop(GameModels::BM_Root& root) {
  GameModels::BM_GameShop& shop = root.GameShop();
  using Groups = const GameModels::BM_GameShop::OfferGroupList::Collection&;
  // Groups are placed in the order of the batch: with two free buttons and three added groups, the
  // third stays unshown until a removal frees a button.
  shop.ActiveOfferGroups().AddedEvent().AddListener(modelMount.Callbacks(),
                                                    {this,
                                                     [this](Groups added) {
                                                       for (const auto& group : added)
                                                         if (group != nullptr)
                                                           TryFindWidgetForModel(*group);
                                                     }},
                                                    true);
  using Removed = GameModels::BM_GameShop::GroupPtr;
  shop.ActiveOfferGroups().InstantRemoveEvent().AddListener(
      modelMount.Callbacks(), {this, [this](Removed group) { OnGroupRemoved(group.get()); }});
}

void UI_OffersToBuyHudsControl::ReleaseShop() {
  for (size_t i = 0; i < offerButtonWidgets.Size(); ++i)
    if (IUI_OffersToBuyHudBtn* button = ButtonAt(i))
      button->ClearModel();
}

// True means the group is on a button when the call returns, false that none was free. The first
// loop must finish before the second starts: with button 0 free and the group on button 1, a
// single pass would mount it twice.
bool UI_OffersToBuyHudsControl::TryFindWidgetForModel(GameModels::BM_OffersGroupEntry& group) {
  const size_t count = offerButtonWidgets.Size();
  // A group already on a button (a replay) keeps it.
  for (size_t i = 0; i < count; ++i)
    if (IUI_OffersToBuyHudBtn* button = ButtonAt(i); button && button->CurrentModel() == &group)
      return true;
  for (size_t i = 0; i < count; ++i)
    if (IUI_OffersToBuyHudBtn* button = ButtonAt(i); button && button->CurrentModel() == nullptr) {
      button->MountModel(group);
      return true;
    }
  return false;
}

void UI_OffersToBuyHudsControl::OnGroupRemoved(GameModels::BM_OffersGroupEntry* group) {
  if (group == nullptr)
    return;
  bool shown = false;
  for (size_t i = 0; i < offerButtonWidgets.Size(); ++i)
    if (IUI_OffersToBuyHudBtn* button = ButtonAt(i); button && button->CurrentModel() == group) {
      button->ClearModel();
      shown = true;
    }
  // Only a cleared button makes room, so removing a waiting group needs no new search.
  if (shown)
    TryFindNotMountedOffersGroup();
}

void UI_OffersToBuyHudsControl::TryFindNotMountedOffersGroup() {
  const auto& active = GameModels::GameModelsRoot::BaseRoot().GameShop().ActiveOfferGroups();
  // A copy: a button may react to its mount. Recycled blocks: an offer that
  // ends now and then copies without asking the heap.
  using Group = std::decay_t<decltype(active.Elements())>::value_type;
  const std::vector<Group, Engine::RecycledAllocator<Group>> groups(active.Elements().begin(),
                                                                    active.Elements().end());
  // A group already shown returns true and does not stop the loop. With A shown, one button free
  // and the list A, B, C, B takes the button and C fails; the loop ends there, as no later group
  // could find room either.
  for (const auto& group : groups)
    if (group != nullptr && !TryFindWidgetForModel(*group))
      return;
}

}  // namespace CoreGame
