/*
 * Answers token questions by turning a token id into a bit number through the config and reading
 * that bit from a decoded copy of the player's words. The copy is made once, in the constructor.
 */
#include "rules/tokens/SimpleTokensChecker.h"

#include <limits>
#include <vector>

#include "config_game/config_simple_token_types.pb.h"
#include "pdata/simple_tokens.pb.h"

#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

std::vector<uint32_t> Words(const pdata::SimpleTokens* simpleTokens) {
  if (simpleTokens == nullptr)
    return {};
  return {simpleTokens->bitarraysimpletokens().begin(), simpleTokens->bitarraysimpletokens().end()};
}

}  // namespace

SimpleTokensChecker::SimpleTokensChecker(const pdata::SimpleTokens* simpleTokens)
    : bitArray(static_cast<WAHBitArray::TYPE>(cBitArrayCompressionType), Words(simpleTokens)) {}

bool SimpleTokensChecker::IsTrue(std::string_view tokenTypeId) {
  const config_game::SimpleTokenType* type =
      RulesSupport::Configs().SimpleTokens().TryFind(tokenTypeId);
  if (type == nullptr)
    return false;
  // A bit number past the signed range cannot be set in any set.
  if (type->inttokentypeid() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    return false;
  // Get raises on a negative index, which the range test above rules out. It may also lengthen the
  // array, so IsTrue is not const.
  return bitArray.Get(static_cast<int32_t>(type->inttokentypeid()));
}

}  // namespace CoreGameImpl::Requests::Handlers
