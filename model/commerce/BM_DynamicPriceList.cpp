/*
 * Turns a remaining time into token prices by summing the bands already passed and adding a
 * rounded-up share of the current one. ApplyModel walks the bands upward once and stacks the
 * passed ones in lessPrices; UpdatePrices pops that stack as time falls, and CalcPrices rewrites
 * the price objects. previousTime, previousTokens and lessPrices must change together, because a
 * step back subtracts what the walk added.
 */
#include "model/commerce/BM_DynamicPriceList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config_game/config_reward.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"

namespace GameModels {

namespace {

// The negated comparison sends NaN to 0 along with zero and negatives. The upper check must
// precede the cast, since converting an out-of-range double to int32_t is undefined. Fractions are
// cut off, so 3.9 gives 3.
int32_t ClampAmount(double value) {
  if (!(value > 0))
    return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

BM_DynamicPriceList::BM_DynamicPriceList() {
  ClearPrice();
}

BM_DynamicPriceList::BM_DynamicPriceList(const config_game::DynamicPrice& config, int64_t time)
    : BM_DynamicPriceList() {
  ApplyModel(&config, time);
}

BM_DynamicPriceList::~BM_DynamicPriceList() {
  KillLifeToken();
  weakCallbacks.Clear();
}

void BM_DynamicPriceList::ApplyModel(const config_game::DynamicPrice* config, int64_t time) {
  if (config == nullptr || initialized)
    return;
  // lessPrices and currentInterval point into this private copy, so the caller's config need not
  // outlive the call.
  model = std::make_unique<const config_game::DynamicPrice>(*config);
  TrackFreeState(*model);
  initialized = true;
  for (const Interval& band : model->intervals()) {
    // Strict, so a time exactly on a band's end stays in that band. With lengths 10 and 20, time
    // 10 stays in the first, while time 15 passes it and lands 5 into the second with previousTime
    // at 10.
    if (previousTime + band.intervalvalue() < time) {
      lessPrices.push_back(&band);
      previousTime += band.intervalvalue();
      for (const auto& token : band.intervalprice().tokens()) {
        auto it = std::find_if(previousTokens.begin(), previousTokens.end(),
                               [&](const auto& p) { return p.first == token.tokentypeid(); });
        if (it == previousTokens.end()) {
          previousTokens.emplace_back(token.tokentypeid(), token.count());
        } else {
          it->second += token.count();
        }
      }
    } else {
      currentInterval = &band;
      break;
    }
  }
  if (currentInterval != nullptr) {
    CalcPrices(time);
  } else if (!previousTokens.empty()) {
    // Time lies beyond the last band, so the sums themselves become the prices. UpdatePrices
    // leaves them alone until time falls below previousTime.
    for (const auto& [currency, count] : previousTokens)
      prices.push_back(std::make_shared<BM_Price_InGame>(currency, ClampAmount(count)));
    FirePriceChanged();
  }
  isReady.SetValue(true);
}

void BM_DynamicPriceList::UpdatePrices(int64_t time) {
  if (time < 0) {
    ClearPrice();
    return;
  }
  if (time < previousTime) {
    // With bands of 10 and 20 passed and a new time of 10, both are popped: previousTime goes 30,
    // 10, 0 and the first band becomes current at its full price, as ApplyModel would have chosen.
    while (!lessPrices.empty() && previousTime >= time) {
      const Interval* band = lessPrices.back();
      lessPrices.pop_back();
      previousTime -= band->intervalvalue();
      currentInterval = band;
      for (const auto& token : band->intervalprice().tokens()) {
        auto it = std::find_if(previousTokens.begin(), previousTokens.end(),
                               [&](const auto& p) { return p.first == token.tokentypeid(); });
        if (it != previousTokens.end())
          it->second -= token.count();
      }
    }
  }
  if (currentInterval != nullptr)
    CalcPrices(time);
}

// The downcast relies on prices holding nothing but BM_Price_InGame objects, the kind ApplyModel
// and CalcPrices add. Gives null when the currency has no price yet.
BM_Price_InGame* BM_DynamicPriceList::FindPrice(const std::string& currency) const {
  for (const auto& price : prices) {
    if (price->CurrencyTypeId() == currency)
      return static_cast<BM_Price_InGame*>(price.get());
  }
  return nullptr;
}

void BM_DynamicPriceList::CalcPrices(int64_t time) {
  const auto& bandPrice = currentInterval->intervalprice();
  if (time < previousTime) {
    std::erase_if(prices, [&](const std::shared_ptr<BM_Price>& price) {
      const bool named = std::any_of(bandPrice.tokens().begin(), bandPrice.tokens().end(),
                                     [&](const config_game::TokenRewardEntry& token) {
                                       return token.tokentypeid() == price->CurrencyTypeId();
                                     });
      if (!named)
        price->Dispose();
      return !named;
    });
  }
  // The subtraction is done in 64 bits before narrowing, so only the offset within the band is
  // rounded to float. Example: 5 into a band of 20 with count 10 gives 2.5, raised to 3; with 4
  // from passed bands the amount is 7.
  const float f = static_cast<float>(time - previousTime);
  const float length = static_cast<float>(currentInterval->intervalvalue());
  for (const auto& token : bandPrice.tokens()) {
    uint32_t base = 0;
    for (const auto& [currency, count] : previousTokens) {
      if (currency == token.tokentypeid()) {
        base = count;
        break;
      }
    }
    const float count = static_cast<float>(token.count());
    float share = count;
    if (length > 0.0f)
      share = std::nearbyint(std::ceil(f / length * count));
    const int32_t amount = ClampAmount(static_cast<double>(base) + static_cast<double>(share));
    // An existing price object is updated in place, so whoever holds it sees the new amount.
    if (BM_Price_InGame* price = FindPrice(token.tokentypeid())) {
      price->UpdateAmount(amount);
    } else {
      prices.push_back(std::make_shared<BM_Price_InGame>(token.tokentypeid(), amount));
    }
  }
  FirePriceChanged();
}

void BM_DynamicPriceList::ClearPrice() {
  // Dropped first, so the free-state listeners cannot act on a list that is being reset.
  weakCallbacks.Clear();
  isFree.SetValue(false);
  DisposePrices();
  prices.clear();
  FirePriceChanged();
  previousTokens.clear();
  previousTime = 0;
  initialized = false;
  currentInterval = nullptr;
  lessPrices.clear();
  // Released last, after the pointers into it are gone.
  model.reset();
}

void BM_DynamicPriceList::TrackFreeState(const config_game::DynamicPrice& config) {
  if (config.ispricenonzerorequredsimpletokens().empty())
    return;
  WhenMainPartLoaded(weakCallbacks, CoreGame::Callback<>(this, [this] {
                       if (!model)
                         return;
                       BM_Inventory* inventory = TryInventory();
                       if (inventory == nullptr)
                         return;
                       const auto& required = model->ispricenonzerorequredsimpletokens();
                       BM_SimpleTokens& tokens = inventory->SimpleTokens();
                       // With all required tokens present the price applies and no listener is
                       // needed. Otherwise it is free until the listener below reports the full
                       // set.
                       if (tokens.IsAllAvailable(required))
                         return;
                       isFree.SetValue(true);
                       FirePriceChanged();
                       tokens.AddListener_AllAvailable(
                           NamesOf(required), weakCallbacks,
                           CoreGame::Callback<bool>(this,
                                                    [this](bool allSet) {
                                                      isFree.SetValue(!allSet);
                                                      FirePriceChanged();
                                                    }),
                           false);
                     }));
}

}  // namespace GameModels
