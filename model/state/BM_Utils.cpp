/*
 * Answers questions about the player's state and the configs for other models, mostly by handing
 * the document to the shared rules in HandlersUtils. Methods that depend on the document reach it
 * through Document(), which throws while none is held. The unlock lists compare the tokens of a
 * reward with those in the inventory instead. The exchange and price helpers work from their
 * arguments alone.
 */
#include "model/state/BM_Utils.h"

#include <algorithm>

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_tasks.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Random.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "rules/HandlersUtils.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

using CoreGameImpl::Requests::Handlers::HandlersUtils;

// Gives out the held document itself, not a copy.
const pdata::PDataGameBase& BM_Utils::Document() const {
  if (basePdata == nullptr)
    throw CoreGame::NullReferenceException();
  return *basePdata;
}

config_game::Reward BM_Utils::RecipeResult2Reward(std::string_view resultTokenTypeId) const {
  return HandlersUtils::RecipeResult2Reward(resultTokenTypeId);
}

void BM_Utils::AccumulateReward(config_game::Reward& total,
                                const config_game::Reward& reward) const {
  HandlersUtils::AccumulateReward(total, reward);
}

// Picks the template of the first generator entry that fits the player's seats best, or null if
// the grade generates no passive revenue tasks.
const config_game::TaskTemplateType* BM_Utils::GetCurrentPassiveRevenueTemplate() const {
  const pdata::PDataGameBase& document = Document();
  const config_game::FlowGradeEntry& grade = HandlersUtils::GetFlowLevelGradeInfo(document);
  if (!grade.has_passiverevenuetasksgenerator() ||
      grade.passiverevenuetasksgenerator().entries().empty())
    return nullptr;
  const std::string& templateTypeId =
      grade.passiverevenuetasksgenerator().entries(0).templatetypeid();
  const auto& templates = CoreGameImpl::GameConfigsAccessor::Instance()->TasksGeneratingTemplates();
  // Tries the variant for the current seat count, then for fewer seats. With 6 seats and variants
  // for 4 and 2, it tries 6 and 5 in vain and returns the one for 4. The loop stops at 0, before
  // the unsigned counter could wrap, and with no seats it is skipped.
  for (uint32_t seats = HandlersUtils::CalcSeatPlacesCount(document); seats >= 1; --seats) {
    const std::string id = CoreGame::CompositeFormatter::Format(
        HandlersUtils::cPassiveRevenueTemplateGenerationString, {templateTypeId, seats});
    if (const auto* found = templates.TryFind(id))
      return found;
  }
  // No seat variant exists, so the plain template is used.
  return &templates.Find(templateTypeId);
}

// Builds new token models from the config, one per reward entry with repeats kept; these are not
// the models held by the inventory.
std::vector<std::shared_ptr<BM_SimpleToken>> BM_Utils::GetSimpleTokensFromReward(
    const config_game::Reward& reward) const {
  std::vector<std::shared_ptr<BM_SimpleToken>> tokens;
  const auto& configs = CoreGameImpl::GameConfigsAccessor::Instance()->SimpleTokens();
  for (const auto& entry : reward.simpletokens()) {
    tokens.push_back(std::make_shared<BM_SimpleToken>(entry.simpletokentypeid(),
                                                      configs.Find(entry.simpletokentypeid())));
  }
  return tokens;
}

std::vector<std::string> BM_Utils::GetUnlockedEnvObjectsList(
    const config_game::Reward& reward) const {
  std::vector<std::string> list;
  FillUnlockedEnvObjectsList(reward, list);
  return list;
}

std::vector<std::string> BM_Utils::GetUnlockedEnvObjectsList(
    const std::vector<std::shared_ptr<BM_SimpleToken>>& simpleTokens) const {
  std::vector<std::string> list;
  FillUnlockedEnvObjectsList(simpleTokens, list);
  return list;
}

void BM_Utils::FillUnlockedEnvObjectsList(const config_game::Reward& reward,
                                          std::vector<std::string>& list) const {
  FillUnlockedEnvObjectsList(GetSimpleTokensFromReward(reward), list);
}

// Lists the objects for which one of the given tokens helped reach a count step. A step matches
// when the player holds all its required tokens and at least one of them is among simpleTokens, so
// the tokens must already be in the inventory when this is called. For a step that needs a and b,
// passing b lists the object only if a is held too.
void BM_Utils::FillUnlockedEnvObjectsList(
    const std::vector<std::shared_ptr<BM_SimpleToken>>& simpleTokens,
    std::vector<std::string>& list) const {
  // Whatever the caller had in the list is dropped.
  list.clear();
  BM_SimpleTokens& held = GameModelsRoot::BmInventory().SimpleTokens();
  for (const auto& [typeId, objectType] :
       CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects()) {
    for (const auto& requirement : objectType.maxcount()) {
      if (!held.IsAllAvailable(requirement.requiredsimpletokens()))
        continue;
      // A step that requires no tokens never matches here, as no given token can be found in it.
      const bool raised = std::any_of(
          simpleTokens.begin(), simpleTokens.end(), [&](const std::shared_ptr<BM_SimpleToken>& t) {
            return std::find(requirement.requiredsimpletokens().begin(),
                             requirement.requiredsimpletokens().end(),
                             t->SimpleToken()) != requirement.requiredsimpletokens().end();
          });
      if (raised) {
        list.push_back(typeId);
        // One matching step is enough, which keeps each object in the list once.
        break;
      }
    }
  }
}

