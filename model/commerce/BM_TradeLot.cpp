#include "model/commerce/BM_TradeLot.h"

#include "core/Exceptions.h"
#include "engine/Application.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

namespace {

std::string_view PlatformId() {
  switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
      return "ios";
    case Engine::RuntimePlatform::Android:
      return "android";
    default:
      return "editor";
  }
}

}  // namespace

BM_TradeLot::BM_TradeLot(const config_game::LotType& lot, bool oneOff)
    : staticData(lot),
      rewardList(lot.reward()),
      startedAt(std::make_unique<CoreGame::TimeStamp>()),
      finishedAt(std::make_unique<CoreGame::TimeStamp>()),
      isOneOff(oneOff) {
  const std::string& id = staticData.lottypeid();
  const size_t hash = id.find('#');
  if (hash != std::string::npos)
    subGroupTypeId = id.substr(0, hash);
}

BM_TradeLot::~BM_TradeLot() {
  KillLifeToken();
}

void BM_TradeLot::Init() {
  const auto& required = staticData.requiredsimpletokens();
  GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      BM_SimpleTokens::Names(required.begin(), required.end()), WeakCallbacks(),
      CoreGame::Callback<bool>(this,
                               [this](bool allSet) {
                                 isAvailableBySimpleTokens = allSet;
                                 UpdateAvailability();
                               }),
      false);
  using Arg = CoreGame::TimeStamp*;
  startedAt->TimeComeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<Arg>(this, [this](Arg) { UpdateAvailability(); }));
  finishedAt->TimeComeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<Arg>(this, [this](Arg) { UpdateAvailability(); }));
  UpdateAvailability();
}

void BM_TradeLot::UpdateData(const config_game::LotType& lot) {
  if (lot.startedat() != 0)
    startedAt->UpdateData(CoreGame::TimeData::FromUnixTime(lot.startedat()), 0u);
  else
    startedAt->Reset();
  if (lot.finishedat() != 0)
    finishedAt->UpdateData(CoreGame::TimeData::FromUnixTime(lot.finishedat()), 0u);
  else
    finishedAt->Reset();
  UpdateAvailability();
}

void BM_TradeLot::SetWastedFlag() {
  isWasted.SetValue(true);
  UpdateAvailability();
}

void BM_TradeLot::ResetWastedFlag() {
  isWasted.SetValue(false);
  UpdateAvailability();
}

void BM_TradeLot::UpdateAvailability() {
  const bool notStarted = startedAt->IsCocked() && !startedAt->IsTimeCome();
  const bool finished = finishedAt->IsCocked() && finishedAt->IsTimeCome();
  isAvailable.SetValue(isAvailableBySimpleTokens && !isWasted.Value() && !notStarted && !finished);
}

void BM_TradeLot::OnDisposed() {
  startedAt->Dispose();
  finishedAt->Dispose();
}

BM_TradeLot_Real::BM_TradeLot_Real(const config_game::LotType& lot, bool oneOff)
    : BM_TradeLot(lot, oneOff) {
  const std::string_view platform = PlatformId();
  for (const auto& product : lot.producttypes()) {
    if (product.platform() == platform) {
      productId = product.productid();
      return;
    }
  }
  throw CoreGame::NullReferenceException("Element with " + std::string(platform) + " not found.");
}

}  // namespace GameModels
