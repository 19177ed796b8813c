#pragma once
// ResultEntry: the outcome of one carrier attempt, shared by all carriers.
#include <cstdint>
#include <optional>
#include <string>

#include "net/contracts/Headers.h"

namespace CoreImpl::Networks {

struct ResultEntry {
  std::optional<std::string> Error;
  uint32_t Code = 0;
  std::string RawResponse;
  bool IsError = false;
  Core::Networks::Headers Headers;
};

}  // namespace CoreImpl::Networks
