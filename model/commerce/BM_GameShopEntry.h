#pragma once
// BM_GameShopEntry: one lot of a fixed shop group. IsEnvObject: true, with
// the object's config group type, when the lot rewards exactly one
// environment object; else false with group type 0.
#include <memory>

namespace config_game {
enum EnvGridGroupType : int;
}  // namespace config_game

namespace GameModels {

class BM_TradeLot;

class BM_GameShopEntry {
 public:
  explicit BM_GameShopEntry(std::shared_ptr<BM_TradeLot> tradeLot)
      : tradeLotValue(std::move(tradeLot)) {}

  const std::shared_ptr<BM_TradeLot>& TradeLot() const { return tradeLotValue; }
  bool IsEnvObject(config_game::EnvGridGroupType& itemGroupType) const;

 private:
  std::shared_ptr<BM_TradeLot> tradeLotValue;
};

}  // namespace GameModels
