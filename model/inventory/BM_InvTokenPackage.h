#pragma once
// BM_InvTokenPackage: the cook's hand and the dishes cooking for orders.
//
// Hand half: one slot per MaxObjectsInHand, paired with the hand's items by
// position on every update (slots beyond the items are emptied by the pass,
// items beyond the slots ignored); the hand's token ids sorted (plain text
// order, like the recipes' ingredient lists) with and without operation
// ingredients. ClearItemsInHand sends one RemoveItemFromHandRequest without
// entries (the whole hand) when a slot holds something, and returns the same
// request until it completes locally; an empty hand sends nothing.
//
// Cooking half: CookingItems keyed by cooking item id (only items whose task
// the model knows); CookingUpdated fires after every batch of added or
// removed items and whenever a dish's finish time comes.
// StartCooking queues a StartCookingRequest for the portion in the station's
// free slot (0 without a station; a station without a free slot gives -1,
// sent as the largest unsigned value, which the rules refuse). Its cooking
// item id is the lowest one not in use: not a key of CookingItems, not an
// item of the hand entry applied last (also those whose task the model does
// not know), and not the id of a start request that has not yet completed,
// so two starts in one frame never share an id.
// CompleteCooking serves a ready dish to its order portion.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableObject.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackageItem.h"
#include "requests/IRequest.h"

namespace pdata {
class HandEntry;
}  // namespace pdata

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_EnvObject_Prod;
class BM_InvCookingItem;
class BM_InvTokenPackageItem;
class BM_Recipe;
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;

class BM_InvTokenPackage final : public CoreGame::UpdatableObject,
                                 public CoreGame::IUpdatableObject<pdata::HandEntry> {
 public:
  using Slots =
      CoreGame::UpdatableList<BM_InvTokenPackage, std::shared_ptr<BM_InvTokenPackageItem>>;
  using CookingMap = CoreGame::
      UpdatableDictionary<BM_InvTokenPackage, uint32_t, std::shared_ptr<BM_InvCookingItem>>;
  using RequestPtr = std::shared_ptr<CoreGame::Requests::IRequest>;

  BM_InvTokenPackage();
  ~BM_InvTokenPackage() override;

  Slots& PreparedTokens() { return preparedTokens; }
  const std::vector<std::string>& SortedPreparedTokensExceptOperation() const {
    return sortedPreparedTokensExceptOperation;
  }
  const std::vector<std::string>& SortedPreparedTokens() const { return sortedPreparedTokens; }
  CookingMap& CookingItems() { return cookingItems; }
  CoreGame::IWeakEventArgs0& CookingUpdated() { return cookingUpdated; }

  bool IsValidData(const pdata::HandEntry&) override { return true; }
  void UpdateData(const pdata::HandEntry& hand) override;
  bool Reset() override;

  bool HasSomething() const { return !sortedPreparedTokens.empty(); }
  bool IsEqual(const BM_Recipe& recipe, bool ignoreOperation) const;
  std::shared_ptr<BM_Recipe> TryFindEqualRecipe(bool ignoreOperation) const;
  RequestPtr ClearItemsInHand();

  void StartCooking(const Base::Tasks::BM_Task& task,
                    const BM_SubTask_Order& subTaskOrder,
                    const BM_SubTask_OrderPortion& orderPortion,
                    const BM_EnvObject_Prod* prod);
  void CompleteCooking(const BM_InvCookingItem& cookingItem);

 protected:
  void OnDisposed() override;

 private:
  uint32_t NextCookingItemId() const;

  Slots preparedTokens;
  std::vector<std::string> sortedPreparedTokensExceptOperation;
  std::vector<std::string> sortedPreparedTokens;
  RequestPtr pendingHandClear;
  CookingMap cookingItems;
  CoreGame::WeakEventArgs0 cookingUpdated;
  // Cooking item ids of the hand entry applied last, and of the start
  // requests not yet completed locally.
  std::vector<uint32_t> documentCookingItemIds;
  std::vector<std::pair<uint32_t, RequestPtr>> pendingStarts;
};

}  // namespace GameModels
