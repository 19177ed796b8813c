#pragma once
// BM_Recipe: the model of one config recipe: its ingredients sorted and
// classified (spices, operation ingredients), whether the player opened it,
// what its dish is worth, its cooking time and difficulty, the kind of dish
// for order cards and whether the restaurant holds what it needs.
//
// - Opened while the document's recipe list names it; Reset closes it and
//   keeps it.
// - IsDifficult: CookingTime at least 180 s; IsFast: at most 10 s.
// - GetUiDishType: the localised "order_dish_type_pizza", "..._drink" or
//   "..._snacks" of the first such group of the dish's token view data; none
//   of them fails with "Can not recognize dish type of <id>".
// - Availability: an ingredient or operation token that no placed appliance
//   stores, or a spice that no spice box holds (or any spice while no spice
//   storage is placed), is what is missing.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_RewardList.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace config_game {
class RecipeType;
}  // namespace config_game

namespace GameModels {

class BM_ValuableElement;

class BM_Recipe final : public CoreGame::UpdatableObject,
                        public CoreGame::IUpdatableObject<uint32_t> {
 public:
  static constexpr uint32_t cTimeThreshold_Difficult = 180;
  static constexpr uint32_t cTimeThreshold_Fast = 10;

  BM_Recipe(uint32_t recipeTypeId, const config_game::RecipeType& staticData);
  ~BM_Recipe() override;

  uint32_t RecipeTypeId() const { return recipeTypeId; }
  bool IsSpecial() const { return isSpecial; }
  bool IsRequiredOperation() const { return isRequiredOperation; }
  CoreGame::IEventedProperty<BM_Recipe, bool>& IsOpened() { return isOpened; }
  bool IsOpenedNow() const { return isOpened.Value(); }
  const config_game::RecipeType& StaticData() const { return *staticData; }
  const std::vector<std::string>& SortedIngridients() const { return sortedIngridients; }
  const std::vector<std::string>& SortedSpecialIngridients() const {
    return sortedSpecialIngridients;
  }
  const std::vector<std::string>& SortedOperationIngridients() const {
    return sortedOperationIngridients;
  }
  const std::vector<std::string>& SortedIngridientsExceptOperation() const {
    return sortedIngridientsExceptOperation;
  }
  const BM_RewardList& RewardList() const { return rewardList; }
  BM_ValuableElement* ResultTokenModel() const { return resultTokenModel.Target(); }
  const client_view_data::ViewData_Token& ResultTokenViewData() const {
    return *resultTokenViewData;
  }
  std::chrono::seconds CookingTime() const;
  bool HasCookingTime() const;

  void Init();
  bool IsValidData(const uint32_t&) override { return true; }
  void UpdateData(const uint32_t&) override { isOpened.SetValue(true); }
  bool Reset() override;

  bool IsDifficult() const;
  bool IsFast() const;
  static bool IsSpecialIngridient(std::string_view tokenTypeId);
  static bool IsOperationIngridient(std::string_view tokenTypeId);
  std::string GetUiDishType() const;

  bool IsAvailable() const;
  std::optional<std::string> GetNotAvailableIngrididentId() const;
  std::optional<std::string> GetNotAvailableSpiceId() const;

 private:
  // The first ingredient (spice) missing, or null; nothing is copied.
  const std::string* FindNotAvailableIngridient() const;
  const std::string* FindNotAvailableSpice() const;

  uint32_t recipeTypeId;
  bool isSpecial = false;
  bool isRequiredOperation = false;
  CoreGame::EventedProperty<BM_Recipe, bool> isOpened;
  const config_game::RecipeType* staticData;
  std::vector<std::string> sortedIngridients;
  std::vector<std::string> sortedSpecialIngridients;
  std::vector<std::string> sortedOperationIngridients;
  std::vector<std::string> sortedIngridientsExceptOperation;
  BM_RewardList rewardList;
  CoreGame::WeakRef<BM_ValuableElement> resultTokenModel;
  const client_view_data::ViewData_Token* resultTokenViewData;
};

}  // namespace GameModels
