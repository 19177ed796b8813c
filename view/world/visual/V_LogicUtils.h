#pragma once
// V_LogicUtils: what the tips widget asks when the player lacks something,
// answered from the model (read only), and the glow operations.
//
// Lot lookups: a lot whose object waits in stock wins over a buyable lot,
// which wins over any other lot that gives the object; ties go to the
// earlier entry of the shop group (its own order). Outputs are empty when
// nothing is found. An object type in a lot's rewards that the configs lack
// raises the table's lookup error. CheckNotHaveEnvObjectForRecipe reads the
// placed production objects through the level's IV_EnvManager (none
// without one).
//
// AddGlowToObject returns the object's glow: an existing one only has a
// timed lifetime refreshed (V_GlowEffect::UpdateLifetime); otherwise a new
// glow is added, initialised and started. RemoveGlowFromObject is false when
// the object has no glow, else it asks the glow to go. Main thread only.
#include <string>

#include "config_game/config_env_objects.pb.h"

namespace Engine {
class SceneObject;
}
namespace GameModels {
class BM_Recipe;
class BM_TradeLot;
}  // namespace GameModels
namespace CoreGameImpl {
class SD_EnvObject;
}
class V_GlowEffect;

class V_LogicUtils {
 public:
  static bool CanPlaceTradeLot_EnvObj(GameModels::BM_TradeLot& lot);
  static bool CanBuyTradeLot_EnvObj(GameModels::BM_TradeLot& lot);
  static bool TryFindIngredientsLot_ByEnvObjTypeId(const std::string& envObjTypeId,
                                                   std::string& lotTypeId);
  static bool TryFindIngredientsLot_ByProdTypeId(const std::string& prodTypeId,
                                                 std::string& lotTypeId,
                                                 std::string& envObjTypeId);
  static bool TryFindFurnitureLot_ByInnerGridType(config_game::EnvGridGroupType gridGroupType,
                                                  std::string& lotTypeId,
                                                  std::string& envObjTypeId);
  static const CoreGameImpl::SD_EnvObject* CheckNotHaveEnvObjectForRecipe(
      const GameModels::BM_Recipe& recipe);

  static V_GlowEffect& AddGlowToObject(Engine::SceneObject& object, float lifetime);
  static bool RemoveGlowFromObject(Engine::SceneObject& object, bool isInstant, float delay);
};
