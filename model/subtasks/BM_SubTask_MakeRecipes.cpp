/*
 * Ties a dish-making sub-task to the view data and the recipe of its result token. The constructor
 * looks up both by EntryTypeId, then listens to the recipe's opened flag to keep the skip
 * permission up to date. The card texts are built on request from the same token view data.
 */
#include "model/subtasks/BM_SubTask_MakeRecipes.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/Exceptions.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_MakeRecipes::BM_SubTask_MakeRecipes(uint32_t id,
                                               const pdata::SubTaskProgressEntry& entry,
                                               CoreGame::TimeStamp* taskCompleteTime,
                                               Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task),
      targetTokenViewData(&CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(
          entry.entrytypeid())) {
  // The id list passed on holds one element, this entry's own type id.
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  BM_Recipe* recipe = GameModelsRoot::BaseRoot().Productions().TryFindRecipeByResult(EntryTypeId());
  // A missing recipe stops construction, so a sub-task of this kind never exists without having
  // found one. Only a weak reference is kept, so RecipeModel() must still be checked for null
  // later.
  if (recipe == nullptr)
    throw CoreGame::NullReferenceException("Element with " + EntryTypeId() + " not found.");
  recipeModel = CoreGame::WeakRef<BM_Recipe>(recipe);
  recipe->IsOpened().ChangeEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::IEventedProperty<BM_Recipe, bool>* opened) {
        // Skipping needs all three at once: not completed, a skip price present, and the recipe
        // opened.
        SetCanSkip(!IsCompletedNow() && SkipPrice() != nullptr && opened->Value());
      });
}

std::optional<std::string> BM_SubTask_MakeRecipes::GetUiSubjectName() const {
  return CardSubject({targetTokenViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_MakeRecipes::GetUiSmallIconName() const {
  return CardIcon({targetTokenViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_MakeRecipes::GetUiDescription() const {
  // The subject name is a text key, so it is localized before it goes into the description.
  return FormatDescription(
      {Kelvra::Game::LocalizationManager::GetText(GetUiSubjectName().value_or(""))});
}

}  // namespace GameModels
