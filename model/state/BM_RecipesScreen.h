#pragma once
// BM_RecipesScreen: the recipe book's tabs, each a row of groups, each group
// a set of recipe models, built once in Init from the recipes screen view
// data. A group's elements are ranges "first:last" of recipe ids, both
// included (a range whose last id is below its first adds nothing); a text
// that is no such range, a recipe the config lacks or an id twice in one
// group fails the initialisation.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace client_view_data {
class ViewDataRecipesScreenCollection;
class ViewData_UiGroup;
}  // namespace client_view_data

namespace GameModels {

class BM_Recipe;

class IBM_UiGroup {
 public:
  virtual ~IBM_UiGroup() = default;
  virtual const client_view_data::ViewData_UiGroup& ViewData() const = 0;
  virtual bool ContainsEntry(std::string_view key) const = 0;
  virtual bool ContainsEntry(uint32_t key) const = 0;
};

class BM_RecipesScreen_Entry {
 public:
  explicit BM_RecipesScreen_Entry(BM_Recipe& recipe) : recipeModel(&recipe) {}
  BM_Recipe& RecipeModel() const { return *recipeModel; }

 private:
  BM_Recipe* recipeModel;
};

class BM_RecipesScreen_Group final : public IBM_UiGroup {
 public:
  explicit BM_RecipesScreen_Group(const client_view_data::ViewData_UiGroup& viewData);

  const client_view_data::ViewData_UiGroup& ViewData() const override { return *viewData; }
  // Recipe groups are keyed by number only: NotImplementedException.
  bool ContainsEntry(std::string_view key) const override;
  bool ContainsEntry(uint32_t recipeTypeId) const override {
    return lotEntries.contains(recipeTypeId);
  }
  const std::map<uint32_t, BM_RecipesScreen_Entry>& LotEntries() const { return lotEntries; }

 private:
  const client_view_data::ViewData_UiGroup* viewData;
  std::map<uint32_t, BM_RecipesScreen_Entry> lotEntries;
};

class BM_RecipesScreen {
 public:
  BM_RecipesScreen() = default;

  void Init();

  const std::vector<std::shared_ptr<BM_RecipesScreen_Group>>& RecipesGroups() const {
    return recipesGroups;
  }
  const std::vector<std::vector<std::shared_ptr<BM_RecipesScreen_Group>>>& GroupsByRow() const {
    return groupsByRow;
  }
  const client_view_data::ViewDataRecipesScreenCollection* ViewData() const;

 private:
  std::vector<std::shared_ptr<BM_RecipesScreen_Group>> recipesGroups;
  std::vector<std::vector<std::shared_ptr<BM_RecipesScreen_Group>>> groupsByRow;
};

}  // namespace GameModels
