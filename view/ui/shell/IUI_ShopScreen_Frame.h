#pragma once
// IUI_ShopScreen_Frame: what the popups ask of the shop screen (screen type
// Shop) once it is open: bring a lot of a tab into view (highlighted with
// addGlowEffect, kept as the target with isFixedTarget; showedCallback gets
// the lot's object once shown) and the available decoration lot with the
// highest beauty (empty when there is none); ShowDecorationLot with a match
// opens the decoration tab at its first environment-object lot widget whose
// object type the match accepts. ShowElement names a lot by its
// type id or by a game tag of its widget and finds its tab; ShowLot picks
// the lot by predicates on the model (ingredients, furniture, decoration in
// that order) and never keeps it as a fixed target. A lot no tab lists
// reports null. Each call replaces the pending command, which runs whenever
// the shop's content is ready. The shop screen's frame implements it.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/events/WeakDelegate.h"

namespace Engine {
class SceneObject;
}

namespace GameModels {
class BM_TradeLot;
}

namespace config_game {
class EnvObjType;
}

namespace CoreGame {

class IUI_ShopScreen_Frame {
 public:
  using ShowedCallback = WeakDelegateArgs1<Engine::SceneObject*>;
  using LotMatch = std::function<bool(const GameModels::BM_TradeLot&)>;
  using EnvObjMatch = std::function<bool(const config_game::EnvObjType&)>;

  virtual ~IUI_ShopScreen_Frame() = default;
  virtual void ShowDecorationLot(const std::string& lotTypeId,
                                 ShowedCallback showedCallback,
                                 bool isFixedTarget,
                                 bool addGlowEffect) = 0;
  virtual void ShowDecorationLot(EnvObjMatch match,
                                 ShowedCallback showedCallback,
                                 bool isFixedTarget,
                                 bool addGlowEffect) = 0;
  virtual void ShowFurnitureLot(const std::string& lotTypeId,
                                ShowedCallback showedCallback,
                                bool isFixedTarget,
                                bool addGlowEffect) = 0;
  virtual void ShowIngredientsLot(const std::string& lotTypeId,
                                  ShowedCallback showedCallback,
                                  bool isFixedTarget,
                                  bool addGlowEffect) = 0;
  virtual void ShowElement(const std::string& elementId,
                           ShowedCallback showedCallback,
                           bool isFixedTarget,
                           bool addGlowEffect) = 0;
  virtual void ShowLot(LotMatch match, ShowedCallback showedCallback, bool addGlowEffect) = 0;
  virtual void ShowLot(std::vector<LotMatch> matches,
                       ShowedCallback showedCallback,
                       bool addGlowEffect) = 0;
  virtual std::string FindLot_Available_MaxBeauty() = 0;
};

}  // namespace CoreGame
