#pragma once
// BM_SubTask_MakeRecipes: serve dishes of a result token (EntryTypeId);
// progress as the base. The dish's view data and its recipe must exist; the
// sub-task can be skipped only while the recipe is opened.

#include "core/events/WeakRef.h"
#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {
class BM_Recipe;
}

namespace GameModels {

class BM_SubTask_MakeRecipes final : public BM_SubTask {
 public:
  BM_SubTask_MakeRecipes(uint32_t subTaskId,
                         const pdata::SubTaskProgressEntry& progressEntry,
                         CoreGame::TimeStamp* completeTime,
                         Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_MakeRecipes() override { KillLifeToken(); }

  const client_view_data::ViewData_Token& TargetTokenViewData() const {
    return *targetTokenViewData;
  }
  BM_Recipe* RecipeModel() const { return recipeModel.Target(); }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 private:
  const client_view_data::ViewData_Token* targetTokenViewData;
  CoreGame::WeakRef<BM_Recipe> recipeModel;
};

}  // namespace GameModels
