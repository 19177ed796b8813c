/*
 * Turns one progress entry into a price of a single token and the texts of its card. The
 * constructor resolves the token's view data and builds the price; the text getters then read that
 * view data, and the description adds the base's target amount. No method here rebuilds the price,
 * so a later entry leaves it as it was.
 */
#include "model/subtasks/BM_SubTask_PayResources.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_reward.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

config_game::Price OneTokenPrice(const std::string& tokenTypeId, int64_t count) {
  config_game::Price price;
  auto* token = price.add_tokens();
  token->set_tokentypeid(tokenTypeId);
  // The count is narrowed from 64 to 32 bits, so only amounts from 0 to 4294967295 pass through
  // unchanged.
  token->set_count(static_cast<uint32_t>(count));
  return price;
}

}  // namespace

BM_SubTask_PayResources::BM_SubTask_PayResources(uint32_t id,
                                                 const pdata::SubTaskProgressEntry& entry,
                                                 CoreGame::TimeStamp* taskCompleteTime,
                                                 Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  // May be null; the subject and icon getters pass the null on, and GetUiDescription checks it
  // before reading the name.
  targetResourceViewData =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().TryFind(EntryTypeId());
  const config_game::Price price = OneTokenPrice(entry.entrytypeid(), entry.entrycount());
  payPrice = std::make_unique<BM_PriceList_InGame>(&price);
}

std::optional<std::string> BM_SubTask_PayResources::GetUiSubjectName() const {
  return CardSubject({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_PayResources::GetUiSmallIconName() const {
  return CardIcon({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_PayResources::GetUiDescription() const {
  const std::string name = targetResourceViewData ? targetResourceViewData->textname() : "";
  return FormatDescription({ProgressMaxNow(), Kelvra::Game::LocalizationManager::GetText(name)});
}

}  // namespace GameModels
