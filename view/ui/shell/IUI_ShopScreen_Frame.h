#pragma once
// IUI_ShopScreen_Frame: what the popups ask of the shop screen (screen type
// Shop) once it is open: bring a lot of a tab into view (highlighted with
// addGlowEffect, kept as the target with isFixedTarget; showedCallback gets
// the lot's object once shown) and the available decoration lot with the
// highest beauty (empty when there is none). The shop screen's frame
// implements it; until it does, callers open the bare screen and log.
// Main thread only.
#include <string>

#include "core/events/WeakDelegate.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class IUI_ShopScreen_Frame {
 public:
  using ShowedCallback = WeakDelegateArgs1<Engine::SceneObject*>;

  virtual ~IUI_ShopScreen_Frame() = default;
  virtual void ShowDecorationLot(const std::string& lotTypeId,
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
  virtual std::string FindLot_Available_MaxBeauty() = 0;
};

}  // namespace CoreGame
