/*
 * Trades what the player has for something else: shop lots, chests, token exchanges and recipes
 * found from the hand. Lots and exchanges share one order: look up the config, test with CanBuy,
 * take with SubPrice, then grant. Opening a chest uses up one of its count, and a recipe is only
 * recorded. Ordinary refusals return false, while unreadable chest contents and an absent Hand or
 * Recipes message throw.
 */
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"
#include "config_game/config_shop.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "schemas/config_rules/ExchangeBatches.h"
#include "schemas/config_rules/WorldRecipeBook.h"
#include "schemas/value_rules/RewardListJson.h"
#include "shell/analytics/LESpendEarnDetails.h"
#include "shell/settings/AppSettings.h"

namespace CoreGameImpl::Requests::Handlers {

using CoreGame::LESpendEarnDetails;

bool HandlersUtils::TryBuy(pdata::PDataGameBase& basePdata, std::string_view lotTypeId) {
  const config_game::LotType* lot = RulesSupport::Configs().TradeLots().TryFind(lotTypeId);
  if (lot == nullptr)
    return false;
  const config_game::Price* price = lot->has_price() ? &lot->price() : nullptr;
  // Nothing has changed up to this point, so an unknown or unaffordable lot leaves the player data
  // as it was.
  if (!CanBuy(basePdata, price))
    return false;
  const LESpendEarnDetails spend(LESpendEarnDetails::scat_shop, {lotTypeId});
  SubPrice(basePdata, *price, &spend);
  const LESpendEarnDetails earn(LESpendEarnDetails::ecat_shop, {lotTypeId});
  AddReward(basePdata, lot->has_reward() ? &lot->reward() : nullptr, &earn, false);
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeBuyLot, lotTypeId, 1, false);
  return true;
}

bool HandlersUtils::TryOpenChest(pdata::PDataGameBase& basePdata,
                                 uint32_t chestTypeId,
                                 std::unique_ptr<tavrel::OpenChestResponse>& response) {
  // Cleared first, so a response is present only after a successful opening.
  response.reset();
  if (!basePdata.has_chests())
    return false;
  pdata::ChestEntry* entry = nullptr;
  for (auto& chest : *basePdata.mutable_chests()->mutable_chests()) {
    // A used-up entry stays in the list with count 0, so it has to be passed over here.
    if (chest.chesttypeid() == chestTypeId && chest.count() != 0) {
      entry = &chest;
      break;
    }
  }
  if (entry == nullptr)
    return false;

  config_game::RewardList contents;
  // Stored contents are used when there are any. Without them, only the offline transport draws
  // contents on the spot; with any other the opening is refused.
  if (entry->rewards().empty()) {
    if (CoreGame::AppSettings::Instance().TransportType() != CoreGame::eTransportTypes::Offline) {
      RulesSupport::Log().Error(
          "Error trying to open chest entry with empty Rewards string; Rewards string should be "
          "generated beforehand when chest reward added to inventory");
      return false;
    }
    contents = GenerateChestReward(entry->chesttypeid());
  } else {
    std::string error;
    if (!ValueRules::RewardListFromJson(entry->rewards(), contents, &error))
      throw CoreGame::Exception("Chest " + std::to_string(chestTypeId) + ": " + error);
  }

  auto opened = std::make_unique<tavrel::OpenChestResponse>();
  opened->set_rewards(contents.SerializeAsString());
  // The chest is used up only after its contents were read, so a parse failure throws with the
  // entry intact. It also happens before the payments, because AddReward can add chests to this
  // same list.
  entry->set_count(entry->count() - 1);
  entry->clear_rewards();

  const LESpendEarnDetails earn(LESpendEarnDetails::ecat_chest, {chestTypeId});
  for (const auto& reward : contents.rewards())
    AddReward(basePdata, &reward, &earn, false);
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeOpenChests, std::to_string(chestTypeId), 1,
                        false);
  response = std::move(opened);
  return true;
}

bool HandlersUtils::TryExchangeTokens(
    const google::protobuf::RepeatedPtrField<tavrel::ExchangeTokensRequest_Entry>& exchanges,
    pdata::PDataGameBase& basePdata) {
  const auto& types = RulesSupport::Configs().TokensExchangeTypes();
  // Entries are settled one by one, so each CanBuy sees the balance left by those before it, and a
  // refused entry ends the run with the earlier ones already settled.
  for (const auto& entry : exchanges) {
    if (entry.resulttokencount() == 0)
      continue;
    const config_game::ExchangeType* exchange = types.TryFind(entry.exchangetypeid());
    if (exchange == nullptr || exchange->paytokentypeid().empty())
      return false;
    // A rate whose ResultTokenCount is 0 cannot price anything: an error.
    const uint64_t payCount = ConfigRules::ExchangeCost(*exchange, entry.resulttokencount());
    // Price counts are 32-bit, so a cost above 4294967295 is refused rather than cut down by the
    // cast below.
    if (payCount > UINT32_MAX)
      return false;
    config_game::Price price;
    config_game::TokenRewardEntry* due = price.add_tokens();
    due->set_tokentypeid(exchange->paytokentypeid());
    due->set_count(static_cast<uint32_t>(payCount));
    if (!CanBuy(basePdata, &price))
      return false;
    const LESpendEarnDetails spend(LESpendEarnDetails::scat_exchange,
                                   {exchange->resulttokentypeid()});
    SubPrice(basePdata, price, &spend);
    const LESpendEarnDetails earn(LESpendEarnDetails::ecat_exchange, {exchange->paytokentypeid()});
    AddTokenValue(basePdata, exchange->resulttokentypeid(), entry.resulttokencount(), &earn);
  }
  return true;
}

// The recipe id passed in is ignored: the hand alone decides. The first matching recipe not yet
// known is recorded with count 1, and the hand keeps its items. If every match is already known,
// the result is false.
bool HandlersUtils::TryOpenRecipe(pdata::PDataGameBase& basePdata, uint32_t /*recipeTypeID*/) {
  if (!basePdata.has_hand())
    throw CoreGame::NullReferenceException("Opening a recipe needs the player data's Hand.");
  if (!basePdata.has_recipes())
    throw CoreGame::NullReferenceException("Opening a recipe needs the player data's Recipes.");
  std::vector<std::string> hand;
  hand.reserve(static_cast<std::size_t>(basePdata.hand().items_size()));
  // Each item gives one id to match, whatever its count.
  for (const auto& item : basePdata.hand().items())
    hand.push_back(item.tokentypeid());
  for (const auto& [id, recipe] : RulesSupport::Configs().TokenRecipes()) {
    if (!ConfigRules::HandMatches(recipe, hand))
      continue;
    bool known = false;
    for (const auto& entry : basePdata.recipes().list())
      known = known || entry.recipetypeid() == recipe.recipetypeid();
    if (known)
      continue;
    pdata::RecipeEntry* entry = basePdata.mutable_recipes()->add_list();
    entry->set_recipetypeid(recipe.recipetypeid());
    entry->set_count(1);
    return true;
  }
  return false;
}

}  // namespace CoreGameImpl::Requests::Handlers
