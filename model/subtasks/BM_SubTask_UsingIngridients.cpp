/*
 * Links a sub-task with several ingredient tokens to its card and to the appliances in the
 * environment. The constructor collects the view data of the listed tokens, then listens for
 * batches of object changes, one listener per ingredient token. Each batch leads to UpdateCanSkip,
 * which decides from the production configs whether skipping is offered.
 */
#include "model/subtasks/BM_SubTask_UsingIngridients.h"

#include <algorithm>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/state/IV_EnvManager.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_UsingIngridients::BM_SubTask_UsingIngridients(uint32_t id,
                                                         const pdata::SubTaskProgressEntry& entry,
                                                         CoreGame::TimeStamp* taskCompleteTime,
                                                         Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(&EntryTypeIds());
  const auto& tokens = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData();
  for (const std::string& tokenTypeId : EntryTypeIds())
    targetResourceViewDatas.push_back(&tokens.Find(tokenTypeId));
  IV_EnvManager* manager = IV_EnvManager::Instance();
  // The view data is already collected at this point, so without an environment manager the card
  // texts still work and only the skip listeners are absent.
  if (manager == nullptr)
    return;
  const auto& configs = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens();
  for (const std::string& tokenTypeId : EntryTypeIds()) {
    const auto* token = configs.TryFind(tokenTypeId);
    // Tokens without a config and tokens of other groups get no listener, so they have no say in
    // whether the sub-task can be skipped.
    if (token == nullptr || token->groupid() != config_game::TokenGroupID_Ingredient)
      continue;
    // The token id is captured by value because the loop variable refers to an element of
    // EntryTypeIds(), while the callback runs later.
    manager->EnvObjectsBatchChangedEvent().AddListener(
        WeakCallbacks(), [this, tokenTypeId] { UpdateCanSkip(tokenTypeId); }, false);
  }
}

// A completed sub-task or one without a skip price is never skippable, whatever is placed. Without
// a manager the flag keeps its last value; with a manager but no matching appliance it becomes
// false.
void BM_SubTask_UsingIngridients::UpdateCanSkip(const std::string& tokenTypeId) {
  if (IsCompletedNow() || SkipPrice() == nullptr) {
    SetCanSkip(false);
    return;
  }
  IV_EnvManager* manager = IV_EnvManager::Instance();
  if (manager == nullptr)
    return;
  const auto appliances = manager->GetAllProdConfigs();
  SetCanSkip(std::any_of(appliances.begin(), appliances.end(), [&](const auto* config) {
    return config != nullptr && config->has_prod() &&
           config->prod().storedtokentypeid() == tokenTypeId;
  }));
}

std::optional<std::string> BM_SubTask_UsingIngridients::GetUiSubjectName() const {
  // The first listed token stands for the whole list on the card; an empty list yields null, as
  // front() must not be called on it.
  const auto* first = targetResourceViewDatas.empty() ? nullptr : targetResourceViewDatas.front();
  return CardSubject({first, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_UsingIngridients::GetUiSmallIconName() const {
  const auto* first = targetResourceViewDatas.empty() ? nullptr : targetResourceViewDatas.front();
  return CardIcon({first, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_UsingIngridients::GetUiDescription() const {
  return FormatDescription(
      {Kelvra::Game::LocalizationManager::GetText(GetUiSubjectName().value_or(""))});
}

}  // namespace GameModels
