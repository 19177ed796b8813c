#pragma once
// BM_PreparedIngredient: one slot of the cook's hand: the inventory element
// of the token held there (the last one stays when the hand empties). A
// token the inventory lacks empties the slot and is logged as an error.
#include <cstdint>
#include <string>

#include "core/events/WeakRef.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_ValuableElement;

class BM_PreparedIngredient final : public CoreGame::UpdatableObject,
                                    public CoreGame::IUpdatableObject<std::string> {
 public:
  explicit BM_PreparedIngredient(uint32_t owner) : ownerInvId(owner) {}
  ~BM_PreparedIngredient() override { KillLifeToken(); }

  uint32_t OwnerInvId() const { return ownerInvId; }
  BM_ValuableElement* ValuableElement() const { return valuableElement.Target(); }

  bool IsValidData(const std::string&) override { return true; }
  void UpdateData(const std::string& tokenTypeId) override;
  bool Reset() override { return true; }

 private:
  uint32_t ownerInvId;
  CoreGame::WeakRef<BM_ValuableElement> valuableElement;
};

}  // namespace GameModels
