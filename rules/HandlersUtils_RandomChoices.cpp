/*
 * Supplies the handlers with weighted picks, values in a range, lists of weights and dish counts.
 * Rnd() is the source of chance, except that one RandomIdxByValues overload takes its generator
 * from the caller and EngineWeightDraw uses the engine's own. GenerateRandomDishesCount draws
 * nothing: the same tokens and balance give the same counts.
 */
#include <cmath>
#include <limits>
#include <string>

#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"

namespace CoreGameImpl::Requests::Handlers {

int HandlersUtils::RandomIdxByValues(std::span<const uint32_t> rndValues) {
  return RandomIdxByValues(rndValues, Rnd());
}

int HandlersUtils::RandomIdxByValues(std::span<const uint32_t> rndValues, Engine::IRandom& random) {
  const std::optional<std::size_t> index = ConfigRules::WeightedDraw(rndValues, random);
  if (!index) {
    throw CoreGame::InvalidOperationException(
        "A weighted pick over " + std::to_string(rndValues.size()) +
        " weights found nothing to pick: the weights sum to 0.");
  }
  return static_cast<int>(*index);
}

uint32_t HandlersUtils::RndBalanceValue(uint32_t min, uint32_t max) {
  if (max < min) {
    throw CoreGame::ArgumentOutOfRangeException(
        "max", "No value lies in [" + std::to_string(min) + ", " + std::to_string(max) + ").");
  }
  if (max == min)
    return min;
  // The span is computed in 64 bits, so bounds such as 0 and 4000000000 do not overflow a signed
  // 32-bit value.
  return min + static_cast<uint32_t>(Rnd().Range64(0, static_cast<int64_t>(max) - min));
}

std::vector<float> HandlersUtils::GenerateRandomWeights(int count) {
  std::vector<float> weights;
  if (count <= 0)
    return weights;
  weights.reserve(static_cast<std::size_t>(count));
  // Each draw is divided by count, so the weights sum to the average of the draws and not to 1:
  // draws of 0.2 and 0.6 give 0.1 and 0.3.
  for (int i = 0; i < count; ++i)
    weights.push_back(static_cast<float>(Rnd().NextDouble()) / static_cast<float>(count));
  return weights;
}

std::vector<int> HandlersUtils::GenerateRandomDishesCount(std::span<const std::string> tokenTypeIds,
                                                          uint32_t balanceValue) {
  const auto& tokens = RulesSupport::Configs().Tokens();
  std::vector<int> counts;
  counts.reserve(tokenTypeIds.size());
  for (const std::string& id : tokenTypeIds) {
    const uint32_t unit = tokens.Find(id).balancevalue();
    if (unit == 0) {
      throw CoreGame::InvalidOperationException(
          "Token '" + id + "' has BalanceValue 0: no dish count can be worked out from it.");
    }
    const float quotient = static_cast<float>(balanceValue) / static_cast<float>(unit);
    // Halves go to the even neighbour in the default rounding mode: 50 over 20 is 2.5 and gives 2,
    // 70 over 20 is 3.5 and gives 4. Anything that rounds to 0 still counts as one dish, such as 5
    // over 20.
    const float rounded = std::nearbyint(quotient);
    if (rounded < 1.0f) {
      counts.push_back(1);
    } else if (rounded >= 2147483648.0f) {
      // Casting a float of 2147483648 or more to a 32-bit int would be undefined, so the count is
      // held at the maximum.
      counts.push_back(std::numeric_limits<int>::max());
    } else {
      counts.push_back(static_cast<int>(rounded));
    }
  }
  return counts;
}

float HandlersUtils::EngineWeightDraw(float sum) {
  // Written as a negation so that NaN also gives 0.
  if (!(sum > 0.0f))
    return 0.0f;
  return Engine::Random::Range(0.0f, sum);
}

}  // namespace CoreGameImpl::Requests::Handlers
