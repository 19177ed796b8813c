/*
 * Answers price questions from the player document, through RulesSupport for counts and a lazily
 * built checker for simple tokens.
 */
#include "rules/PDataPriceHolder.h"

#include "pdata/pdata_game_base.pb.h"

#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {

bool PDataPriceHolder::IsSimpleTokenSet(const std::string& simpleTokenName) const {
  // A document without simple tokens gives the checker null.
  if (!checker_) {
    checker_.emplace(basePdata_.has_simpletokens() ? &basePdata_.simpletokens() : nullptr);
  }
  return checker_->IsTrue(simpleTokenName);
}

uint64_t PDataPriceHolder::TokenCount(const std::string& tokenTypeId) const {
  return RulesSupport::TokenCount(basePdata_, tokenTypeId);
}

}  // namespace CoreGameImpl::Requests::Handlers
