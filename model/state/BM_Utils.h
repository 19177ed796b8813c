#pragma once
// BM_Utils: small computations shared by model objects, screens and the
// simulation, over the document the model root applied last (given first in
// every update) and the configs: what the game rules would compute on it,
// conversions between rewards, exchanges and prices, which object types a
// reward unlocks, and the random choices of the simulation's fake orders.
// Instance operations that read the document fail before the first update.
//
// The fake orders draw from the model's own random stream, never from a
// request's: an MtRandom seeded with kRandomSeed (SeedRandom reseeds it), or
// the source installed with SetRandomSource.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "engine/platform/Random.h"
#include "model/commerce/BM_Price.h"
#include "model/commerce/BM_Price_InGame.h"

namespace config_game {
class ExchangeType;
class Reward;
class TaskTemplateType;
}  // namespace config_game
namespace pdata {
class PDataGameBase;
}  // namespace pdata

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

namespace Base::Tasks {
class BM_CombinedTaskGroup;
}

class BM_SimpleToken;

class BM_Utils final : public CoreGame::UpdatableObject {
 public:
  BM_Utils() = default;
  ~BM_Utils() override { KillLifeToken(); }

  void UpdateData(const pdata::PDataGameBase& document) { basePdata = &document; }
  const pdata::PDataGameBase* BasePdata() const { return basePdata; }

  static constexpr uint64_t kRandomSeed = 0x4D0DE1u;
  // Non-owning; nullptr goes back to the model's own stream.
  void SetRandomSource(Engine::IRandom* source) { randomSource = source; }
  void SeedRandom(uint64_t seed) { ownRandom.Seed(seed); }

  config_game::Reward RecipeResult2Reward(std::string_view resultTokenTypeId) const;
  void AccumulateReward(config_game::Reward& total, const config_game::Reward& reward) const;
  const config_game::TaskTemplateType* GetCurrentPassiveRevenueTemplate() const;
  std::vector<std::shared_ptr<BM_SimpleToken>> GetSimpleTokensFromReward(
      const config_game::Reward& reward) const;
  std::vector<std::string> GetUnlockedEnvObjectsList(const config_game::Reward& reward) const;
  std::vector<std::string> GetUnlockedEnvObjectsList(
      const std::vector<std::shared_ptr<BM_SimpleToken>>& simpleTokens) const;
  void FillUnlockedEnvObjectsList(const config_game::Reward& reward,
                                  std::vector<std::string>& list) const;
  void FillUnlockedEnvObjectsList(const std::vector<std::shared_ptr<BM_SimpleToken>>& simpleTokens,
                                  std::vector<std::string>& list) const;
  std::optional<std::string> SelectRandomSetOfDishes() const;
  std::unique_ptr<CoreGame::TimeStamp> GetRandomFakeOrderTime() const;
  uint32_t CalculateCurrentBeauty() const;
  int32_t CalculateSubTaskCountToCreate(const Base::Tasks::BM_CombinedTaskGroup& group) const;

  static bool IsSysToken(std::string_view tokenTypeId);
  static std::vector<std::shared_ptr<BM_Price_InGame>> CorrectInGamePrices(
      const std::vector<std::shared_ptr<BM_Price>>& prices);
  // ResultTokenCount x floor(pay count / PayTokenCount).
  static uint32_t CalculateResultTokenCount(const config_game::ExchangeType& exchange,
                                            uint32_t payCount);
  // ceiling(result count / ResultTokenCount) x PayTokenCount.
  static uint32_t CalculatePayTokenCount(const config_game::ExchangeType& exchange,
                                         uint32_t resultCount);

 private:
  const pdata::PDataGameBase& Document() const;

  Engine::IRandom& Random() const { return randomSource ? *randomSource : ownRandom; }

  const pdata::PDataGameBase* basePdata = nullptr;
  // Mutable: a draw moves the stream, also in a const query.
  mutable Engine::MtRandom ownRandom{kRandomSeed};
  Engine::IRandom* randomSource = nullptr;
};

}  // namespace GameModels
