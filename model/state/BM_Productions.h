#pragma once
// BM_Productions: one recipe model per config recipe (made at construction,
// never added or removed), opened while the document's recipe list names
// it, and a mirror of the cook's hand as prepared-ingredient slots.
// TryFindRecipeByResult walks the recipes in the config's order.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"
#include "model/state/BM_PreparedPackage.h"
#include "model/state/BM_Recipe.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Productions final : public CoreGame::UpdatableObject {
 public:
  using RecipesDictionary =
      CoreGame::UpdatableDictionary<BM_Productions, uint32_t, std::shared_ptr<BM_Recipe>>;
  using PackageProperty =
      CoreGame::UpdatableProperty<BM_Productions, std::shared_ptr<BM_PreparedPackage>>;

  BM_Productions();
  ~BM_Productions() override;

  RecipesDictionary& Recipes() { return recipes; }
  // The recipes in the config's order.
  const std::vector<std::shared_ptr<BM_Recipe>>& RecipesInConfigOrder() const {
    return recipesInOrder;
  }
  BM_Recipe* TryFindRecipe(uint32_t recipeTypeId) const;
  BM_PreparedPackage& MainPreparedPackage() const { return *mainPreparedPackage.Value(); }

  void Init();
  void UpdateData(const pdata::PDataGameBase& document);
  BM_Recipe* TryFindRecipeByResult(std::string_view resultTokenTypeId) const;

 protected:
  void OnDisposed() override;

 private:
  RecipesDictionary recipes;
  std::vector<std::shared_ptr<BM_Recipe>> recipesInOrder;
  PackageProperty mainPreparedPackage;
};

}  // namespace GameModels
