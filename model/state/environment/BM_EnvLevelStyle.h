#pragma once
// BM_EnvLevelStyle: one style of one group (floors or walls): its record,
// the style's token id and selling lot for that group, and whether it may
// be applied without buying it (IsAvailable: always when the inventory has
// no element for the token, else while the element's amount is above 0,
// followed at the flush). A lot id the trade lots lack is "Element with
// <id> not found." at construction.
#include <memory>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace CoreGameImpl {
class SD_EnvObject;
class SD_Style;
}  // namespace CoreGameImpl

namespace GameModels {

class BM_TradeLot;
class BM_ValuableElement;

// Which of a style's token and lot ids a group reads.
enum class eStyleGroup { Floor = 0, Wall = 1 };

class BM_EnvLevelStyle final : public CoreGame::UpdatableObject {
 public:
  BM_EnvLevelStyle(const CoreGameImpl::SD_Style& staticData, eStyleGroup group);
  ~BM_EnvLevelStyle() override;

  const CoreGameImpl::SD_Style& StaticData() const { return *staticDataValue; }
  const std::string& RealTokenTypeId() const { return realTokenTypeId; }
  const std::shared_ptr<BM_TradeLot>& TradeLot() const { return tradeLot; }
  const std::shared_ptr<BM_ValuableElement>& StyleToken() const { return styleToken; }
  CoreGame::IEventedProperty<BM_EnvLevelStyle, bool>& IsAvailable() { return isAvailable; }

 private:
  CoreGame::EventedProperty<BM_EnvLevelStyle, bool> isAvailable;
  const CoreGameImpl::SD_Style* staticDataValue;
  std::string realTokenTypeId;
  std::shared_ptr<BM_TradeLot> tradeLot;
  std::shared_ptr<BM_ValuableElement> styleToken;
};

}  // namespace GameModels
