/*
 * Builds a token reward from a config entry or from a bare token id, and produces its count texts
 * and colour. Both constructors end in the same one, so an entry and view data are set either way.
 * The count texts go through BM_ValuableElement with the token id, which decides how the number
 * reads.
 */
#include "model/commerce/BM_RewardToken.h"

#include <algorithm>
#include <cmath>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_reward.pb.h"

#include "model/inventory/BM_ValuableElement.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

namespace {

// Gives the constructor by id a real entry to delegate with, so StaticData and GetCopy work for
// such an item as well.
config_game::TokenRewardEntry EmptyEntry(const std::string& tokenTypeId) {
  config_game::TokenRewardEntry entry;
  entry.set_tokentypeid(tokenTypeId);
  return entry;
}

}  // namespace

BM_RewardToken::BM_RewardToken(const config_game::TokenRewardEntry& config)
    : staticData(std::make_unique<const config_game::TokenRewardEntry>(config)),
      tokenData(&CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(
          config.tokentypeid())) {
  itemTypeId = staticData->tokentypeid();
  count = static_cast<int32_t>(staticData->count());
  // Count 50 with max count 20 gives 50, while count 50 with max count 80 gives 80.
  maxCount = static_cast<int32_t>(std::max(staticData->count(), staticData->maxcount()));
}

BM_RewardToken::BM_RewardToken(const std::string& tokenTypeId)
    : BM_RewardToken(EmptyEntry(tokenTypeId)) {}

BM_RewardToken::~BM_RewardToken() = default;

const client_view_data::ViewData_Icons& BM_RewardToken::IconsData() const {
  return tokenData->iconsdata();
}

const std::string& BM_RewardToken::TextName() const {
  return tokenData->textname();
}

const std::string& BM_RewardToken::TextDescription() const {
  return tokenData->textdescription();
}

std::shared_ptr<BM_Reward> BM_RewardToken::GetCopy() const {
  return std::make_shared<BM_RewardToken>(*staticData);
}

// Reads Count() and not the config entry, so amounts added by merging appear in the text.
std::string BM_RewardToken::GetUiCount() const {
  return BM_ValuableElement::GetUiCount(itemTypeId, Count(), false);
}

std::string BM_RewardToken::GetUiMaxCount() const {
  return BM_ValuableElement::GetUiCount(itemTypeId, MaxCount(), false);
}

Color32 BM_RewardToken::GetUiCountColor() const {
  if (itemTypeId == BM_ValuableElement::cGoldTypeId)
    return cTokenSilverCountColor;
  if (itemTypeId == BM_ValuableElement::cGemsTypeId)
    return cTokenGoldCountColor;
  return cTokenDefaultCountColor;
}

// The percent is a plain factor: 0.5 means half. Count 5 at 0.5 is 2.5 and rounds to 2, count 7
// gives 3.5 and rounds to 4. The product is single precision, so counts above 16777216 may lose
// their last digits.
std::string BM_RewardToken::GetUiPercentCount(float percent) const {
  const float scaled = static_cast<float>(Count()) * percent;
  const auto rounded = static_cast<int64_t>(std::nearbyint(scaled));
  return BM_ValuableElement::GetUiCount(itemTypeId, static_cast<int32_t>(rounded), false);
}

}  // namespace GameModels
