/*
 * Models what the player holds: a fixed row of prepared-token slots and a keyed set of dishes that
 * are cooking. Each update from the hand document also rebuilds sorted id lists, which recipe
 * matching compares instead of the slots. Clearing the hand and starting to cook go through the
 * request queue, and each request is remembered until its complete event so that repeated calls
 * take it into account. Finishing a dish is handed to its order instead.
 */
#include "model/inventory/BM_InvTokenPackage.h"

#include <algorithm>

#include "config_game/config_game.pb.h"
#include "pdata/inventory.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/cooking/CookingChoice.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackageItem.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

uint32_t MaxObjectsInHand() {
  const config_game::ConfigGlobal* global =
      CoreGameImpl::GameConfigsAccessor::Instance()->GlobalSettings();
  if (global == nullptr)
    throw CoreGame::NullReferenceException("Element with global not found.");
  return global->gamesettings().maxobjectsinhand();
}

CoreGame::Requests::Requester& Queue() {
  return *CoreGame::Requests::Requester::Instance();
}

}  // namespace

BM_InvTokenPackage::BM_InvTokenPackage() : preparedTokens{this}, cookingItems{this} {
  // The slots are made up front because UpdateData fills them through UpdateDataNoCreate; a
  // setting of 4 gives four slots, held or empty.
  const uint32_t slots = MaxObjectsInHand();
  for (uint32_t i = 0; i < slots; ++i)
    preparedTokens.Add(std::make_shared<BM_InvTokenPackageItem>());

  using Map = CookingMap::Map;
  // Items coming and going and a dish reaching its finish time all end in the one cookingUpdated
  // event, so its listeners need no link to single items.
  cookingItems.AddedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Map&>(this, [this](const Map& added) {
        for (const auto& [key, item] : added) {
          item->FinishTime().TimeComeEvent().AddListener(
              WeakCallbacks(),
              CoreGame::Callback<CoreGame::TimeStamp*>(
                  this, [this](CoreGame::TimeStamp*) { cookingUpdated.Invoke(); }));
        }
        cookingUpdated.Invoke();
      }));
  cookingItems.RemoveEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Map&>(this, [this](const Map& removed) {
        // Undoes the subscription made on adding, so a removed item that is still held elsewhere
        // no longer raises cookingUpdated through this package.
        for (const auto& [key, item] : removed)
          WeakCallbacks().ClearListeners(item->FinishTime().TimeComeEvent());
        cookingUpdated.Invoke();
      }));
}

BM_InvTokenPackage::~BM_InvTokenPackage() {
  KillLifeToken();
}

void BM_InvTokenPackage::UpdateData(const pdata::HandEntry& hand) {
  preparedTokens.UpdateDataNoCreate(hand.items());

  // Refilled in place: the texts keep their storage from pass to pass.
  sortedPreparedTokens.resize(static_cast<size_t>(hand.items_size()));
  for (int i = 0; i < hand.items_size(); ++i)
    sortedPreparedTokens[static_cast<size_t>(i)] = hand.items(i).tokentypeid();
  // Sorting makes the order of the tokens in the hand irrelevant, as equal sets then give equal
  // lists.
  std::sort(sortedPreparedTokens.begin(), sortedPreparedTokens.end());
  size_t kept = 0;
  // Overwrites strings already in the vector and appends only past its old size. With five old
  // entries and three new ones, the first three are replaced and the resize below cuts two. The
  // result stays sorted because the source is.
  for (const std::string& id : sortedPreparedTokens) {
    if (BM_Recipe::IsOperationIngridient(id))
      continue;
    if (kept < sortedPreparedTokensExceptOperation.size())
      sortedPreparedTokensExceptOperation[kept] = id;
    else
      sortedPreparedTokensExceptOperation.push_back(id);
    ++kept;
  }
  sortedPreparedTokensExceptOperation.resize(kept);

  // Kept apart from cookingItems, as an entry that fails IsValidData has no model there although
  // the document still uses its id.
  documentCookingItemIds.clear();
  for (const pdata::CookingItem& item : hand.cookingitems())
    documentCookingItemIds.push_back(item.id());
  cookingItems.UpdateData(
      hand.cookingitems(), [](const pdata::CookingItem& item) { return item.id(); },
      [](const pdata::CookingItem&) { return std::make_shared<BM_InvCookingItem>(); });
}

bool BM_InvTokenPackage::Reset() {
  preparedTokens.Clear();
  sortedPreparedTokens.clear();
  sortedPreparedTokensExceptOperation.clear();
  return true;
}