// Draws a visitor task from the pool of the current flow grade, with the balance values as
// weights, then one of the order types of that task's first sub-task. Nothing to draw from gives
// nullopt, while a first sub-task that is missing or not an order throws.
std::optional<std::string> BM_Utils::SelectRandomSetOfDishes() const {
  const pdata::PDataGameBase& document = Document();
  const config_game::FlowGradeEntry& grade = HandlersUtils::GetFlowLevelGradeInfo(document);
  const config_game::TaskSystemPool_EntryData& pool = HandlersUtils::FindTasksPool(
      grade.has_taskspool() ? &grade.taskspool() : nullptr, HandlersUtils::cVisitorsGroupTypeId,
      HandlersUtils::cRegularGroupEntryTypeId);
  std::vector<uint32_t> weights;
  weights.reserve(static_cast<std::size_t>(pool.tasks_size()));
  // Summed in 64 bits so that large 32-bit weights cannot wrap round to 0 and pass for a
  // weightless pool.
  uint64_t sum = 0;
  for (const auto& task : pool.tasks()) {
    weights.push_back(task.balancevalue());
    sum += task.balancevalue();
  }
  // The rules' draw refuses an empty or weightless list: no dish then.
  if (sum == 0)
    return std::nullopt;
  const int index = HandlersUtils::RandomIdxByValues(weights, Random());
  if (index < 0)
    return std::nullopt;
  const config_game::TasksEntry& task = pool.tasks(index);
  if (task.subtasks().empty() || !task.subtasks(0).has_order())
    throw CoreGame::InvalidCastException("The first sub-task of a visitor task is not an order.");
  const auto& orderTypes = task.subtasks(0).order().ordertypeids();
  if (orderTypes.empty())
    return std::nullopt;
  return orderTypes.Get(
      static_cast<int>(Random().Range(0, static_cast<int32_t>(orderTypes.size()))));
}

// Each call draws anew and hands the stamp to the caller, who must keep it to show a steady time.
std::unique_ptr<CoreGame::TimeStamp> BM_Utils::GetRandomFakeOrderTime() const {
  const auto seconds = static_cast<uint32_t>(Random().Range(60, 90));
  return std::make_unique<CoreGame::TimeStamp>(CoreGame::TimeData::UnixTimeNow(), seconds);
}

uint32_t BM_Utils::CalculateCurrentBeauty() const {
  return HandlersUtils::CalculateCurrentBeauty(Document());
}

// The count comes from the document and the group's config data, not from the sub-tasks the model
// currently holds.
int32_t BM_Utils::CalculateSubTaskCountToCreate(
    const Base::Tasks::BM_CombinedTaskGroup& group) const {
  return HandlersUtils::CalculateSubTaskCountToCreate(Document(), group.StaticData());
}

bool BM_Utils::IsSysToken(std::string_view tokenTypeId) {
  return CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().Find(tokenTypeId).groupid() ==
         config_game::TokenGroupID_Sys;
}

// Merges prices of the same currency into one, in the order the currencies first appear: 5 of A, 1
// of B and 3 of A become 8 of A and 1 of B. The sums go into new objects, so the prices passed in
// stay as they are.
std::vector<std::shared_ptr<BM_Price_InGame>> BM_Utils::CorrectInGamePrices(
    const std::vector<std::shared_ptr<BM_Price>>& prices) {
  std::vector<std::shared_ptr<BM_Price_InGame>> corrected;
  for (const auto& price : prices) {
    auto it = std::find_if(corrected.begin(), corrected.end(), [&](const auto& held) {
      return held->CurrencyTypeId() == price->CurrencyTypeId();
    });
    if (it == corrected.end()) {
      corrected.push_back(std::make_shared<BM_Price_InGame>(
          price->CurrencyTypeId(), static_cast<int32_t>(price->Amount().WholePart())));
    } else {
      (*it)->AddAmount(price->Amount());
    }
  }
  return corrected;
}

// Counts only full exchanges. Paying 10 where 3 tokens buy 2 gives 10 / 3 = 3 exchanges and 6
// tokens; the tenth token buys nothing. Dividing before multiplying is what drops the remainder.
uint32_t BM_Utils::CalculateResultTokenCount(const config_game::ExchangeType& exchange,
                                             uint32_t payCount) {
  // A zero here would otherwise be a division by zero below.
  if (exchange.paytokencount() == 0)
    throw CoreGame::ArgumentOutOfRangeException("PayTokenCount", "An exchange must pay something.");
  return exchange.resulttokencount() * (payCount / exchange.paytokencount());
}

// The reverse of CalculateResultTokenCount, rounded up so that the payment covers the wanted
// amount. For 5 tokens where 3 buy 2, 5 / 2 = 2 plus 1 for the remainder makes 3 exchanges, so 9
// must be paid. Wanting 0 costs 0.
uint32_t BM_Utils::CalculatePayTokenCount(const config_game::ExchangeType& exchange,
                                          uint32_t resultCount) {
  if (exchange.resulttokencount() == 0) {
    throw CoreGame::ArgumentOutOfRangeException("ResultTokenCount",
                                                "An exchange must give something.");
  }
  // The remainder test rounds up without adding to resultCount first, a sum that could overflow
  // for large counts.
  const uint32_t units =
      resultCount / exchange.resulttokencount() + (resultCount % exchange.resulttokencount() != 0);
  return units * exchange.paytokencount();
}

}  // namespace GameModels
