#pragma once
// PDataPriceHolder: the player-data document seen as the payer of the price
// rule (ValueRules::IPriceHolder): tokens are the ActualTokens counts (0 when
// absent; spices in the storage do not count), simple tokens are read from
// the document's words, decoded once on the first question.
// Points into the document, which must outlive it and not change meanwhile.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/tokens/SimpleTokensChecker.h"
#include "schemas/value_rules/PriceRules.h"

namespace pdata {
class PDataGameBase;
}

namespace CoreGameImpl::Requests::Handlers {

class PDataPriceHolder final : public ValueRules::IPriceHolder {
 public:
  explicit PDataPriceHolder(const pdata::PDataGameBase& basePdata) : basePdata_(basePdata) {}

  bool IsSimpleTokenSet(const std::string& simpleTokenName) const override;
  uint64_t TokenCount(const std::string& tokenTypeId) const override;

 private:
  const pdata::PDataGameBase& basePdata_;
  mutable std::optional<SimpleTokensChecker> checker_;
};

}  // namespace CoreGameImpl::Requests::Handlers
