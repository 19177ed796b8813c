/*
 * Builds in-game prices from a config and keeps them in step with later configs, the scale factor
 * and the required tokens. When there is a config, the constructor and UpdatePrice both call
 * TrackFreeState, which runs EvaluateFreeState once the lobby is loaded; that in turn may
 * subscribe to the tokens. The lobby wait and the token listener share weakCallbacks, so one Clear
 * drops both.
 */
#include "model/commerce/BM_PriceList_InGame.h"

#include <algorithm>
#include <limits>

#include "config_game/config_reward.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"

namespace GameModels {

namespace {

// Counts above the signed range are held at its top, where a plain cast would turn them negative:
// 3000000000 becomes 2147483647.
int32_t ToAmount(uint32_t count) {
  return static_cast<int32_t>(
      std::min<uint32_t>(count, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

BM_PriceList_InGame::BM_PriceList_InGame(const config_game::Price* config) {
  if (config != nullptr) {
    // The list keeps its own copy, so the caller's message need not outlive this call. Without a
    // config staticData stays null, which is what IsNotSet reads.
    staticData = std::make_unique<const config_game::Price>(*config);
    for (const auto& token : config->tokens())
      prices.push_back(
          std::make_shared<BM_Price_InGame>(token.tokentypeid(), ToAmount(token.count())));
    TrackFreeState();
  }
  isReady.SetValue(true);
}

BM_PriceList_InGame::~BM_PriceList_InGame() {
  KillLifeToken();
  // The callbacks capture `this`, so they go while the object is still whole.
  weakCallbacks.Clear();
}

void BM_PriceList_InGame::TrackFreeState() {
  // Drops the wait or token listener of the previous config, which would otherwise go on setting
  // the free state by the old requirements.
  weakCallbacks.Clear();
  WhenMainPartLoaded(weakCallbacks, CoreGame::Callback<>(this, [this] { EvaluateFreeState(); }));
}

void BM_PriceList_InGame::EvaluateFreeState() {
  // The config may have been cleared while the wait for the lobby was pending.
  if (!staticData)
    return;
  const auto& required = staticData->ispricenonzerorequredsimpletokens();
  BM_Inventory* inventory = TryInventory();
  if (required.empty() || inventory == nullptr) {
    isFree.SetValue(false);
    return;
  }
  BM_SimpleTokens& tokens = inventory->SimpleTokens();
  if (tokens.IsAllAvailable(required)) {
    isFree.SetValue(false);
    return;
  }
  isFree.SetValue(true);
  FirePriceChanged();
  tokens.AddListener_AllAvailable(NamesOf(required), weakCallbacks,
                                  CoreGame::Callback<bool>(this,
                                                           [this](bool allSet) {
                                                             // The flag is set before the event because listeners
                                                             // such as BM_PriceListMediator read it in their
                                                             // handler. With two required tokens and one set the
                                                             // list is free; once the second is set, it is
                                                             // charged.
                                                             isFree.SetValue(!allSet);
                                                             FirePriceChanged();
                                                           }),
                                  false);
}

void BM_PriceList_InGame::UpdatePrice(const config_game::Price* config) {
  if (config == nullptr)
    return;
  staticData = std::make_unique<const config_game::Price>(*config);
  // Prices are matched by currency. With gems 5 and coins 10 held, a config of gems 7 and keys 1
  // updates gems in place, appends keys and removes coins. Updating in place keeps the object that
  // weak holders, such as a price mediator, point to.
  for (const auto& token : config->tokens()) {
    auto it = std::find_if(prices.begin(), prices.end(), [&](const auto& price) {
      return price->CurrencyTypeId() == token.tokentypeid();
    });
    const int32_t amount = ToAmount(token.count());
    if (it == prices.end()) {
      prices.push_back(std::make_shared<BM_Price_InGame>(token.tokentypeid(), amount));
    } else if ((*it)->Amount() != PriceAmount::FromWhole(amount)) {
      // The cast holds because this class puts only BM_Price_InGame objects into the list.
      static_cast<BM_Price_InGame&>(**it).UpdateAmount(amount);
    }
  }
  std::erase_if(prices, [&](const std::shared_ptr<BM_Price>& price) {
    const bool named = std::any_of(config->tokens().begin(), config->tokens().end(),
                                   [&](const config_game::TokenRewardEntry& token) {
                                     return token.tokentypeid() == price->CurrencyTypeId();
                                   });
    // Erasing drops just the list's own reference and others may still share the price, so it is
    // disposed explicitly.
    if (!named)
      price->Dispose();
    return !named;
  });
  TrackFreeState();
  FirePriceChanged();
}

void BM_PriceList_InGame::ClearPrice() {
  staticData.reset();
  if (prices.empty())
    return;
  DisposePrices();
  // Emptied before the event, so that listeners find no prices. A list that was empty already
  // returns above without an event.
  prices.clear();
  FirePriceChanged();
  weakCallbacks.Clear();
}

void BM_PriceList_InGame::SetScaleFactor(float factor) {
  scaleFactor = factor;
  // In the loop the call stands left of `||` so that it runs for every price; with the operands
  // swapped, the first change would keep the factor from the remaining prices.
  bool changed = false;
  for (auto& price : prices)
    changed = static_cast<BM_Price_InGame&>(*price).SetScaleFactor(factor) || changed;
  if (changed)
    FirePriceChanged();
}

}  // namespace GameModels
