#pragma once
// BM_ValuableElement: the player's count of one configured token type.
// Made for every config token at construction and never removed: valid data
// is an entry with a non-zero count; Reset sets the amount to 0 and keeps
// the element.
//
// GetUiCount: the decimal count, except for "gold", which counts hundredths:
// whole.hundredths through "{0}.{1:D2}" (1234 -> 12.34), the whole part when
// the hundredths are 0 (1200 -> 12), and with roundToInt the whole part plus
// one when hundredths remain (1234 -> 13). GetUiCountWithSymbol puts the
// token's inline symbol sprite first ("{0}{1}") when its view data has one.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace config_game {
class TokenType;
}  // namespace config_game
namespace pdata {
class TokenEntry;
}  // namespace pdata

namespace GameModels {

class BM_ValuableElement final : public CoreGame::UpdatableObject,
                                 public CoreGame::IUpdatableObject<pdata::TokenEntry> {
 public:
  using IAmount = CoreGame::IEventedProperty<BM_ValuableElement, int32_t>;

  static constexpr std::string_view cGemsTypeId = "gems";
  static constexpr std::string_view cGoldTypeId = "gold";
  static constexpr std::string_view cEnergyTypeId = "energy";
  static constexpr std::string_view cTixTypeId = "tix";
  static constexpr std::string_view cEventScore = "event_score";
  static constexpr std::string_view cAccountExp = "xp";
  static constexpr std::string_view cDailyChestStarTypeId = "daily_chest_star";

  BM_ValuableElement(std::string valuableTypeId, const config_game::TokenType& staticData);
  ~BM_ValuableElement() override;

  const std::string& ValuableTypeId() const { return valuableTypeId; }
  const config_game::TokenType& StaticData() const { return *staticData; }
  IAmount& Amount() { return amount; }
  const client_view_data::ViewData_Token* ViewDataToken() const { return viewDataToken; }
  uint32_t ToGemsExchangeTypeId() const { return toGemsExchangeTypeId; }

  bool IsValidData(const pdata::TokenEntry& entry) override;
  void UpdateData(const pdata::TokenEntry& entry) override;
  bool Reset() override;

  std::string GetUiCount(bool roundToInt) const;
  std::string GetUiCountWithSymbol(bool roundToInt) const;
  static std::string GetUiCount(std::string_view tokenTypeId, int32_t count, bool roundToInt);
  static std::string GetUiCount(std::string_view tokenTypeId, uint32_t count, bool roundToInt);

 private:
  std::string valuableTypeId;
  const config_game::TokenType* staticData;
  CoreGame::EventedProperty<BM_ValuableElement, int32_t> amount;
  const client_view_data::ViewData_Token* viewDataToken;
  uint32_t toGemsExchangeTypeId = 0;
};

}  // namespace GameModels
