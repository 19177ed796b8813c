#pragma once
// BM_InvTokenPackageItem: one slot of the cook's hand. Its token type id
// (empty for an empty slot) comes from the hand item at its position; the
// slot's PreparedItem is the inventory's valuable element of that type, or
// null when empty. A type without element leaves the slot empty and is
// logged as the listener's error "Element with <id> not found.". Slots are never dropped (Reset
// empties the slot and keeps it).
#include <memory>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace pdata {
class HandItem;
}  // namespace pdata

namespace GameModels {

class BM_ValuableElement;

class BM_InvTokenPackageItem final : public CoreGame::UpdatableObject,
                                     public CoreGame::IUpdatableObject<pdata::HandItem> {
 public:
  using ElementPtr = std::shared_ptr<BM_ValuableElement>;

  BM_InvTokenPackageItem();
  ~BM_InvTokenPackageItem() override;

  const std::string& TokenTypeId() const { return tokenTypeId.Value(); }
  CoreGame::IEventedProperty<BM_InvTokenPackageItem, ElementPtr>& PreparedItem() {
    return preparedItem;
  }

  bool IsValidData(const pdata::HandItem&) override;
  void UpdateData(const pdata::HandItem& item) override;
  bool Reset() override {
    tokenTypeId.SetValue(std::string());
    return true;
  }

 private:
  CoreGame::EventedProperty<BM_InvTokenPackageItem, std::string> tokenTypeId;
  CoreGame::EventedProperty<BM_InvTokenPackageItem, ElementPtr> preparedItem;
};

}  // namespace GameModels
