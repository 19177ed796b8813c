/*
 * Describes a lot by the object it gives: the lot's own texts win, and the object's view data
 * fills in where they are absent or empty. It also works out how many such objects the player's
 * simple tokens currently allow, and which token stands in the way of more. Both read the same
 * list of count steps from the object's config, and the token state is read afresh on each call.
 */
#include "model/commerce/BM_TradeLotContent_EnvObject.h"

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

// Reads entry 0 of the reward, so the lot must give at least one object. envObjTypeID is declared
// before the two pointers and so is set before their lookups use it.
BM_TradeLotContent_EnvObject::BM_TradeLotContent_EnvObject(const config_game::LotType& config)
    : BM_TradeLotContent(config),
      envObjTypeID(config.reward().envobjects(0).envobjtypeid()),
      staticData(&CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeID)),
      targetObjectViewData(
          &CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeID)) {}

std::optional<std::string> BM_TradeLotContent_EnvObject::GetUiLotSmallIconName() const {
  auto base = BM_TradeLotContent::GetUiLotSmallIconName();
  if (IsSet(base))
    return base;
  return targetObjectViewData->ViewData().iconsdata().small_icon();
}

std::optional<std::string> BM_TradeLotContent_EnvObject::GetUiLotSubjectName() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectName();
  if (IsSet(base))
    return base;
  return targetObjectViewData->ViewData().textname();
}

std::optional<std::string> BM_TradeLotContent_EnvObject::GetUiLotSubjectDescription() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectDescription();
  if (IsSet(base))
    return base;
  return targetObjectViewData->ViewData().textdescription();
}

// Adds a second tag for a producing object, so its card can be found by the stored token's type as
// well as by the lot id.
std::vector<std::string> BM_TradeLotContent_EnvObject::GetLotGameTags() const {
  std::vector<std::string> tags = BM_TradeLotContent::GetLotGameTags();
  if (staticData->has_prod())
    tags.push_back("UI_Shop_Lot_" + staticData->prod().storedtokentypeid());
  return tags;
}

int32_t BM_TradeLotContent_EnvObject::CalculateMaxCount() const {
  BM_SimpleTokens& tokens = GameModelsRoot::BmInventory().SimpleTokens();
  uint32_t current = 0;
  for (const auto& step : staticData->maxcount()) {
    // Steps may come in any order, as only a larger count replaces the current one. With steps 2,
    // 5 and 8 and only the tokens of 8 missing, the result is 5.
    if (step.maxenvobjcount() > current && tokens.IsAllAvailable(step.requiredsimpletokens()))
      current = step.maxenvobjcount();
  }
  return static_cast<int32_t>(current);
}

BM_SimpleToken* BM_TradeLotContent_EnvObject::GetNotEnoughSimpleToken() const {
  return GetNotEnoughSimpleToken(CalculateMaxCount());
}

BM_SimpleToken* BM_TradeLotContent_EnvObject::GetNotEnoughSimpleToken(int32_t maxCount) const {
  // Turned away before the cast below, which would make 4294967295 out of -1.
  if (maxCount < 0)
    return nullptr;
  for (const auto& step : staticData->maxcount()) {
    // With a count of 5 and steps 2, 5 and 8, step 2 is skipped, step 5 passes when its tokens are
    // set, and step 8 yields its first unset token. The search follows config order, not the size
    // of the counts.
    if (step.maxenvobjcount() < static_cast<uint32_t>(maxCount))
      continue;
    for (const std::string& name : step.requiredsimpletokens()) {
      BM_SimpleToken& token = FindSimpleToken(name);
      if (!token.IsSet().Value())
        return &token;
    }
  }
  return nullptr;
}

}  // namespace GameModels
