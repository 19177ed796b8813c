/*
 * Keeps the state of a lot that decides whether it can be bought. Simple-token listeners, the time
 * window and the wasted flag each feed one input, and every change ends in UpdateAvailability,
 * which combines them into the public flag. Relevance is worked out first, since availability
 * depends on it. A lot is constructed, finished by its derived kind through FinishConstruction,
 * and then needs Init to start listening. UpdateData may later replace the time window.
 */
#include "model/commerce/BM_TradeLot.h"

#include <algorithm>

#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_shop_screen.pb.h"
#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLotContentFactory.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

// The three flags start false, so a lot is not available until Init has subscribed and evaluated
// its conditions.
BM_TradeLot::BM_TradeLot(const config_game::LotType& config, bool oneOff)
    : rewardList(config.reward()),
      staticData(std::make_unique<const config_game::LotType>(config)),
      lotContent(BM_TradeLotContentFactory::CreateTradeLotContent(config)),
      isAvailable{false, this},
      isNoLongerRelevant{false, this},
      isWasted{false, this},
      isOneOff(oneOff) {
  // An id "pack#2" gives the subgroup "pack"; an id without "#" leaves it empty.
  const auto hash = staticData->lottypeid().find('#');
  if (hash != std::string::npos)
    subGroupTypeId = staticData->lottypeid().substr(0, hash);
}

const std::string& BM_TradeLot::LotTypeId() const {
  return staticData->lottypeid();
}

// The life token is ended before the time stamps are disposed, while the members are still intact.
BM_TradeLot::~BM_TradeLot() {
  KillLifeToken();
  startedAtTimeStamp->Dispose();
  finishedAtTimeStamp->Dispose();
}

// Kept out of the base constructor because GetOperationData is pure virtual there and needs the
// derived kind to be set up. Lots that can be bought repeatedly do not listen at all.
void BM_TradeLot::FinishConstruction() {
  if (!isOneOff)
    return;
  GetOperationData().RequestCompletedEvent().AddListener(
      WeakCallbacks(),
      [this](CoreGame::Requests::IRequest& request) {
        // A failed request changes nothing, so the lot stays on offer for another try.
        if (request.IsSuccess())
          SetWastedFlag();
      },
      false);
}

// Meant to run once per lot, as each call adds the listeners again.
void BM_TradeLot::Init() {
  BM_SimpleTokens& tokens = GameModelsRoot::BmInventory().SimpleTokens();
  tokens.AddListener_AllAvailable(NamesOf(staticData->requiredsimpletokens()), WeakCallbacks(),
                                  CoreGame::Callback<bool>(this,
                                                           [this](bool allSet) {
                                                             isAvailableBySimpleTokens = allSet;
                                                             UpdateAvailability();
                                                           }),
                                  false);
  // A lot that grants no simple tokens skips this, so isNoLongerRelevantBySimpleTokens stays false
  // and only the wasted flag can end its relevance.
  if (!staticData->reward().simpletokens().empty()) {
    std::vector<std::string> granted;
    for (const auto& entry : staticData->reward().simpletokens())
      granted.push_back(entry.simpletokentypeid());
    tokens.AddListener_AllAvailable(granted, WeakCallbacks(),
                                    CoreGame::Callback<bool>(this,
                                                             [this](bool allSet) {
                                                               isNoLongerRelevantBySimpleTokens =
                                                                   allSet;
                                                               UpdateRelevance();
                                                             }),
                                    true);
  }
  // Both time stamps share one handler: it does not ask which moment came but evaluates the whole
  // window afresh.
  auto onTime = [this](CoreGame::TimeStamp*) { UpdateAvailability(); };
  startedAtTimeStamp->TimeComeEvent().AddListener(WeakCallbacks(), onTime);
  finishedAtTimeStamp->TimeComeEvent().AddListener(WeakCallbacks(), onTime);

  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  const std::string& id = LotTypeId();
  auto listed = [&](const auto& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  // Without client screen data the shop and bank flags keep their default false.
  if (client != nullptr && client->ShopScreenCollection() != nullptr) {
    const auto& shop = *client->ShopScreenCollection();
    isShopLot = listed(shop.lotcollections_ingredients()) ||
                listed(shop.lotcollections_furniture()) || listed(shop.lotcollections_decoration());
  }
  if (client != nullptr && client->BankScreenCollection() != nullptr) {
    const auto& bank = *client->BankScreenCollection();
    for (const auto* group : {&bank.gemsgroup(), &bank.goldgroup(), &bank.specialoffersgroup(),
                              &bank.packagesgroup()}) {
      // The flag is carried along in the expression, so a match in an early group is not lost to
      // later items that differ.
      for (const auto& item : group->items())
        isBankLot = isBankLot || item.trade_lot_type_id() == id;
    }
  }
  // Gives the flag a value that also takes the time window into account, whatever the listeners
  // have reported so far.
  UpdateAvailability();
}

// A time of 0 means no limit on that side and clears any earlier one. A start of 0 with a finish
// of 2000 leaves the lot open until 2000.
void BM_TradeLot::UpdateData(const config_game::LotType& lot) {
  if (lot.startedat() != 0) {
    startedAtTimeStamp->UpdateData(CoreGame::TimeData::FromUnixTime(lot.startedat()), 0u);
  } else {
    startedAtTimeStamp->Reset();
  }
  if (lot.finishedat() != 0) {
    finishedAtTimeStamp->UpdateData(CoreGame::TimeData::FromUnixTime(lot.finishedat()), 0u);
  } else {
    finishedAtTimeStamp->Reset();
  }
  UpdateAvailability();
}

void BM_TradeLot::SetWastedFlag() {
  isWasted.SetValue(true);
  UpdateRelevance();
}

// The lot returns only if its other conditions allow it: when all simple tokens it grants are set,
// it stays irrelevant.
void BM_TradeLot::ResetWastedFlag() {
  isWasted.SetValue(false);
  UpdateRelevance();
}

void BM_TradeLot::UpdateRelevance() {
  // Must be set before UpdateAvailability, which reads this flag; in the other order availability
  // would follow the old relevance.
  isNoLongerRelevant.SetValue(isNoLongerRelevantBySimpleTokens || isWasted.Value());
  UpdateAvailability();
}

void BM_TradeLot::UpdateAvailability() {
  // A time stamp that is not cocked sets no limit, so a lot without times passes both tests. With
  // start 1000 and finish 2000, notStarted holds before 1000 and finished holds from 2000 on.
  const bool notStarted = startedAtTimeStamp->IsCocked() && !startedAtTimeStamp->IsTimeCome();
  const bool finished = finishedAtTimeStamp->IsCocked() && finishedAtTimeStamp->IsTimeCome();
  isAvailable.SetValue(isAvailableBySimpleTokens && !isNoLongerRelevant.Value() && !notStarted &&
                       !finished);
}

// Walks the required tokens in config order and returns the first one not set, or null when none
// is lacking. The time window and relevance play no part, so null does not mean the lot is
// available.
BM_SimpleToken* BM_TradeLot::GetNotEnoughSimpleToken() const {
  for (const std::string& name : staticData->requiredsimpletokens()) {
    BM_SimpleToken& token = FindSimpleToken(name);
    if (!token.IsSet().Value())
      return &token;
  }
  return nullptr;
}

}  // namespace GameModels