bool BM_InvTokenPackage::IsEqual(const BM_Recipe& recipe, bool ignoreOperation) const {
  // Whole lists are compared, so counts matter: two of a token do not match a recipe with one. The
  // result relies on the recipe's lists being sorted in the same way.
  return ignoreOperation
             ? sortedPreparedTokensExceptOperation == recipe.SortedIngridientsExceptOperation()
             : sortedPreparedTokens == recipe.SortedIngridients();
}

std::shared_ptr<BM_Recipe> BM_InvTokenPackage::TryFindEqualRecipe(bool ignoreOperation) const {
  if (!HasSomething())
    return nullptr;
  // When several recipes fit, the first in config order wins.
  for (const auto& recipe : GameModelsRoot::BaseRoot().Productions().RecipesInConfigOrder()) {
    if (IsEqual(*recipe, ignoreOperation))
      return recipe;
  }
  return nullptr;
}

BM_InvTokenPackage::RequestPtr BM_InvTokenPackage::ClearItemsInHand() {
  // A repeated call while the first request is open gets that same request back, and no second one
  // is queued.
  if (pendingHandClear)
    return pendingHandClear;
  const auto& slots = preparedTokens.Elements();
  const bool holdsSomething = std::any_of(slots.begin(), slots.end(), [](const auto& slot) {
    return slot->PreparedItem().Value() != nullptr;
  });
  if (!holdsSomething)
    return nullptr;
  pendingHandClear = Queue().Add(tavrel::RemoveItemFromHandRequest());
  pendingHandClear->CompleteEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<CoreGame::Requests::IRequest&>(this,
                                                        [this](CoreGame::Requests::IRequest& done) {
                                                          // Compared by address, so only completion of the
                                                          // request held now makes room for a new clear.
                                                          if (pendingHandClear.get() == &done)
                                                            pendingHandClear.reset();
                                                        }),
      false);
  return pendingHandClear;
}

uint32_t BM_InvTokenPackage::NextCookingItemId() const {
  // An id is taken if a model, the last document or a pending start uses it. With 0 in both of the
  // first two and 1 pending, the next is 2; ids listed twice do no harm.
  std::vector<uint32_t> used;
  used.reserve(cookingItems.Elements().size() + documentCookingItemIds.size() +
               pendingStarts.size());
  for (const auto& [key, item] : cookingItems.Elements())
    used.push_back(key);
  used.insert(used.end(), documentCookingItemIds.begin(), documentCookingItemIds.end());
  for (const auto& [pendingId, request] : pendingStarts)
    used.push_back(pendingId);
  return NextCookingItemID(used);
}

void BM_InvTokenPackage::StartCooking(const Base::Tasks::BM_Task& task,
                                      const BM_SubTask_Order& subTaskOrder,
                                      const BM_SubTask_OrderPortion& orderPortion,
                                      const BM_EnvObject_Prod* prod) {
  tavrel::StartCookingRequest request;
  *request.mutable_base() = task.GetRequestTaskInfo();
  request.mutable_base()->set_subtaskinvid(subTaskOrder.SubTaskId());
  request.mutable_base()->set_ordersubtaskid(orderPortion.PortionIndex());
  // Without a production object the request names slot 0.
  request.set_envobjslotidx(prod ? static_cast<uint32_t>(prod->FreeCookingSlotIdx()) : 0u);
  const uint32_t cookingItemId = NextCookingItemId();
  request.set_cookingitemid(cookingItemId);
  RequestPtr queued = Queue().Add(std::move(request));
  // Reserves the id until completion: two quick starts with nothing cooking get 0 and 1, where
  // without this both would get 0.
  pendingStarts.emplace_back(cookingItemId, queued);
  queued->CompleteEvent().AddListener(WeakCallbacks(),
                                      CoreGame::Callback<CoreGame::Requests::IRequest&>(
                                          this,
                                          [this](CoreGame::Requests::IRequest& done) {
                                            std::erase_if(pendingStarts, [&](const auto& pending) {
                                              return pending.second.get() == &done;
                                            });
                                          }),
                                      false);
}

void BM_InvTokenPackage::CompleteCooking(const BM_InvCookingItem& cookingItem) {
  const auto& order = cookingItem.SubTaskOrder();
  const auto& portion = cookingItem.OrderPortion();
  // Order and portion are null until the item's first update, and all three pointers are
  // dereferenced below.
  if (!order || !portion || !portion->RecipeModel())
    throw CoreGame::NullReferenceException();
  order->TrySatisfy(*portion, portion->RecipeModel()->RecipeTypeId(), std::nullopt);
}

void BM_InvTokenPackage::OnDisposed() {
  preparedTokens.Dispose();
  cookingItems.Dispose();
}

}  // namespace GameModels
