/*
 * Models a payment whose progress is all or nothing. UpdateData writes the entry's amount into
 * both the progress maximum and the price, and the texts read the amount back from the price, not
 * from the plain number. The price is created empty by the constructor, so the amount texts depend
 * on UpdateData having run.
 */
#include "model/subtasks/BM_SubTask_SpendResources.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_reward.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_SpendResources::BM_SubTask_SpendResources(uint32_t id,
                                                     const pdata::SubTaskProgressEntry& entry,
                                                     CoreGame::TimeStamp* taskCompleteTime,
                                                     Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task),
      spendPrice(std::make_unique<BM_PriceList_InGame>()) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  targetResourceViewData =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().TryFind(EntryTypeId());
}

// The maximum must be in place before UpdateProgress runs, since that copies ProgressMaxNow() for
// a completed sub-task. An entry count of 50 gives a maximum of 50 and a price of 50 tokens, with
// progress 0 before completion and 50 after it.
void BM_SubTask_SpendResources::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  SetEntryTypeIds(entry.entrytypeid(), std::vector<std::string>(entry.entrytypeids().begin(),
                                                                entry.entrytypeids().end()));
  SetProgressMax(static_cast<uint32_t>(entry.entrycount()));
  SetRewardList(BM_RewardList(entry.reward()));
  config_game::Price price;
  auto* token = price.add_tokens();
  token->set_tokentypeid(entry.entrytypeid());
  token->set_count(static_cast<uint32_t>(entry.entrycount()));
  // Kept as one object: views hold it across rebuilds.
  spendPrice->UpdatePrice(&price);
  BM_SubTask::UpdateData(entry);
}

void BM_SubTask_SpendResources::UpdateProgress(const pdata::SubTaskProgressEntry&) {
  SetProgressValue(IsCompletedNow() ? ProgressMaxNow() : 0);
}

std::optional<std::string> BM_SubTask_SpendResources::GetUiSubjectName() const {
  return CardSubject({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_SpendResources::GetUiSmallIconName() const {
  return CardIcon({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_SpendResources::GetUiDescription() const {
  const auto subject = GetUiSubjectName();
  return FormatDescription(
      {GetUiProgressMax(), Kelvra::Game::LocalizationManager::GetText(subject.value_or(""))});
}

std::string BM_SubTask_SpendResources::GetUiProgressValue() const {
  return IsCompletedNow() ? GetUiProgressMax() : "0";
}

std::string BM_SubTask_SpendResources::GetUiProgressMax() const {
  // UpdateData puts a single token in the price, so the first text is the whole amount. The list
  // is checked because front() on an empty vector is undefined behaviour.
  const auto texts = spendPrice->GetUiPricesText("", true, false);
  return texts.empty() ? std::string() : texts.front();
}

}  // namespace GameModels
