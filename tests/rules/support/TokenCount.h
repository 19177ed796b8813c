#pragma once
// How many of a token a profile holds.
#include <cstdint>
#include <string>

#include "pdata/pdata_game_base.pb.h"

namespace RulesTest {

inline uint32_t TokenCount(const pdata::PDataGameBase& d, const std::string& id) {
  for (const auto& t : d.tokens().actualtokens()) {
    if (t.tokentypeid() == id)
      return t.count();
  }
  return 0;
}

}  // namespace RulesTest
