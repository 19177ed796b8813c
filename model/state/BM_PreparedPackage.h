#pragma once
// BM_PreparedPackage: the cook's hand as a fixed row of MaxObjectsInHand
// slots; slot i takes the i-th hand item, slots past the items keep their
// last element.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_PreparedIngredient.h"

namespace pdata {
class HandEntry;
}  // namespace pdata

namespace GameModels {

class BM_PreparedPackage final : public CoreGame::UpdatableObject,
                                 public CoreGame::IUpdatableObject<pdata::HandEntry> {
 public:
  using IngredientsList =
      CoreGame::UpdatableList<BM_PreparedPackage, std::shared_ptr<BM_PreparedIngredient>>;

  explicit BM_PreparedPackage(uint32_t ownerInvId);
  ~BM_PreparedPackage() override { KillLifeToken(); }

  uint32_t OwnerInvId() const { return ownerInvId; }
  IngredientsList& PreparedIngredients() { return preparedIngredients; }

  bool IsValidData(const pdata::HandEntry&) override { return true; }
  void UpdateData(const pdata::HandEntry& hand) override;
  bool Reset() override { return true; }

 private:
  uint32_t ownerInvId;
  IngredientsList preparedIngredients;
  std::vector<std::string> handTokens;
};

}  // namespace GameModels
