#pragma once
// A price message from (token id, count) pairs.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "config_game/config_reward.pb.h"

namespace ModelTest {

inline config_game::Price PriceOf(std::initializer_list<std::pair<const char*, uint32_t>> tokens) {
  config_game::Price price;
  for (const auto& [id, count] : tokens) {
    auto* token = price.add_tokens();
    token->set_tokentypeid(id);
    token->set_count(count);
  }
  return price;
}

}  // namespace ModelTest
