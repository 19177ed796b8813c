#pragma once
// IUI_OffersToBuyHudBtn: an offer button of the main HUD as the control of
// the offer buttons hands groups to it. The button component implements it;
// the control finds it on each of its button nodes.
//
// - MountModel(group): the button shows the group.
// - ClearModel(): the button shows none.
// - CurrentModel(): the group shown, or null.
// Main thread only.
namespace GameModels {
class BM_OffersGroupEntry;
}

namespace CoreGame {

class IUI_OffersToBuyHudBtn {
 public:
  virtual ~IUI_OffersToBuyHudBtn() = default;
  virtual void MountModel(GameModels::BM_OffersGroupEntry& offersGroup) = 0;
  virtual void ClearModel() = 0;
  virtual GameModels::BM_OffersGroupEntry* CurrentModel() const = 0;
};

}  // namespace CoreGame
