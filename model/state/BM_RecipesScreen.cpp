/*
 * Resolves the view data of the recipe screen into groups that point at the recipe models of
 * BM_Productions, which keeps owning them. Init reads the tabs in order, and each group expands
 * its ranges in its constructor. The productions model must therefore hold its recipes before Init
 * runs. The flat list and the row list share the same group objects.
 */
#include "model/state/BM_RecipesScreen.h"

#include <charconv>
#include <string>

#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

namespace {

// The whole text must be a decimal uint32: "12a" stops before its end, "-1" does not parse and
// 4294967296 is out of range. The element is passed along for the message alone.
uint32_t ParseId(std::string_view text, const std::string& element) {
  uint32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw CoreGame::ArgumentException("Not a recipe range: '" + element + "'.");
  return value;
}

}  // namespace

BM_RecipesScreen_Group::BM_RecipesScreen_Group(const client_view_data::ViewData_UiGroup& view)
    : viewData(&view) {
  BM_Productions& productions = GameModelsRoot::BaseRoot().Productions();
  for (const std::string& element : view.elementstypeids()) {
    const auto colon = element.find(':');
    if (colon == std::string::npos)
      throw CoreGame::ArgumentException("Not a recipe range: '" + element + "'.");
    const uint32_t first = ParseId(std::string_view(element).substr(0, colon), element);
    // The split is at the first colon, so "1:2:3" leaves "2:3" here and ParseId refuses it.
    const uint32_t last = ParseId(std::string_view(element).substr(colon + 1), element);
    // The counter is 64 bits wide so that a range ending at 4294967295 still ends; a 32-bit one
    // would wrap to 0 and loop forever.
    for (uint64_t id = first; id <= last; ++id) {
      const auto recipeId = static_cast<uint32_t>(id);
      BM_Recipe& recipe =
          *CoreGame::StandardContainersExtension::Find(productions.Recipes().Elements(), recipeId);
      if (!lotEntries.emplace(recipeId, BM_RecipesScreen_Entry(recipe)).second)
        throw CoreGame::DuplicateKeyException(std::to_string(recipeId));
    }
  }
}

bool BM_RecipesScreen_Group::ContainsEntry(std::string_view) const {
  throw CoreGame::NotImplementedException();
}

const client_view_data::ViewDataRecipesScreenCollection* BM_RecipesScreen::ViewData() const {
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  return client != nullptr ? client->RecipesScreenCollection() : nullptr;
}

void BM_RecipesScreen::Init() {
  const auto* view = ViewData();
  // Without view data the screen simply stays empty.
  if (view == nullptr)
    return;
  for (const auto& tab : view->tabsdetails().tabs()) {
    auto& row = groupsByRow.emplace_back();
    for (const auto& groupView : tab.tabsrow()) {
      auto group = std::make_shared<BM_RecipesScreen_Group>(groupView);
      recipesGroups.push_back(group);
      row.push_back(std::move(group));
    }
  }
}

}  // namespace GameModels
